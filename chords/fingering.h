#pragma once

// A chord's fingering on an instrument: each string's fret or mute and the
// finger that stops it. Tablature text is read into a fingering where it
// enters the program (a base line, a typed tablature, a print-list item, a
// song's own definition) and written out where it is shown; in between the
// program passes fingerings.

#include "chords/instrument.h"

#include <QString>

#include <array>
#include <optional>

namespace strunova {

class Fingering {
public:
    static constexpr int Muted = -1;
    static constexpr int NoFinger = 0;

    // A finger laid across several strings at one fret.
    struct Barre {
        int finger = 0;
        int fret = 0;
        int fromString = 0; // the string a tablature writes first (the higher number)
        int toString = 0;
        bool operator==(const Barre &) const = default;
    };

    Fingering() = default;
    // Every string muted, no fingers.
    explicit Fingering(int stringCount);

    int stringCount() const { return m_strings; }
    // Strings are numbered as players number them, 1 .. stringCount(); a
    // string outside that range is muted and unfingered.
    int fret(int string) const;
    int finger(int string) const; // 1..4, NoFinger for none
    void setFret(int string, int fret);
    void setFinger(int string, int finger);

    // Whether any string sounds.
    bool sounds() const;
    // The same strings at the same frets, whatever the fingers.
    bool sameFrets(const Fingering &other) const;
    // The first finger (1 to 4) that stops two strings or more at one fret.
    std::optional<Barre> barre() const;

    // As players read and type it: the first string a tablature writes
    // first, "X" for a muted string, single blanks: "X 0 2 2 1 0".
    QString tablature() const;
    // As the chord base keeps it: string 1 first, "0 1 2 2 0 X".
    QString baseTab() const;
    // The fingers as the chord base keeps them, string 1 first: "010230".
    QString fingerDigits() const;

    // A typed tablature: one token a string, first string first, separated
    // by single blanks; a token is "X" or a fret 0..highestFret written
    // without leading zeros. Text after the last string's token is left
    // out, as the tablature field always did. Nothing when a token is
    // missing, empty or no fret.
    static std::optional<Fingering> fromTablature(const QString &text, const Instrument &instrument);
    // A chord base line's tablature (string 1 first, exactly one token a
    // string) and finger digits (one a string, 0..4).
    static std::optional<Fingering> fromBaseFields(const QString &tab, const QString &fingers,
                                                   const Instrument &instrument);

    bool operator==(const Fingering &) const = default;

private:
    int m_strings = 0;
    std::array<qint8, MaxStrings> m_frets{};   // index 0 = string 1
    std::array<qint8, MaxStrings> m_fingers{}; // index 0 = string 1
};

} // namespace strunova
