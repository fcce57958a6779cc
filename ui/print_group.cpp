#include "ui/print_group.h"

#include "app/error_report.h"
#include "chordgen/voicing_source.h"
#include "chords/chord_base.h"
#include "chords/chordpro.h"
#include "model/main_window_model.h"
#include "preview/preview_window.h"
#include "preview/print_list_view.h"
#include "preview/progress_bar_gauge.h"
#include "print/instrument_entries.h"
#include "print/print_list.h"
#include "print/song_sheet.h"
#include "shell/key_route.h"
#include "shell/virtual_key.h"
#include "shell/widget_helpers.h"
#include "ui/song_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

using strunova::runHandler;

namespace {

// The counter's place; its width is the least it takes.
const QRect InfoPlace(88, 20, 62, 19);

} // namespace

PrintGroup::PrintGroup(strunova::MainWindowModel &model, strunova::TChordBase &base, QWidget *parent)
    : QGroupBox(tr("ПЕЧАТЬ"), parent), m_model(model), m_base(base)
{
    using namespace strunova::widgets;
    setObjectName(QStringLiteral("sGroupBox5"));
    setGeometry(5, 111, 317, 79);
    setFont(pixelFont(QStringLiteral("Tahoma"), 11));

    sButton2 = makeButton(this, QStringLiteral("sButton2"), tr("печать"), {8, 16, 75, 25}, tr("Предварительный просмотр"));
    sButton3 = makeButton(this, QStringLiteral("sButton3"), QStringLiteral("+"), {8, 48, 33, 25},
                          tr("Добывить текущий аккорд в список печати"));
    sButton4 = makeButton(this, QStringLiteral("sButton4"), QStringLiteral("-"), {48, 48, 33, 25},
                          tr("Удалить выделиный аккорд из списка печати"));

    sListBox1 = new strunova::PrintListView(this);
    sListBox1->setObjectName(QStringLiteral("sListBox1"));
    sListBox1->setGeometry(174, 12, 130, 60);
    sListBox1->setPrintList(&m_model.printList());
    setHint(sListBox1, tr("Список аккордов для печати"));
    sListBox1->setAccessibleName(tr("Список печати"));
    // "+" and "-" say what they do; "печать" says it itself.
    sButton3->setAccessibleName(tr("Добавить аккорд в список печати"));
    sButton4->setAccessibleName(tr("Удалить аккорд из списка печати"));

    info = makeLabel(this, QStringLiteral("info"), QString(), InfoPlace);
    QFont infoFont = pixelFont(QStringLiteral("Tahoma"), 16);
    infoFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    info->setFont(infoFont);

    sGauge1 = makePercentGauge(this, QStringLiteral("sGauge1"), {88, 48, 81, 22});

    // The counter follows the list, whatever changes it.
    ShowCount();
    connect(&m_model.printList(), &strunova::PrintListModel::countChanged, this, &PrintGroup::ShowCount);

    setTabOrder(sButton2, sButton3);
    setTabOrder(sButton3, sButton4);
    setTabOrder(sButton4, sListBox1);

    connect(sButton2, &QPushButton::clicked, this, [this] { runHandler([this] { composeSheet(); }); });
    connect(sButton3, &QPushButton::clicked, this, [this] { runHandler([this] { AddCurrentChord(); }); });
    connect(sButton4, &QPushButton::clicked, this, [this] { runHandler([this] { DeleteSelectedItem(); }); });

    // The group's one key rule: numeric-pad plus adds, numeric-pad minus and
    // Delete remove, whichever of its four controls has the focus.
    for (QWidget *control : std::initializer_list<QWidget *>{sButton2, sButton3, sButton4, sListBox1})
        strunova::KeyRoute::install(control, [this](int key) { return keyDown(key); });
}

bool PrintGroup::keyDown(int key)
{
    switch (key) {
    case strunova::VirtualKey::NumPadPlus:
        sButton3->click();
        return true;
    case strunova::VirtualKey::NumPadMinus:
    case strunova::VirtualKey::Delete:
        sButton4->click();
        return true;
    default:
        return false;
    }
}

