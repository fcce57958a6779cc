#pragma once

#include "chords/chord_record.h"

#include <QString>

namespace strunova {

class TChordBase;

// The chord the window currently shows, as the texts compared with base lines.
struct TChordSelection {
    QString root;
    QString kind;
    QString bass;
};

inline const QString NoChordText = QStringLiteral("Такого аккорда нет!");
inline const QString NoTabText = QStringLiteral("Такого таба нет!");
inline constexpr int VariantButtonCount = 8;

// What the lookup shows and plays. The main window implements it over its
// controls; the chord-base tool implements it over the terminal.
class LookupView {
public:
    virtual ~LookupView() = default;
    // Item text of the root or bass list at index; empty outside the list.
    virtual QString rootItemText(int index) const = 0;
    virtual QString bassItemText(int index) const = 0;
    virtual void hideVariantButtons() = 0;
    // The chord-name label gets text, the tablature label a single blank.
    virtual void showFailure(const QString &text) = 0;
    virtual void showChord(const QString &name, const QString &shownTab) = 0;
    // Loads the named diagram into variant button k (1..8) and shows it; may throw.
    virtual void showVariantButton(int k, const QString &pictureName) = 0;
    virtual void strumChord(const TChordRecord &record) = 0;
};

// The chord name as the window writes it: root name, the kind unless major,
// "/" and the bass name when it differs from the root name.
QString chordName(const TChordRecord &record, const LookupView &view);
QString chordName(const QString &rootName, const QString &kind, const QString &bassName);

// The line a variant button stands for: the chord's line with that variant
// number. With several such lines the last one, which a click leaves on
// screen. Nothing when the base has none.
// What a variant button says to assistive technology: the chord, the
// variant, the tablature as shown and each string from 6 to 1 with its fret
// and finger: "Am, вариант 1 из 3: X 0 2 2 1 0. Струна 6 не звучит;
// струна 5 открытая; струна 4, лад 2, палец 2; …".
QString variantDescription(const QString &chordName, const TChordRecord &line);

const TChordRecord *findVariantLine(const TChordBase &base, const TChordSelection &chord, int variantNumber);

// The scan over every base line, first to last, without stopping at a match.
// variant 0 searches by tabKey (base order, string 1 first); 1..8 by name.
// Every matching line is shown and strummed in file order.
void scanChordBase(const TChordBase &base, TChordSelection &selection, quint8 variant,
                   const QString &tabKey, LookupView &view);

} // namespace strunova
