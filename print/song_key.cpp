/*
 * Finds the major or minor key a song's chord occurrences fit best, and uses it to settle what a
 * plain B means. Each chord becomes a note set and is tested against the note set of a key's
 * scale. bestKey scores all 24 keys over the occurrences. chooseLetterB parses the song's
 * occurrences under each reading of B, but only when no written H, no written Bb and no user
 * choice already settles it. letterBText turns the choice into the sentence shown.
 */
#include "print/song_key.h"

#include "chordgen/chord_theory.h"
#include "chords/chord_record.h"

#include <array>

namespace strunova {
namespace {

using theory::NoteSet;

NoteSet scale(int tonic, std::initializer_list<int> steps)
{
    NoteSet set = 0;
    // Steps wrap round the octave: tonic 9 with step 3 gives note 0.
    for (int step : steps)
        set |= theory::noteBit((tonic + step) % theory::NoteCount);
    return set;
}

NoteSet chordNotes(const SongChord &chord)
{
    const int kind = kindIndex(chord.kind);
    // An unknown kind gives the empty set, which fitsKey never accepts, so such a chord counts in
    // a KeyFit's counted but never in its fitting.
    if (kind < 0)
        return 0;
    return theory::chordTones(chord.root, kind) | theory::noteBit(chord.bass);
}

bool isMinorTriadKind(const QString &kind)
{
    // So m and m7 count as minor while maj7 does not.
    return kind.startsWith(u'm') && !kind.startsWith(QLatin1String("maj"));
}

// Whether a chord is the key's tonic chord: its root, major or minor alike.
bool isTonicChord(const SongChord &chord, const MusicalKey &key)
{
    // Any chord kind counts: Am7 is a tonic chord of A minor.
    return chord.root == key.tonic && isMinorTriadKind(chord.kind) == key.minor;
}

} // namespace

bool KeyFit::betterThan(const KeyFit &other) const
{
    // Cross-multiplying in 64 bits compares the fitting / counted shares without division: 3 of 4
    // beats 5 of 7, as 21 > 20, and two empty fits compare as the same share.
    return qint64(fitting) * other.counted > qint64(other.fitting) * counted;
}

bool KeyFit::sameShareAs(const KeyFit &other) const
{
    return qint64(fitting) * other.counted == qint64(other.fitting) * counted;
}

bool fitsKey(const SongChord &chord, const MusicalKey &key)
{
    const NoteSet notes = chordNotes(chord);
    if (notes == 0)
        return false;
    const auto within = [notes](NoteSet scaleNotes) { return (notes & ~scaleNotes) == 0; };
    if (!key.minor)
        return within(scale(key.tonic, {0, 2, 4, 5, 7, 9, 11}));
    // The harmonic minor's raised seventh is what lets E7 fit A minor.
    return within(scale(key.tonic, {0, 2, 3, 5, 7, 8, 10})) || within(scale(key.tonic, {0, 2, 3, 5, 7, 8, 11}));
}

KeyFit bestKey(const QList<SongChord> &occurrences)
{
    KeyFit best;
    best.counted = int(occurrences.size());
    bool bestOpens = false;
    // Starting at -1 makes the first key tried, C major, always become best, so an empty list
    // yields C major with no fitting occurrences.
    int bestTonics = -1;
    for (const bool minor : {false, true}) {
        for (int tonic = 0; tonic < theory::NoteCount; ++tonic) {
            const MusicalKey key{tonic, minor};
            int fitting = 0;
            int tonics = 0;
            for (const SongChord &chord : occurrences) {
                fitting += fitsKey(chord, key) ? 1 : 0;
                tonics += isTonicChord(chord, key) ? 1 : 0;
            }
            const bool opens = !occurrences.isEmpty() && isTonicChord(occurrences.first(), key);
            // Every key shares the same counted, so comparing fitting counts compares shares; on a
            // full tie the key tried first stays, majors before minors and lower tonics first.
            const bool better = fitting > best.fitting
                                || (fitting == best.fitting
                                    && (opens > bestOpens || (opens == bestOpens && tonics > bestTonics)));
            if (better) {
                best.key = key;
                best.fitting = fitting;
                bestOpens = opens;
                bestTonics = tonics;
            }
        }
    }
    return best;
}

QString keyName(const MusicalKey &key)
{
    // The names musicians use: keys with flats for the black keys, save the
    // sharp minor keys of the sharp major ones.
    static const std::array<const char *, 12> major{"до",  "ре-бемоль", "ре",        "ми-бемоль", "ми", "фа",
                                                    "фа-диез", "соль", "ля-бемоль", "ля", "си-бемоль", "си"};
    static const std::array<const char *, 12> minor{"до", "до-диез",   "ре",  "ми-бемоль", "ми", "фа",
                                                    "фа-диез", "соль", "соль-диез", "ля", "си-бемоль", "си"};
    // Brings any tonic into 0..11 before indexing, e.g. -3 to 9.
    const int tonic = (key.tonic % 12 + 12) % 12;
    return QString::fromUtf8((key.minor ? minor : major)[size_t(tonic)])
           + (key.minor ? QStringLiteral(" минор") : QStringLiteral(" мажор"));
}

LetterBChoice chooseLetterB(const ChordProSong &song, LetterB naming, std::optional<LetterB> chosen)
{
    LetterBChoice choice;
    // Without a plain B, the naming system's reading stands, with reason NoPlainB and a default
    // fit.
    if (!song.writesPlainB()) {
        choice.reading = song.letterB(naming);
        return choice;
    }
    // Occurrences that fail to parse under a reading are left out of that reading's count.
    const auto readAs = [&song](LetterB reading) {
        QList<SongChord> chords;
        for (const QString &name : song.chordOccurrences())
            if (const std::optional<SongChord> chord = parseSongChord(name, reading))
                chords.append(*chord);
        return bestKey(chords);
    };
    if (chosen) {
        choice.reading = *chosen;
        choice.reason = LetterBChoice::Reason::Chosen;
        choice.fit = readAs(*chosen);
    } else if (song.usesH()) {
        choice.reading = LetterB::BFlat;
        choice.reason = LetterBChoice::Reason::WritesH;
    } else if (song.writesBFlat()) {
        choice.reading = LetterB::BNatural;
        choice.reason = LetterBChoice::Reason::WritesBAndBFlat;
    } else {
        const KeyFit natural = readAs(LetterB::BNatural);
        const KeyFit flat = readAs(LetterB::BFlat);
        // If both readings fit, say, 4 of 5 occurrences, the naming system's own reading is kept.
        if (natural.sameShareAs(flat)) {
            choice.reading = naming;
            choice.reason = LetterBChoice::Reason::EvenKeys;
        } else {
            choice.reading = flat.betterThan(natural) ? LetterB::BFlat : LetterB::BNatural;
            choice.reason = LetterBChoice::Reason::BetterKey;
        }
        choice.fit = choice.reading == LetterB::BFlat ? flat : natural;
    }
    return choice;
}

QString letterBText(const LetterBChoice &choice)
{
    using Reason = LetterBChoice::Reason;
    const QString reading = choice.reading == LetterB::BFlat ? QStringLiteral("B читается как B\u266D")
                                                             : QStringLiteral("B читается как H");
    switch (choice.reason) {
    case Reason::NoPlainB:
        return QString();
    case Reason::WritesH:
        return reading + QStringLiteral(": в песне есть H");
    case Reason::WritesBAndBFlat:
        return reading + QStringLiteral(": в песне есть и B, и Bb");
    case Reason::BetterKey:
        return reading + QStringLiteral(": аккорды песни ложатся в ") + keyName(choice.fit.key);
    case Reason::EvenKeys:
        return reading + QStringLiteral(", как в выбранной системе обозначений: аккорды песни одинаково ложатся "
                                        "в тональность при обоих прочтениях");
    case Reason::Chosen:
        return reading + QStringLiteral(": так выбрано");
    }
    return QString();
}

} // namespace strunova
