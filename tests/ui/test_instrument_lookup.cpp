// A lookup on the instrument the window plays: the ukulele's and the
// seven-string guitar's variants from the chord generator, their
// tablature one token a string (the first written string first), the
// strum sounding the instrument's notes and the keys plucking its strings.
#include "window_fixture.h"

#include "chords/instrument.h"
#include "sound/midi_player.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace strunova;
using strunova::testing::control;
using strunova::testing::variantButtons;
using strunova::testing::WindowTest;

namespace {

// Indices into the kind list that chooseChord takes, with major first.
constexpr int KindMajor = 0;
constexpr int KindMinor = 3;

// Scans the instrument table for an alias. An unknown alias throws, so the test stops at once
// instead of using a missing row.
const Instrument &row(const char *alias)
{
    for (const Instrument &instrument : instrumentTable())
        if (instrument.alias == QLatin1String(alias))
            return instrument;
    throw std::logic_error(alias);
}

class InstrumentLookup : public WindowTest {
protected:
    // The notes the MIDI output was told to start, in order.
    std::vector<int> notesStarted(size_t from = 0) const
    {
        // The mask drops the channel nibble before the note-on check. A note-on with velocity 0
        // counts as a release, so it is skipped. The note number is taken from bits 8 to 14.
        // Passing `from` lets a test ignore words sent before its own action.
        std::vector<int> notes;
        for (size_t i = from; i < midi.words.size(); ++i)
            if ((midi.words[i] & 0xF0) == NoteOnStatus && (midi.words[i] >> VelocityShift) != 0)
                notes.push_back(int((midi.words[i] >> 8) & 0x7F));
        return notes;
    }
    std::vector<int> shapeNotes(const Instrument &instrument) const
    {
        // value() throws if the shown chord has no shape, so callers check for a shape before
        // calling this.
        const Fingering &shape = form->model().shownChord().shape.value();
        std::vector<int> notes;
        // Strings are counted from 1, and a negative fret marks a string left out, so it adds no
        // note. The result follows string order, as a strum from string 1 sounds.
        for (int string = 1; string <= shape.stringCount(); ++string)
            if (shape.fret(string) >= 0)
                notes.push_back(instrument.note(string, shape.fret(string)));
        return notes;
    }
    // This uses isHidden rather than isVisible, so the count does not depend on whether the window
    // itself is on screen.
    int buttonsShown() const
    {
        int shown = 0;
        for (QToolButton *button : variantButtons(*form))
            shown += !button->isHidden();
        return shown;
    }
};

TEST_F(InstrumentLookup, TheInstrumentsFirstShapeIsShownAndSounded)
{
    // A null tab means the test checks only the shape's size, because the generator picks that
    // shape.
    const struct {
        const char *alias;
        int root;
        int kind;
        const char *tab;
    } cases[]{
        {"ukulele", 0, KindMajor, "0 0 0 3"},
        {"ukulele", 9, KindMinor, "2 0 0 0"},
        {"seven-string", 7, KindMajor, "0 0 0 0 0 0 0"},
        {"seven-string", 9, KindMinor, nullptr}, // any shape the generator puts first
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.alias) + " " + std::to_string(c.root));
        const Instrument &instrument = row(c.alias);
        // The instrument is set before the chord is chosen, so the lookup runs on that
        // instrument's generator.
        form->model().setInstrument(instrument);
        chooseChord(c.root, c.kind, c.root);
        // The index is taken before the click, so only the strum of this lookup is compared.
        const size_t before = midi.words.size();
        control<QPushButton>(*form, "sButton1")->click();

        const ShownChord &shown = form->model().shownChord();
        ASSERT_FALSE(shown.failed()) << shown.failureText.toStdString();
        ASSERT_TRUE(shown.shape);
        EXPECT_EQ(shown.shape->stringCount(), instrument.stringCount());
        // One space-separated token per string, for example four for the ukulele and seven for the
        // seven-string.
        EXPECT_EQ(shown.shownTab.split(u' ').size(), instrument.stringCount());
        if (c.tab) {
            EXPECT_EQ(shown.shownTab, QString::fromLatin1(c.tab));
        }
        EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), shown.shownTab);
        EXPECT_GE(buttonsShown(), 1);

        // The strum from string 1 (the default direction): the shape's notes.
        std::vector<int> expected = shapeNotes(instrument);
        // When the model strums from the last string, the expected notes are reversed to match.
        if (form->model().strumsSixToOne())
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(notesStarted(before), expected);
    }
}

// "+" (sButton3) stores each chord with the instrument it was found on. The ukulele's entry keeps
// its shape and an alias tag. The guitar's entry keeps its base line and has no tag.
TEST_F(InstrumentLookup, PlusKeepsTheShownChordWithItsInstrument)
{
    form->model().setInstrument(row("ukulele"));
    chooseChord(0, KindMajor, 0);
    control<QPushButton>(*form, "sButton1")->click();
    control<QPushButton>(*form, "sButton3")->click();

    form->model().setInstrument(standardGuitar());
    chooseChord(9, KindMinor, 9);
    control<QPushButton>(*form, "sButton1")->click();
    control<QPushButton>(*form, "sButton3")->click();

    const auto &entries = form->model().printList().entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].instrument.alias, QStringLiteral("ukulele"));
    EXPECT_EQ(entries[0].text(), QStringLiteral("C (0 0 0 3) [ukulele]"));
    ASSERT_TRUE(entries[0].shape);
    EXPECT_EQ(entries[0].shape->stringCount(), 4);
    // The guitar's entry is as it always was: its base line, no tag.
    EXPECT_TRUE(tunedAsStandardGuitar(entries[1].instrument));
    EXPECT_TRUE(entries[1].line.has_value());
    EXPECT_EQ(entries[1].text(), QStringLiteral("Am (X 0 2 2 1 0)"));
    // The entry added last is the one selected, at index 1 of two.
    EXPECT_EQ(form->model().printList().selected(), 1);
}

