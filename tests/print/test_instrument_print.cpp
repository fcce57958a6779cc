// Printing for any instrument: diagrams of four to seven strings, print
// entries that remember their instrument, the sheet's instrument names and
// a song's chords voiced for the instrument.
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/chord_record.h"
#include "chords/chordpro.h"
#include "chords/fingering.h"
#include "chords/instrument.h"
#include "diagram/chord_diagram.h"
#include "diagram/diagram_picture.h"
#include "print/instrument_entries.h"
#include "print/print_list.h"
#include "print/printable_song.h"
#include "print/sheet_composer.h"
#include "print/sheet_layout.h"
#include "print/song_sheet.h"
#include "print_test_support.h"
#include "qstring_printer.h"

#include <QDir>
#include <QHash>

#include <gtest/gtest.h>

namespace strunova {
namespace {

using namespace pictures;

Instrument tuning(const char *text)
{
    // Records a non-fatal failure on an unreadable tuning and falls back to the standard guitar,
    // so the test goes on.
    const std::optional<Instrument> instrument = parseTuning(QString::fromUtf8(text));
    EXPECT_TRUE(instrument.has_value()) << text;
    return instrument.value_or(standardGuitar());
}

// A fingering from its tablature and its fingers, both written from the
// first written string as chord books print them ("X" or "0" for no finger).
Fingering grip(const Instrument &instrument, const char *tab, const char *fingers)
{
    // A tab that doesn't parse is reported and replaced by a blank fingering with the instrument's
    // string count.
    std::optional<Fingering> fingering = Fingering::fromTablature(QString::fromLatin1(tab), instrument);
    EXPECT_TRUE(fingering.has_value()) << tab;
    Fingering result = fingering.value_or(Fingering(instrument.stringCount()));
    // The written fingers run from the highest-numbered string down: written position i is string
    // count minus i. For example, "0 0 0 3" on the ukulele puts finger 3 on string 1. "X" reads as
    // 0.
    const QStringList written = QString::fromLatin1(fingers).split(u' ');
    for (int i = 0; i < written.size() && i < instrument.stringCount(); ++i)
        result.setFinger(instrument.stringCount() - i, written[i].toInt());
    return result;
}

// The most common opaque colour in the square of side 2*half+1 around (cx, cy), so a dot's colour
// wins over a line or antialiasing crossing it.
QRgb dominantColour(const QImage &image, int cx, int cy, int half = 4)
{
    QHash<QRgb, int> counts;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            ++counts[image.pixel(x, y) | 0xFF000000];
    QRgb best = 0;
    int bestCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    return best;
}

// A dark pixel is one whose gray value is below 90.
bool isDark(QRgb pixel) { return qGray(pixel) < 90; }
// White means pure white once alpha is ignored.
bool isWhite(QRgb pixel) { return (pixel | 0xFF000000) == 0xFFFFFFFF; }

// Dark runs along row y: string lines where no dot lies.
int darkRuns(const QImage &image, int y)
{
    // The same transition count as in the command test, with isDark's threshold of 90.
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool dark = isDark(image.pixel(x, y));
        runs += dark && !inRun ? 1 : 0;
        inRun = dark;
    }
    return runs;
}

// Each case names a tuning, a tab and fingers written as for grip(), the expected start fret, and
// the string numbers expected to carry a dot, an X or an O.
struct DiagramCase {
    const char *name;
    const char *tuning;
    const char *tab;
    const char *fingers;
    int startFret;
    // (string, row in the box, finger) of each dot.
    std::vector<std::array<int, 3>> dots;
    std::vector<int> muted;
    std::vector<int> open;
};

// Built once, on first use.
const std::vector<DiagramCase> &diagramCases()
{
    static const std::vector<DiagramCase> cases{
        {"ukulele C", "ukulele", "0 0 0 3", "0 0 0 3", 1, {{1, 3, 3}}, {}, {2, 3, 4}},
        {"ukulele F", "ukulele", "2 0 1 0", "2 0 1 0", 1, {{4, 2, 2}, {2, 1, 1}}, {}, {1, 3}},
        {"ukulele B flat, a barre over strings 1 and 2", "ukulele", "3 2 1 1", "3 2 1 1", 1,
         {{4, 3, 3}, {3, 2, 2}, {2, 1, 1}, {1, 1, 1}}, {}, {}},
        {"ukulele D at the ninth fret", "ukulele", "9 9 9 12", "1 1 1 4", 9, {{4, 1, 1}, {2, 1, 1}, {1, 4, 4}}, {}, {}},
        {"seven-string G, every string open", "seven-string", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", 1, {}, {},
         {1, 2, 3, 4, 5, 6, 7}},
        {"seven-string Am", "seven-string", "X 2 1 2 2 1 2", "X 2 1 3 3 1 4", 1,
         {{6, 2, 2}, {5, 1, 1}, {4, 2, 3}, {3, 2, 3}, {2, 1, 1}, {1, 2, 4}}, {7}, {}},
        {"seven-string Gm, a barre at the fifth fret", "seven-string", "5 5 8 8 8 8 8", "1 1 3 3 3 3 3", 5,
         {{7, 1, 1}, {6, 1, 1}, {5, 4, 3}, {1, 4, 3}}, {}, {}},
        {"five strings of one's own", "G4 D3 G3 B3 D4", "0 0 0 1 0", "0 0 0 1 0", 1, {{2, 1, 1}}, {}, {1, 3, 4, 5}},
    };
    return cases;
}

TEST(InstrumentDiagram, FourToSevenStringsWithDotsMarkersAndStartFret)
{
    testing::ensureApplication();
    // When STRUNOVA_DIAGRAM_DUMP names a directory, each drawn case is also saved there at three
    // times its size.
    const QString dump = qEnvironmentVariable("STRUNOVA_DIAGRAM_DUMP");
    for (const DiagramCase &c : diagramCases()) {
        SCOPED_TRACE(c.name);
        const Instrument instrument = tuning(c.tuning);
        const Fingering fingering = grip(instrument, c.tab, c.fingers);
        const DiagramGeometry g = diagramGeometry(instrument.stringCount());
        ASSERT_EQ(g.strings, instrument.stringCount());
        const DiagramLayout layout = layoutDiagram(instrument, fingering);
        EXPECT_EQ(layout.startFret, c.startFret);
        // The nut is drawn only when the box starts at the first fret.
        EXPECT_EQ(layout.nut, c.startFret == 1);

        const QImage drawn = drawChordDiagram(instrument, fingering);
        ASSERT_EQ(drawn.size(), QSize(DiagramWidth, DiagramHeight));
        if (!dump.isEmpty())
            drawn.scaled(drawn.size() * 3).save(QDir(dump).filePath(QString::fromUtf8(c.name) + QStringLiteral(".png")));
        // The session cache's picture must pass the same checks as a fresh drawing.
        const QImage picture = DiagramCache::session().picture(instrument, fingering);
        for (const QImage &image : {drawn, picture}) {
            // One line a string, crossing the last row where no dot lies.
            const int clearRow = g.rowCentreY(DiagramRows) + 6;
            EXPECT_EQ(darkRuns(image, clearRow), instrument.stringCount());
            for (const auto &[string, row, finger] : c.dots)
                EXPECT_EQ(dominantColour(image, g.stringX(string), g.rowCentreY(row)), fingerColour(finger).rgb())
                    << "string " << string << " row " << row;
            for (int string : c.muted)
                EXPECT_TRUE(isDark(image.pixel(g.stringX(string), g.markerY()))) << "X over string " << string;
            for (int string : c.open) {
                // An O marker has a white centre and dark ink 5 pixels to its right; an X is dark
                // at its centre.
                EXPECT_TRUE(isWhite(image.pixel(g.stringX(string), g.markerY()))) << "O over string " << string;
                EXPECT_TRUE(isDark(image.pixel(g.stringX(string) + 5, g.markerY()))) << "O over string " << string;
            }
            // Counts dark pixels in the band of row 1 left of fretNumberRight; more than 20 means
            // a start fret number was drawn, which only boxes starting above fret 1 should have.
            int numberInk = 0;
            for (int y = g.rowCentreY(1) - 9; y <= g.rowCentreY(1) + 9; ++y)
                for (int x = 0; x < g.fretNumberRight(); ++x)
                    numberInk += isDark(image.pixel(x, y)) ? 1 : 0;
            EXPECT_EQ(numberInk > 20, c.startFret > 1);
            // Nothing runs into the picture's edges.
            for (int x = 0; x < DiagramWidth; ++x)
                EXPECT_TRUE(isWhite(image.pixel(x, 0)) && isWhite(image.pixel(x, DiagramHeight - 1))) << "x " << x;
            for (int y = 0; y < DiagramHeight; ++y)
                EXPECT_TRUE(isWhite(image.pixel(0, y)) && isWhite(image.pixel(DiagramWidth - 1, y))) << "y " << y;
        }
        // Shrunk into a sheet cell without smoothing, every string survives.
        const QImage small = drawn.scaled(Sheet::DiagramSize, Sheet::DiagramSize, Qt::IgnoreAspectRatio,
                                          Qt::FastTransformation);
        EXPECT_EQ(darkRuns(small, (g.rowCentreY(DiagramRows) + 6) * Sheet::DiagramSize / DiagramHeight),
                  instrument.stringCount());
    }
}

TEST(InstrumentDiagram, BoxesShareTheGuitarsRowsAndCentre)
{
    const DiagramGeometry &guitar = diagramGeometry();
    // Six strings share the default guitar's left edge and spacing.
    EXPECT_EQ(diagramGeometry(6).leftX, guitar.leftX);
    EXPECT_EQ(diagramGeometry(6).spacing, guitar.spacing);
    // Twice the guitar's centre; comparing sums avoids rounding, and a tolerance of 4 on the sum
    // allows 2 pixels on the centre.
    const int guitarCentre = guitar.stringX(6) + guitar.stringX(1);
    for (int strings = MinStrings; strings <= MaxStrings; ++strings) {
        SCOPED_TRACE(strings);
        const DiagramGeometry g = diagramGeometry(strings);
        // Every string count keeps the guitar's top and bottom fret lines.
        EXPECT_EQ(g.fretLineY(0), guitar.fretLineY(0));
        EXPECT_EQ(g.fretLineY(DiagramRows), guitar.fretLineY(DiagramRows));
        EXPECT_LE(std::abs(g.stringX(strings) + g.stringX(1) - guitarCentre), 4);
        // Room for a dot on either outer string and a two-digit start fret.
        EXPECT_GE(g.stringX(strings) - 8, 16);
        EXPECT_LE(g.stringX(1) + 9, DiagramWidth);
    }
}

TEST(InstrumentDiagram, TheStandardGuitarsFingeringDrawsItsBaseLine)
{
    testing::ensureApplication();
    const QString lines[] = {
        testing::baseLine(9, QStringLiteral("m"), 9, QStringLiteral("0 1 2 2 0 X"), 3, 1, QStringLiteral("013200")),
        testing::baseLine(5, MajorKind, 5, QStringLiteral("1 1 2 3 3 1"), 3, 2, QStringLiteral("112341")),
    };
    // Each line is taken by value because it is rebuilt below.
    for (QString line : lines) {
        // The painter reads a line's frets from its mask.
        TChordRecord record = ParseChordLine(line);
        // The mask gets one bit a fretted string at (string - 1) * FretCount + fret; muted strings
        // set none.
        QString mask(MaskLength, u'0');
        for (int string = 1; string <= StringCount; ++string)
            if (record.fingering.fret(string) != Fingering::Muted)
                mask[(string - 1) * FretCount + record.fingering.fret(string)] = u'1';
        // Fields 0 to 5 of the line are kept and the rebuilt mask becomes field 6, so the record
        // is drawn from its mask.
        record = ParseChordLine(line.section(u'@', 0, 5) + u'@' + mask);
        SCOPED_TRACE(record.tab.toStdString());
        // The guitar drawn from the fingering must match the drawing from the record.
        EXPECT_EQ(drawChordDiagram(standardGuitar(), record.fingering), drawChordDiagram(record));
    }
}

TEST(InstrumentPrintEntry, ListTextsNameTheirInstrument)
{
    struct Case {
        const char *text;
        const char *alias;    // of the entry's instrument
        const char *tab;      // the shape, empty for none
        const char *fingers;  // string 1 first
        const char *written;  // text() afterwards
    } cases[] = {
        {"Am (X 0 2 2 1 0)", "guitar", "X 0 2 2 1 0", nullptr, "Am (X 0 2 2 1 0)"},
        {"C (0 0 0 3) [ukulele]", "ukulele", "0 0 0 3", "3000", "C (0 0 0 3) [ukulele]"},
        {"F (2 0 1 0) [Укулеле]", "ukulele", "2 0 1 0", "0102", "F (2 0 1 0) [ukulele]"},
        {"Am (2 0 0 0) [G4 C4 E4 A4]", "ukulele", "2 0 0 0", "0002", "Am (2 0 0 0) [ukulele]"},
        {"G (0 0 0 0 0 0 0) [seven-string]", "seven-string", "0 0 0 0 0 0 0", "0000000",
         "G (0 0 0 0 0 0 0) [seven-string]"},
        {"G (0 0 0 1 0) [G4 D3 G3 B3 D4]", "", "0 0 0 1 0", "01000", "G (0 0 0 1 0) [G4 D3 G3 B3 D4]"},
        // Too few tokens for the instrument: kept as written, no diagram.
        {"C (0 0 3) [ukulele]", "ukulele", "", nullptr, "C (0 0 3) [ukulele]"},
        // A tuning that sounds as the standard guitar is the guitar.
        {"E (0 2 2 1 0 0) [E2 A2 D3 G3 B3 E4]", "guitar", "0 2 2 1 0 0", nullptr, "E (0 2 2 1 0 0)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Fingers come from the shape as parsed: for "0 0 0 3" on the ukulele, string 1 gets 3,
        // giving "3000".
        const PrintEntry entry = PrintEntry::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(entry.instrument.alias, QString::fromUtf8(c.alias));
        // An empty tab in the case means the entry must have no shape.
        if (*c.tab) {
            ASSERT_TRUE(entry.shape.has_value());
            EXPECT_EQ(entry.shape->tablature(), QString::fromLatin1(c.tab));
        } else {
            EXPECT_FALSE(entry.shape.has_value());
        }
        if (c.fingers) {
            EXPECT_EQ(entry.shape->fingerDigits(), QString::fromLatin1(c.fingers));
        }
        // An entry parsed from text never carries a base line.
        EXPECT_FALSE(entry.line.has_value());
        EXPECT_EQ(entry.text(), QString::fromUtf8(c.written));
    }
}

TEST(InstrumentSheet, HeadingAndCellsNameTheInstruments)
{
    const Instrument ukulele = tuning("ukulele");
    const Instrument seven = tuning("seven-string");
    const PrintEntry uke = PrintEntry::onInstrument(QStringLiteral("C"), ukulele, grip(ukulele, "0 0 0 3", "0 0 0 3"));
    const PrintEntry sevenG =
        PrintEntry::onInstrument(QStringLiteral("G"), seven, grip(seven, "0 0 0 0 0 0 0", "0 0 0 0 0 0 0"));
    const PrintEntry guitar = PrintEntry::parse(QStringLiteral("Am (X 0 2 2 1 0)"));
    const PrintEntry gap = PrintEntry::makeGap();
    struct Case {
        const char *what;
        std::vector<PrintEntry> entries;
        QString heading;
        bool mixed;
    } cases[] = {
        {"the guitar alone", {guitar, gap, guitar}, QString(), false},
        {"the ukulele alone, a gap between", {uke, gap, uke}, ukulele.name, false},
        {"the ukulele and the guitar", {uke, guitar}, QString(), true},
        {"the ukulele and the seven-string", {uke, sevenG}, QString(), true},
        {"nothing", {}, QString(), false},
    };
    testing::ensureApplication();
    const ResourceLibrary resources;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sheetInstrumentName(c.entries), c.heading);
        EXPECT_EQ(sheetInstrumentsMixed(c.entries), c.mixed);

        PrintListModel list;
        // Entries are loaded into the list model the sheet is composed from.
        list.setEntries(c.entries, -1);
        SheetComposer composer(resources);
        composer.ComposeSheet(list, nullptr, false);
        QStringList upright;
        const SheetMark *named = nullptr;
        int diagrams = 0;
        for (const SheetMark &mark : composer.drawing().marks()) {
            if (mark.kind == SheetMark::Kind::Text && mark.upright)
                upright << mark.text;
            if (mark.kind == SheetMark::Kind::Text && !c.heading.isEmpty() && mark.text == c.heading)
                named = &mark;
            diagrams += mark.kind == SheetMark::Kind::Diagram ? 1 : 0;
        }
        // The guitar's entries here have no base line: their squares stay white.
        EXPECT_EQ(diagrams, std::count_if(c.entries.begin(), c.entries.end(), [](const PrintEntry &entry) {
                      return !entry.gap && !entry.onStandardGuitar();
                  }));
        if (!c.heading.isEmpty()) {
            ASSERT_NE(named, nullptr);
            // QRect's right() is inclusive, so right() + 1 is the edge on which the name is
            // right-aligned.
            EXPECT_EQ(named->box.right() + 1, Sheet::SongNameRight);
            EXPECT_LT(named->box.top(), cellLayout(0).captionPlace(0).y());
            EXPECT_LT(named->font.pixelSize(), SheetComposer::headingFont().pixelSize());
        }
        // Upright texts appear only on a mixed sheet, one a non-guitar entry, in entry order.
        QStringList aliases;
        if (c.mixed)
            for (const PrintEntry &entry : c.entries)
                if (!entry.onStandardGuitar())
                    aliases << entry.instrument.alias;
        EXPECT_EQ(upright, aliases);
        // Each alias stands in the strip left of its own diagram, nearer to
        // it than to the diagram of the cell before.
        for (const SheetMark &mark : composer.drawing().marks()) {
            if (!mark.upright)
                continue;
            // The cell is found by rounding the mark's left edge to the nearest column pitch.
            const QRect own = cellLayout((mark.box.left() + Sheet::ColumnPitch / 2) / Sheet::ColumnPitch).diagram;
            EXPECT_LT(mark.box.right(), own.left());
            EXPECT_LE(own.left() - mark.box.right(), 4);
            // own.left() - ColumnPitch + DiagramSize is the right edge of the previous cell's
            // diagram, so the alias keeps at least 4 units from it.
            EXPECT_GE(mark.box.left() - (own.left() - Sheet::ColumnPitch + Sheet::DiagramSize), 4);
        }
    }
}

