// The fretboard band of the main window: the grid's texts in every spelling
// and naming system, the flip, the note ruler, and plucking strings.
#include "form1_fixture.h"

#include "chords/error.h"
#include "fretboard/board_layout.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"
#include "chords/note_names.h"
#include "fretboard/string_strip.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace strunova;
using fretboard_test::FretboardWindowTest;
using strunova::testing::control;
using strunova::testing::stringStrips;
using strunova::testing::variantButtons;

namespace {

// Everything the flip may move or change, to compare whole layouts.
struct BandState {
    // Filled string by string with frets inner, the same order in which the tests index these
    // vectors through CellIndex(string, fret).
    std::vector<QRect> cellPlaces;
    std::vector<QString> cellTexts;
    std::vector<bool> cellShown;
    std::vector<QColor> cellGlows;
    std::vector<QRect> stripPlaces;
    QString leftNumbers, rightNumbers, topFrets, bottomFrets;
    // The pixmap's cacheKey is compared, not its pixels, so swapping in another picture changes
    // this value even when both pictures have the same size.
    qint64 picture = 0;
    bool turnFlag = false;
    // The defaulted comparison checks every field in declaration order, so one equality test can
    // assert that a failed flip left the whole band untouched.
    bool operator==(const BandState &) const = default;
};

// Takes a snapshot of everything a flip or a respelling could alter: each cell's place, text,
// visibility and glow, each string strip's place, the four number labels, the picture and the
// model's turn flag.
BandState stateOf(const TForm1 &form)
{
    BandState state;
    for (int string = 1; string <= StringCount; ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            const GlowLabel *cell = form.grid()->cell(string, fret);
            state.cellPlaces.push_back(cell->geometry());
            state.cellTexts.push_back(cell->text());
            // Stored as "shown" rather than "hidden" so the vector reads true for visible cells.
            state.cellShown.push_back(!cell->isHidden());
            state.cellGlows.push_back(cell->glowColour());
        }
    }
    for (const StringStrip *strip : stringStrips(form))
        state.stripPlaces.push_back(strip->geometry());
    // The side labels carry the string numbers and the top and bottom labels carry the fret
    // numbers; the flip test relies on this split.
    state.leftNumbers = control<strunova::GlowLabel>(form, "sLabelFX5")->text();
    state.rightNumbers = control<strunova::GlowLabel>(form, "sLabelFX2")->text();
    state.topFrets = control<strunova::GlowLabel>(form, "sLabelFX1")->text();
    state.bottomFrets = control<strunova::GlowLabel>(form, "sLabelFX3")->text();
    state.picture = control<QLabel>(form, "Image1")->pixmap().cacheKey();
    state.turnFlag = form.model().turnFlag();
    return state;
}

// Gives the name the grid should show for a note under a spelling and naming system, or an empty
// string when noteName yields nothing for that combination.
QString nameOf(Spelling spelling, int notation, int note)
{
    const auto name = noteName(spelling, notation, note);
    // The explicit size keeps the conversion from relying on a terminator after the name's
    // characters.
    return name ? QString::fromLatin1(name->data(), qsizetype(name->size())) : QString();
}

