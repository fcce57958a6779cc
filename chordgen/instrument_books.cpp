// The shapes the chord books of the ukulele and the Russian seven-string
// guitar print first: what a teacher of the instrument shows in the first
// lessons. Every other shape comes from the playability model.
#include "chordgen/instrument_voicings.h"

#include <QByteArray>
#include <QStringList>

#include <cstring>

namespace strunova::theory {
namespace {

constexpr int C = 0, D = 2, E = 4, F = 5, G = 7, A = 9, Bb = 10, B = 11;

struct BookRow {
    const char *instrument; // the instrument's alias
    const char *kind;       // kind text
    int root;
    const char *tab;     // the first written string first, "X" for a muted string
    const char *fingers; // the same order, as books print them; nullptr: the easiest a hand finds
};

const BookRow rows[]{
    // The ukulele, G4 C4 E4 A4, written from the fourth (high G) string.
    {"ukulele", "\u041C", C, "0 0 0 3", "0 0 0 3"},
    {"ukulele", "m", C, "0 3 3 3", "0 1 1 1"},
    {"ukulele", "7", C, "0 0 0 1", "0 0 0 1"},
    {"ukulele", "maj7", C, "0 0 0 2", "0 0 0 2"},
    {"ukulele", "\u041C", D, "2 2 2 0", "1 2 3 0"},
    {"ukulele", "m", D, "2 2 1 0", "2 3 1 0"},
    {"ukulele", "7", D, "2 2 2 3", "1 1 1 2"},
    {"ukulele", "m7", D, "2 2 1 3", "2 3 1 4"},
    {"ukulele", "\u041C", E, "4 4 4 2", "2 3 4 1"},
    {"ukulele", "m", E, "0 4 3 2", "0 3 2 1"},
    {"ukulele", "7", E, "1 2 0 2", "1 2 0 3"},
    {"ukulele", "m7", E, "0 2 0 2", "0 1 0 2"},
    {"ukulele", "\u041C", F, "2 0 1 0", "2 0 1 0"},
    {"ukulele", "m", F, "1 0 1 3", "1 0 2 4"},
    {"ukulele", "7", F, "2 3 1 3", "2 3 1 4"},
    {"ukulele", "\u041C", G, "0 2 3 2", "0 1 3 2"},
    {"ukulele", "m", G, "0 2 3 1", "0 2 3 1"},
    {"ukulele", "7", G, "0 2 1 2", "0 2 1 3"},
    {"ukulele", "\u041C", A, "2 1 0 0", "2 1 0 0"},
    {"ukulele", "m", A, "2 0 0 0", "2 0 0 0"},
    {"ukulele", "7", A, "0 1 0 0", "0 1 0 0"},
    {"ukulele", "m7", A, "0 0 0 0", "0 0 0 0"},
    {"ukulele", "\u041C", Bb, "3 2 1 1", "3 2 1 1"},
    {"ukulele", "\u041C", B, "4 3 2 2", "3 2 1 1"},
    {"ukulele", "m", B, "4 2 2 2", "3 1 1 1"},

    // The Russian seven-string guitar in open G, D2 G2 B2 D3 G3 B3 D4,
    // written from the seventh string: the chords of the first lessons,
    // G with every string open, the bass under the thumb.
    {"seven-string", "\u041C", G, "0 0 0 0 0 0 0", "0 0 0 0 0 0 0"},
    {"seven-string", "7", G, "0 0 0 0 0 0 3", "0 0 0 0 0 0 3"},
    {"seven-string", "\u041C", C, "X X 1 2 0 1 2", "X X 1 3 0 2 4"},
    {"seven-string", "\u041C", D, "0 X X 0 2 3 4", "0 X X 0 1 2 3"},
    {"seven-string", "m", D, "0 X X 0 2 3 3", "0 X X 0 1 2 3"},
    {"seven-string", "7", D, "0 X X 4 2 1 0", "0 X X 4 2 1 0"},
    {"seven-string", "m", E, "2 0 0 2 0 0 2", "1 0 0 2 0 0 3"},
    {"seven-string", "7", E, "2 1 0 0 1 0 2", "3 1 0 0 2 0 4"},
    {"seven-string", "m", A, "X 2 1 2 2 1 2", nullptr},
    {"seven-string", "\u041C", A, "X 2 2 2 2 2 2", "X 1 1 1 1 1 1"},
    {"seven-string", "7", A, "X 2 2 2 0 2 2", nullptr},
};

std::optional<WideShape> readTab(const Instrument &instrument, const char *tab)
{
    const QStringList tokens = QString::fromLatin1(tab).split(u' ');
    if (tokens.size() != instrument.stringCount())
        return std::nullopt;
    WideShape shape = mutedShape();
    for (int i = 0; i < instrument.stringCount(); ++i)
        shape[size_t(instrument.stringCount() - 1 - i)] = tokens[i] == QStringLiteral("X") ? Muted : tokens[i].toInt();
    return shape;
}

} // namespace

std::vector<InstrumentVoicing> instrumentBookShapes(const Instrument &instrument, const ChordId &chord)
{
    std::vector<InstrumentVoicing> shapes;
    if (chord.bass != chord.root)
        return shapes;
    // The book of the table's instrument tuned so, whatever the player
    // named it: an own tuning G4 C4 E4 A4 is a ukulele.
    QByteArray alias;
    for (const Instrument &row : instrumentTable())
        if (row.openNotes == instrument.openNotes)
            alias = row.alias.toLatin1();
    if (alias.isEmpty())
        return shapes;
    for (const BookRow &row : rows) {
        if (alias != row.instrument || row.root != chord.root || std::strcmp(row.kind, kinds()[chord.kind].text) != 0)
            continue;
        const std::optional<WideShape> shape = readTab(instrument, row.tab);
        if (!shape || !voicingProblem(instrument, chord, *shape).empty())
            continue;
        InstrumentVoicing voicing;
        voicing.shape = *shape;
        voicing.fromBook = true;
        voicing.position = 0;
        for (int fret : *shape)
            if (fret > 0 && (voicing.position == 0 || fret < voicing.position))
                voicing.position = fret;
        std::optional<WideFingering> fingering = bestFingering(*shape);
        if (row.fingers) {
            const std::optional<WideShape> printed = readTab(instrument, row.fingers);
            WideFingers fingers{};
            for (int s = 0; s < MaxStrings; ++s)
                fingers[size_t(s)] = printed && (*printed)[size_t(s)] > 0 ? (*printed)[size_t(s)] : 0;
            if (fingeringProblem(*shape, fingers).empty())
                fingering = WideFingering{fingers, fingeringCost(*shape, fingers)};
        }
        if (!fingering)
            continue;
        voicing.fingers = fingering->fingers;
        voicing.cost = fingering->cost;
        shapes.push_back(voicing);
    }
    return shapes;
}

} // namespace strunova::theory
