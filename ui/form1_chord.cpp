// Group "ВЫБЕРИТЕ АККОРД" and the variant buttons: the chord chosen, the
// lookup (penie) and the chord it shows.
#include "ui/form1.h"

#include "app/error_report.h"
#include "shell/logo.h"
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/chord_base_preload.h"
#include "chords/clock.h"
#include "chords/strum.h"
#include "chords/variant_help.h"
#include "chords/vocabulary.h"
#include "fretboard/fret_grid.h"
#include "fretboard/string_strip.h"
#include "practice/practice_host.h"
#include "ui/practice_window.h"
#include "sound/midi_player.h"
#include "sound/midi_output.h"
#include "shell/widget_helpers.h"

#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QToolButton>

using strunova::runHandler;

namespace {

// Each variant button's size: with the column lefts 152 apart and the row tops 176 apart in
// createVariantGroup, a 145 by 161 button leaves a gap of 7 pixels between columns and 15 between
// rows.
const QSize VariantButtonSize(145, 161);
// The same pixel size is given to the chord name's font here and to fitTextToWidth in
// showShownChord, so the two stay in step; TablaturePixels pairs the same way for the tablature
// label.
constexpr int ChordNamePixels = 19;
constexpr int TablaturePixels = 20;
// The diagram drawn on a variant button is 10 pixels narrower and 31 shorter than the button
// itself.
const QSize DiagramSize(135, 130);

} // namespace

void TForm1::createChordGroup()
{
    using namespace strunova::widgets;
    // The group sits at (6, 8) in the client area, 316 wide and 99 high.
    sGroupBox3 = makeGroup(client, QStringLiteral("sGroupBox3"), QStringLiteral("ВЫБЕРИТЕ АККОРД"), {6, 8, 316, 99});

    sComboBoxEx1 = makeCombo(sGroupBox3, QStringLiteral("sComboBoxEx1"), {8, 18, 58, 22}, QStringLiteral("Основной тон"));
    // Both the root list and the bass list start with the sharp names; showNaming refills them
    // when the model's naming changes, keeping item k as note k.
    sComboBoxEx1->addItems(strunova::sharpNoteNames());

    Dopolnenye = makeCombo(sGroupBox3, QStringLiteral("Dopolnenye"), {70, 18, 66, 22}, QStringLiteral("Вид аккорда"));
    // Editable, but with NoInsert a typed text stays in the edit field and never becomes an item,
    // so findText in DopolnenyeChange returns -1 for it.
    Dopolnenye->setEditable(true);
    Dopolnenye->setInsertPolicy(QComboBox::NoInsert);
    Dopolnenye->addItems(strunova::chordKinds());
    Dopolnenye->setCurrentIndex(0);

    sLabel3 = makeLabel(sGroupBox3, QStringLiteral("sLabel3"), QStringLiteral("БАС /"), {140, 18, 36, 22});
    sComboBox1 = makeCombo(sGroupBox3, QStringLiteral("sComboBox1"), {178, 18, 58, 22}, QStringLiteral("Бас"));
    sComboBox1->addItems(strunova::sharpNoteNames());

    sButton1 = makeButton(sGroupBox3, QStringLiteral("sButton1"), QStringLiteral("Найти"), {242, 17, 66, 24});
    sButton1->setAccessibleDescription(QStringLiteral("Найти аккорд по тону, виду и басу"));

    sSpeedButton9 = makeToolButton(sGroupBox3, QStringLiteral("sSpeedButton9"), {8, 44, 22, 20}, QStringLiteral("Диез"));
    sSpeedButton10 = makeToolButton(sGroupBox3, QStringLiteral("sSpeedButton10"), {32, 44, 22, 20}, QStringLiteral("Бемоль"));
    // The icon fills the whole 22 by 20 button.
    for (QToolButton *spelling : {sSpeedButton9, sSpeedButton10})
        spelling->setIconSize(QSize(22, 20));
    sLabel4 = makeLabel(sGroupBox3, QStringLiteral("sLabel4"), QStringLiteral("Обозначение аккордов:"), {58, 44, 150, 20});
    sLabel4->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    sComboBox2 = makeCombo(sGroupBox3, QStringLiteral("sComboBox2"), {208, 43, 100, 22},
                           QStringLiteral("США (СИ=B), Европа (СИ=\u041D), Рус (СИ=\u041D)"));
    sComboBox2->addItems({QStringLiteral("США"), QStringLiteral("Европа"), QStringLiteral("Рус")});
    sComboBox2->setCurrentIndex(0);
    // The captions label their lists for assistive technology.
    sLabel3->setBuddy(sComboBox1);
    sLabel4->setBuddy(sComboBox2);

    sLabel2 = makeLabel(sGroupBox3, QStringLiteral("sLabel2"), QString(), {6, 66, 152, 30});
    sLabel2->setAlignment(Qt::AlignCenter);
    sLabel2->setWordWrap(true);
    sLabel2->setFont(pixelFont(QStringLiteral("Tahoma"), ChordNamePixels, true));
    Tabulatura = makeLabel(sGroupBox3, QStringLiteral("Tabulatura"), QString(), {160, 66, 150, 30});
    Tabulatura->setAlignment(Qt::AlignCenter);
    Tabulatura->setFont(pixelFont(QStringLiteral("Mistral"), TablaturePixels, true));
    sLabel2->setAccessibleDescription(QStringLiteral("Название найденного аккорда"));
    Tabulatura->setAccessibleDescription(
        QStringLiteral("Лады найденного аккорда со струны 6 (нижней, толстой) по струну 1; X — струна не звучит"));
    // With both labels still empty this gives "Аккорд не выбран" and "Табулатура: нет".
    nameChordLabels();

    connect(sButton1, &QPushButton::clicked, this, [this] { runHandler([this] { sButton1Click(); }); });
    connect(sComboBoxEx1, &QComboBox::activated, this, [this] { runHandler([this] { sComboBoxEx1Change(); }); });
    connect(Dopolnenye, &QComboBox::activated, this, [this] { runHandler([this] { DopolnenyeChange(); }); });
    // editTextChanged fires on every typed character and activated on a choice from the list, so
    // DopolnenyeChange can run more than once for one change; it only sets the bass list's state,
    // so repeating it changes nothing.
    connect(Dopolnenye, &QComboBox::editTextChanged, this, [this] { runHandler([this] { DopolnenyeChange(); }); });
}