// Sends a synthetic mouse move with no button held, through sendEvent, so the window's hover
// handling has run and any MIDI word is recorded before the call returns.
void sendMove(QWidget *widget, const QPoint &place)
{
    QMouseEvent move(QEvent::MouseMove, place, widget->mapToGlobal(place), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Sends a key event synchronously with empty text; the autoRepeat flag lets a test imitate the
// release and press pairs that a held key produces.
void sendKey(QWidget *widget, QEvent::Type type, Qt::Key key, bool autoRepeat = false,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(widget, &event);
}

// Shifts the velocity into the third byte of the packed MIDI word, so a velocity of 100 gives
// 0x640000, which is added to a note-on word such as 0x3490.
constexpr quint32 velocityBits(int velocity)
{
    return quint32(velocity) << 16;
}

} // namespace

TEST_F(FretboardWindowTest, StartsWithEveryCellShownGlowingRedInSharpsOnTheNormalRows)
{
    // Every later check indexes cells, so the test stops here if the grid was never built.
    ASSERT_TRUE(form->grid() && form->grid()->isBuilt());
    for (int string = 1; string <= StringCount; ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            const GlowLabel *cell = form->grid()->cell(string, fret);
            EXPECT_FALSE(cell->isHidden());
            EXPECT_EQ(cell->glowColour(), QColor(Qt::red));
            EXPECT_EQ(cell->font().family(), QStringLiteral("mistral"));
            EXPECT_TRUE(cell->font().bold());
            EXPECT_EQ(cell->font().pointSize(), 13);
            // CellNote gives the note's index into the twelve-entry name lists; the next test
            // compares cells with list items by this same index.
            EXPECT_EQ(cell->text(), nameOf(Spelling::Sharps, 0, CellNote(string, fret)));
            EXPECT_EQ(cell->x(), FretColumnLeft[size_t(fret)]);
        }
    }
    // Literal spot checks guard against CellNote and noteName being wrong in the same way, which
    // the loop above could not catch.
    EXPECT_EQ(form->grid()->cell(1, 12)->text(), QStringLiteral("E"));
    EXPECT_EQ(form->grid()->cell(6, 15)->text(), QStringLiteral("G"));
    EXPECT_EQ(form->grid()->cell(6, 15)->x(), 849);
    // The fret-number strip is a single text whose length is fixed by its spacing, so a change to
    // that spacing shows up here.
    EXPECT_EQ(control<strunova::GlowLabel>(*form, "sLabelFX1")->text().size(), 163);
    EXPECT_EQ(control<strunova::GlowLabel>(*form, "sLabelFX1")->geometry(), QRect(38, 399, 920, 28));
    EXPECT_EQ(control<strunova::GlowLabel>(*form, "sLabelFX3")->geometry(), QRect(38, 535, 920, 28));
    EXPECT_EQ(control<QLabel>(*form, "Image1")->geometry(), QRect(24, 418, 937, 117));
    for (const StringStrip *strip : stringStrips(*form))
        EXPECT_TRUE(strip->isHidden());
    // At 100 ms per tick, the twenty quiet ticks that the hover test waits for before releasing
    // amount to two seconds.
    EXPECT_FALSE(control<QTimer>(*form, "Timer1")->isActive());
    EXPECT_EQ(control<QTimer>(*form, "Timer1")->interval(), 100);
}

TEST_F(FretboardWindowTest, EverySpellingAndNamingSystemNamesTheGridAndTheListsAlike)
{
    // Each case sets a naming system and a spelling and names one cell's expected text; between
    // them the cases cover B, Bb, A#, Gb, F# and Ab under all three systems.
    struct Case {
        Spelling spelling;
        int notation;
        int string, fret;
        const char *text;
    } cases[] = {
        {Spelling::Sharps, 0, 2, 0, "B"},  {Spelling::Sharps, 1, 2, 0, "H"},  {Spelling::Sharps, 2, 2, 0, "H"},
        {Spelling::Sharps, 0, 3, 3, "A#"}, {Spelling::Sharps, 2, 1, 2, "F#"}, {Spelling::Flats, 0, 3, 3, "Bb"},
        {Spelling::Flats, 1, 3, 3, "B"},   {Spelling::Flats, 1, 3, 4, "H"},   {Spelling::Flats, 1, 3, 15, "B"},
        {Spelling::Flats, 1, 5, 13, "B"},  {Spelling::Flats, 2, 5, 13, "Hb"}, {Spelling::Flats, 2, 3, 15, "Hb"},
        {Spelling::Flats, 0, 4, 15, "F"},  {Spelling::Flats, 2, 4, 15, "F"},  {Spelling::Flats, 0, 1, 2, "Gb"},
        {Spelling::Flats, 2, 6, 4, "Ab"},
    };
    for (const Case &c : cases) {
        // ApplySpelling reads the naming system from sComboBox2, so the index is set there before
        // the call.
        control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(c.notation);
        form->ApplySpelling(c.spelling);
        EXPECT_EQ(form->grid()->cell(c.string, c.fret)->text(), QString::fromLatin1(c.text))
            << "spelling " << int(c.spelling) << " system " << c.notation << " cell " << c.string << "," << c.fret;
    }

    for (Spelling spelling : {Spelling::Sharps, Spelling::Flats}) {
        for (int notation = 0; notation < NotationCount; ++notation) {
            control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(notation);
            form->ApplySpelling(spelling);
            // With a system chosen, both note lists hold all twelve names, and they must agree
            // item for item.
            ASSERT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->count(), 12);
            ASSERT_EQ(control<QComboBox>(*form, "sComboBox1")->count(), 12);
            for (int note = 0; note < 12; ++note)
                EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->itemText(note), control<QComboBox>(*form, "sComboBoxEx1")->itemText(note));
            for (int string = 1; string <= StringCount; ++string) {
                for (int fret = 0; fret < FretCount; ++fret)
                    EXPECT_EQ(form->grid()->cell(string, fret)->text(), control<QComboBox>(*form, "sComboBoxEx1")->itemText(CellNote(string, fret)))
                        << "system " << notation << " cell " << string << "," << fret;
            }
        }
    }
}

