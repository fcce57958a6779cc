/*
 * Lets the user choose how a ChordPro song's chords are played and shows what comes of each
 * choice: the song's details, the chords to play, those left out, and notes. The options start as
 * the given ones merged with the song's own directives. The transposition, capo and B-reading
 * controls each change m_options and call refresh, which rebuilds m_sheet through songSheet and
 * rewrites every result label from it. Accepting the dialog leaves the result in m_sheet for the
 * caller to read, while "Печать песни…" lays out the song with its lyrics and opens a page
 * preview.
 */
#include "ui/song_dialog.h"

#include "app/error_report.h"
#include "chordgen/voicing_source.h"
#include "chords/plural.h"
#include "preview/song_preview_window.h"
#include "print/printable_song.h"
#include "print/song_layout.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLabel *wrappingLabel(QWidget *parent, const QString &objectName)
{
    // Word-wrapped and selectable but not editable, so long chord lists stay readable and can be
    // copied.
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A label whose text is also what a screen reader says of it.
void showText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
    // An empty text hides the label, so rows with nothing to say take no room; the advice label
    // starts hidden this way.
    label->setVisible(!text.isEmpty());
}

QString joinedOrNone(const QStringList &names)
{
    // An empty list reads as the translated "нет" rather than leaving the label text ending after
    // its colon.
    return names.isEmpty() ? QCoreApplication::translate("SongDialog", "нет") : names.join(QStringLiteral(", "));
}

// "1 полутон", "-2 полутона", "5 полутонов".
void showSemitones(QSpinBox *box)
{
    box->setSuffix(u' ' + strunova::pluralForm(box->value(), strunova::nouns::Semitone));
}

} // namespace

SongDialog::SongDialog(const strunova::ChordProSong &song, const strunova::TChordBase &base,
                       strunova::SongOptions options, const QString &fallbackTitle, QWidget *parent)
    : QDialog(parent), m_song(song), m_base(base), m_options(strunova::withSongDirectives(song, options)),
      m_fallbackTitle(fallbackTitle)
{
    setObjectName(QStringLiteral("songDialog"));
    setWindowTitle(QCoreApplication::translate("SongDialog", "Аккорды из песни"));
    // Controls must exist before refresh, which writes into all of them; the glyph note must be
    // set before refresh too, since refresh calls showNotes, which reads it.
    createControls(fallbackTitle);
    wireHandlers();
    // Computed here while the lyrics are still the default-constructed ones, and again in
    // setLyrics once they arrive.
    m_glyphNote = strunova::missingGlyphsMessage(m_song, m_lyrics);
    refresh();
}

void SongDialog::setLyrics(strunova::SongLyrics lyrics)
{
    // Only the notes change with the lyrics: songSheet does not take them, so m_sheet is not
    // rebuilt.
    m_lyrics = std::move(lyrics);
    m_glyphNote = strunova::missingGlyphsMessage(m_song, m_lyrics);
    showNotes();
    growToFit();
}