// The number keys pluck open strings of the window's instrument. setInstrument replaces the
// player's open-string notes, so key 7 sounds only while the instrument has a seventh string.
TEST_F(InstrumentLookup, KeysPluckEveryStringTheInstrumentHas)
{
    form->model().setInstrument(row("seven-string"));
    ASSERT_EQ(form->midiPlayer()->openStringNotes, openStringWords(row("seven-string")));
    chooseChord(7, KindMajor, 7);
    control<QPushButton>(*form, "sButton1")->click();
    form->setFocus();
    size_t before = midi.words.size();
    QTest::keyClick(form.get(), Qt::Key_7);
    EXPECT_EQ(notesStarted(before), std::vector<int>{38}); // D2, the seventh string open

    form->model().setInstrument(row("ukulele"));
    before = midi.words.size();
    QTest::keyClick(form.get(), Qt::Key_5);
    // The ukulele has four strings, so key 5 has no string to pluck and starts no note.
    EXPECT_TRUE(notesStarted(before).empty());

    // Back on the guitar, the base's chords and six strings again.
    form->model().setInstrument(standardGuitar());
    EXPECT_EQ(form->midiPlayer()->openStringNotes, openStringWords(standardGuitar()));
    chooseChord(9, KindMinor, 9);
    control<QPushButton>(*form, "sButton1")->click();
    EXPECT_TRUE(form->model().shownChord().record.has_value());
    EXPECT_EQ(form->model().shownChord().shownTab.split(u' ').size(), 6);
}

// The field's limit follows the string count. The values fit two characters per token plus one
// space between tokens: 3×4−1 = 11, 3×6−1 = 17, 3×7−1 = 20. A search succeeds only when the number
// of tokens equals the instrument's string count.
TEST_F(InstrumentLookup, TheTablatureFieldTakesOneTokenAStringOfTheInstrument)
{
    auto *field = control<QLineEdit>(*form, "sEdit1");
    auto *find = control<QPushButton>(*form, "sButtonTAB");
    EXPECT_EQ(field->maxLength(), 17);
    const struct {
        const char *alias;
        const char *typed;
        const char *name; // nullptr: nothing found
        int maxLength;
    } cases[]{
        {"ukulele", "0 0 0 3", "C", 11},
        {"ukulele", "2 0 0 0", "Am", 11},
        {"ukulele", "2 0 1 0", "F", 11},
        {"ukulele", "0 0 3", nullptr, 11},              // a token short
        {"seven-string", "0 0 0 0 0 0 0", "G", 20},
        {"seven-string", "X 12 12 12 12 12 12", "G", 20}, // two-digit frets
        {"seven-string", "0 2 2 1 0 0", nullptr, 20},   // the guitar's six tokens
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.alias) + " " + c.typed);
        form->model().setInstrument(row(c.alias));
        EXPECT_EQ(field->maxLength(), c.maxLength);
        field->setText(QString::fromLatin1(c.typed));
        find->click();
        const ShownChord &shown = form->model().shownChord();
        if (!c.name) {
            EXPECT_TRUE(shown.failed());
            continue;
        }
        ASSERT_FALSE(shown.failed()) << shown.failureText.toStdString();
        EXPECT_EQ(shown.name, QString::fromLatin1(c.name));
        EXPECT_EQ(shown.shownTab, QString::fromLatin1(c.typed));
    }
    // Switching back restores the guitar's limit of 17.
    form->model().setInstrument(standardGuitar());
    EXPECT_EQ(field->maxLength(), 17);
}

// With a chord on screen, each switch of instrument shows that chord's first variant on the new
// instrument but sends no sound. Before any lookup, a switch leaves the chord empty.
TEST_F(InstrumentLookup, SwitchingTheInstrumentShowsTheChordOnItWithoutSound)
{
    // Nothing looked up yet: a switch shows nothing.
    form->model().setInstrument(row("ukulele"));
    EXPECT_TRUE(form->model().shownChord().name.isEmpty());
    EXPECT_FALSE(form->model().shownChord().record);

    form->model().setInstrument(standardGuitar());
    chooseChord(9, KindMinor, 9);
    control<QPushButton>(*form, "sButton1")->click();
    const struct {
        const char *alias; // nullptr: the standard guitar
        const char *tab;   // variant 1 on it
    } steps[]{{"ukulele", "2 0 0 0"}, {"seven-string", nullptr}, {nullptr, "X 0 2 2 1 0"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.alias ? step.alias : "guitar");
        const Instrument &instrument = step.alias ? row(step.alias) : standardGuitar();
        const size_t before = midi.words.size();
        form->model().setInstrument(instrument);

        const ShownChord &shown = form->model().shownChord();
        ASSERT_FALSE(shown.failed()) << shown.failureText.toStdString();
        EXPECT_EQ(shown.name, QStringLiteral("Am"));
        ASSERT_TRUE(shown.shape);
        EXPECT_EQ(shown.shape->stringCount(), instrument.stringCount());
        if (step.tab)
            EXPECT_EQ(shown.shownTab, QString::fromLatin1(step.tab));
        EXPECT_EQ(control<QLabel>(*form, "Tabulatura")->text(), shown.shownTab);
        ASSERT_TRUE(shown.record);
        EXPECT_EQ(shown.record->variantNumber, 1);
        // The number of buttons shown equals the variant count, with at most eight shown.
        EXPECT_EQ(buttonsShown(), std::min(8, int(shown.record->variantCount)));
        // Shown, not played.
        EXPECT_TRUE(notesStarted(before).empty());
    }
}

} // namespace
