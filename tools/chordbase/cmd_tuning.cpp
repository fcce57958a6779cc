/*
 * Answers the rank, find, tab and name queries for an instrument chosen with --tuning, and parses
 * that option. Voicings come from the generator, not from base lines. variantsOf gives the
 * numbered variants the program offers, and instrumentVoicings gives every voicing found. A shape
 * is located in the variants by exact equality. Typed tablature is checked both by
 * Fingering::fromTablature and by its count of space-separated fields. Output lines are
 * fixed-width text built with QString::arg. Exit codes follow commands.h: a missing answer gives
 * ExitProblems and bad input gives ExitUsage.
 */
#include "tools/chordbase/commands.h"
#include "tools/chordbase/tuning_option.h"

#include "chordgen/base_rules.h"
#include "chordgen/voicing_source.h"
#include "chordgen/instrument_chords.h"
#include "chords/fingering.h"
#include "chords/lookup.h"

#include <algorithm>

namespace chordbase {
namespace {

using namespace strunova::theory;

// A tuning whose name is just its notes is shown once, without repeating the notes in parentheses.
QString instrumentLine(const strunova::Instrument &instrument)
{
    const QString notes = strunova::tuningNotesText(instrument);
    return instrument.name == notes ? QStringLiteral("Строй:       %1\n").arg(notes)
                                    : QStringLiteral("Строй:       %1 (%2)\n").arg(instrument.name, notes);
}

// A negative QString::arg width aligns left. The mark is padded to 3 and the cost is 6 wide with 2
// decimals. The tablature width is 2 per string plus 5, so a six-string instrument gets 17
// characters. Voicings taken from the book are tagged at the end.
QString row(const strunova::Instrument &instrument, const InstrumentVoicing &voicing, const QString &mark)
{
    return QStringLiteral("%1 %2  %3  лад %4  пальцы %5  %6\n")
        .arg(mark, -3)
        .arg(voicing.cost, 6, 'f', 2)
        .arg(tablatureOf(instrument, voicing.shape), -(2 * instrument.stringCount() + 5))
        .arg(voicing.position, 2)
        .arg(fingersOf(instrument, voicing.shape, voicing.fingers), voicing.fromBook ? QStringLiteral("книга") : QString());
}

// The numbered variants, in the order the session gives them; this is the list that find, tab and
// name count in.
std::vector<InstrumentVoicing> variantsOf(const strunova::Instrument &instrument, const ChordId &chord)
{
    return strunova::InstrumentChords::session().variants(instrument, chord);
}

int indexOf(const std::vector<InstrumentVoicing> &variants, const WideShape &shape)
{
    const auto found = std::find_if(variants.begin(), variants.end(), [&](const InstrumentVoicing &v) { return v.shape == shape; });
    // Returns -1 when no variant has exactly this shape, otherwise a 0-based index.
    return found == variants.end() ? -1 : static_cast<int>(found - variants.begin());
}

// The report find and tab print: as the window's labels and buttons would
// show the chord, with the instrument first.
QString chordReport(const strunova::Instrument &instrument, const ChordId &chord,
                    const std::vector<InstrumentVoicing> &variants, int index)
{
    // The caller must pass an index inside variants. Both callers derive it from a search or a
    // bounds check.
    const InstrumentVoicing &shown = variants[size_t(index)];
    QStringList numbers;
    // Lists the variant numbers 1..n; three variants give "1 2 3".
    for (size_t k = 1; k <= variants.size(); ++k)
        numbers.append(QString::number(k));
    return instrumentLine(instrument)
           + QStringLiteral("Аккорд:      %1\nТабулатура:  %2\nВарианты:    %3\nПальцы:      %4\nВариант:     %5 из %6\n")
                 .arg(strunova::chordDisplayName(chord), tablatureOf(instrument, shown.shape), numbers.join(u' '),
                      fingersOf(instrument, shown.shape, shown.fingers))
                 .arg(index + 1)
                 .arg(variants.size());
}

std::optional<WideShape> typedShape(const strunova::Instrument &instrument, const QString &text)
{
    const std::optional<strunova::Fingering> fingering = strunova::Fingering::fromTablature(text, instrument);
    // The space-separated fields are counted separately from the parse. Text is accepted only when
    // it has exactly one field per string, for example 6 fields for a six-string instrument.
    if (!fingering || text.split(u' ', Qt::SkipEmptyParts).size() != instrument.stringCount())
        return std::nullopt;
    return wideShape(*fingering);
}

QString notesOf(const strunova::Instrument &instrument, const WideShape &shape)
{
    QStringList names;
    // Strings are walked from the highest number down to 1, the order tablature is typed in. Muted
    // strings are skipped, and the note is reduced modulo NoteCount to a pitch-class name without
    // octave.
    for (int s = instrument.stringCount(); s >= 1; --s)
        if (shape[size_t(s - 1)] != Muted)
            names.append(QString::fromLatin1(sharpName(instrument.note(s, shape[size_t(s - 1)]) % NoteCount)));
    return names.join(u' ');
}

} // namespace

TuningChoice takeTuning(QStringList &arguments, const char *commandName)
{
    TuningChoice choice;
    QString text;
    // The check must happen before takeOption, because takeOption removes the option. Its true
    // return cannot tell "absent" from "taken".
    const bool hadOption = arguments.contains(QStringLiteral("--tuning"));
    if (!takeOption(arguments, QStringLiteral("--tuning"), text)) {
        usageError(commandName, QStringLiteral("после --tuning нужен строй"));
        choice.understood = false;
        return choice;
    }
    // Without --tuning the default choice is returned, understood and with no other instrument.
    if (!hadOption)
        return choice;
    QString problem;
    const std::optional<strunova::Instrument> instrument = strunova::parseTuning(text, &problem);
    if (!instrument) {
        printError(QStringLiteral("Строй не понят: %1\n").arg(problem));
        choice.understood = false;
        return choice;
    }
    // A tuning whose base lines are kept leaves other empty, so callers keep using the base. Only
    // other tunings are carried to the instrument code.
    if (!strunova::VoicingSource::keepsBookLines(*instrument))
        choice.other = instrument;
    return choice;
}

QString tuningUsage()
{
    QStringList names;
    for (const strunova::Instrument &instrument : strunova::instrumentTable())
        names.append(QStringLiteral("%1 (%2)").arg(instrument.alias, instrument.name));
    return QStringLiteral("--tuning (у rank, chord, find, name, tab, sheet, song, generate, check): инструмент и строй — %1; или ноты струн "
                          "с октавами от первой записываемой, 4..7 струн: \"D2 A2 D3 G3 B3 E4\".\n")
        .arg(names.join(QStringLiteral(", ")));
}

int rankOnInstrument(const strunova::Instrument &instrument, const ChordId &chord)
{
    // voicings holds every voicing found, while picked holds the numbered variants shown by find.
    const std::vector<InstrumentVoicing> voicings = instrumentVoicings(instrument, chord);
    const std::vector<InstrumentVoicing> picked = variantsOf(instrument, chord);
    if (picked.empty()) {
        printError(QStringLiteral("Для %1 нет аппликатуры (%2)\n").arg(strunova::chordDisplayName(chord), instrument.name));
        return ExitUsage;
    }
    printOut(instrumentLine(instrument));
    printOut(QStringLiteral("%1: вариантов %2 из %3\n")
                 .arg(strunova::chordDisplayName(chord))
                 .arg(picked.size())
                 .arg(std::max(voicings.size(), picked.size())));
    for (size_t k = 0; k < picked.size(); ++k)
        printOut(row(instrument, picked[k], QString::number(k + 1)));
    // After the numbered variants, each remaining voicing whose shape is not among them is printed
    // with a blank mark.
    for (const InstrumentVoicing &voicing : voicings)
        if (indexOf(picked, voicing.shape) < 0)
            printOut(row(instrument, voicing, QString()));
    return ExitOk;
}

int findOnInstrument(const strunova::Instrument &instrument, const ChordId &chord, int variant)
{
    const std::vector<InstrumentVoicing> variants = variantsOf(instrument, chord);
    // variant counts from 1. A number past the end, or an empty list, prints the no-chord report
    // and returns ExitProblems.
    if (variants.empty() || variant > static_cast<int>(variants.size())) {
        printOut(instrumentLine(instrument) + QStringLiteral("Аккорд:      %1\nВарианты:    нет\n").arg(strunova::NoChordText));
        return ExitProblems;
    }
    printOut(chordReport(instrument, chord, variants, variant - 1));
    return ExitOk;
}

int tabOnInstrument(const strunova::Instrument &instrument, const QString &tablature)
{
    const std::optional<WideShape> shape = typedShape(instrument, tablature);
    if (!shape)
        return usageError("tab", QStringLiteral("'%1' не %2 ладов 0..%3 или X через пробел")
                                     .arg(tablature)
                                     .arg(instrument.stringCount())
                                     .arg(instrument.highestFret));
    // The first reading whose variants hold the shape, as the base's first
    // line with the tablature.
    for (const ChordId &chord : instrumentChordReadings(instrument, *shape)) {
        const std::vector<InstrumentVoicing> variants = variantsOf(instrument, chord);
        const int index = indexOf(variants, *shape);
        if (index >= 0) {
            printOut(chordReport(instrument, chord, variants, index));
            return ExitOk;
        }
    }
    printOut(instrumentLine(instrument) + QStringLiteral("Аккорд:      %1\nВарианты:    нет\n").arg(strunova::NoChordText));
    return ExitProblems;
}

int nameOnInstrument(const strunova::Instrument &instrument, const QString &tablature)
{
    const std::optional<WideShape> shape = typedShape(instrument, tablature);
    if (!shape)
        return usageError("name", QStringLiteral("'%1' не %2 ладов 0..%3 или X через пробел")
                                      .arg(tablature)
                                      .arg(instrument.stringCount())
                                      .arg(instrument.highestFret));
    printOut(instrumentLine(instrument));
    printOut(QStringLiteral("%1: ноты %2\n").arg(tablature.simplified(), notesOf(instrument, *shape)));
    // Every reading is listed, each with the shape's place among its variants or a note that it is
    // not one of them. No reading at all gives ExitProblems.
    const std::vector<ChordId> readings = instrumentChordReadings(instrument, *shape);
    if (readings.empty()) {
        printOut(QStringLiteral("ни один из %1 видов аккорда так не звучит\n").arg(kindCount()));
        return ExitProblems;
    }
    for (const ChordId &chord : readings) {
        const std::vector<InstrumentVoicing> variants = variantsOf(instrument, chord);
        const int index = indexOf(variants, *shape);
        const QString where = index >= 0 ? QStringLiteral("вариант %1 из %2").arg(index + 1).arg(variants.size())
                                         : QStringLiteral("среди вариантов нет");
        printOut(QStringLiteral("%1  %2\n").arg(strunova::chordDisplayName(chord), -10).arg(where));
    }
    return ExitOk;
}

} // namespace chordbase
