#pragma once

// "--tuning NAME|ALIAS|NOTES" of the commands that take a chord or a shape,
// and those commands on an instrument other than the standard guitar, whose
// chords the generator makes (the base file holds the standard guitar's).

#include "chords/chord_id.h"
#include "chords/instrument.h"

#include <QStringList>

#include <optional>

namespace chordbase {

struct TuningChoice {
    bool understood = true;
    // Set for an instrument that does not sound as the standard guitar;
    // a tuning equal to it keeps the shipped base.
    std::optional<strunova::Instrument> other;
};

// Takes the option out of the arguments. A tuning that is not understood is
// reported («Строй не понят: …»); the command then ends with ExitUsage.
TuningChoice takeTuning(QStringList &arguments, const char *commandName);

// The usage text's line about the option.
QString tuningUsage();

// rank and chord: every voicing on the instrument with its effort, the
// variants first. ExitUsage when no hand can finger the chord.
int rankOnInstrument(const strunova::Instrument &instrument, const strunova::ChordId &chord);
// find: the chord's variant as the window would show it.
int findOnInstrument(const strunova::Instrument &instrument, const strunova::ChordId &chord, int variant);
// tab: the chord whose variant the typed tablature is.
int tabOnInstrument(const strunova::Instrument &instrument, const QString &tablature);
// name: every reading of the shape and whether it is a variant.
int nameOnInstrument(const strunova::Instrument &instrument, const QString &tablature);

} // namespace chordbase
