// The generated chord base: well-known shapes, the sound and hand rules on
// every line, coverage of every selectable chord, and the file's bytes.
#include "generated_base.h"

#include "chordgen/book_shapes.h"

#include "chords/chord_record.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace strunova;

namespace {

// Semitones above the root, in the order of the kind list, written out here
// from the theory rather than taken from the generator, and the tones a
// voicing may leave out.
struct KindTones {
    std::vector<int> intervals;
    std::set<int> optional;
};

const std::map<QString, KindTones> &kindIntervals()
{
    static const std::map<QString, KindTones> table{
        {QStringLiteral("\u041C"), {{0, 4, 7}, {}}},
        {"7", {{0, 4, 7, 10}, {7}}},
        {"6", {{0, 4, 7, 9}, {7}}},
        {"m", {{0, 3, 7}, {}}},
        {"m7", {{0, 3, 7, 10}, {7}}},
        {"m6", {{0, 3, 7, 9}, {7}}},
        {"sus2", {{0, 2, 7}, {}}},
        {"sus4", {{0, 5, 7}, {}}},
        {"7sus2", {{0, 2, 7, 10}, {7}}},
        {"7sus4", {{0, 5, 7, 10}, {7}}},
        {"dim", {{0, 3, 6}, {}}},
        {"aug", {{0, 4, 8}, {}}},
        {"5", {{0, 7}, {}}},
        {"maj7", {{0, 4, 7, 11}, {7}}},
        {"9", {{0, 4, 7, 10, 2}, {7}}},
        {"add9", {{0, 4, 7, 2}, {7}}},
        {"m9", {{0, 3, 7, 10, 2}, {7}}},
        {"maj9", {{0, 4, 7, 11, 2}, {7}}},
        {"6/9", {{0, 4, 7, 9, 2}, {7}}},
        {"m7b5", {{0, 3, 6, 10}, {}}},
        {"dim7", {{0, 3, 6, 9}, {}}},
        {"m(maj7)", {{0, 3, 7, 11}, {7}}},
        {"7#5", {{0, 4, 8, 10}, {}}},
        {"7b9", {{0, 4, 7, 10, 1}, {7}}},
        {"7#9", {{0, 4, 7, 10, 3}, {7}}},
        {"13", {{0, 4, 7, 10, 2, 9}, {7, 2}}},
        {"11", {{0, 4, 7, 10, 2, 5}, {4, 7}}},
        {"m11", {{0, 3, 7, 10, 2, 5}, {7, 2}}},
        {"add11", {{0, 4, 7, 5}, {7}}},
        {"m(add9)", {{0, 3, 7, 2}, {7}}},
        {"7b5", {{0, 4, 6, 10}, {}}},
        {"9sus4", {{0, 5, 7, 10, 2}, {7}}},
        {"maj7#11", {{0, 4, 7, 11, 6}, {7}}},
        {"7#11", {{0, 4, 7, 10, 6}, {7}}},
        {"9#5", {{0, 4, 8, 10, 2}, {}}},
    };
    return table;
}

constexpr int OpenMidi[6]{64, 59, 55, 50, 45, 40}; // strings 1..6

struct Sounding {
    int string; // 1..6
    int fret;
};

// The sounding strings as the fret mask says; fails the test on a string
// with more than one mark.
std::vector<Sounding> soundingOf(const TChordRecord &record)
{
    std::vector<Sounding> notes;
    for (int s = 1; s <= 6; ++s) {
        int marks = 0;
        for (int fret = 0; fret < FretCount; ++fret)
            if (record.sounds(s, fret)) {
                notes.push_back({s, fret});
                ++marks;
            }
        EXPECT_LE(marks, 1) << "string " << s;
    }
    return notes;
}

struct KnownShape {
    const char *name;   // for messages
    int root;
    const char *kind;
    int bass;
    const char *tab;     // string 6 first, as players write it
    const char *fingers; // field 6, string 1 first; nullptr when any sensible fingering will do
    bool first;          // expected as variant 1
};

const KnownShape knownShapes[]{
    {"Am", 9, "m", 9, "X 0 2 2 1 0", "013200", true},
    {"C", 0, "\u041C", 0, "X 3 2 0 1 0", "010230", true},
    {"G", 7, "\u041C", 7, "3 2 0 0 0 3", "300012", true},
    {"E7", 4, "7", 4, "0 2 0 1 0 0", "001020", true},
    {"F", 5, "\u041C", 5, "1 3 3 2 1 1", "112431", true},
    {"Bm", 11, "m", 11, "X 2 4 4 3 2", "124310", true},
    {"D/F#", 2, "\u041C", 6, "2 X 0 2 3 2", nullptr, true},
    {"C/E", 0, "\u041C", 4, "0 3 2 0 1 0", "010230", true},
    {"D", 2, "\u041C", 2, "X X 0 2 3 2", "231000", true},
    {"E", 4, "\u041C", 4, "0 2 2 1 0 0", "001320", true},
    {"Em", 4, "m", 4, "0 2 2 0 0 0", "000210", true},
    {"A", 9, "\u041C", 9, "X 0 2 2 2 0", "032100", true},
    {"Dm", 2, "m", 2, "X X 0 2 3 1", "132000", true},
    {"A7", 9, "7", 9, "X 0 2 0 2 0", "020100", true},
    {"Am7", 9, "m7", 9, "X 0 2 0 1 0", "010200", true},
    {"D7", 2, "7", 2, "X X 0 2 1 2", "312000", true},
    {"G7", 7, "7", 7, "3 2 0 0 0 1", "100023", true},
    {"C7", 0, "7", 0, "X 3 2 3 1 0", "014230", true},
    {"B7", 11, "7", 11, "X 2 1 2 0 2", "403120", true},
    {"Dm7", 2, "m7", 2, "X X 0 2 1 1", "112000", true},
    {"F#m", 6, "m", 6, "2 4 4 2 2 2", "111431", true},
    {"G/B", 7, "\u041C", 11, "X 2 0 0 0 3", "200010", true},
    {"Bb", 10, "\u041C", 10, "X 1 3 3 3 1", nullptr, true},
    {"C#m", 1, "m", 1, "X 4 6 6 5 4", "124310", true},
    {"G#", 8, "\u041C", 8, "4 6 6 5 4 4", "112431", true},
    {"A at the fifth fret", 9, "\u041C", 9, "5 7 7 6 5 5", "112431", false},
    {"Em7", 4, "m7", 4, "0 2 0 0 0 0", "000010", true},
    {"A6", 9, "6", 9, "X 0 2 2 2 2", nullptr, true},
    {"Am6", 9, "m6", 9, "X 0 2 2 1 2", nullptr, false},
    {"A7sus4", 9, "7sus4", 9, "X 0 2 0 3 0", nullptr, false},
    {"Cm7", 0, "m7", 0, "X 3 5 3 4 3", "121310", true},
    {"Fm7", 5, "m7", 5, "1 3 1 1 1 1", "111131", true},
    {"Eaug", 4, "aug", 4, "0 3 2 1 1 0", nullptr, true},
    {"Dsus2", 2, "sus2", 2, "X X 0 2 3 0", nullptr, true},
};

} // namespace