TEST_F(FretboardWindowTest, SpellingButtonsKeepSelectionsWithoutRunningChangeHandlersAndSwapGlyphs)
{
    // A selection is placed in each list and the bass list is disabled, to check that respelling
    // keeps the index, swaps the text and leaves the enabled state alone.
    control<QComboBox>(*form, "sComboBoxEx1")->setCurrentIndex(1);
    control<QComboBox>(*form, "sComboBox1")->setCurrentIndex(10);
    control<QComboBox>(*form, "sComboBox1")->setEnabled(false);
    // The spies prove that respelling refills the lists without firing currentIndexChanged, which
    // would otherwise run the window's change handlers.
    QSignalSpy rootChanges(control<QComboBox>(*form, "sComboBoxEx1"), &QComboBox::currentIndexChanged);
    QSignalSpy bassChanges(control<QComboBox>(*form, "sComboBox1"), &QComboBox::currentIndexChanged);
    const qint64 sharpGlyph = control<QToolButton>(*form, "sSpeedButton9")->icon().cacheKey();

    // sSpeedButton10 switches to flats: index 1 now reads Db and index 10 in the bass list reads
    // Bb.
    control<QToolButton>(*form, "sSpeedButton10")->click();
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->currentIndex(), 1);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->currentText(), QStringLiteral("Db"));
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->currentText(), QStringLiteral("Bb"));
    EXPECT_FALSE(control<QComboBox>(*form, "sComboBox1")->isEnabled());
    EXPECT_EQ(rootChanges.count(), 0);
    EXPECT_EQ(bassChanges.count(), 0);
    // The sharps button's glyph is swapped when flats are chosen, so its icon cacheKey differs
    // from the one taken before the click.
    EXPECT_NE(control<QToolButton>(*form, "sSpeedButton9")->icon().cacheKey(), sharpGlyph);
    EXPECT_FALSE(control<QToolButton>(*form, "sSpeedButton10")->icon().isNull());

    // Picking another naming system keeps the spelling.
    control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(2);
    // setCurrentIndex never emits activated, so the signal is emitted by hand to run the handler
    // that user selection would run.
    Q_EMIT control<QComboBox>(*form, "sComboBox2")->activated(2);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->itemText(1), QStringLiteral("Db"));
    EXPECT_EQ(form->grid()->cell(3, 3)->text(), QStringLiteral("Hb"));
    // Sharps are chosen back before system 1 is picked, so the later checks see C# in the list and
    // H on the grid.
    control<QToolButton>(*form, "sSpeedButton9")->click();
    control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(1);
    Q_EMIT control<QComboBox>(*form, "sComboBox2")->activated(1);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->itemText(1), QStringLiteral("C#"));
    EXPECT_EQ(form->grid()->cell(2, 0)->text(), QStringLiteral("H"));

    // A list with nothing selected stays so.
    control<QComboBox>(*form, "sComboBoxEx1")->setCurrentIndex(-1);
    control<QToolButton>(*form, "sSpeedButton10")->click();
    // An index of -1 must not become 0 when the list is refilled.
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->currentIndex(), -1);
    EXPECT_TRUE(control<QComboBox>(*form, "sComboBoxEx1")->currentText().isEmpty());
}

TEST_F(FretboardWindowTest, WithoutANamingSystemTheSystemNamesAreLeftOut)
{
    // A system is chosen and applied first so that both lists start with their full twelve items
    // and the selections below are valid.
    control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(0);
    form->ApplySpelling(Spelling::Sharps);
    control<QComboBox>(*form, "sComboBoxEx1")->setCurrentIndex(11);
    control<QComboBox>(*form, "sComboBox1")->setCurrentIndex(3);
    // With no naming system selected, ApplySpelling leaves out the names that depend on a system:
    // one item under sharps and two under flats, going by the counts below.
    control<QComboBox>(*form, "sComboBox2")->setCurrentIndex(-1);

    form->ApplySpelling(Spelling::Sharps);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->count(), 11);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->itemText(10), QStringLiteral("A#"));
    // The root selection is dropped, but the bass list's index 3 still exists after shortening, so
    // it is kept.
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->currentIndex(), -1) << "index 11 lies past the shortened list";
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->currentIndex(), 3);

    form->ApplySpelling(Spelling::Flats);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->count(), 10);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBox1")->itemText(9), QStringLiteral("A"));
    // Cells of the left-out notes keep their earlier names.
    EXPECT_EQ(form->grid()->cell(2, 0)->text(), QStringLiteral("B"));
    EXPECT_EQ(form->grid()->cell(3, 3)->text(), QStringLiteral("A#"));
    // This cell's note keeps a name without a system, so it is respelled to flats, unlike the two
    // cells above.
    EXPECT_EQ(form->grid()->cell(1, 2)->text(), QStringLiteral("Gb"));
}

