#include "chords/chord_base.h"
#include "chords/lookup.h"

#include <gtest/gtest.h>

using namespace strunova;

namespace {

// A tablature as typed, string 6 first.
std::optional<Fingering> typed(const char *text)
{
    return Fingering::fromTablature(QString::fromUtf8(text), standardGuitar());
}

// A tablature as the base writes it, string 1 first.
std::optional<Fingering> baseKey(const char *text)
{
    return Fingering::fromBaseFields(QString::fromUtf8(text), QStringLiteral("000000"), standardGuitar());
}

const QStringList Sharps{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const QStringList Flats{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

// A view that writes down what the window would be told, in order.
class RecordingView : public LookupView {
public:
    QStringList names = Sharps;
    QStringList events;
    QString label, tab;
    std::array<QString, 8> buttons; // picture name per visible button, empty when hidden

    QString rootItemText(int index) const override { return names.value(index); }
    QString bassItemText(int index) const override { return names.value(index); }
    void hideVariantButtons() override { buttons = {}; }
    void showFailure(const QString &text) override
    {
        label = text;
        tab = QStringLiteral(" ");
    }
    void showChord(const QString &name, const QString &shownTab, const TChordRecord &) override
    {
        label = name;
        tab = shownTab;
        events << QStringLiteral("show %1 | %2").arg(name, shownTab);
    }
    void showVariantButton(int k, const QString &pictureName) override { buttons[k - 1] = pictureName; }
    void strumChord(const TChordRecord &record) override { events << QStringLiteral("strum ") + record.tab; }

    QStringList visibleButtons() const
    {
        QStringList result;
        for (const QString &b : buttons)
            if (!b.isEmpty())
                result << b;
        return result;
    }
};

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override { base.load(QStringLiteral(STRUNOVA_TEST_DATA "/small_base.zarnik")); }

    // What the window does before the scan when it takes the chord from its lists.
    void find(int root, const QString &kind, int bass, quint8 variant = 1)
    {
        view.hideVariantButtons();
        view.showFailure(NoChordText);
        selection = {QString::number(root), kind, QString::number(bass)};
        lookUp(base, selection, variant, std::nullopt, view);
    }

    TChordBase base;
    TChordSelection selection;
    RecordingView view;
};

} // namespace

TEST_F(LookupTest, FindShowsNameTablatureAndOneButtonPerVariant)
{
    find(9, QStringLiteral("m"), 9);
    EXPECT_EQ(view.label, "Am");
    EXPECT_EQ(view.tab, "X 0 2 2 1 0");
    EXPECT_EQ(view.visibleButtons(), (QStringList{"D9DmD9D3D1", "D9DmD9D3D2", "D9DmD9D3D3"}));
    EXPECT_EQ(view.events, (QStringList{"show Am | X 0 2 2 1 0", "strum 0 1 2 2 0 X"}));
}

TEST_F(LookupTest, VariantClickShowsThatVariantAndLeavesTheButtons)
{
    find(9, QStringLiteral("m"), 9);
    view.events.clear();
    lookUp(base, selection, 2, std::nullopt, view);
    EXPECT_EQ(view.label, "Am");
    EXPECT_EQ(view.tab, "5 7 7 5 5 5");
    EXPECT_EQ(view.visibleButtons().size(), 3);
    EXPECT_EQ(view.events, (QStringList{"show Am | 5 7 7 5 5 5", "strum 5 5 5 7 7 5"}));
}

TEST_F(LookupTest, NamesLeaveOutTheMajorKindAndAnEqualBass)
{
    struct Case {
        int root;
        QString kind;
        int bass;
        const QStringList *names;
        const char *label;
    } cases[] = {
        {0, MajorKind, 0, &Sharps, "C"},
        {0, MajorKind, 4, &Sharps, "C/E"},
        {2, MajorKind, 6, &Sharps, "D/F#"},
        {2, MajorKind, 6, &Flats, "D/Gb"},
        {0, QStringLiteral("M"), 0, &Sharps, "Такого аккорда нет!"}, // Latin M is not the major kind
        {0, QStringLiteral("sus7"), 0, &Sharps, "Такого аккорда нет!"},
        {1, QStringLiteral("m"), 1, &Sharps, "Такого аккорда нет!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        view = RecordingView();
        view.names = *c.names;
        find(c.root, c.kind, c.bass);
        EXPECT_EQ(view.label, QString::fromUtf8(c.label));
    }
}

TEST_F(LookupTest, TablatureSearchShowsTheFirstLineWithThatTablatureAsVariantOne)
{
    view.showFailure(NoChordText);
    lookUp(base, selection, 0, typed("X 0 2 2 2 0"), view);
    EXPECT_EQ(view.label, "A");
    EXPECT_EQ(view.tab, "X 0 2 2 2 0");
    EXPECT_EQ(view.visibleButtons(), (QStringList{"D9D\u041CD9D1D1"}));
    EXPECT_EQ(selection.root, "9");
    EXPECT_EQ(selection.kind, MajorKind);
}

TEST_F(LookupTest, TablatureSearchForASecondVariantBuildsButtonsFromIt)
{
    // The Am barre line is variant 2; found by its tablature it is shown as
    // variant 1 would be, and the real variant-1 line is not strummed again
    // because it comes earlier in the base.
    lookUp(base, selection, 0, baseKey("5 5 5 7 7 5"), view);
    EXPECT_EQ(view.events, (QStringList{"show Am | 5 7 7 5 5 5", "strum 5 5 5 7 7 5"}));
    EXPECT_EQ(view.visibleButtons().size(), 3);
}

TEST_F(LookupTest, TablatureThatMatchesNothingShowsTheTabFailure)
{
    for (const char *typed : {"X 0 2 2 2 0 ", "x 0 2 2 2 0", "0 2 2", "", "X  0 2 2 2 0"}) {
        SCOPED_TRACE(typed);
        view = RecordingView();
        lookUp(base, selection, 0, ::typed(typed), view);
        const bool trailingBlankDropped = QByteArray(typed) == "X 0 2 2 2 0 ";
        EXPECT_EQ(view.label, trailingBlankDropped ? QStringLiteral("A") : NoTabText);
    }
}

TEST_F(LookupTest, EveryMatchingLineIsShownAndStrummedInFileOrder)
{
    QStringList lines = base.lines();
    lines.append(lines.at(0)); // a duplicate of Am variant 1 at the end
    base.setLines(lines);
    find(9, QStringLiteral("m"), 9);
    EXPECT_EQ(view.events.filter(QStringLiteral("strum")).size(), 2);
}

TEST_F(LookupTest, EmptyBaseAndEmptySelectionFindNothing)
{
    TChordBase empty;
    selection = {};
    view.showFailure(NoChordText);
    lookUp(empty, selection, 1, std::nullopt, view);
    lookUp(base, selection, 3, std::nullopt, view); // a variant button before any lookup
    lookUp(empty, selection, 0, baseKey("0 2 2 2 0 X"), view);
    EXPECT_TRUE(view.events.isEmpty());
    EXPECT_EQ(view.label, NoChordText);
}

// The scan alone: what it found, in file order, with no view at all.
TEST_F(LookupTest, ScanReturnsTheMatchesInFileOrderAndTheFailureText)
{
    QStringList lines = base.lines();
    lines.append(lines.at(1)); // Am variant 2 again, after every other line
    base.setLines(lines);
    struct Case {
        const char *name;
        TChordSelection chord;
        quint8 variant;
        const char *tabKey; // base order, nullptr for none
        QString failureText;
        QStringList matchedTabs;
        std::vector<bool> rebuilds;
    } cases[] = {
        {"Am by name", {"9", "m", "9"}, 1, nullptr, {}, {"0 1 2 2 0 X"}, {true}},
        {"Am variant 2, twice in the base", {"9", "m", "9"}, 2, nullptr, {}, {"5 5 5 7 7 5", "5 5 5 7 7 5"}, {false, false}},
        {"tablature on line 1, then its chord's later lines do not match variant 1", {}, 0, "0 1 2 2 0 X", {},
         {"0 1 2 2 0 X"}, {true}},
        {"tablature of a variant 2 found on line 2", {}, 0, "5 5 5 7 7 5", NoTabText, {"5 5 5 7 7 5"}, {true}},
        {"tablature on the last original line", {}, 0, "0 0 1 2 2 0", NoTabText, {"0 0 1 2 2 0"}, {true}},
        {"tablature nowhere", {"9", "m", "9"}, 0, "9 9 9 9 9 9", NoTabText, {}, {}},
        {"chord not in the base", {"1", "m", "1"}, 1, nullptr, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LookupResult result =
            scanChordBase(base, c.chord, c.variant, c.tabKey ? baseKey(c.tabKey) : std::nullopt);
        EXPECT_EQ(result.failureText, c.failureText);
        QStringList tabs;
        std::vector<bool> rebuilds;
        for (const LookupMatch &match : result.matches) {
            tabs << match.record.tab;
            rebuilds.push_back(match.rebuildsButtons);
        }
        EXPECT_EQ(tabs, c.matchedTabs);
        EXPECT_EQ(rebuilds, c.rebuilds);
    }
}

// The window is told once per lookup and once per match, however long the base.
TEST_F(LookupTest, ATablatureSearchTellsTheViewOnceNotOncePerLine)
{
    struct CountingView : RecordingView {
        int hides = 0, failures = 0;
        void hideVariantButtons() override { ++hides; RecordingView::hideVariantButtons(); }
        void showFailure(const QString &text) override { ++failures; RecordingView::showFailure(text); }
    };
    // 500 lines, E major (the ninth) only once among them.
    QStringList lines = base.lines();
    while (lines.size() < 500)
        lines.append(lines.at(lines.size() % 8));
    base.setLines(lines);
    for (const char *typed : {"9 9 9 9 9 9", "0 2 2 1 0 0"}) { // nowhere; E major, on line 9
        SCOPED_TRACE(typed);
        CountingView counting;
        lookUp(base, selection, 0, ::typed(typed), counting);
        EXPECT_EQ(counting.failures, 1);
        EXPECT_LE(counting.hides, 2); // before the failure text, and before the found chord's buttons
    }
}