TEST(GeneratedBase, HoldsTheWellKnownShapes)
{
    const TChordBase &base = generatedBase();
    for (const KnownShape &shape : knownShapes) {
        SCOPED_TRACE(shape.name);
        const QString root = QString::number(shape.root);
        const QString kind = QString::fromUtf8(shape.kind);
        const QString bass = QString::number(shape.bass);
        const std::optional<Fingering> tab = Fingering::fromTablature(QString::fromUtf8(shape.tab), standardGuitar());
        ASSERT_TRUE(tab.has_value());
        const TChordRecord *found = nullptr;
        for (const auto &entry : base.entries())
            if (entry.record.root == root && entry.record.kind == kind && entry.record.bass == bass
                && entry.record.fingering.sameFrets(*tab))
                found = &entry.record;
        ASSERT_NE(found, nullptr) << "no variant " << shape.tab;
        if (shape.fingers) {
            EXPECT_EQ(found->fingers, QString::fromUtf8(shape.fingers));
        }
        if (shape.first) {
            EXPECT_EQ(found->variantNumber, 1);
        }
    }
}

namespace {

using ChordLines = std::map<std::tuple<QString, QString, QString>, std::vector<const TChordRecord *>>;

ChordLines linesByChord()
{
    ChordLines chords;
    for (const auto &entry : generatedBase().entries())
        chords[{entry.record.root, entry.record.kind, entry.record.bass}].push_back(&entry.record);
    return chords;
}

// True when part sounds only strings that whole sounds, at the same frets,
// and leaves at least one of them out.
bool isCutOf(const TChordRecord &part, const TChordRecord &whole)
{
    const Fingering &p = part.fingering;
    const Fingering &w = whole.fingering;
    bool leftOut = !p.sameFrets(w);
    for (int s = 1; s <= p.stringCount(); ++s)
        leftOut = leftOut && (p.fret(s) == Fingering::Muted || p.fret(s) == w.fret(s));
    return leftOut;
}

// A short form of an earlier variant of its chord (the small Bm X X 4 4 3 2
// after X 2 4 4 3 2): it may leave the bass string out.
bool isShortFormOfAnEarlierVariant(const TChordRecord &record)
{
    for (const auto &entry : generatedBase().entries())
        if (entry.record.root == record.root && entry.record.kind == record.kind && entry.record.bass == record.bass
            && entry.record.variantNumber < record.variantNumber && isCutOf(record, entry.record))
            return true;
    return false;
}

} // namespace