TEST_F(FretboardWindowTest, FlipMovesRowsStripsNumbersAndPictureAndTwoFlipsRestoreTheLayout)
{
    // A chord on show: its cells must keep visibility and glow through flips.
    form->grid()->HideAllCells();
    // The colour argument is read with red in the lowest byte, so 255 glows red and 32768 glows
    // green; the note-ruler test checks these values.
    form->grid()->ShowCell(2, 1, 255);
    form->grid()->ShowCell(6, 3, 32768);

    // FlipBoard inverts the flag and lays the board out for the new value, so setting it true
    // first means this flip lands on the normal layout.
    form->model().setTurnFlag(true);
    form->FlipBoard();
    // The fixture collects error messages in errors; an empty list shows that both pictures were
    // found.
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    const BandState normal = stateOf(*form);
    EXPECT_FALSE(form->model().turnFlag());
    EXPECT_EQ(normal.leftNumbers, QStringLiteral("1 2 3 4 5 6"));
    EXPECT_EQ(normal.rightNumbers, QStringLiteral("1 2 3 4 5 6"));
    EXPECT_FALSE(control<QLabel>(*form, "Image1")->pixmap().isNull());

    form->FlipBoard();
    const BandState turned = stateOf(*form);
    EXPECT_TRUE(form->model().turnFlag());
    EXPECT_EQ(turned.leftNumbers, QStringLiteral("6 5 4 3 2 1"));
    EXPECT_EQ(turned.rightNumbers, QStringLiteral("6 5 4 3 2 1"));
    // The turned side shows a different picture, while the fret numbers above the board stay the
    // same.
    EXPECT_NE(turned.picture, normal.picture);
    EXPECT_EQ(turned.topFrets, normal.topFrets);

    struct Orientation {
        const BandState &state;
        BoardOrientation orientation;
    };
    // Both snapshots are checked against the layout helpers, so every strip and cell row has to
    // follow the orientation while columns stay put.
    for (const Orientation &o : {Orientation{normal, BoardOrientation::Normal}, Orientation{turned, BoardOrientation::Turned}}) {
        for (int string = 1; string <= StringCount; ++string) {
            const QRect strip = o.state.stripPlaces[size_t(string - 1)];
            EXPECT_EQ(strip, QRect(StripLeft[size_t(string - 1)], StripTop(o.orientation, string), 937, 2));
            for (int fret = 0; fret < FretCount; ++fret) {
                const QRect cell = o.state.cellPlaces[size_t(CellIndex(string, fret))];
                EXPECT_EQ(cell.topLeft(), QPoint(FretColumnLeft[size_t(fret)], StringRowTop(o.orientation, string)));
            }
        }
    }
    // Literal anchors pin the helpers themselves: turned, string 6 is the top strip and its row
    // sits at y 392.
    EXPECT_EQ(turned.stripPlaces[5].top(), 423) << "string 6 on top when turned";
    EXPECT_EQ(turned.cellPlaces[size_t(CellIndex(6, 0))].topLeft(), QPoint(15, 392));
    // Flipping moves cells without showing, hiding or recolouring them, so the displayed chord
    // survives.
    EXPECT_EQ(turned.cellShown, normal.cellShown);
    EXPECT_EQ(turned.cellGlows, normal.cellGlows);
    EXPECT_TRUE(turned.cellShown[size_t(CellIndex(2, 1))]);
    EXPECT_FALSE(turned.cellShown[size_t(CellIndex(2, 2))]);

    // Two more flips bring the board back to the turned state, which must match the first turned
    // snapshot exactly, so repeated flips do not drift.
    form->FlipBoard();
    form->FlipBoard();
    const BandState again = stateOf(*form);
    EXPECT_EQ(again.cellPlaces, turned.cellPlaces);
    EXPECT_EQ(again.stripPlaces, turned.stripPlaces);
    EXPECT_EQ(again.leftNumbers, turned.leftNumbers);
    EXPECT_EQ(again.turnFlag, turned.turnFlag);
}