TEST(InstrumentSheet, SongAndListHeadingsShareTheLine)
{
    testing::ensureApplication();
    const Instrument ukulele = tuning("ukulele");
    PrintEntry entry = PrintEntry::onInstrument(QStringLiteral("C"), ukulele, grip(ukulele, "0 0 0 3", "0 0 0 3"));
    entry.songTitle = QStringLiteral("Дорога домой");
    PrintListModel list;
    list.setEntries({entry}, -1);
    const ResourceLibrary resources;
    SheetComposer composer(resources);
    composer.ComposeSheet(list, nullptr, false);
    const SheetMark *song = nullptr;
    const SheetMark *instrument = nullptr;
    // The last mark with matching text wins.
    for (const SheetMark &mark : composer.drawing().marks()) {
        song = mark.text == entry.songTitle ? &mark : song;
        instrument = mark.text == ukulele.name ? &mark : instrument;
    }
    ASSERT_TRUE(song && instrument);
    EXPECT_EQ(instrument->box.right() + 1, Sheet::SongNameRight);
    EXPECT_LT(song->box.right(), instrument->box.left());
    // A shared baseline puts the song's title and the instrument name on one line.
    EXPECT_EQ(song->baseline, instrument->baseline);
}

TEST(InstrumentSong, ChordsAreVoicedForTheInstrument)
{
    const ChordProSong song = ChordProSong::fromText(
        QStringLiteral("{title: Песня}\n{define: Am base-fret 1 frets x 0 2 2 1 0}\n[C]раз [Am]два [F]три [G]четыре [C]раз\n"));
    const TChordBase base; // the standard guitar alone reads the base
    struct Case {
        const char *tuning;
        QStringList tabs;
    } cases[] = {
        {"ukulele", {"0 0 0 3", "2 0 0 0", "2 0 1 0", "0 2 3 2"}},
        {"seven-string", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tuning);
        SongOptions options;
        options.instrument = tuning(c.tuning);
        const SongSheet sheet = songSheet(song, base, options);
        // C appears twice in the song but gives only one entry.
        ASSERT_EQ(sheet.entries.size(), 4u);
        EXPECT_EQ(sheet.names, (QStringList{"C", "Am", "F", "G"}));
        EXPECT_TRUE(sheet.leftOut.isEmpty());
        for (size_t i = 0; i < sheet.entries.size(); ++i) {
            const PrintEntry &entry = sheet.entries[i];
            EXPECT_EQ(entry.instrument, options.instrument);
            ASSERT_TRUE(entry.shape.has_value());
            EXPECT_EQ(entry.shape->stringCount(), options.instrument.stringCount());
            EXPECT_FALSE(entry.line.has_value());
            EXPECT_EQ(entry.songTitle, QStringLiteral("Песня"));
            if (!c.tabs.isEmpty()) {
                // The ukulele's tabs are fixed; the seven-string's are only checked by string
                // count here, and its G is checked at the end.
                EXPECT_EQ(entry.shape->tablature(), c.tabs[qsizetype(i)]);
            }
        }
        // The song's own guitar fingering stays off another instrument's sheet.
        ASSERT_EQ(sheet.ownShapes.size(), 1);
        EXPECT_TRUE(sheet.ownShapes[0].contains(options.instrument.name)) << qPrintable(sheet.ownShapes[0]);

        const PrintableSong printable = printableSong(song, SongLyrics::fromText(QString()), base, options, {});
        // The tuning line is "Строй: " followed by the instrument's name.
        EXPECT_EQ(printable.instrumentLine, QStringLiteral("Строй: ") + options.instrument.name);
        ASSERT_EQ(printable.diagrams.size(), 4u);
        for (const PrintableSong::Diagram &diagram : printable.diagrams) {
            ASSERT_TRUE(diagram.fingering.has_value());
            EXPECT_EQ(diagram.instrument, options.instrument);
        }
    }
    // The seven-string guitar's G is every string open.
    SongOptions seven;
    seven.instrument = tuning("seven-string");
    // Entry 3 is G, the fourth name in the sheet's order.
    EXPECT_EQ(songSheet(song, base, seven).entries[3].shape->tablature(), QStringLiteral("0 0 0 0 0 0 0"));
}