TEST(GeneratedBase, EveryLineSoundsOnlyTheChordWithItsBassLowest)
{
    const TChordBase &base = generatedBase();
    ASSERT_TRUE(base.problems().empty());
    for (const auto &entry : base.entries()) {
        const TChordRecord &record = entry.record;
        SCOPED_TRACE(base.line(entry.lineIndex).toStdString());
        const int root = record.root.toInt();
        const int bass = record.bass.toInt();
        ASSERT_TRUE(kindIntervals().count(record.kind));
        const std::vector<int> &intervals = kindIntervals().at(record.kind).intervals;
        const std::set<int> &optional = kindIntervals().at(record.kind).optional;
        std::set<int> tones;
        for (int interval : intervals)
            tones.insert((root + interval) % 12);

        const std::vector<Sounding> notes = soundingOf(record);
        ASSERT_GE(static_cast<int>(notes.size()), record.kind == "5" ? 2 : 3);
        std::set<int> heard;
        int lowest = 1000;
        for (const Sounding &note : notes) {
            const int midi = OpenMidi[note.string - 1] + note.fret;
            heard.insert(midi % 12);
            lowest = std::min(lowest, midi);
            EXPECT_TRUE(tones.count(midi % 12) || midi % 12 == bass) << "foreign note on string " << note.string;
        }
        // A book's short form may leave the bass string out and sound
        // another tone of the chord lowest.
        if (lowest % 12 != bass) {
            EXPECT_TRUE(tones.count(lowest % 12) && isShortFormOfAnEarlierVariant(record)) << "bass " << lowest % 12;
        }
        // An open string a semitone above the bass rubs against it.
        for (const Sounding &note : notes)
            EXPECT_FALSE(note.fret == 0 && OpenMidi[note.string - 1] == lowest + 1) << "open string " << note.string;
        for (int interval : intervals)
            EXPECT_TRUE(heard.count((root + interval) % 12) || optional.count(interval)) << "missing interval " << interval;
    }
}