TEST_F(FretboardWindowTest, MissingPicturesChangeNothing)
{
    // After this start the window builds, but the flip's picture resources are missing, as the
    // expected messages show.
    start(false);
    ASSERT_TRUE(form->grid()->isBuilt());
    errors.clear();
    for (bool turnFlag : {true, false}) {
        form->model().setTurnFlag(turnFlag);
        const BandState before = stateOf(*form);
        // runHandler is used so that the failure ends up in errors as exactly one message instead
        // of leaving the test.
        runHandler([this] { form->FlipBoard(); });
        ASSERT_EQ(errors.size(), 1);
        // A set flag means the flip heads for the normal side, whose picture is gref1; a clear
        // flag heads for the turned side and gref2.
        EXPECT_EQ(errors.takeFirst(), turnFlag ? QStringLiteral("Resource gref1 not found")
                                               : QStringLiteral("Resource gref2 not found"));
        // The whole band, including the turn flag, must be unchanged, so the flip fails before it
        // moves anything.
        EXPECT_EQ(stateOf(*form), before);
    }

    // The root list's texts are captured before a failing respelling, so it can be shown that no
    // item was renamed.
    const QStringList rootItems = [&] {
        QStringList items;
        for (int i = 0; i < control<QComboBox>(*form, "sComboBoxEx1")->count(); ++i)
            items << control<QComboBox>(*form, "sComboBoxEx1")->itemText(i);
        return items;
    }();
    const BandState before = stateOf(*form);
    // Called directly rather than through runHandler, ApplySpelling lets its strunova::Error
    // escape under this start.
    EXPECT_THROW(form->ApplySpelling(Spelling::Flats), strunova::Error);
    EXPECT_EQ(control<QComboBox>(*form, "sComboBoxEx1")->itemText(1), rootItems.value(1));
    EXPECT_EQ(stateOf(*form), before);
}

TEST_F(FretboardWindowTest, NoteRulerShowsEveryCellBlueAndChordDisplayShowsOnlyItsCells)
{
    form->grid()->HideAllCells();
    // The colour 0 gives black, and 16711680 has only its third byte set, so it gives blue.
    form->grid()->ShowCell(1, 0, 0);
    form->grid()->ShowCell(2, 1, 255);
    form->grid()->ShowCell(4, 2, 16711680);
    form->grid()->ShowCell(3, 2, 32768);
    int shown = 0;
    for (int string = 1; string <= StringCount; ++string)
        for (int fret = 0; fret < FretCount; ++fret)
            shown += form->grid()->cell(string, fret)->isHidden() ? 0 : 1;
    // Only the four cells passed to ShowCell are visible after HideAllCells.
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(form->grid()->cell(1, 0)->glowColour(), QColor(0, 0, 0));
    EXPECT_EQ(form->grid()->cell(2, 1)->glowColour(), QColor(255, 0, 0));
    EXPECT_EQ(form->grid()->cell(3, 2)->glowColour(), QColor(0, 128, 0));
    EXPECT_EQ(form->grid()->cell(4, 2)->glowColour(), QColor(0, 0, 255));

    // The ruler is clicked twice to show that a second click does not toggle the cells back; it
    // shows and paints them all blue again.
    for (int time = 0; time < 2; ++time) {
        form->N6Click();
        for (int string = 1; string <= StringCount; ++string) {
            for (int fret = 0; fret < FretCount; ++fret) {
                EXPECT_FALSE(form->grid()->cell(string, fret)->isHidden());
                EXPECT_EQ(form->grid()->cell(string, fret)->glowColour(), QColor(0, 0, 255));
            }
        }
    }
}

