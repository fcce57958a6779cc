/*
 * Reads and writes the [Instrument] section through IniFile. readInstrumentSettings parses
 * own1..own32 and tuning= into an InstrumentSettings, keeping each unreadable text with a Russian
 * sentence on what went wrong. writeInstrumentSettings reads the section again first, so those
 * texts survive the rewrite. parseOwnTuning and ownTuningText turn one own tuning's "name|notes"
 * text into an Instrument and back.
 */
#include "app/instrument_settings.h"

#include "app/ini_file.h"

namespace strunova {
namespace {

QString ownKey(int number)
{
    return InstrumentKeys::OwnPrefix + QString::number(number);
}

} // namespace

std::optional<Instrument> parseOwnTuning(const QString &text, QString *problem)
{
    const qsizetype bar = text.indexOf(u'|');
    const QString name = text.left(bar).trimmed();
    // A text with no bar gives bar -1, and left(-1) returns the whole text, so the name test alone
    // would let it pass.
    if (bar < 0 || name.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("нужно «название|ноты струн»");
        return std::nullopt;
    }
    QString why;
    // The notes must hold a space, so a single word such as "Drop|seven-string" is refused as not
    // string notes before parseTuning sees it.
    const QString notes = text.mid(bar + 1).simplified();
    // Only notes: a name of the table here would be a row, not a tuning.
    std::optional<Instrument> instrument = notes.contains(u' ') ? parseTuning(notes, &why) : std::nullopt;
    if (!instrument) {
        if (problem)
            *problem = why.isEmpty() ? QStringLiteral("«%1» — не ноты струн").arg(notes) : why;
        return std::nullopt;
    }
    instrument->name = name;
    // An own tuning goes by its name alone: it is written to tuning= by name and found again by
    // name on reading.
    instrument->alias.clear();
    return instrument;
}

QString ownTuningText(const Instrument &instrument)
{
    return instrument.name + u'|' + tuningNotesText(instrument);
}

InstrumentSettings readInstrumentSettings(const IniFile &file)
{
    InstrumentSettings settings;
    for (int number = 1; number <= MaxOwnTunings; ++number) {
        const QString text = file.readString(InstrumentKeys::Section, ownKey(number), QString());
        // Reading stops at the first missing or blank key: with own1 and own3 set, own3 is never
        // read.
        if (text.isEmpty())
            break;
        QString problem;
        if (const std::optional<Instrument> own = parseOwnTuning(text, &problem)) {
            settings.own.push_back(*own);
        } else {
            settings.problems.append(
                QStringLiteral("Свой строй %1=%2 не понят: %3.").arg(ownKey(number), text, problem));
            settings.unreadOwn.append(text);
        }
    }

    const QString tuning = file.readString(InstrumentKeys::Section, InstrumentKeys::Tuning, QString()).trimmed();
    if (tuning.isEmpty())
        return settings;
    // Own tunings are matched first, without regard to case, so one named like a table row is
    // chosen over that row.
    for (const Instrument &own : settings.own)
        if (own.name.compare(tuning, Qt::CaseInsensitive) == 0) {
            settings.chosen = own;
            return settings;
        }
    QString problem;
    // A table row by alias or name; notes written straight into tuning= are
    // taken too, as the command line takes them.
    if (const std::optional<Instrument> instrument = parseTuning(tuning, &problem)) {
        settings.chosen = *instrument;
    } else {
        settings.problems.append(
            QStringLiteral("Строй tuning=%1 не понят (%2); играет обычная гитара.").arg(tuning, problem));
        settings.unreadTuning = tuning;
    }
    return settings;
}

void writeInstrumentSettings(IniFile &file, const Instrument &chosen, const std::vector<Instrument> &own)
{
    const InstrumentSettings before = readInstrumentSettings(file);
    // An unread tuning= stays while the standard guitar, its fallback, is still chosen:
    // tuning=sevn-string, saved unchanged, is kept for mending by hand.
    if (before.unreadTuning.isEmpty() || chosen != standardGuitar()) {
        const QString tuning = chosen.alias.isEmpty() ? chosen.name : chosen.alias;
        file.writeString(InstrumentKeys::Section, InstrumentKeys::Tuning, tuning);
    }
    QStringList texts;
    for (const Instrument &instrument : own)
        texts.append(ownTuningText(instrument));
    // Unread own tunings come after the kept ones and may change numbers: two kept and one unread
    // become own1, own2 and own3.
    texts += before.unreadOwn;
    int number = 1;
    for (const QString &text : std::as_const(texts)) {
        if (number > MaxOwnTunings)
            break;
        file.writeString(InstrumentKeys::Section, ownKey(number++), text);
    }
    // Own tunings given up: their keys are emptied, which ends the list.
    for (; number <= MaxOwnTunings && file.value(InstrumentKeys::Section, ownKey(number)); ++number)
        file.writeString(InstrumentKeys::Section, ownKey(number), QString());
}

} // namespace strunova