TEST(GeneratedBase, EveryLineCanBeHeldByOneHand)
{
    const TChordBase &base = generatedBase();
    for (const auto &entry : base.entries()) {
        const TChordRecord &record = entry.record;
        SCOPED_TRACE(base.line(entry.lineIndex).toStdString());
        const Fingering &shape = record.fingering;
        ASSERT_EQ(shape.stringCount(), 6);
        int fretOfFinger[5] = {-1, -1, -1, -1, -1};
        int lowFret = 99, highFret = 0;
        std::vector<int> frets(6, -1);
        for (int s = 1; s <= 6; ++s) {
            const int finger = shape.finger(s);
            if (shape.fret(s) == Fingering::Muted) {
                EXPECT_EQ(finger, 0);
                continue;
            }
            const int fret = shape.fret(s);
            frets[s - 1] = fret;
            EXPECT_TRUE(record.sounds(s, fret)) << "mask and tablature differ on string " << s;
            if (fret == 0) {
                EXPECT_EQ(finger, 0);
                continue;
            }
            lowFret = std::min(lowFret, fret);
            highFret = std::max(highFret, fret);
            ASSERT_GE(finger, 1);
            ASSERT_LE(finger, 4);
            if (fretOfFinger[finger] >= 0) {
                EXPECT_EQ(fretOfFinger[finger], fret) << "finger " << finger << " on two frets";
            }
            fretOfFinger[finger] = fret;
        }
        if (highFret > 0) {
            EXPECT_LE(highFret - lowFret, 3);
        }
        for (int lower = 1; lower <= 4; ++lower)
            for (int higher = lower + 1; higher <= 4; ++higher)
                if (fretOfFinger[lower] >= 0 && fretOfFinger[higher] >= 0) {
                    EXPECT_LE(fretOfFinger[lower], fretOfFinger[higher]);
                }
        // A barre covers no open or muted string between its outer strings.
        for (int finger = 1; finger <= 4; ++finger) {
            const qsizetype first = record.fingers.indexOf(QChar(u'0' + finger));
            const qsizetype last = record.fingers.lastIndexOf(QChar(u'0' + finger));
            for (qsizetype s = first + 1; first >= 0 && s < last; ++s)
                EXPECT_GT(frets[static_cast<size_t>(s)], 0) << "barre of finger " << finger << " over string " << s + 1;
        }
        // Muted strings: on the edges, plus at most one inside.
        int inner = 0;
        const qsizetype firstSounding = [&] { for (int s = 0; s < 6; ++s) if (frets[s] >= 0) return s; return 6; }();
        const qsizetype lastSounding = [&] { for (int s = 5; s >= 0; --s) if (frets[s] >= 0) return s; return -1; }();
        for (qsizetype s = firstSounding; s <= lastSounding; ++s)
            inner += frets[static_cast<size_t>(s)] < 0;
        EXPECT_LE(inner, 1);
    }
}

TEST(GeneratedBase, EverySelectableChordHasOneToEightNumberedVariants)
{
    const TChordBase &base = generatedBase();
    std::map<std::tuple<int, QString, int>, std::vector<const TChordRecord *>> chords;
    for (const auto &entry : base.entries())
        chords[{entry.record.root.toInt(), entry.record.kind, entry.record.bass.toInt()}].push_back(&entry.record);

    int expected = 0;
    const QStringList slashKinds{QStringLiteral("\u041C"), "7", "6", "m", "m7", "m6"};
    for (int root = 0; root < 12; ++root)
        for (const QString &kind : chordKinds())
            for (int bass = 0; bass < 12; ++bass) {
                if (bass != root && !slashKinds.contains(kind))
                    continue;
                ++expected;
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(root).arg(kind).arg(bass).toStdString());
                const auto found = chords.find({root, kind, bass});
                ASSERT_NE(found, chords.end());
                const auto &lines = found->second;
                ASSERT_GE(lines.size(), 1u);
                ASSERT_LE(lines.size(), 8u);
                std::set<int> numbers;
                std::set<QString> tabs;
                for (const TChordRecord *record : lines) {
                    EXPECT_EQ(record->variantCount, lines.size());
                    numbers.insert(record->variantNumber);
                    tabs.insert(record->tab);
                }
                EXPECT_EQ(numbers.size(), lines.size());
                EXPECT_EQ(*numbers.begin(), 1);
                EXPECT_EQ(*numbers.rbegin(), static_cast<int>(lines.size()));
                EXPECT_EQ(tabs.size(), lines.size()) << "a shape listed twice";
            }
    EXPECT_EQ(expected, 1212); // 35 kinds of 12 roots, six kinds of them over 11 other basses
    EXPECT_EQ(chords.size(), 1212u);
}

