#pragma once

// The key a song's chords lie in, and from it what the song means by a
// plain B. A song that never writes H may still mean B flat by B (Russian
// and Czech songbooks) or B natural (English ones): the reading whose
// chords fit a key better wins.

#include "chords/chordpro.h"

#include <QList>
#include <QString>
#include <optional>

namespace strunova {

struct MusicalKey {
    int tonic = 0; // note index, 0 (C) … 11 (B)
    bool minor = false;
    bool operator==(const MusicalKey &) const = default;
};

// How well chord occurrences fit one key.
struct KeyFit {
    MusicalKey key;
    int fitting = 0; // occurrences whose notes all lie in the key
    int counted = 0; // occurrences counted
    // Whether this fit takes a larger share of its occurrences than other.
    bool betterThan(const KeyFit &other) const;
    bool sameShareAs(const KeyFit &other) const;
};

// Whether a chord's notes, its bass included, all lie in a major key or in
// a natural or harmonic minor key (so a minor key's dominant seventh fits).
bool fitsKey(const SongChord &chord, const MusicalKey &key);

// The key that holds the largest share of the occurrences. Of keys that hold
// as many, the one whose tonic chord opens the song, then the one whose
// tonic chord is played most: Dm, Bb, C, F is D minor rather than F major.
KeyFit bestKey(const QList<SongChord> &occurrences);

// "ре минор", "си-бемоль мажор".
QString keyName(const MusicalKey &key);

// What a song's plain B was taken for, and why.
struct LetterBChoice {
    enum class Reason {
        NoPlainB,        // the song writes no plain B: nothing to decide
        WritesH,         // a song that writes H means B flat by B
        WritesBAndBFlat, // B beside Bb can only be B natural
        BetterKey,       // this reading's chords fit a key better
        EvenKeys,        // both fit as well: the naming system's reading
        Chosen,          // the user chose it
    };
    LetterB reading = LetterB::BNatural;
    Reason reason = Reason::NoPlainB;
    KeyFit fit; // the best key of the reading taken (BetterKey, EvenKeys)
};

// Decides what the song's plain B means under a naming system that reads it
// as naming; chosen, when set, is the user's own decision and wins.
LetterBChoice chooseLetterB(const ChordProSong &song, LetterB naming, std::optional<LetterB> chosen = std::nullopt);

// "B читается как B♭: аккорды песни ложатся в ре минор"; empty when the song
// writes no plain B.
QString letterBText(const LetterBChoice &choice);

} // namespace strunova