void SongDialog::createControls(const QString &fallbackTitle)
{
    auto *layout = new QVBoxLayout(this);

    // A song without a title is named by the fallback, which PrintGroup passes as the file's name.
    QString title = m_song.title().isEmpty() ? fallbackTitle : m_song.title();
    if (!m_song.subtitle().isEmpty())
        title += QStringLiteral(" — ") + m_song.subtitle();
    auto *titleLabel = wrappingLabel(this, QStringLiteral("songTitle"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    showText(titleLabel, title);
    layout->addWidget(titleLabel);

    QStringList about;
    if (!m_song.artist().isEmpty())
        about << QCoreApplication::translate("SongDialog", "Исполнитель: %1").arg(m_song.artist());
    if (!m_song.key().isEmpty())
        about << QCoreApplication::translate("SongDialog", "Тональность: %1").arg(m_song.key());
    // Capo and transposition lines appear only when the song sets them: a capo above 0, or a
    // transposition other than 0, such as -2 followed by its plural form.
    if (m_song.capo() > 0)
        about << QCoreApplication::translate("SongDialog", "В песне: каподастр на %1-м ладу").arg(m_song.capo());
    if (m_song.transpose() != 0)
        about << QCoreApplication::translate("SongDialog", "В песне: транспонировать на %1").arg(
            QString::number(m_song.transpose()) + u' ' + strunova::pluralForm(m_song.transpose(), strunova::nouns::Semitone));
    auto *aboutLabel = wrappingLabel(this, QStringLiteral("songAbout"));
    showText(aboutLabel, about.join(u'\n'));
    layout->addWidget(aboutLabel);

    // On another instrument than the standard guitar the chords to play are
    // that instrument's, and the dialog says so as the song's page does.
    auto *instrumentLabel = wrappingLabel(this, QStringLiteral("songInstrument"));
    // An instrument for which keepsBookLines holds gets an empty text, so the label stays hidden.
    showText(instrumentLabel, strunova::VoicingSource::keepsBookLines(m_options.instrument)
                                  ? QString()
                                  : QCoreApplication::translate("SongDialog", "Строй: %1").arg(m_options.instrument.name));
    layout->addWidget(instrumentLabel);

    auto *written = wrappingLabel(this, QStringLiteral("songChords"));
    showText(written, QCoreApplication::translate("SongDialog", "Аккорды в песне: %1").arg(joinedOrNone(m_song.chordNames())));
    layout->addWidget(written);

    // What the song's B was taken for, and the way to take the other reading.
    m_bReading = wrappingLabel(this, QStringLiteral("bReading"));
    m_otherBReading = new QPushButton(this);
    m_otherBReading->setObjectName(QStringLiteral("otherBReading"));
    // With auto-default off, Enter still goes to the default button, the add button, even while
    // this button has the focus; the same holds for the advise and print buttons.
    m_otherBReading->setAutoDefault(false);
    auto *bRow = new QHBoxLayout;
    bRow->addWidget(m_bReading, 1);
    bRow->addWidget(m_otherBReading, 0, Qt::AlignTop);
    layout->addLayout(bRow);

    auto *form = new QFormLayout;
    m_transpose = new QSpinBox(this);
    m_transpose->setObjectName(QStringLiteral("transpose"));
    m_transpose->setRange(-strunova::MaxTranspose, strunova::MaxTranspose);
    // Starts from the merged options, so a transposition given by the song's directives is already
    // shown.
    m_transpose->setValue(m_options.transpose);
    showSemitones(m_transpose);
    m_transpose->setAccessibleName(QCoreApplication::translate("SongDialog", "Транспонировать на полутоны"));
    m_transpose->setAccessibleDescription(QCoreApplication::translate("SongDialog", "От минус 11 до 11; 0 — как в песне"));
    auto *transposeLabel = new QLabel(QCoreApplication::translate("SongDialog", "&Транспонировать:"), this);
    transposeLabel->setBuddy(m_transpose);
    form->addRow(transposeLabel, m_transpose);

    m_capo = new QSpinBox(this);
    m_capo->setObjectName(QStringLiteral("capo"));
    m_capo->setRange(0, strunova::MaxCapo);
    m_capo->setValue(m_options.capo);
    // At 0 the box shows this text instead of the number and suffix.
    m_capo->setSpecialValueText(QCoreApplication::translate("SongDialog", "без каподастра"));
    m_capo->setSuffix(QCoreApplication::translate("SongDialog", "-й лад"));
    m_capo->setAccessibleName(QCoreApplication::translate("SongDialog", "Каподастр на ладу"));
    m_capo->setAccessibleDescription(QCoreApplication::translate("SongDialog", "0 — без каподастра; аппликатуры даются ниже на столько ладов"));
    m_advise = new QPushButton(QCoreApplication::translate("SongDialog", "&Подобрать"), this);
    m_advise->setObjectName(QStringLiteral("adviseCapo"));
    m_advise->setAutoDefault(false);
    m_advise->setAccessibleName(QCoreApplication::translate("SongDialog", "Подобрать лад каподастра"));
    m_advise->setToolTip(QStringLiteral("Лад от 0 до 7, с которым заметно больше аккордов песни играется открытыми; "
                                  "0, если каподастр не нужен"));
    auto *capoRow = new QHBoxLayout;
    capoRow->addWidget(m_capo, 1);
    capoRow->addWidget(m_advise);
    auto *capoLabel = new QLabel(QCoreApplication::translate("SongDialog", "&Каподастр:"), this);
    capoLabel->setBuddy(m_capo);
    form->addRow(capoLabel, capoRow);
    layout->addLayout(form);

    m_advice = wrappingLabel(this, QStringLiteral("capoAdvice"));
    m_result = wrappingLabel(this, QStringLiteral("chordsToPlay"));
    m_missing = wrappingLabel(this, QStringLiteral("chordsMissing"));
    m_notes = wrappingLabel(this, QStringLiteral("songNotes"));
    m_ownShapes = wrappingLabel(this, QStringLiteral("songShapes"));
    // The layout order is this list's, not the order of creation: the song's own shapes come
    // before the chords left out.
    for (QLabel *label : {m_advice, m_result, m_ownShapes, m_missing, m_notes})
        layout->addWidget(label);
    showText(m_advice, QString());

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QCoreApplication::translate("SongDialog", "Добавить в список печати"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("addSong"));
    // Enabled only while the sheet has entries; refresh keeps that.
    m_ok->setDefault(true);
    m_printSong = buttons->addButton(QCoreApplication::translate("SongDialog", "Печать песни…"), QDialogButtonBox::ActionRole);
    m_printSong->setObjectName(QStringLiteral("printSongButton"));
    m_printSong->setAutoDefault(false);
    m_printSong->setToolTip(QStringLiteral("Песня со словами и аккордами над слогами, рисунки аккордов — "
                                           "просмотр, печать и PDF"));
    QPushButton *cancel = buttons->addButton(QCoreApplication::translate("SongDialog", "Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelSong"));
    // Accept ends exec with Accepted, after which PrintGroup::importSong takes sheet(); reject
    // leaves the print list unchanged.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    setMinimumWidth(460);
}

void SongDialog::wireHandlers()
{
    connect(m_transpose, &QSpinBox::valueChanged, this, [this](int value) {
        m_options.transpose = value;
        // The suffix's plural form depends on the value, so it is set again on every change.
        showSemitones(m_transpose);
        showText(m_advice, QString()); // the advice was for the old key
        refresh();
    });
    connect(m_capo, &QSpinBox::valueChanged, this, [this](int value) {
        // The advice is kept here, because adviseCapo itself sets the capo through this handler.
        m_options.capo = value;
        refresh();
    });
    connect(m_advise, &QPushButton::clicked, this, &SongDialog::adviseCapo);
    connect(m_printSong, &QPushButton::clicked, this, [this] { strunova::runHandler([this] { printSong(); }); });
    connect(m_otherBReading, &QPushButton::clicked, this, [this] {
        const strunova::LetterB now = strunova::songLetterB(m_song, m_options).reading;
        // The flip is taken from the reading songLetterB reports now, which may come from the song
        // rather than from an earlier choice, and is then stored as an explicit choice.
        m_options.letterB = now == strunova::LetterB::BFlat ? strunova::LetterB::BNatural : strunova::LetterB::BFlat;
        showText(m_advice, QString()); // the advice was for the other chords
        refresh();
    });
}

void SongDialog::adviseCapo()
{
    const strunova::CapoAdvice advice = strunova::adviseSongCapo(m_song, m_base, m_options);
    // Triggers refresh through the capo handler only when the fret differs from the current one;
    // the advice text is shown afterwards so this refresh cannot hide it.
    m_capo->setValue(advice.fret);
    showText(m_advice, strunova::capoAdviceText(advice));
    growToFit();
}

void SongDialog::growToFit()
{
    // A label shown or lengthened while the dialog is open would otherwise
    // squeeze the rows above it: the dialog grows to what its rows now ask.
    if (!isVisible())
        return;
    // Activating first makes the size hints reflect the labels' new texts.
    layout()->activate();
    // Wrapped labels need more height at a narrow width, so the height is asked for the current
    // width when the layout supports that.
    const int wanted = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
    // The dialog only grows; a row that becomes hidden leaves its height in place.
    if (wanted > height())
        resize(width(), wanted);
}

void SongDialog::refresh()
{
    // The whole sheet is rebuilt from the current options on every change; nothing from the
    // previous sheet is kept.
    m_sheet = strunova::songSheet(m_song, m_base, m_options, m_fallbackTitle);
    const strunova::LetterBChoice bChoice = strunova::songLetterB(m_song, m_options);
    showText(m_bReading, strunova::letterBText(bChoice));
    const bool flat = bChoice.reading == strunova::LetterB::BFlat;
    m_otherBReading->setText(flat ? QCoreApplication::translate("SongDialog", "&Читать B как H") : QCoreApplication::translate("SongDialog", "&Читать B как B\u266D"));
    m_otherBReading->setAccessibleName(flat ? QCoreApplication::translate("SongDialog", "Читать B как си") : QCoreApplication::translate("SongDialog", "Читать B как си-бемоль"));
    // The button is hidden when the song has no plain B, since there is nothing to read otherwise.
    m_otherBReading->setVisible(bChoice.reason != strunova::LetterBChoice::Reason::NoPlainB);
    showText(m_result, QCoreApplication::translate("SongDialog", "Аккорды для игры: %1").arg(joinedOrNone(m_sheet.names)));
    showText(m_missing, m_sheet.leftOut.isEmpty() ? QString() : strunova::leftOutMessage(m_sheet.leftOut));
    showText(m_ownShapes, m_sheet.ownShapes.isEmpty()
                              ? QString()
                              : QCoreApplication::translate("SongDialog", "Аппликатуры песни: ") + m_sheet.ownShapes.join(QStringLiteral("; ")));
    showNotes();
    // A song without chords, which PrintGroup still opens for its words, leaves only printing or
    // cancelling.
    m_ok->setEnabled(!m_sheet.entries.empty());
    growToFit();
}

void SongDialog::showNotes()
{
    QStringList notes;
    // Points to printing because a song without chords can still be printed with its words.
    if (m_song.chordNames().isEmpty())
        notes << strunova::SongWithoutChordsMessage
                     + QCoreApplication::translate("SongDialog", " Слова можно напечатать: «Печать песни…».");
    if (!m_sheet.notChords.isEmpty())
        notes << strunova::notChordsMessage(m_sheet.notChords);
    if (!m_sheet.unclosed.isEmpty())
        notes << strunova::unclosedMessage(m_sheet.unclosed);
    notes << m_sheet.directiveNotes;
    if (!m_glyphNote.isEmpty())
        notes << m_glyphNote;
    showText(m_notes, notes.join(u'\n'));
}

SongPreviewWindow *SongDialog::printSong()
{
    const strunova::PrintableSong printable =
        strunova::printableSong(m_song, m_lyrics, m_base, m_options, m_fallbackTitle);
    // A song too long to print throws here, before any window opens.
    std::vector<strunova::SongPage> pages = strunova::SongPageLayout().layOut(printable);
    // Parented to the dialog, so it also goes when the dialog is destroyed; WA_DeleteOnClose frees
    // it as soon as it is closed.
    auto *preview = new SongPreviewWindow(std::move(pages), printable.title, this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}