TEST_F(FretboardWindowTest, HoverPlaysTheStringsCurrentNoteAndTheTwentiethQuietTickReleasesAllSix)
{
    // Each word has 0x90 as its low byte and a note in the byte above it, one word per string from
    // 1 to 6; a pluck adds the velocity bits to the word.
    form->midiPlayer()->currentNotes = {0x4090, 0x3C90, 0x3990, 0x3490, 0x2D90, 0x2890};
    // Before the first lookup the strips are hidden and the board is mute.
    sendMove(control<QLabel>(*form, "Image1"), control<QLabel>(*form, "Image1")->mapFromParent(QPoint(400, 424)));
    EXPECT_TRUE(midi.words.empty());

    for (StringStrip *strip : stringStrips(*form))
        strip->show();
    // Strip index 3 belongs to string 4, so the word sent is currentNotes[3] with the velocity
    // added.
    sendMove(stringStrips(*form)[3], QPoint(100, 1));
    ASSERT_EQ(midi.words.size(), 1u);
    EXPECT_EQ(midi.words[0], 0x3490 + velocityBits(Velocity));
    // Plucking by hover starts Timer1, which counts down to the release.
    EXPECT_TRUE(control<QTimer>(*form, "Timer1")->isActive());

    // Near a string on the picture counts as on it.
    sendMove(control<QLabel>(*form, "Image1"), control<QLabel>(*form, "Image1")->mapFromParent(QPoint(400, 426)));
    ASSERT_EQ(midi.words.size(), 2u);
    EXPECT_EQ(midi.words[1], 0x4090 + velocityBits(Velocity));

    // Ten ticks pass, then a move over string 6 sounds again and restarts the quiet count; its
    // note-on is cleared so that only release words remain.
    for (int tick = 0; tick < 10; ++tick)
        form->Timer1Timer();
    sendMove(stringStrips(*form)[5], QPoint(5, 0)); // pushes the release back
    midi.words.clear();
    for (int tick = 0; tick < 19; ++tick)
        form->Timer1Timer();
    // Nineteen quiet ticks after the last pluck are not yet enough, and the timer keeps running.
    EXPECT_TRUE(midi.words.empty());
    EXPECT_TRUE(control<QTimer>(*form, "Timer1")->isActive());
    form->Timer1Timer();
    // The release goes to all six strings in order, each word turned to 0x80 but still carrying
    // the velocity bits, unlike the key releases.
    const std::vector<quint32> released = {0x4080 + velocityBits(Velocity), 0x3C80 + velocityBits(Velocity),
                                           0x3980 + velocityBits(Velocity), 0x3480 + velocityBits(Velocity),
                                           0x2D80 + velocityBits(Velocity), 0x2880 + velocityBits(Velocity)};
    EXPECT_EQ(midi.words, released);
    EXPECT_FALSE(control<QTimer>(*form, "Timer1")->isActive());
}

TEST_F(FretboardWindowTest, TurnedBoardTopStripPlucksStringSix)
{
    form->midiPlayer()->currentNotes = {0x4090, 0x3B90, 0x3790, 0x3290, 0x2D90, 0x2B90};
    // Starting from a clear flag, one flip turns the board.
    form->model().setTurnFlag(false);
    form->FlipBoard();
    for (StringStrip *strip : stringStrips(*form))
        strip->show();
    // On the turned board the top strip, at y 423, belongs to string 6, so the last word in
    // currentNotes sounds.
    sendMove(control<QLabel>(*form, "Image1"), control<QLabel>(*form, "Image1")->mapFromParent(QPoint(500, 423)));
    ASSERT_EQ(midi.words.size(), 1u);
    EXPECT_EQ(midi.words[0], 0x2B90 + velocityBits(Velocity));
}

TEST_F(FretboardWindowTest, HeldKeySoundsOnceAndReleasesOnceWhateverTheAutoRepeat)
{
    form->midiPlayer()->currentNotes = {0x4090, 0x3C90, 0x3990, 0x3490, 0x2D90, 0x2890};
    form->setFocus();
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_2);
    // Auto-repeat delivers release and press pairs while the key is held; all of them must be
    // ignored.
    for (int repeat = 0; repeat < 5; ++repeat) {
        sendKey(form.get(), QEvent::KeyRelease, Qt::Key_2, true);
        sendKey(form.get(), QEvent::KeyPress, Qt::Key_2, true);
    }
    EXPECT_EQ(midi.words, std::vector<quint32>{0x3C90 + velocityBits(Velocity)}) << "held: sounded once, not released";
    sendKey(form.get(), QEvent::KeyRelease, Qt::Key_2);
    // The key release turns the word to 0x80 without any velocity bits.
    const std::vector<quint32> expected = {0x3C90 + velocityBits(Velocity), 0x3C80};
    EXPECT_EQ(midi.words, expected);
    EXPECT_FALSE(control<QTimer>(*form, "Timer1")->isActive()) << "keys leave the release timer alone";

    // A release the window did not see leaves the key held: the next press is silent.
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_4);
    midi.words.clear();
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_4);
    EXPECT_TRUE(midi.words.empty());
    sendKey(form.get(), QEvent::KeyRelease, Qt::Key_4);
    EXPECT_EQ(midi.words, std::vector<quint32>{0x3480});

    // The numeric pad's digits are other keys.
    midi.words.clear();
    // With the keypad modifier set, digit 1 is not the main row's 1 and plucks nothing.
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_1, false, Qt::KeypadModifier);
    sendKey(form.get(), QEvent::KeyRelease, Qt::Key_1, false, Qt::KeypadModifier);
    EXPECT_TRUE(midi.words.empty());
}

