#pragma once

#include "chords/chord_record.h"

#include <QString>
#include <vector>

namespace strunova {

class TChordBase;

// The chord the window currently shows, as the texts compared with base lines.
struct TChordSelection {
    QString root;
    QString kind;
    QString bass;
    bool operator==(const TChordSelection &) const = default;
};

inline const QString NoChordText = QStringLiteral("Такого аккорда нет!");
inline const QString NoTabText = QStringLiteral("Такого таба нет!");
inline constexpr int VariantButtonCount = 8;

// One line the lookup found: shown and strummed in this order. A line found
// by its tablature is shown as variant 1 whatever its number, so it rebuilds
// the variant buttons.
struct LookupMatch {
    TChordRecord record;
    bool rebuildsButtons = false;
};

// What a scan of the base found, computed without touching any window.
// failureText, when not empty, is what the chord-name label says (with the
// variant buttons hidden) before the first match is shown, and all it says
// when there is none.
struct LookupResult {
    QString failureText;
    std::vector<LookupMatch> matches;
};

// What the lookup shows and plays. The main window implements it over its
// controls; the chord-base tool implements it over the terminal. It is told
// once per result and once per match, never once per base line.
class LookupView {
public:
    virtual ~LookupView() = default;
    // Item text of the root or bass list at index; empty outside the list.
    virtual QString rootItemText(int index) const = 0;
    virtual QString bassItemText(int index) const = 0;
    virtual void hideVariantButtons() = 0;
    // The chord-name label gets text, the tablature label a single blank.
    virtual void showFailure(const QString &text) = 0;
    // A found line: its name and tablature as written, and the line itself.
    virtual void showChord(const QString &name, const QString &shownTab, const TChordRecord &record) = 0;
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
// variant 0 searches by tabKey, a typed tablature (nothing when the typed
// text is no tablature, which no line matches); 1..8 by name.
// The result lists every matching line in file order.
LookupResult scanChordBase(const TChordBase &base, const TChordSelection &selection, quint8 variant,
                           const std::optional<Fingering> &tabKey);

// Shows a result on a view: the failure text, then each match (name,
// tablature, the variant buttons when it rebuilds them) followed by its
// strum. The selection takes each match's chord as it is shown, so an error
// from a picture or a strum leaves it on the chord being shown.
void showLookupResult(const LookupResult &result, TChordSelection &selection, LookupView &view);

// Shows one base line as a lookup that found it as its first variant does
// (name, tablature, the selection and the chord's variant buttons), with no
// strum and no scan of the base.
void showLineWithoutSound(const TChordRecord &record, TChordSelection &selection, LookupView &view);

// Both steps: what the window does for one lookup.
void lookUp(const TChordBase &base, TChordSelection &selection, quint8 variant,
            const std::optional<Fingering> &tabKey, LookupView &view);

} // namespace strunova
