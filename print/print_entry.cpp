#include "print/print_entry.h"

#include "chords/chord_base.h"
#include "chords/instrument.h"
#include "chords/text_split.h"

namespace strunova {

QString PrintEntry::text() const
{
    return gap ? GapItem : caption + QStringLiteral(" (") + shownTab + u')';
}

PrintEntry PrintEntry::makeGap()
{
    PrintEntry entry;
    entry.gap = true;
    return entry;
}

PrintEntry PrintEntry::makeChord(const QString &caption, const QString &shownTab, std::optional<TChordRecord> line)
{
    PrintEntry entry;
    entry.caption = caption;
    entry.shownTab = shownTab;
    entry.shape = Fingering::fromTablature(shownTab, standardGuitar());
    entry.line = std::move(line);
    return entry;
}

PrintEntry PrintEntry::fromLine(const QString &caption, const TChordRecord &line)
{
    return makeChord(caption, line.fingering.tablature(), line);
}

PrintEntry PrintEntry::parse(const QString &text)
{
    if (text == GapItem)
        return makeGap();
    static const QString open = QStringLiteral(" (");
    return makeChord(TextBefore(open, text), TextBefore(QStringLiteral(")"), TextAfter(open, text)), std::nullopt);
}

PrintEntry PrintEntry::fromText(const QString &text, const TChordBase &base)
{
    PrintEntry entry = parse(text);
    if (entry.shape) {
        if (const TChordRecord *line = base.lineWithTab(*entry.shape, TChordBase::Occurrence::Last))
            entry.line = *line;
    }
    return entry;
}

} // namespace strunova
