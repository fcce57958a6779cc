// The fretboard band on an instrument of four to seven strings, chosen as a
// player does under Вид → Строй: a row of named cells and a strip per
// string, the board and the window as tall as the rows need, the chord's
// shape lit on the grid, the flip, and the guitar's band back exactly as it
// was.
#include "form1_fixture.h"

#include "chords/instrument.h"
#include "chords/strum.h"
#include "fretboard/board_layout.h"
#include "fretboard/fret_grid.h"
#include "fretboard/glow_label.h"
#include "fretboard/string_strip.h"
#include "model/main_window_model.h"
#include "ui/tuning_menu.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

using namespace strunova;
using fretboard_test::FretboardWindowTest;
using strunova::testing::control;

namespace {

// Passed to chooseChord as the kind index. With root and bass 9 the test expects the shown chord
// to be Am.
constexpr int KindMinor = 3;

QString nameOf(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The strips the window holds, string 1 first; they are named Image2 on.
std::vector<StringStrip *> stripsOf(const QObject &form)
{
    // String n is looked for as Image(n+1), since Image1 is the board picture. The search stops at
    // the first missing name.
    std::vector<StringStrip *> strips;
    for (int string = 1;; ++string) {
        auto *strip = form.findChild<StringStrip *>(QStringLiteral("Image%1").arg(string + 1));
        if (!strip)
            return strips;
        strips.push_back(strip);
    }
}

// Everything the band places, names or paints, and the window's size.
struct BandState {
    // Entries are pushed string 1 first and fret 0 first. The defaulted equality compares every
    // field, so one moved cell, changed caption, differing pixel or window size makes two states
    // unequal.
    std::vector<QRect> cellPlaces;
    std::vector<QString> cellTexts, cellNames;
    std::vector<bool> cellShown;
    std::vector<QColor> cellGlows;
    std::vector<QRect> stripPlaces;
    std::vector<QRect> captionPlaces;
    std::vector<QString> captionTexts;
    QRect picturePlace;
    QImage picture;
    QSize window, minimum, maximum;
    bool operator==(const BandState &) const = default;
};

// Walks every cell of the current grid, then the strips, the four captions and the board. Each
// caption pushes its text and then its accessible name into captionTexts, so it adds two entries
// there.
BandState stateOf(const TForm1 &form)
{
    BandState state;
    const TFretGrid &grid = *form.grid();
    for (int string = 1; string <= grid.stringCount(); ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            GlowLabel *cell = grid.cell(string, fret);
            state.cellPlaces.push_back(cell->geometry());
            state.cellTexts.push_back(cell->text());
            state.cellNames.push_back(nameOf(cell));
            state.cellShown.push_back(!cell->isHidden());
            state.cellGlows.push_back(cell->glowColour());
        }
    }
    for (const StringStrip *strip : stripsOf(form))
        state.stripPlaces.push_back(strip->geometry());
    for (const char *name : {"sLabelFX1", "sLabelFX2", "sLabelFX3", "sLabelFX5"}) {
        const auto *caption = control<GlowLabel>(form, QString::fromLatin1(name));
        state.captionPlaces.push_back(caption->geometry());
        state.captionTexts.push_back(caption->text());
        // nameOf takes a non-const object, because the accessibility query does.
        state.captionTexts.push_back(nameOf(const_cast<GlowLabel *>(caption)));
    }
    const auto *board = control<QLabel>(form, "Image1");
    state.picturePlace = board->geometry();
    state.picture = board->pixmap().toImage();
    state.window = form.size();
    state.minimum = form.minimumSize();
    state.maximum = form.maximumSize();
    return state;
}

// Throws with the alias when no row has it, so a misspelt alias stops the test instead of leaving
// it without an instrument.
const Instrument &row(const char *alias)
{
    for (const Instrument &instrument : instrumentTable())
        if (instrument.alias == QLatin1String(alias))
            return instrument;
    throw std::logic_error(alias);
}

class BoardStringsTest : public FretboardWindowTest {
protected:
    // The instrument's item under Вид → Строй, triggered as a click does.
    void choose(const Instrument &instrument)
    {
        // Only checkable items whose text equals the instrument's name are candidates. The model
        // must hold that instrument right after the trigger, or the test stops. If no item
        // matches, the test fails naming the missing one.
        for (QAction *action : control<TuningMenu>(*form, "tuningMenu")->actions()) {
            if (action->isCheckable() && action->text() == instrument.name) {
                action->trigger();
                ASSERT_EQ(form->model().instrument(), instrument);
                return;
            }
        }
        FAIL() << "no item " << instrument.name.toStdString();
    }
    BoardOrientation orientation() const
    {
        return form->model().turnFlag() ? BoardOrientation::Turned : BoardOrientation::Normal;
    }
    void sendMove(QWidget *widget, const QPoint &place)
    {
        // A pointer move with no button pressed. sendEvent delivers it at once, so the window's
        // reaction has happened by the time the call returns.
        QMouseEvent move(QEvent::MouseMove, place, widget->mapToGlobal(place), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
};

} // namespace

// Each instrument is chosen from the guitar's window, and the board, the captions and the window
// all change in height by the growth while their widths stay as they are. Asking for the cell one
// string past the last must give null.
TEST_F(BoardStringsTest, TheBandHasARowAndAStripPerStringAndTheWindowGrowsOrShrinksWithTheRows)
{
    const QSize guitarWindow = form->size();
    const struct {
        const char *alias;
        int strings;
        int growth;            // pixels the board and the window gain
        const char *openNotes; // fret 0, top row to bottom row, board not turned
        const char *lowestString; // the last string's frets 0 to 3
    } cases[]{
        {"seven-string", 7, 21, "D B G D B G D", "D D# E F"},
        {"ukulele", 4, -40, "A E C G", "G G# A A#"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alias);
        choose(row(c.alias));
        const TFretGrid &grid = *form->grid();
        ASSERT_EQ(grid.stringCount(), c.strings);
        EXPECT_EQ(grid.cell(c.strings + 1, 0), nullptr);
        // Every cell of every string is exposed as one accessible child of the board.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(grid.board())->childCount(), c.strings * FretCount);

        // Every cell of every string, named as the model names its note, in its place.
        QStringList openNotes;
        // Rows are sorted by their top, so the open notes read from top to bottom whichever string
        // sits there. On the seven-string, string 1 is D4 = 62 and sits on top; then come B3, G3,
        // D3, B2 and G2, down to D2.
        std::vector<std::pair<int, QString>> openByRow;
        for (int string = 1; string <= c.strings; ++string) {
            for (int fret = 0; fret < FretCount; ++fret) {
                const GlowLabel *cell = grid.cell(string, fret);
                ASSERT_NE(cell, nullptr);
                EXPECT_FALSE(cell->isHidden());
                EXPECT_EQ(cell->text(), form->model().noteName(cellNote(row(c.alias), string, fret)));
                EXPECT_EQ(cell->pos(), QPoint(FretColumnLeft[size_t(fret)], rowTop(c.strings, BoardOrientation::Normal, string)));
            }
            openByRow.emplace_back(grid.cell(string, 0)->y(), grid.cell(string, 0)->text());
        }
        std::sort(openByRow.begin(), openByRow.end());
        for (const auto &[top, text] : openByRow)
            openNotes << text;
        EXPECT_EQ(openNotes.join(u' '), QString::fromLatin1(c.openNotes));
        QStringList lowest;
        // The lowest string climbs one semitone per fret: D2 gives D D# E F, and the ukulele's G4
        // = 67 gives G G# A A#.
        for (int fret = 0; fret < 4; ++fret)
            lowest << grid.cell(c.strings, fret)->text();
        EXPECT_EQ(lowest.join(u' '), QString::fromLatin1(c.lowestString));

        // The board, the strips and the captions below and beside it.
        EXPECT_EQ(control<QLabel>(*form, "Image1")->geometry(), QRect(24, 418, 937, 117 + c.growth));
        EXPECT_EQ(control<QLabel>(*form, "Image1")->pixmap().size(), QSize(937, 117 + c.growth));
        const std::vector<StringStrip *> strips = stripsOf(*form);
        ASSERT_EQ(int(strips.size()), c.strings);
        for (int string = 1; string <= c.strings; ++string) {
            EXPECT_EQ(strips[size_t(string - 1)]->string(), string);
            EXPECT_EQ(strips[size_t(string - 1)]->geometry(),
                      QRect(stripLeft(string), stripTop(c.strings, BoardOrientation::Normal, string), 937, 2));
        }
        EXPECT_EQ(control<GlowLabel>(*form, "sLabelFX3")->geometry(), QRect(38, 535 + c.growth, 920, 28));
        for (const char *side : {"sLabelFX5", "sLabelFX2"}) {
            const auto *caption = control<GlowLabel>(*form, QString::fromLatin1(side));
            EXPECT_EQ(caption->height(), 130 + c.growth);
            EXPECT_EQ(caption->text(), QString::fromStdString(stringNumberCaption(c.strings, BoardOrientation::Normal)));
        }
        EXPECT_EQ(control<QWidget>(*form, "client")->size(), QSize(980, 557 + c.growth));
        EXPECT_EQ(form->size(), guitarWindow + QSize(0, c.growth));
        EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the window keeps a fixed size";
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

TEST_F(BoardStringsTest, AChordLookedUpOnSevenStringsIsLitWithItsFingersAndNamed)
{
    choose(row("seven-string"));
    // Root 9, minor, bass 9, then sButton1 asks for the chord.
    chooseChord(9, KindMinor, 9);
    control<QPushButton>(*form, "sButton1")->click();
    const ShownChord &shown = form->model().shownChord();
    ASSERT_FALSE(shown.failed()) << shown.failureText.toStdString();
    ASSERT_TRUE(shown.shape);
    // The generator's first Am on D G B D G B D: the A on string 6, the C on
    // strings 5 and 2, the E on strings 4 and 1, the A on string 3.
    EXPECT_EQ(shown.shownTab, QStringLiteral("X 2 1 2 2 1 2"));
    // The tablature is written string 7 first, so string 7 is muted and string 1 is at fret 2.
    const Fingering &shape = *shown.shape;
    const TFretGrid &grid = *form->grid();
    // A cell is shown exactly when its string is played at that fret. The muted string 7 lights
    // nothing, so six cells are lit.
    int lit = 0;
    for (int string = 1; string <= 7; ++string) {
        for (int fret = 0; fret < FretCount; ++fret) {
            const GlowLabel *cell = grid.cell(string, fret);
            const bool played = shape.fret(string) == fret;
            EXPECT_EQ(!cell->isHidden(), played) << string << "," << fret;
            if (!played)
                continue;
            ++lit;
            const int finger = shape.finger(string);
            // The glow colour is looked up in FingerColors by the finger of that string.
            EXPECT_EQ(cell->glowColour(), colourFromWord(FingerColors[size_t(finger)])) << string;
            EXPECT_EQ(nameOf(const_cast<GlowLabel *>(cell)),
                      TFretGrid::cellDescription(string, fret, cell->text(), finger));
        }
    }
    EXPECT_EQ(lit, 6);
    // String 2 is open B3 = 59, so fret 1 is 60, which is C. An open cell is described without a
    // finger.
    EXPECT_EQ(nameOf(grid.cell(2, 1)), QStringLiteral("струна 2, лад 1, C, палец %1").arg(shape.finger(2)));
    EXPECT_EQ(nameOf(grid.cell(7, 0)), QStringLiteral("струна 7, открытая, D"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(grid.board())
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("Аккорд Am (X 2 1 2 2 1 2)")));
}

// Once turned, string 7's row sits at 392, above string 1 at 515, and the strips move to 423 and
// 548. The picture changes but keeps its size. A second flip must give back every field of the
// state taken before.
TEST_F(BoardStringsTest, TheFlipOnSevenStringsPutsStringSevenOnTopAndTwoFlipsRestoreTheBand)
{
    choose(row("seven-string"));
    const BandState normal = stateOf(*form);
    form->FlipBoard();
    ASSERT_EQ(orientation(), BoardOrientation::Turned);
    EXPECT_EQ(form->grid()->cell(7, 0)->y(), 392);
    EXPECT_EQ(form->grid()->cell(1, 0)->y(), 515);
    const std::vector<StringStrip *> strips = stripsOf(*form);
    EXPECT_EQ(strips[6]->y(), 423);
    EXPECT_EQ(strips[0]->y(), 548);
    EXPECT_EQ(control<GlowLabel>(*form, "sLabelFX5")->text(), QStringLiteral("7 6 5 4 3 2 1"));
    EXPECT_NE(control<QLabel>(*form, "Image1")->pixmap().toImage(), normal.picture);
    EXPECT_EQ(control<QLabel>(*form, "Image1")->pixmap().size(), normal.picture.size());
    form->FlipBoard();
    EXPECT_EQ(stateOf(*form), normal);
}

TEST_F(BoardStringsTest, BackOnTheGuitarTheBandAndTheWindowAreAsTheyWere)
{
    // The flip is made only when the turn flag differs, so the second pass starts from the turned
    // board left by the first.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "normal");
        if (turned != form->model().turnFlag())
            form->FlipBoard();
        const BandState guitar = stateOf(*form);
        // The guitar's state must cover CellCount cells before it serves as the reference.
        ASSERT_EQ(guitar.cellPlaces.size(), size_t(CellCount));
        // Several instruments, the seven-string twice, are chosen before the guitar comes back.
        // The final state must still equal the guitar's in every field.
        for (const char *alias : {"seven-string", "ukulele", "drop-d", "seven-string"})
            choose(row(alias));
        choose(standardGuitar());
        EXPECT_EQ(stateOf(*form), guitar);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

// Each case puts the pointer on one strip's line and expects exactly one MIDI word, whose note
// byte names that string.
TEST_F(BoardStringsTest, EachStripPlucksItsOwnStringOnSevenAndFourStrings)
{
    const struct {
        const char *alias;
        bool turned;
        int string; // the string whose line the pointer crosses
    } cases[]{
        {"seven-string", false, 7}, {"seven-string", true, 7}, {"seven-string", true, 1},
        {"ukulele", false, 4},      {"ukulele", true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.alias) + (c.turned ? " turned " : " normal ") + std::to_string(c.string));
        choose(row(c.alias));
        if (c.turned != form->model().turnFlag())
            form->FlipBoard();
        const int strings = row(c.alias).stringCount();
        ASSERT_EQ(int(form->midiPlayer()->currentNotes.size()), strings);
        // A word per string that tells the strings apart.
        for (int string = 1; string <= strings; ++string)
            form->midiPlayer()->currentNotes[size_t(string - 1)] = NoteOnStatus | quint32(40 + string) << 8;
        for (StringStrip *strip : stripsOf(*form))
            strip->show();
        midi.words.clear();
        auto *board = control<QLabel>(*form, "Image1");
        const int line = stripTop(strings, orientation(), c.string);
        // stripTop is measured in the board's parent, so the point is mapped into the board. The x
        // of 500 lies inside the strip's 937-pixel width.
        sendMove(board, board->mapFromParent(QPoint(500, line)));
        ASSERT_EQ(midi.words.size(), 1u);
        // Bits 8 to 14 of the word hold the note, the second byte masked to seven bits.
        EXPECT_EQ((midi.words[0] >> 8) & 0x7F, quint32(40 + c.string));
        // Let the string ring out before the next case.
        for (int tick = 0; tick < 20; ++tick)
            form->Timer1Timer();
    }
}

// A window started with the seven-string tuning in its settings must lay out the band exactly as
// choosing it from the menu does. Both runs use the same small base so that only the tuning
// differs.
TEST_F(BoardStringsTest, ARunStartingOnTheSevenStringGuitarHasTheBandAChoiceWouldGiveIt)
{
    restart(strunova::testing::smallBase());
    choose(row("seven-string"));
    const BandState chosen = stateOf(*form);
    // Seven strings times FretCount cells confirms the choice took effect before the state serves
    // as the reference.
    ASSERT_EQ(chosen.cellPlaces.size(), size_t(7 * FretCount));

    restart(strunova::testing::smallBase(), "[Instrument]\ntuning=seven-string\n");
    ASSERT_EQ(form->model().instrument(), row("seven-string"));
    EXPECT_EQ(stateOf(*form), chosen);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}