// A key event as the X11 platform delivers it: the XKB keycode of the
// physical key, the keysym the layout and shift state make of it, and the
// X modifier mask (1 is Shift).
struct NativeKey {
    Qt::Key key;
    QString text;
    // The XKB keycode is what identifies the physical key; the main row's 1 to 6 are 10 to 15, as
    // the digit loop below builds them.
    quint32 scanCode;
    quint32 keysym;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Builds a key event that carries the native keycode, keysym and X modifier mask as well as Qt's
// key, so code that reads the native fields sees what X11 would deliver.
void sendNativeKey(QWidget *widget, QEvent::Type type, const NativeKey &k)
{
    // X's Shift mask is 1; Num Lock, on for the numeric pad's digits, is Mod2 (16).
    const quint32 xModifiers = (k.modifiers.testFlag(Qt::ShiftModifier) ? 1u : 0u)
                               | (k.modifiers.testFlag(Qt::KeypadModifier) ? 16u : 0u);
    QKeyEvent event(type, k.key, k.modifiers, k.scanCode, k.keysym, xModifiers, k.text);
    QApplication::sendEvent(widget, &event);
}

TEST_F(FretboardWindowTest, DigitKeysAreKnownByThePhysicalKeyWhateverTheShiftAndLayout)
{
    // A Shift press sent between a digit's press and release, for the cases where the release
    // arrives as another character.
    const NativeKey shiftKey{Qt::Key_Shift, QString(), 50, 0xffe1};
    struct Case {
        const char *what;
        NativeKey press, release;
        bool shiftBetween; // Shift goes down after the press, before the release
        int string;        // 1..6, 0 for a key that plucks nothing
    } const cases[] = {
        {"1, Shift, release as !", {Qt::Key_1, "1", 10, 0x31}, {Qt::Key_Exclam, "!", 10, 0x21, Qt::ShiftModifier}, true, 1},
        {"Shift+3 on the US layout", {Qt::Key_NumberSign, "#", 12, 0x23, Qt::ShiftModifier},
         {Qt::Key_NumberSign, "#", 12, 0x23, Qt::ShiftModifier}, false, 3},
        {"French layout: the 1 key types &", {Qt::Key_Ampersand, "&", 10, 0x26}, {Qt::Key_Ampersand, "&", 10, 0x26}, false, 1},
        {"Czech layout: the 1 key types +", {Qt::Key_Plus, "+", 10, 0x2b}, {Qt::Key_Plus, "+", 10, 0x2b}, false, 1},
        {"French layout: the 6 key types -", {Qt::Key_Minus, "-", 15, 0x2d}, {Qt::Key_Minus, "-", 15, 0x2d}, false, 6},
        {"Russian layout, Shift+6 types a colon", {Qt::Key_6, "6", 15, 0x36}, {Qt::Key_Colon, ":", 15, 0x3a, Qt::ShiftModifier}, true, 6},
        {"the numeric pad's 1 is another key", {Qt::Key_1, "1", 87, 0xffb1, Qt::KeypadModifier},
         {Qt::Key_1, "1", 87, 0xffb1, Qt::KeypadModifier}, false, 0},
        {"the 7 key plucks nothing", {Qt::Key_7, "7", 16, 0x37}, {Qt::Key_7, "7", 16, 0x37}, false, 0},
    };
    form->midiPlayer()->currentNotes = {0x4090, 0x3C90, 0x3990, 0x3490, 0x2D90, 0x2890};
    form->setFocus();
    // Each case gets a fresh word list; the release may arrive with a different Qt key than the
    // press, yet it must end the same pluck.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        midi.words.clear();
        sendNativeKey(form.get(), QEvent::KeyPress, c.press);
        if (c.shiftBetween)
            sendNativeKey(form.get(), QEvent::KeyPress, shiftKey);
        sendNativeKey(form.get(), QEvent::KeyRelease, c.release);
        if (c.shiftBetween)
            sendNativeKey(form.get(), QEvent::KeyRelease, shiftKey);
        if (c.string == 0) {
            EXPECT_TRUE(midi.words.empty());
        } else {
            // The masked word keeps only the note byte, so the press is expected as note plus 0x90
            // plus velocity and the release as note plus 0x80 with no velocity.
            const quint32 note = form->midiPlayer()->currentNotes[size_t(c.string - 1)] & 0xFF00;
            EXPECT_EQ(midi.words, (std::vector<quint32>{note | 0x90 | velocityBits(Velocity), note | 0x80}));
        }
        // Every key is released: each digit key sounds again.
        for (int string = 1; string <= StringCount; ++string) {
            // A plain main-row digit: keycode 9 + string and keysym 0x30 + string, so string 1 is
            // keycode 10 and keysym 0x31.
            const NativeKey digit{Qt::Key(Qt::Key_0 + string), QString::number(string), quint32(9 + string),
                                  quint32(0x30 + string)};
            midi.words.clear();
            sendNativeKey(form.get(), QEvent::KeyPress, digit);
            sendNativeKey(form.get(), QEvent::KeyRelease, digit);
            // A press followed by a release gives exactly two words only if the key was not still
            // counted as held from the case above.
            EXPECT_EQ(midi.words.size(), 2u) << "key " << string << " was left held";
        }
    }
}