void PrintGroup::composeSheet()
{
    if (!m_preview)
        return;
    strunova::ProgressBarGauge gauge(sGauge1);
    // A composition that fails (a missing picture) ends here: the preview
    // keeps its list and stays as it was.
    m_preview->ComposeSheet(m_model.printList(), &gauge, false);
    m_preview->fillList(m_model.printList().entries());
    m_preview->showPreview();
}

void PrintGroup::AddCurrentChord()
{
    const strunova::ShownChord &shown = m_model.shownChord();
    // A chord shown on another instrument is kept with its instrument, its
    // frets and fingers; the guitar's base has no line for it.
    const strunova::Instrument &instrument = m_model.instrument();
    if (!strunova::VoicingSource::keepsBookLines(instrument)) {
        if (!shown.failed() && shown.shape && shown.shape->stringCount() == instrument.stringCount())
            strunova::AddShownEntry(m_model.printList(),
                                    strunova::printEntryFor(instrument, shown.name, *shown.shape, m_base));
        return;
    }
    // The line the lookup showed the chord from; a chord shown without one
    // (practice shows its chords too) names its line by tablature, as a list
    // file does.
    std::optional<strunova::TChordRecord> line = shown.record;
    if (!line && !shown.failed() && shown.shape) {
        if (const strunova::TChordRecord *found = m_base.lineWithTab(*shown.shape, strunova::TChordBase::Occurrence::Last))
            line = *found;
    }
    strunova::AddCurrentChord(m_model.printList(), shown.labelText(), shown.shownTab, line);
}

void PrintGroup::DeleteSelectedItem()
{
    strunova::DeleteSelectedItem(m_model.printList());
}

void PrintGroup::ShowCount()
{
    info->setText(strunova::printCountText(m_model.printList().count()));
    info->setAccessibleName(tr("В списке печати %1").arg(info->text()));
    sListBox1->setAccessibleDescription(tr("Аккорды для листа, %1; плюс на цифровой клавиатуре добавляет найденный "
                                           "аккорд, минус или Delete удаляет выбранный")
                                            .arg(info->text()));
    // The label grows to the right with its text, as "132 из 132" needs.
    info->resize(qMax(InfoPlace.width(), info->sizeHint().width()), InfoPlace.height());
}

void PrintGroup::songChordsClick()
{
    if (!m_chooseSongFile) {
        m_chooseSongFile = [this] {
            return QFileDialog::getOpenFileName(
                window(), tr("Аккорды из песни"), QString(),
                tr("Песни ChordPro (*.cho *.crd *.chopro *.chordpro *.pro);;Все файлы (*)"));
        };
    }
    const QString path = m_chooseSongFile();
    if (!path.isEmpty())
        importSong(path);
}

void PrintGroup::importSong(const QString &path)
{
    // The song is read in the naming system chosen now, the chords that
    // transposition makes are spelled as the root list spells notes now, and
    // they are fingered on the instrument the window plays.
    strunova::SongOptions options;
    options.notation = m_model.notationIndex();
    options.spelling = m_model.spelling();
    options.instrument = m_model.instrument();
    const QString text = strunova::loadSongText(path);
    const strunova::ChordProSong song = strunova::ChordProSong::fromText(text, options.instrument);
    const strunova::SongLyrics lyrics = strunova::SongLyrics::fromText(text);
    // A song without chords still has words to print: the dialog opens for
    // it too, with nothing to add to the list.
    const bool hasWords = !song.title().isEmpty()
                          || std::any_of(lyrics.lines().cbegin(), lyrics.lines().cend(),
                                         [](const strunova::LyricLine &line) { return !line.text.trimmed().isEmpty(); });
    strunova::SongSheet sheet;
    if (!song.chordNames().isEmpty() || hasWords) {
        SongDialog dialog(song, m_base, options, QFileInfo(path).fileName(), window());
        dialog.setLyrics(lyrics);
        if (!m_runSongDialog)
            m_runSongDialog = [](SongDialog &shown) { return shown.exec() == QDialog::Accepted; };
        if (!m_runSongDialog(dialog))
            return;
        sheet = dialog.sheet();
    }
    const strunova::SongAddition addition = strunova::addSongToList(m_model.printList(), sheet);
    if (!addition.message.isEmpty())
        strunova::showMessage(addition.message);
}