TEST(InstrumentPrintEntry, TheWindowsHookGivesEntriesForAnyInstrument)
{
    TChordBase base;
    // Base lines list string 1 first: "0 1 0 2 3 X" reads as "X 3 2 0 1 0" once the entry text
    // writes string 6 first.
    base.setLines({testing::baseLine(0, MajorKind, 0, QStringLiteral("0 1 0 2 3 X"), 2, 1, QStringLiteral("010230")),
                   testing::baseLine(0, MajorKind, 0, QStringLiteral("3 5 5 5 3 X"), 2, 2, QStringLiteral("143210"))});
    // The id the test uses for C major.
    const ChordId cMajor{0, 0, 0};

    const std::vector<PrintEntry> guitar = chordPrintEntries(standardGuitar(), cMajor, QStringLiteral("C"), base);
    ASSERT_EQ(guitar.size(), 2u);
    EXPECT_EQ(guitar[0].text(), QStringLiteral("C (X 3 2 0 1 0)"));
    // The guitar's second entry keeps its base line.
    EXPECT_TRUE(guitar[1].line.has_value());

    const Instrument ukulele = tuning("ukulele");
    const std::vector<PrintEntry> uke = chordPrintEntries(ukulele, cMajor, QStringLiteral("C"), base);
    ASSERT_FALSE(uke.empty());
    EXPECT_EQ(uke[0].text(), QStringLiteral("C (0 0 0 3) [ukulele]"));
    // On the ukulele, C's third finger is on string 1.
    EXPECT_EQ(uke[0].shape->finger(1), 3);
    for (const PrintEntry &entry : uke)
        EXPECT_EQ(entry.instrument, ukulele);

    // The shown fingering: the base line with its frets on the guitar, the
    // fingering itself elsewhere.
    const PrintEntry shown =
        printEntryFor(standardGuitar(), QStringLiteral("C"), guitar[1].line->fingering, base, cMajor);
    ASSERT_TRUE(shown.line.has_value());
    EXPECT_EQ(shown.line->variantNumber, 2);
    const PrintEntry onUke = printEntryFor(ukulele, QStringLiteral("C"), *uke[0].shape, base);
    EXPECT_EQ(onUke.shape, uke[0].shape);
    EXPECT_FALSE(onUke.line.has_value());
}

} // namespace
} // namespace strunova