TEST_F(FretboardWindowTest, PrintListKeysPressItsButtons)
{
    auto *plusButton = form->findChild<QPushButton *>(QStringLiteral("sButton3"));
    auto *minusButton = form->findChild<QPushButton *>(QStringLiteral("sButton4"));
    // Without these buttons the print group was not built and there is nothing to route the keys
    // to.
    if (!plusButton || !minusButton)
        GTEST_SKIP() << "the print group is not built";
    form->setFocus();
    QSignalSpy plus(plusButton, &QPushButton::clicked);
    QSignalSpy minus(minusButton, &QPushButton::clicked);
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_Plus, false, Qt::KeypadModifier);
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_Minus, false, Qt::KeypadModifier);
    // Delete clicks the minus button as well, so keypad minus and Delete together give two clicks.
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_Delete);
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_Plus); // main keyboard plus: not a route
    EXPECT_EQ(plus.count(), 1);
    EXPECT_EQ(minus.count(), 2);
}

TEST_F(FretboardWindowTest, ClickingTheBoardGivesTheKeysToTheWindow)
{
    form->show();
    QApplication::setActiveWindow(form.get());
    control<QComboBox>(*form, "sComboBoxEx1")->setFocus();
    ASSERT_TRUE(control<QComboBox>(*form, "sComboBoxEx1")->hasFocus());
    // The click lands inside the picture, which is 937 by 117; focus then moves off the combo box
    // to the window.
    QTest::mouseClick(control<QLabel>(*form, "Image1"), Qt::LeftButton, Qt::NoModifier, QPoint(300, 60));
    EXPECT_EQ(QApplication::focusWidget(), form.get());
    form->midiPlayer()->currentNotes[0] = 0x4090;
    QTest::keyPress(form.get(), Qt::Key_1);
    QTest::keyRelease(form.get(), Qt::Key_1);
    // With the window focused, digit 1 plucks string 1 and releases it.
    EXPECT_EQ(midi.words, (std::vector<quint32>{0x4090 + velocityBits(Velocity), 0x4080}));
}

TEST_F(FretboardWindowTest, DigitsPassedOnByAFocusedControlPlayNothing)
{
    form->midiPlayer()->currentNotes[0] = 0x4090;
    control<QPushButton>(*form, "sButton1")->setFocus();
    // A push button does not use digits and hands them to its parents.
    sendKey(control<QPushButton>(*form, "sButton1"), QEvent::KeyPress, Qt::Key_1);
    sendKey(control<QPushButton>(*form, "sButton1"), QEvent::KeyRelease, Qt::Key_1);
    // A digit that reaches the window through a focused child's propagation is neither sounded nor
    // counted as held.
    EXPECT_TRUE(midi.words.empty());
    // Nor did it hold the key: with the window's own focus it sounds at once.
    form->setFocus();
    sendKey(form.get(), QEvent::KeyPress, Qt::Key_1);
    // The press sounds at once, which it could not do if the earlier press had left digit 1
    // counted as held.
    EXPECT_EQ(midi.words.size(), 1u);
}