namespace {

int fingersDown(const QString &fingers)
{
    std::set<QChar> used(fingers.begin(), fingers.end());
    used.erase(u'0');
    return static_cast<int>(used.size());
}

bool hasBarre(const QString &fingers)
{
    for (QChar finger : {u'1', u'2', u'3', u'4'})
        if (fingers.count(finger) > 1)
            return true;
    return false;
}

// The shape as the generator's theory holds it, string 1 first.
theory::Shape shapeOf(const TChordRecord &record)
{
    theory::Shape shape{};
    for (int s = 0; s < 6; ++s) {
        const int fret = record.fingering.fret(s + 1);
        shape[static_cast<size_t>(s)] = fret == Fingering::Muted ? theory::Muted : fret;
    }
    return shape;
}

} // namespace

// A variant that is another with strings left out comes after it, and is
// either a short form books teach (the small F X X 3 2 1 1) or easier to
// hold: no barre where the full shape has one, or fewer fingers. C X 3 2 0 X X
// beside X 3 2 0 1 0, or E5 on two strings beside three, says nothing new.
TEST(GeneratedBase, AShorterFormFollowsItsFullShapeAndIsABookFormOrEasier)
{
    int compared = 0;
    int shortForms = 0;
    for (const auto &[chord, records] : linesByChord()) {
        const auto &[root, kind, bass] = chord;
        std::vector<theory::Shape> bookForms;
        for (const theory::BookShape &book :
             theory::bookShapes({root.toInt(), static_cast<int>(chordKinds().indexOf(kind)), bass.toInt()}))
            bookForms.push_back(book.shape);
        for (const TChordRecord *part : records)
            for (const TChordRecord *whole : records) {
                ++compared;
                if (!isCutOf(*part, *whole))
                    continue;
                ++shortForms;
                SCOPED_TRACE(part->fingering.tablature().toStdString() + " is " + whole->fingering.tablature().toStdString()
                             + " with strings left out");
                EXPECT_GT(part->variantNumber, whole->variantNumber);
                const bool bookForm = std::find(bookForms.begin(), bookForms.end(), shapeOf(*part)) != bookForms.end();
                const bool easier = (hasBarre(whole->fingers) && !hasBarre(part->fingers))
                                    || fingersDown(part->fingers) < fingersDown(whole->fingers);
                EXPECT_TRUE(bookForm || easier);
            }
    }
    EXPECT_GT(compared, 50000);
    EXPECT_GT(shortForms, 100); // the small F, Bm, B, F7, Fm7 and the shells in every key
}

namespace {

// True when high is low twelve frets up, whole or with strings left out or
// added.
bool twelveFretCopy(const theory::Shape &low, const theory::Shape &high)
{
    theory::Shape down = high;
    for (int &fret : down)
        if (fret != theory::Muted && (fret -= 12) < 0)
            return false;
    return down == low || theory::withStringsLeftOut(down, low) || theory::withStringsLeftOut(low, down);
}

} // namespace

// A shape and the same shape twelve frets higher say the same; the higher
// one fills a place only where nothing else does, so copies come last.
TEST(GeneratedBase, TwelveFretCopiesOnlyFillTheEnd)
{
    int copies = 0;
    for (const auto &[chord, records] : linesByChord()) {
        std::vector<int> copyNumbers;
        for (const TChordRecord *low : records)
            for (const TChordRecord *high : records)
                if (twelveFretCopy(shapeOf(*low), shapeOf(*high)))
                    copyNumbers.push_back(high->variantNumber);
        copies += static_cast<int>(copyNumbers.size());
        for (int number : copyNumbers)
            for (const TChordRecord *record : records)
                if (std::find(copyNumbers.begin(), copyNumbers.end(), record->variantNumber) == copyNumbers.end()) {
                    EXPECT_LT(record->variantNumber, number)
                        << "variant " << record->variantNumber << " of " << std::get<0>(chord).toStdString()
                        << std::get<1>(chord).toStdString() << " after a twelve-fret copy";
                }
    }
    EXPECT_LT(copies, 100); // 378 whole copies alone before copies were held back
}