void TForm1::createVariantGroup()
{
    using namespace strunova::widgets;
    sGroupBox1 = makeGroup(client, QStringLiteral("sGroupBox1"), QStringLiteral("ВАРИАНТЫ"), {329, 7, 633, 385});
    sGroupBox1->setAlignment(Qt::AlignRight);
    // Button i goes to column i % 4 and row i / 4; for example i = 5 lands at (168, 208). The two
    // tables hold eight places, so VariantButtonCount above 8 would read past them.
    static constexpr int Lefts[4] = {16, 168, 320, 472};
    static constexpr int Tops[2] = {32, 208};
    for (int i = 0; i < strunova::VariantButtonCount; ++i) {
        QToolButton *button = makeToolButton(sGroupBox1, QStringLiteral("sSpeedButton%1").arg(i + 1),
                                             {Lefts[i % 4], Tops[i / 4], VariantButtonSize.width(),
                                              VariantButtonSize.height()},
                                             QString());
        button->setIconSize(DiagramSize);
        // Variant numbers are 1-based, as penie expects; the button itself is stored at index k -
        // 1, where showVariantButton reads it back.
        const int k = i + 1;
        button->setAccessibleName(QStringLiteral("Вариант %1").arg(k));
        connect(button, &QToolButton::clicked, this, [this, k] { runHandler([this, k] { sSpeedButtonVariantClick(k); }); });
        variantButtons[static_cast<size_t>(i)] = button;
    }
}

void TForm1::sButton1Click()
{
    // Find asks for variant 1 and, with keepSelection false, takes the chord afresh from the three
    // lists.
    penie(1, false);
}

