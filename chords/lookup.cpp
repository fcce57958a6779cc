#include "chords/lookup.h"

#include "chords/chord_base.h"
#include "chords/error.h"

namespace strunova {

QString chordName(const TChordRecord &record, const LookupView &view)
{
    const QString rootName = view.rootItemText(strictToInt(record.root));
    const QString bassName = view.bassItemText(strictToInt(record.bass));
    QString name = rootName;
    if (record.kind != MajorKind)
        name += record.kind;
    if (rootName != bassName)
        name += u'/' + bassName;
    return name;
}

namespace {

void showMatch(const TChordRecord &record, bool asFirstVariant, TChordSelection &selection,
               LookupView &view)
{
    view.showChord(chordName(record, view), reverseTab(record.tab));
    selection = {record.root, record.kind, record.bass};
    if (!asFirstVariant)
        return;
    view.hideVariantButtons();
    const int count = record.variantCount;
    for (int k = 1; k <= VariantButtonCount && k <= count; ++k)
        view.showVariantButton(k, diagramName(record.root, record.kind, record.bass, count, k));
}

} // namespace

void scanChordBase(const TChordBase &base, TChordSelection &selection, quint8 variant,
                   const QString &tabKey, LookupView &view)
{
    for (const TChordBase::Entry &entry : base.entries()) {
        const TChordRecord &record = entry.record;
        int lineVariant = record.variantNumber;
        if (variant == 0) {
            if (record.tab == tabKey) {
                selection = {record.root, record.kind, record.bass};
                variant = 1;
                lineVariant = 1;
            } else {
                view.hideVariantButtons();
                view.showFailure(NoTabText);
            }
        }
        const bool matches = selection.root == record.root && selection.kind == record.kind
                             && lineVariant == variant && selection.bass == record.bass;
        if (!matches)
            continue;
        showMatch(record, lineVariant == 1, selection, view);
        view.strumChord(record);
    }
}

} // namespace strunova