// Shapes no hand makes: a power chord over a skipped string (E5 X 7 X 4 0 0),
// an open string ringing between fretted strings while the hand sits at the
// fourth fret or higher (Bm7b5 7 X 0 4 6 5), a middle or ring finger on a
// thinner string behind a barre of the little finger (B X 2 1 4 4 2).
TEST(GeneratedBase, NoShapeNoHandMakes)
{
    for (const auto &entry : generatedBase().entries()) {
        const TChordRecord &record = entry.record;
        SCOPED_TRACE(record.fingering.tablature().toStdString() + " " + record.kind.toStdString());
        const theory::Shape shape = shapeOf(record);
        int first = 6, last = -1, lowestFretted = 99;
        for (int s = 0; s < 6; ++s)
            if (shape[s] != theory::Muted) {
                first = std::min(first, s);
                last = std::max(last, s);
                if (shape[s] > 0)
                    lowestFretted = std::min(lowestFretted, shape[s]);
            }
        if (record.kind == "5") {
            for (int s = first; s <= last; ++s)
                EXPECT_NE(shape[s], theory::Muted) << "power chord skips string " << s + 1;
        }
        if (lowestFretted >= 4 && lowestFretted < 99) {
            for (int s = first + 1; s < last; ++s)
                if (shape[s] == 0) {
                    const bool frettedThinner = std::any_of(shape.begin(), shape.begin() + s, [](int f) { return f > 0; });
                    const bool frettedThicker = std::any_of(shape.begin() + s + 1, shape.end(), [](int f) { return f > 0; });
                    EXPECT_FALSE(frettedThinner && frettedThicker) << "open string " << s + 1 << " under the hand";
                }
        }
        const qsizetype pinkyFirst = record.fingers.indexOf(u'4');
        if (record.fingers.count(u'4') >= 2) {
            for (qsizetype s = 0; s < pinkyFirst; ++s) {
                const int finger = record.fingers.at(s).digitValue();
                EXPECT_FALSE((finger == 2 || finger == 3) && shape[s] < shape[pinkyFirst])
                    << "finger " << finger << " behind the little finger's barre";
            }
        }
    }
}

TEST(GeneratedBase, PassesEveryRuleOfTheChecker)
{
    const auto problems = checkChordBaseLines(generatedBase().lines());
    for (size_t i = 0; i < std::min<size_t>(problems.size(), 10); ++i)
        ADD_FAILURE() << problems[i].lineNumber << ": " << problems[i].reason.toStdString();
}

TEST(GeneratedBase, IsWindows1251WithCrLfAndTheSameBytesEveryTime)
{
    const QByteArray &bytes = generatedBytes();
    EXPECT_EQ(generateChordBase(), bytes);
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    // Every byte is ASCII except the Cyrillic Em of the major kind.
    for (char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80) {
            ASSERT_EQ(byte, '\xCC');
        }
    EXPECT_TRUE(bytes.startsWith("0@\xCC@0@"));
}

// The shipped base held to its bytes. A change to the generator that means
// to change the base updates this checksum in the same commit and says in
// its message which chords move and why; any other change must leave it.
TEST(GeneratedBase, BytesAreThePinnedBase)
{
    const QByteArray &bytes = generatedBytes();
    EXPECT_EQ(bytes.count("\r\n"), 9615);
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString(),
              "177c5536d796fc38005d228af784acfb4f39ad1243ba2d7e5f54c8392da23c6e");
}