void TForm1::sSpeedButtonVariantClick(int k)
{
    // A variant button keeps the model's selection, so variant k is of the chord already found,
    // whatever the lists show now.
    penie(static_cast<quint8>(k), true);
}

void TForm1::sComboBoxEx1Change()
{
    // Choosing a root sets the bass to the same note: choosing item 9 sets the bass list to item 9
    // too.
    sComboBox1->setCurrentIndex(sComboBoxEx1->currentIndex());
}

void TForm1::DopolnenyeChange()
{
    // Kinds whose vocabulary row takes a bass (and a typed text) enable the
    // bass list. A typed text that is not one of the kinds counts as no
    // selected item.
    const int kindIndex = Dopolnenye->findText(Dopolnenye->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // This indexes the vocabulary's ChordKinds by the list item's position, so the list from
    // chordKinds() must keep the vocabulary's order; a typed text that matches no item gives -1
    // and enables the bass.
    const bool takesBass = kindIndex < 0 || strunova::vocabulary::ChordKinds[static_cast<size_t>(kindIndex)].takesBass;
    sComboBox1->setEnabled(takesBass);
    // A kind without a bass keeps the bass on the root, so the selection stored by penie never
    // carries a stale bass.
    if (!takesBass)
        sComboBox1->setCurrentIndex(sComboBoxEx1->currentIndex());
}

void TForm1::penie(quint8 variant, bool keepSelection)
{
    // The strum lets events run between its notes; a lookup asked for by a
    // key route in the meantime is refused rather than nested.
    if (m_lookupRunning)
        return;
    // The flag is set before lookupStarted is emitted, so a handler of that signal that reaches
    // penie is refused as well.
    m_lookupRunning = true;
    Q_EMIT lookupStarted();

    // Only the controls present are locked; a null entry is skipped both here and when unlocking.
    std::vector<QWidget *> locked{sButton1, sButtonTAB};
    locked.insert(locked.end(), variantButtons.begin(), variantButtons.end());
    locked.push_back(sTrackBar1);
    locked.push_back(sTrackBar2);
    for (QWidget *control : locked) {
        if (control)
            control->setEnabled(false);
    }
    // The guard runs on every way out of penie, an exception from lookUp included; without it an
    // error would leave these controls disabled and m_lookupRunning set, refusing every later
    // lookup.
    const auto unlock = qScopeGuard([&] {
        for (QWidget *control : locked) {
            if (control)
                control->setEnabled(true);
        }
        m_lookupRunning = false;
    });

    // The strips are made hidden in createFretboard and show from the first lookup on.
    for (strunova::StringStrip *strip : stringStrips) {
        if (strip)
            strip->setVisible(true);
    }

    // A fresh lookup hides the old variants and shows the failure text first, so a lookup that
    // finds nothing leaves that text on screen; root and bass go into the selection as list
    // indices, the kind as its text.
    if (!keepSelection) {
        hideVariantButtons();
        showFailure(strunova::NoChordText);
        m_model->setSelection({QString::number(sComboBoxEx1->currentIndex()), Dopolnenye->currentText(),
                               QString::number(sComboBox1->currentIndex())});
    }
    // The model takes each shown line's chord as it is shown (showChord), so
    // an error in the middle leaves it on the chord on screen.
    strunova::TChordSelection scanned = m_model->selection();
    // The copy goes to lookUp, and the window itself is handed to it as the last argument, through
    // which it shows what it finds.
    strunova::lookUp(m_base, scanned, variant, m_model->tabKey(), *this);
}

// The root and bass lists hold the model's note names, item k for note k.
QString TForm1::rootItemText(int index) const
{
    return m_model->noteName(index);
}

QString TForm1::bassItemText(int index) const
{
    return m_model->noteName(index);
}

void TForm1::hideVariantButtons()
{
    for (QToolButton *button : variantButtons)
        button->setVisible(false);
}

void TForm1::showFailure(const QString &text)
{
    m_model->showFailure(text);
}

void TForm1::showChord(const QString &name, const QString &shownTab, const strunova::TChordRecord &record)
{
    // The selection becomes the found record's root, kind and bass, so later variant clicks, which
    // keep the selection, look up around this chord.
    m_model->showFound(name, shownTab, record);
    m_model->setSelection({record.root, record.kind, record.bass});
}

void TForm1::showChord(const QString &name, const QString &shownTab, const std::optional<strunova::Fingering> &shape)
{
    // A chord without a record: the third text is empty and only the fingering shape, if any, is
    // given.
    m_model->showChord({name, shownTab, QString(), std::nullopt, shape});
}

void TForm1::showChordRecord(const strunova::TChordRecord &record, const QString &name)
{
    // The labels change through the model even before the grid exists; without a grid the board is
    // simply not marked.
    m_model->showFound(name, record.fingering.tablature(), record);
    if (!m_grid)
        return;
    m_grid->HideAllCells();
    for (int string = 1; string <= strunova::StringCount; ++string) {
        // One finger digit per string, string 1 first; a missing character reads as '0', and a
        // character that is not a digit gives -1 and that string is skipped, as is a digit with no
        // colour in FingerColors.
        const QChar fingerChar = string <= record.fingers.size() ? record.fingers.at(string - 1) : u'0';
        const int finger = fingerChar.digitValue();
        if (finger < 0 || finger >= static_cast<int>(strunova::FingerColors.size()))
            continue;
        for (int fret = 0; fret < strunova::FretCount; ++fret) {
            // Every sounding fret of the string gets a cell in its finger's colour, labelled with
            // the finger number.
            if (record.sounds(string, fret))
                m_grid->ShowCell(string, fret, strunova::FingerColors[size_t(finger)], finger);
        }
    }
}

void TForm1::showShownChord()
{
    const strunova::ShownChord &shown = m_model->shownChord();
    sLabel2->setText(shown.labelText());
    strunova::widgets::fitTextToWidth(sLabel2, ChordNamePixels);
    Tabulatura->setText(shown.shownTab);
    strunova::widgets::fitTextToWidth(Tabulatura, TablaturePixels);
    // The readable names are refreshed after each change of the texts, so assistive technology
    // never reads the previous chord.
    nameChordLabels();
}

// The two labels read out with what they hold: "Аккорд: Am" and
// "Табулатура: X 0 2 2 1 0"; a failed lookup's text stands alone.
void TForm1::nameChordLabels()
{
    const QString name = sLabel2->text();
    // A failed lookup's text is read as it is, without the "Аккорд:" prefix.
    const bool failed = name == strunova::NoChordText || name == strunova::NoTabText;
    sLabel2->setAccessibleName(name.isEmpty() ? QStringLiteral("Аккорд не выбран")
                               : failed       ? name
                                              : QStringLiteral("Аккорд: %1").arg(name));
    // Trimmed, so a tablature of blanks only is read as "нет".
    const QString tab = Tabulatura->text().trimmed();
    Tabulatura->setAccessibleName(tab.isEmpty() ? QStringLiteral("Табулатура: нет")
                                                : QStringLiteral("Табулатура: %1").arg(tab));
}

void TForm1::showVariantButton(int k, const QString &pictureName)
{
    // The lookup has taken the chord into the selection before it fills the
    // buttons, so each button finds the line of its own variant.
    const strunova::TChordRecord *line = strunova::findVariantLine(m_base, m_model->selection(), k);
    // A variant with no line in the base still has its picture loaded, with a null line, and gets
    // an empty description.
    loadVariantPicture(k, pictureName, line);
    variantButtons.at(static_cast<size_t>(k - 1))
        ->setAccessibleDescription(line ? strunova::variantDescription(strunova::chordName(*line, *this), *line)
                                        : QString());
}

void TForm1::strumChord(const strunova::TChordRecord &record)
{
    // Forwards to StrumChord, which does the strumming itself.
    StrumChord(record);
}
