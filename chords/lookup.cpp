/*
 * Finds chord-base lines for the current selection or a typed tablature and presents them through
 * a LookupView. scanChordBase only reads the base and returns what it found. showLookupResult then
 * drives the view: first the failure text, then each match with its strum, updating the selection
 * as it goes. findVariantLine maps a variant button back to its line.
 */
#include "chords/lookup.h"

#include "chords/chord_base.h"
#include "chords/error.h"

#include <QStringList>

namespace strunova {

QString chordName(const TChordRecord &record, const LookupView &view)
{
    // strictToInt throws an Error when the record's root or bass text is not an integer; the
    // numbers index the view's lists.
    return chordName(view.rootItemText(strictToInt(record.root)), record.kind,
                     view.bassItemText(strictToInt(record.bass)));
}

QString chordName(const QString &rootName, const QString &kind, const QString &bassName)
{
    QString name = rootName;
    // The bass part depends on the names, not the indices, so two indices that show the same name
    // add no slash.
    if (kind != MajorKind)
        name += kind;
    if (rootName != bassName)
        name += u'/' + bassName;
    return name;
}

QString variantDescription(const QString &chordName, const TChordRecord &line)
{
    const Fingering &shape = line.fingering;
    QStringList strings;
    for (int string = shape.stringCount(); string >= 1; --string) {
        const int fret = shape.fret(string);
        const int finger = shape.finger(string);
        if (fret == Fingering::Muted)
            strings << QStringLiteral("струна %1 не звучит").arg(string);
        else if (fret == 0)
            strings << QStringLiteral("струна %1 открытая").arg(string);
        else if (finger != Fingering::NoFinger)
            strings << QStringLiteral("струна %1, лад %2, палец %3").arg(string).arg(fret).arg(finger);
        else
            strings << QStringLiteral("струна %1, лад %2").arg(string).arg(fret);
    }
    QString text = QStringLiteral("%1, вариант %2 из %3: %4. ")
                       .arg(chordName)
                       .arg(line.variantNumber)
                       .arg(line.variantCount)
                       .arg(shape.tablature());
    // The first entry is capitalized so the list starts a sentence after the tablature's full
    // stop.
    if (!strings.isEmpty())
        strings.first()[0] = strings.first()[0].toUpper();
    return text + strings.join(QStringLiteral("; ")) + u'.';
}

const TChordRecord *findVariantLine(const TChordBase &base, const TChordSelection &chord, int variantNumber)
{
    // The selection holds texts as base lines do; as a chord it is the same
    // record's identity.
    TChordRecord asLine;
    asLine.root = chord.root;
    asLine.kind = chord.kind;
    asLine.bass = chord.bass;
    const std::optional<ChordId> id = chordIdOf(asLine);
    // A selection whose root or bass text is not the id's plain decimal number gives nullptr.
    if (!id || chord.root != QString::number(id->root) || chord.bass != QString::number(id->bass))
        return nullptr;
    return base.variantLine(*id, variantNumber, TChordBase::Occurrence::Last);
}

namespace {

void showMatch(const TChordRecord &record, bool asFirstVariant, TChordSelection &selection,
               LookupView &view)
{
    view.showChord(chordName(record, view), record.fingering.tablature(), record);
    // The selection changes before the buttons load, so a throw from showVariantButton leaves it
    // on the chord just shown.
    selection = {record.root, record.kind, record.bass};
    if (!asFirstVariant)
        return;
    view.hideVariantButtons();
    const int count = record.variantCount;
    // At most VariantButtonCount buttons are filled, numbered from 1, whatever variantCount says;
    // the rest stay hidden.
    for (int k = 1; k <= VariantButtonCount && k <= count; ++k)
        view.showVariantButton(k, diagramName(record.root, record.kind, record.bass, count, k));
}

} // namespace

LookupResult scanChordBase(const TChordBase &base, const TChordSelection &selection, quint8 variant,
                           const std::optional<Fingering> &tabKey)
{
    LookupResult result;
    TChordSelection chord = selection;
    for (const TChordBase::Entry &entry : base.entries()) {
        const TChordRecord &record = entry.record;
        int lineVariant = record.variantNumber;
        // A variant of 0 searches by tablature only until a line matches. The match switches chord
        // to that line's texts and variant to 1, so later lines match by name as variant 1. The
        // matched line itself counts as variant 1 whatever its number.
        if (variant == 0) {
            if (tabKey && record.fingering.sameFrets(*tabKey)) {
                chord = {record.root, record.kind, record.bass};
                variant = 1;
                lineVariant = 1;
            } else {
                // The failure text is set on each line that fails before the first match and is
                // never cleared. A match on the first line or an empty base leaves it empty, and a
                // missing tabKey fails every line.
                result.failureText = NoTabText;
            }
        }
        const bool matches = chord.root == record.root && chord.kind == record.kind && lineVariant == variant
                             && chord.bass == record.bass;
        // Scanning goes on past a match, so every line with the same chord and variant is listed,
        // in file order.
        if (matches)
            result.matches.push_back({record, lineVariant == 1});
    }
    return result;
}

void showLookupResult(const LookupResult &result, TChordSelection &selection, LookupView &view)
{
    if (!result.failureText.isEmpty()) {
        view.hideVariantButtons();
        view.showFailure(result.failureText);
    }
    for (const LookupMatch &match : result.matches) {
        // Matches are shown and strummed one after another, so the view ends on the last one.
        showMatch(match.record, match.rebuildsButtons, selection, view);
        view.strumChord(match.record);
    }
}

void showLineWithoutSound(const TChordRecord &record, TChordSelection &selection, LookupView &view)
{
    // Passing true rebuilds the variant buttons whatever the record's variant number.
    showMatch(record, true, selection, view);
}

void lookUp(const TChordBase &base, TChordSelection &selection, quint8 variant,
            const std::optional<Fingering> &tabKey, LookupView &view)
{
    showLookupResult(scanChordBase(base, selection, variant, tabKey), selection, view);
}

} // namespace strunova
