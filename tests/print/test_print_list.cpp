// Print-list and preview-list editing over the list model, without a window.
#include "print/print_list.h"

#include "chords/lookup.h"

#include "qstring_printer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace strunova {
namespace {

// A list of the entries these texts name (no base lines), selected at selected.
void fill(PrintListModel &list, const QStringList &texts, int selected)
{
    // Each text goes through PrintEntry::parse, so it must be in the list's own "name (tab)" form;
    // selected is handed to setEntries unchanged, so -1 builds a list with nothing selected.
    std::vector<PrintEntry> entries;
    for (const QString &text : texts)
        entries.push_back(PrintEntry::parse(text));
    list.setEntries(std::move(entries), selected);
}

// Gives n items that differ only by name, for example letters(3) is C0, C1 and C2, all on one
// tablature, so a list can be filled to any size up to MaxPrintItems.
QStringList letters(int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QStringLiteral("C%1 (X 3 2 0 1 0)").arg(i);
    return items;
}

TEST(PrintList, ItemTextAndCounter)
{
    // The counter always shows the count out of 132, from an empty list (0) to a full one (132).
    EXPECT_EQ(printItemText(QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0")), QStringLiteral("Am (X 0 2 2 1 0)"));
    EXPECT_EQ(printCountText(0), QStringLiteral("0 из 132"));
    EXPECT_EQ(printCountText(132), QStringLiteral("132 из 132"));
}

TEST(PrintList, AddCurrentChordAppendsOrRefusesAndAlwaysSelectsTheLast)
{
    const QString am = QStringLiteral("Am");
    const QString tab = QStringLiteral("X 0 2 2 1 0");
    struct Case {
        const char *what;
        int itemsBefore;
        QString name;
        QString shownTab;
        bool appends;
    } cases[] = {
        {"a found chord", 2, am, tab, true},
        {"into an empty list", 0, am, tab, true},
        {"the 132nd item", 131, am, tab, true},
        {"nothing looked up yet", 2, QString(), QString(), false},
        {"empty name", 2, QString(), tab, false},
        {"empty tablature", 2, am, QString(), false},
        {"failed chord lookup", 2, NoChordText, QStringLiteral(" "), false},
        {"failed tablature lookup", 2, NoTabText, QStringLiteral(" "), false},
        {"full list", 132, am, tab, false},
        {"refusal on an empty list", 0, QString(), QString(), false},
    };
    // Every case starts from a fresh list of itemsBefore items, with the first one selected.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrintListModel list;
        fill(list, letters(c.itemsBefore), 0);
        // The return value tells whether an item was appended; a refusal leaves the list as it
        // was.
        EXPECT_EQ(AddCurrentChord(list, c.name, c.shownTab, std::nullopt), c.appends);
        // The selection ends on the last item whether or not the chord was added. For example,
        // "refusal on an empty list" expects 0 items and selection -1, and "the 132nd item" grows
        // 131 items to 132 and selects row 131.
        const int expected = c.itemsBefore + (c.appends ? 1 : 0);
        ASSERT_EQ(list.count(), expected);
        EXPECT_EQ(list.selected(), expected - 1);
        if (c.appends) {
            // The appended entry's text is built by printItemText, so it matches what the counter
            // test formats.
            EXPECT_EQ(list.entry(expected - 1).text(), printItemText(c.name, c.shownTab));
        }
    }
}

TEST(PrintList, SameChordMayBeAddedTwice)
{
    PrintListModel list;
    // Adding the same name and tablature twice makes two equal items; nothing is removed as a
    // duplicate.
    AddCurrentChord(list, QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"), std::nullopt);
    AddCurrentChord(list, QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"), std::nullopt);
    EXPECT_EQ(list.texts(), (QStringList{QStringLiteral("Am (X 0 2 2 1 0)"), QStringLiteral("Am (X 0 2 2 1 0)")}));
    EXPECT_EQ(list.selected(), 1);
}

// The chord added keeps the base line it was found on and the caption of
// that moment, whatever other line shares its tablature.
TEST(PrintList, AddedChordCarriesItsLine)
{
    // A chord record is parsed from a base-line string; only its kind and fingers fields are
    // checked below.
    const TChordRecord cmaj7 = ParseChordLine(QStringLiteral("0@maj7@0@0 0 0 2 3 X@8.1@000230@") + QString(96, u'0'));
    PrintListModel list;
    // Passing the record as the last argument ties the new entry to that base line instead of
    // leaving the line empty.
    ASSERT_TRUE(AddCurrentChord(list, QStringLiteral("Cmaj7"), QStringLiteral("X 3 2 0 0 0"), cmaj7));
    const PrintEntry &entry = list.entry(0);
    EXPECT_EQ(entry.text(), QStringLiteral("Cmaj7 (X 3 2 0 0 0)"));
    // The caption is the name given at the moment of adding, kept separately from the display
    // text.
    EXPECT_EQ(entry.caption, QStringLiteral("Cmaj7"));
    ASSERT_TRUE(entry.line.has_value());
    EXPECT_EQ(entry.line->kind, QStringLiteral("maj7"));
    EXPECT_EQ(entry.line->fingers, QStringLiteral("000230"));
    // The model's DisplayRole for a row is exactly the entry's text.
    EXPECT_EQ(list.data(list.index(0), Qt::DisplayRole).toString(), entry.text()) << "what a list box shows";
}

// One edit scenario: the texts and selection before the edit, and the texts and selection expected
// after it.
struct EditCase {
    const char *what;
    QStringList before;
    int selectedBefore;
    QStringList after;
    int selectedAfter;
};

// Each case gets a new list, so one case's edit cannot leak into the next one.
void runEdits(void (*edit)(PrintListModel &), std::initializer_list<EditCase> cases)
{
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.what);
        PrintListModel list;
        fill(list, c.before, c.selectedBefore);
        edit(list);
        EXPECT_EQ(list.texts(), c.after);
        EXPECT_EQ(list.selected(), c.selectedAfter);
    }
}

const QString A = QStringLiteral("A (0 0 2 2 2 0)");
const QString B = QStringLiteral("B (X 2 4 4 4 2)");
const QString C = QStringLiteral("C (X 3 2 0 1 0)");

TEST(PrintList, DeleteSelectsTheItemAboveOrTheFirst)
{
    // For example, deleting B at row 1 of A, B, C leaves A, C and selects row 0, the item above.
    // Deleting the first item has nothing above it, so row 0 is selected. With no selection
    // nothing is deleted, yet row 0 becomes selected.
    runEdits(DeleteSelectedItem, {
        {"middle item", {A, B, C}, 1, {A, C}, 0},
        {"last item", {A, B, C}, 2, {A, B}, 1},
        {"first item", {A, B, C}, 0, {B, C}, 0},
        {"only item", {A}, 0, {}, -1},
        {"nothing selected", {A, B, C}, -1, {A, B, C}, 0},
        {"empty list", {}, -1, {}, -1},
    });
}

TEST(PrintList, MovesFollowTheItem)
{
    // The selection moves with the item: B at row 1 moving up becomes row 0. At the top, or with
    // no selection, the move does nothing.
    runEdits(MoveSelectedUp, {
        {"up from the middle", {A, B, C}, 1, {B, A, C}, 0},
        {"up from the last", {A, B, C}, 2, {A, C, B}, 1},
        {"up from the first", {A, B, C}, 0, {A, B, C}, 0},
        {"up without selection", {A, B, C}, -1, {A, B, C}, -1},
    });
    runEdits(MoveSelectedDown, {
        {"down from the first", {A, B, C}, 0, {B, A, C}, 1},
        {"down from the middle", {A, B, C}, 1, {A, C, B}, 2},
        {"down from the last", {A, B, C}, 2, {A, B, C}, 2},
        {"down without selection", {A, B, C}, -1, {A, B, C}, -1},
        {"down in an empty list", {}, -1, {}, -1},
    });
}

// The gap goes in at the selected row, so the selection index stays the same but now points at the
// gap. With no selection, or an empty list, the result is NoPlace and nothing changes.
TEST(PrintList, GapGoesBeforeTheSelectedItemAndTakesTheSelection)
{
    struct Case {
        const char *what;
        QStringList before;
        int selectedBefore;
        GapInsertion result;
        QStringList after;
        int selectedAfter;
    } cases[] = {
        {"middle", {A, B, C}, 1, GapInsertion::Inserted, {A, GapItem, B, C}, 1},
        {"first", {A, B, C}, 0, GapInsertion::Inserted, {GapItem, A, B, C}, 0},
        {"last", {A, B, C}, 2, GapInsertion::Inserted, {A, B, GapItem, C}, 2},
        {"only item", {A}, 0, GapInsertion::Inserted, {GapItem, A}, 0},
        {"next to another gap", {A, GapItem}, 1, GapInsertion::Inserted, {A, GapItem, GapItem}, 1},
        {"empty list", {}, -1, GapInsertion::NoPlace, {}, -1},
        {"no selection", {A, B}, -1, GapInsertion::NoPlace, {A, B}, -1},
    };
    // Each case builds a fresh list and checks both the result and the list left behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrintListModel list;
        fill(list, c.before, c.selectedBefore);
        EXPECT_EQ(InsertGap(list), c.result);
        EXPECT_EQ(list.texts(), c.after);
        EXPECT_EQ(list.selected(), c.selectedAfter);
    }
}

TEST(PrintList, GapRefusedAtASheetsWorth)
{
    // 131 items plus one gap make 132, so a gap already in the list counts towards the limit like
    // any item.
    QStringList full = letters(131);
    full.insert(40, GapItem);
    PrintListModel list;
    fill(list, full, 7);
    // A refusal here leaves both the texts and the selection (row 7) untouched.
    EXPECT_EQ(InsertGap(list), GapInsertion::ListFull);
    EXPECT_EQ(list.texts(), full);
    EXPECT_EQ(list.selected(), 7);

    PrintListModel oneShort;
    fill(oneShort, letters(131), 130);
    // 131 items leave room for exactly one gap, which brings the count to MaxPrintItems; a second
    // gap is then refused.
    EXPECT_EQ(InsertGap(oneShort), GapInsertion::Inserted);
    EXPECT_EQ(oneShort.count(), MaxPrintItems);
    EXPECT_EQ(InsertGap(oneShort), GapInsertion::ListFull);
}

// Moves, gaps and deletions carry whole entries, each with its own line, and
// say what changed: the counter follows the count, the list boxes the selection.
TEST(PrintList, EditsCarryWholeEntriesAndTellWhatChanged)
{
    // Three entries named "1", "2" and "3", each with its own base line, told apart by the fingers
    // field, so the test can check that moves carry the line along with the text.
    std::vector<PrintEntry> entries;
    for (const char *fingers : {"000001", "000002", "000003"}) {
        TChordRecord line;
        line.tab = QStringLiteral("0 0 0 0 0 0");
        line.fingers = QString::fromLatin1(fingers);
        line.fingering = *Fingering::fromBaseFields(line.tab, line.fingers, standardGuitar());
        entries.push_back(PrintEntry::fromLine(QString::fromLatin1(fingers).right(1), line));
    }
    PrintListModel list;
    // Row 1 (entry "2") is selected before the spies attach, so only the edits below are recorded.
    list.setEntries(entries, 1);
    QSignalSpy counts(&list, &PrintListModel::countChanged);
    QSignalSpy selections(&list, &PrintListModel::selectedChanged);

    // Trace: the gap takes row 1; moving up puts it at row 0; deleting the first row selects row 0
    // (entry "1"); moving down leaves "2", "1", "3" with row 1 selected.
    InsertGap(list);          // 1, gap, 2, 3
    MoveSelectedUp(list);     // gap, 1, 2, 3
    DeleteSelectedItem(list); // 1, 2, 3
    MoveSelectedDown(list);   // 2, 1, 3
    EXPECT_EQ(list.texts(), (QStringList{"2 (0 0 0 0 0 0)", "1 (0 0 0 0 0 0)", "3 (0 0 0 0 0 0)"}));
    QStringList fingers;
    for (const PrintEntry &entry : list.entries())
        fingers << entry.line->fingers;
    // The fingers still follow their own entries after all four edits.
    EXPECT_EQ(fingers, (QStringList{"000002", "000001", "000003"}));
    EXPECT_EQ(list.selected(), 1);

    QList<int> countsSeen;
    for (const QList<QVariant> &signal : counts)
        countsSeen << signal.at(0).toInt();
    // Only the insertion (4) and the deletion (3) change the count; the two moves emit no
    // countChanged.
    EXPECT_EQ(countsSeen, (QList<int>{4, 3}));
    ASSERT_FALSE(selections.isEmpty());
    EXPECT_EQ(selections.last().at(0).toInt(), 1);

    // Selecting outside the list selects nothing; selecting the same row again says nothing.
    selections.clear();
    // Row 1 is already selected, so selecting it again emits nothing.
    list.select(1);
    EXPECT_TRUE(selections.isEmpty());
    // Row 3 is outside the three-row list: the selection becomes -1 and that change emits one
    // signal.
    list.select(3);
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(selections.size(), 1);
}

TEST(PrintList, SheetFullMessageHasTwoLines)
{
    // The message holds its two lines separated by a carriage return.
    EXPECT_EQ(SheetFullMessage.split(u'\r'),
              (QStringList{QStringLiteral("Лист заполнен!"), QStringLiteral("Для вставки пробела удалите ненужные элементы.")}));
}

} // namespace
} // namespace strunova
