/*
 * Builds the chord-choice group: the root, kind, bass and naming-system lists, the sharp and flat
 * buttons, and the chord name and tablature labels. User actions reach the group's handlers
 * through runHandler. "Найти" becomes the findRequested signal, and the spelling buttons pass the
 * chosen spelling to the model's setNaming. The model's shownChordChanged and namingChanged
 * signals come back here to redraw the labels and refill the note lists. Enter in any list clicks
 * "Найти", and other keys on "Найти" go to the m_otherKeys callback.
 */
#include "ui/chord_group.h"

#include "app/error_report.h"
#include "app/resource_library.h"
#include "chords/vocabulary.h"
#include "chords/chord_record.h"
#include "chords/note_names.h"
#include "model/main_window_model.h"
#include "shell/key_route.h"
#include "shell/virtual_key.h"
#include "shell/widget_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

using strunova::runHandler;

namespace {

// Each pixel size sets its label's font and is also the size passed to fitTextToWidth, so the two
// uses change together.
constexpr int ChordNamePixels = 19;
constexpr int TablaturePixels = 20;

QString latin(std::string_view text)
{
    // The size is passed explicitly because a string_view need not end in a null character.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

void press(QAbstractButton *button)
{
    // A null button is ignored rather than clicked.
    if (button)
        button->click();
}

} // namespace

ChordGroup::ChordGroup(strunova::MainWindowModel &model, strunova::ResourceLibrary &resources, QWidget *parent)
    : QGroupBox(tr("ВЫБЕРИТЕ АККОРД"), parent), m_model(model), m_resources(resources)
{
    setObjectName(QStringLiteral("sGroupBox3"));
    setGeometry(6, 8, 316, 99);
    // The controls must exist before wireHandlers connects to them and installs key routes on
    // them.
    createControls();
    wireHandlers();
}

void ChordGroup::createControls()
{
    using namespace strunova::widgets;
    sComboBoxEx1 = makeCombo(this, QStringLiteral("sComboBoxEx1"), {8, 18, 58, 22}, tr("Основной тон"));
    sComboBoxEx1->addItems(strunova::sharpNoteNames());

    Dopolnenye = makeCombo(this, QStringLiteral("Dopolnenye"), {70, 18, 66, 22}, tr("Вид аккорда"));
    Dopolnenye->setEditable(true);
    // NoInsert keeps typed text out of the items, so each item index still matches its row in
    // vocabulary::ChordKinds, which DopolnenyeChange relies on.
    Dopolnenye->setInsertPolicy(QComboBox::NoInsert);
    Dopolnenye->addItems(strunova::chordKinds());
    Dopolnenye->setCurrentIndex(0);

    sLabel3 = makeLabel(this, QStringLiteral("sLabel3"), tr("БАС /"), {140, 18, 36, 22});
    sComboBox1 = makeCombo(this, QStringLiteral("sComboBox1"), {178, 18, 58, 22}, tr("Бас"));
    sComboBox1->addItems(strunova::sharpNoteNames());

    sButton1 = makeButton(this, QStringLiteral("sButton1"), tr("Найти"), {242, 17, 66, 24});
    sButton1->setAccessibleDescription(tr("Найти аккорд по тону, виду и басу"));

    sSpeedButton9 = makeToolButton(this, QStringLiteral("sSpeedButton9"), {8, 44, 22, 20}, tr("Диез"));
    sSpeedButton10 = makeToolButton(this, QStringLiteral("sSpeedButton10"), {32, 44, 22, 20}, tr("Бемоль"));
    for (QToolButton *spelling : {sSpeedButton9, sSpeedButton10})
        spelling->setIconSize(QSize(22, 20));
    sLabel4 = makeLabel(this, QStringLiteral("sLabel4"), tr("Обозначение аккордов:"), {58, 44, 150, 20});
    sLabel4->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    sComboBox2 = makeCombo(this, QStringLiteral("sComboBox2"), {208, 43, 100, 22},
                           tr("США (СИ=B), Европа (СИ=\u041D), Рус (СИ=\u041D)"));
    sComboBox2->addItems({tr("США"), tr("Европа"), tr("Рус")});
    sComboBox2->setCurrentIndex(0);
    // The captions label their lists for assistive technology.
    sLabel3->setBuddy(sComboBox1);
    sLabel4->setBuddy(sComboBox2);

    sLabel2 = makeLabel(this, QStringLiteral("sLabel2"), QString(), {6, 66, 152, 30});
    sLabel2->setAlignment(Qt::AlignCenter);
    sLabel2->setWordWrap(true);
    sLabel2->setFont(pixelFont(QStringLiteral("Tahoma"), ChordNamePixels, true));
    Tabulatura = makeLabel(this, QStringLiteral("Tabulatura"), QString(), {160, 66, 150, 30});
    Tabulatura->setAlignment(Qt::AlignCenter);
    Tabulatura->setFont(pixelFont(QStringLiteral("Mistral"), TablaturePixels, true));
    sLabel2->setAccessibleDescription(tr("Название найденного аккорда"));
    Tabulatura->setAccessibleDescription(
        tr("Лады найденного аккорда со струны 6 (нижней, толстой) по струну 1; X — струна не звучит"));
    // At this point both labels are empty, so their accessible names start as "Аккорд не выбран"
    // and "Табулатура: нет".
    nameChordLabels();
}

void ChordGroup::wireHandlers()
{
    connect(sButton1, &QPushButton::clicked, this, [this] { runHandler([this] { Q_EMIT findRequested(); }); });
    connect(sComboBoxEx1, &QComboBox::activated, this, [this] { runHandler([this] { sComboBoxEx1Change(); }); });
    connect(Dopolnenye, &QComboBox::activated, this, [this] { runHandler([this] { DopolnenyeChange(); }); });
    // Typing into the kind list also rechecks the bass list on every keystroke, not only when an
    // item is picked.
    connect(Dopolnenye, &QComboBox::editTextChanged, this, [this] { runHandler([this] { DopolnenyeChange(); }); });
    connect(sSpeedButton9, &QToolButton::clicked, this,
            [this] { runHandler([this] { applySpelling(strunova::Spelling::Sharps); }); });
    connect(sSpeedButton10, &QToolButton::clicked, this,
            [this] { runHandler([this] { applySpelling(strunova::Spelling::Flats); }); });
    connect(sComboBox2, &QComboBox::activated, this, [this] { runHandler([this] { sComboBox2Change(); }); });
    // The model's signals are connected directly, without runHandler around them.
    connect(&m_model, &strunova::MainWindowModel::shownChordChanged, this, &ChordGroup::showShownChord);
    connect(&m_model, &strunova::MainWindowModel::namingChanged, this, &ChordGroup::showNaming);

    // Enter in a list presses "Найти"; "Найти" itself passes the print
    // list's keys on.
    const auto route = [](QWidget *control, std::function<bool(int)> handler) {
        strunova::KeyRoute::install(control, std::move(handler));
    };
    for (QComboBox *list : {sComboBoxEx1, Dopolnenye, sComboBox1, sComboBox2}) {
        route(list, [this](int key) { return chordListKeyDown(key); });
        // The editable kind list's own line edit takes the keys, so it needs its own route for
        // Enter to reach "Найти".
        if (list->lineEdit())
            route(list->lineEdit(), [this](int key) { return chordListKeyDown(key); });
    }
    route(sButton1, [this](int key) { return sButton1KeyDown(key); });
}

strunova::TChordSelection ChordGroup::chosenChord() const
{
    // Root and bass are sent as list indexes and the kind as its text. For example, root item 9,
    // kind "m" and bass item 4 give {"9", "m", "4"}.
    return {QString::number(sComboBoxEx1->currentIndex()), Dopolnenye->currentText(),
            QString::number(sComboBox1->currentIndex())};
}

void ChordGroup::takeStoredNaming(int notationIndex)
{
    // The naming takes effect when start-up applies the spelling. An index
    // outside the list leaves it with no selected item.
    {
        const QSignalBlocker quietNaming(sComboBox2);
        sComboBox2->setCurrentIndex(notationIndex);
    }
    // setCurrentIndex does not emit activated, so this reset does not move the bass through
    // sComboBoxEx1Change.
    sComboBoxEx1->setCurrentIndex(0);
    sComboBox1->setCurrentIndex(0);
}

bool ChordGroup::chordListKeyDown(int key)
{
    // Returning false leaves a key that is not Enter unhandled, so it goes on to the control's
    // usual handling.
    if (key != strunova::VirtualKey::Enter)
        return false;
    press(sButton1);
    return true;
}

bool ChordGroup::sButton1KeyDown(int key)
{
    if (key != strunova::VirtualKey::Enter)
        return m_otherKeys && m_otherKeys(key);
    press(sButton1);
    return true;
}

void ChordGroup::sComboBoxEx1Change()
{
    // A new root carries the bass with it. For example, picking root item 4 also selects bass item
    // 4.
    sComboBox1->setCurrentIndex(sComboBoxEx1->currentIndex());
}

void ChordGroup::DopolnenyeChange()
{
    // Kinds whose vocabulary row takes a bass (and a typed text) enable the
    // bass list. A typed text that is not one of the kinds counts as no
    // selected item.
    const int kindIndex = Dopolnenye->findText(Dopolnenye->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The check kindIndex < 0 comes first, so a typed text with no match (index -1) never indexes
    // ChordKinds.
    const bool takesBass = kindIndex < 0 || strunova::vocabulary::ChordKinds[static_cast<size_t>(kindIndex)].takesBass;
    sComboBox1->setEnabled(takesBass);
    if (!takesBass)
        sComboBox1->setCurrentIndex(sComboBoxEx1->currentIndex());
}

void ChordGroup::sComboBox2Change()
{
    // The spelling in use, again in the naming system just chosen.
    if (m_model.spelling() == strunova::Spelling::Sharps)
        sSpeedButton9->click();
    else
        sSpeedButton10->click();
}

void ChordGroup::applySpelling(strunova::Spelling spelling)
{
    using namespace strunova;
    // Both glyphs are fetched before anything changes, so a missing picture
    // leaves the buttons, the lists and the grid as they were.
    const SpellingGlyphs glyphs = spellingGlyphs(spelling);
    const QPixmap sharpGlyph = m_resources.pixmap(latin(glyphs.sharpButton));
    const QPixmap flatGlyph = m_resources.pixmap(latin(glyphs.flatButton));
    sSpeedButton9->setIcon(sharpGlyph);
    sSpeedButton10->setIcon(flatGlyph);
    // The naming goes to the model only after both icons are set, so the model's naming index
    // always comes from the list as it stands now.
    m_model.setNaming(spelling, sComboBox2->currentIndex());
}

void ChordGroup::showShownChord()
{
    const strunova::ShownChord &shown = m_model.shownChord();
    sLabel2->setText(shown.labelText());
    strunova::widgets::fitTextToWidth(sLabel2, ChordNamePixels);
    Tabulatura->setText(shown.shownTab);
    strunova::widgets::fitTextToWidth(Tabulatura, TablaturePixels);
    // The accessible names are built from the labels' text, so they must be refreshed after every
    // text change.
    nameChordLabels();
}

// The two labels read out with what they hold: "Аккорд: Am" and
// "Табулатура: X 0 2 2 1 0"; a failed lookup's text stands alone.
void ChordGroup::nameChordLabels()
{
    const QString name = sLabel2->text();
    // These two texts are a failed lookup's own message, so they get no "Аккорд:" prefix.
    const bool failed = name == strunova::NoChordText || name == strunova::NoTabText;
    sLabel2->setAccessibleName(name.isEmpty() ? tr("Аккорд не выбран")
                               : failed       ? name
                                              : tr("Аккорд: %1").arg(name));
    // Trimming makes a tablature of only spaces count as none.
    const QString tab = Tabulatura->text().trimmed();
    Tabulatura->setAccessibleName(tab.isEmpty() ? tr("Табулатура: нет") : tr("Табулатура: %1").arg(tab));
}

// The lists in the model's naming. They start in sharps "США", as the model does.
void ChordGroup::showNaming()
{
    RefillNoteSelector(sComboBoxEx1);
    RefillNoteSelector(sComboBox1);
}

void ChordGroup::RefillNoteSelector(QComboBox *selector)
{
    // The blocker silences the index-change signals that clear and addItem send while the list is
    // rebuilt.
    const QSignalBlocker quiet(selector);
    // The selected index is read before clear, because clear leaves the list with no selection.
    const int selected = selector->currentIndex();
    selector->clear();
    // The notes a naming leaves out are the last ones, so item k stays note k.
    for (int note = 0; note < 12; ++note) {
        const QString name = m_model.noteName(note);
        if (!name.isEmpty())
            selector->addItem(name);
    }
    // An index past a shortened list selects nothing.
    selector->setCurrentIndex(selected < selector->count() ? selected : -1);
}
