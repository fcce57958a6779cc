// The main window's state without a window: each signal once per real
// change, the note names in every spelling and naming system, the chord on
// screen.
#include "model/main_window_model.h"

#include "chords/error.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <string>
#include <utility>

using namespace strunova;

namespace {

// Counts every signal of a model by name.
class SignalCounter {
public:
    // Each lambda captures this and uses the model as its context object, so a connection lives as
    // long as the model; the counter has to stay alive for as long as the model may still emit.
    explicit SignalCounter(MainWindowModel &model)
    {
        QObject::connect(&model, &MainWindowModel::selectionChanged, &model, [this] { ++counts["selection"]; });
        QObject::connect(&model, &MainWindowModel::tabKeyChanged, &model, [this] { ++counts["tabKey"]; });
        QObject::connect(&model, &MainWindowModel::shownChordChanged, &model, [this] { ++counts["shown"]; });
        QObject::connect(&model, &MainWindowModel::namingChanged, &model, [this] { ++counts["naming"]; });
        // This signal carries the new flag; the lambda takes the bool and ignores it, counting
        // only that it fired.
        QObject::connect(&model, &MainWindowModel::turnFlagChanged, &model, [this](bool) { ++counts["turn"]; });
    }
    // The counts so far, then starts again from nothing.
    std::map<std::string, int> take() { return std::exchange(counts, {}); }

private:
    // A key appears only once its signal fires, so a signal that never fired is absent rather than
    // zero, and an expected Counts lists only the signals that did.
    std::map<std::string, int> counts;
};

// Builds a chord line from note numbers and a tablature; the variant count and finger string are
// fixed, and only number tells two otherwise equal lines apart. A tablature that does not parse,
// such as the empty ones the chord-name test passes, leaves a default Fingering.
TChordRecord line(const char *root, const char *kind, const char *bass, const char *tab, int number = 1)
{
    TChordRecord record;
    record.root = QString::fromUtf8(root);
    record.kind = QString::fromUtf8(kind);
    record.bass = QString::fromUtf8(bass);
    record.tab = QString::fromUtf8(tab);
    record.variantCount = 3;
    record.variantNumber = quint8(number);
    record.fingers = QStringLiteral("013200");
    record.fingering = Fingering::fromBaseFields(record.tab, record.fingers, standardGuitar()).value_or(Fingering());
    return record;
}

using Counts = std::map<std::string, int>;

TEST(MainWindowModel, StartsEmptyInSharpsUsNamesWithTheStoredTurnDefault)
{
    const MainWindowModel model;
    EXPECT_TRUE(model.selection().root.isEmpty() && model.selection().kind.isEmpty() && model.selection().bass.isEmpty());
    EXPECT_FALSE(model.tabKey().has_value());
    EXPECT_EQ(model.shownChord(), ShownChord{});
    EXPECT_EQ(model.spelling(), Spelling::Sharps);
    EXPECT_EQ(model.notationIndex(), 0);
    EXPECT_TRUE(model.turnFlag());
}

TEST(MainWindowModel, EachSignalFiresOncePerRealChangeAndNeverForTheSameValue)
{
    MainWindowModel model;
    SignalCounter counter(model);

    // Root and bass are note numbers as text: 9 is A in the note table below, so this is A minor
    // over A. The second, identical call must not signal.
    model.setSelection({"9", "m", "9"});
    model.setSelection({"9", "m", "9"});
    const std::optional<Fingering> aMinor = Fingering::fromTablature(QStringLiteral("X 0 2 2 1 0"), standardGuitar());
    model.setTabKey(aMinor);
    model.setTabKey(aMinor);
    model.setNaming(Spelling::Flats, 0);
    model.setNaming(Spelling::Flats, 0);
    model.setNaming(Spelling::Flats, 2); // the system alone is a change
    model.setTurnFlag(false);
    model.setTurnFlag(false);
    // Naming counts two, Flats with system 0 and then system 2, while the repeats add nothing; no
    // shown key appears because nothing has been shown yet.
    EXPECT_EQ(counter.take(), (Counts{{"selection", 1}, {"tabKey", 1}, {"naming", 2}, {"turn", 1}}));

    // Only the field that changed says so.
    model.setSelection({"9", "m", "7"});
    // An empty selection clears root, kind and bass at once, which is a change from A minor over
    // G, so selection reaches two.
    model.setSelection({});
    EXPECT_EQ(counter.take(), (Counts{{"selection", 2}}));

    // The chord on screen: the same line shown again (a duplicate line) is
    // no change; another variant of it, a failure and a failure of another
    // kind each are.
    const TChordRecord am = line("9", "m", "9", "0 1 2 2 0 X");
    model.showFound(QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"), am);
    model.showFound(QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"), am);
    model.showFound(QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"), line("9", "m", "9", "0 1 2 2 0 X", 2));
    model.showFailure(NoChordText);
    model.showFailure(NoChordText);
    model.showFailure(NoTabText);
    // Four: the first line, its second variant, the NoChordText failure and then the NoTabText
    // failure; each exact repeat is dropped.
    EXPECT_EQ(counter.take(), (Counts{{"shown", 4}}));
}

TEST(MainWindowModel, NoteNamesFollowTheSpellingAndTheNamingSystem)
{
    const struct {
        Spelling spelling;
        int notation;
        const char *names; // notes 0..11, "-" for a note left out
    } cases[] = {
        {Spelling::Sharps, 0, "C C# D D# E F F# G G# A A# B"},
        {Spelling::Sharps, 1, "C C# D D# E F F# G G# A A# H"},
        {Spelling::Sharps, 2, "C C# D D# E F F# G G# A A# H"},
        {Spelling::Flats, 0, "C Db D Eb E F Gb G Ab A Bb B"},
        {Spelling::Flats, 1, "C Db D Eb E F Gb G Ab A B H"},
        {Spelling::Flats, 2, "C Db D Eb E F Gb G Ab A Hb H"},
        // No naming system: the names that depend on it are left out.
        {Spelling::Sharps, -1, "C C# D D# E F F# G G# A A# -"},
        {Spelling::Flats, 3, "C Db D Eb E F Gb G Ab A - -"},
    };
    MainWindowModel model;
    // One model serves every case, so each row's names depend only on setNaming having replaced
    // the naming of the row before.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.names);
        model.setNaming(c.spelling, c.notation);
        QStringList names;
        for (int note = 0; note < 12; ++note) {
            const QString name = model.noteName(note);
            names << (name.isEmpty() ? QStringLiteral("-") : name);
        }
        EXPECT_EQ(names.join(u' '), QString::fromUtf8(c.names));
        // Indexes outside 0..11 give an empty name in every naming, not a wrapped note.
        EXPECT_TRUE(model.noteName(-1).isEmpty());
        EXPECT_TRUE(model.noteName(12).isEmpty());
    }
}

TEST(MainWindowModel, ChordNamesAreWrittenInTheNamingOfTheMoment)
{
    MainWindowModel model;
    // Root 10 over bass 7 is A# minor over G in sharps; when the bass equals the root, as in
    // bMajor, no slash part is written, and this kind writes nothing after the root.
    const TChordRecord aSharpMinorOverG = line("10", "m", "7", "");
    const TChordRecord bMajor = line("11", "М", "11", "");
    EXPECT_EQ(model.chordName(aSharpMinorOverG), QStringLiteral("A#m/G"));
    EXPECT_EQ(model.chordName(bMajor), QStringLiteral("B"));
    model.setNaming(Spelling::Flats, 0);
    EXPECT_EQ(model.chordName(aSharpMinorOverG), QStringLiteral("Bbm/G"));
    model.setNaming(Spelling::Flats, 2);
    // Flats with system 2 spell note 10 as Hb and note 11 as H, as in the noteName table.
    EXPECT_EQ(model.chordName(aSharpMinorOverG), QStringLiteral("Hbm/G"));
    EXPECT_EQ(model.chordName(bMajor), QStringLiteral("H"));
    // A root that is no number is the base's error, as in a lookup.
    EXPECT_THROW(model.chordName(line("x", "m", "9", "")), Error);
}

TEST(MainWindowModel, TheShownChordKeepsItsLineAndAFailureKeepsNone)
{
    MainWindowModel model;
    const TChordRecord am = line("9", "m", "9", "0 1 2 2 0 X");
    model.showFound(QStringLiteral("Am"), QStringLiteral("X 0 2 2 1 0"), am);
    const ShownChord &shown = model.shownChord();
    EXPECT_EQ(shown.labelText(), QStringLiteral("Am"));
    EXPECT_FALSE(shown.failed());
    ASSERT_TRUE(shown.record.has_value());
    EXPECT_EQ(shown.record->tab, am.tab);
    EXPECT_EQ(shown.record->fingers, am.fingers);

    model.showFailure(NoTabText);
    EXPECT_TRUE(model.shownChord().failed());
    EXPECT_EQ(model.shownChord().labelText(), NoTabText);
    // A failure shows a single space as its tablature and drops the record of the chord shown
    // before.
    EXPECT_EQ(model.shownChord().shownTab, QStringLiteral(" "));
    EXPECT_FALSE(model.shownChord().record.has_value());
}

} // namespace
