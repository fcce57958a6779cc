#pragma once

// The instrument the window plays and the player's own tunings, kept in
// config.ini's [Instrument] section beside the nine [Main] keys:
//
//   [Instrument]
//   tuning=seven-string
//   own1=Романсовый|D2 G2 B2 D3 G3 B3 D4
//
// tuning names a row of the instrument table by its alias (or its name),
// or one of the own tunings by its name. A bad entry is reported in words
// and the standard guitar is used; the entry stays in the file as it was
// written, so a typing slip can be mended by hand instead of being lost.

#include "chords/instrument.h"

#include <QStringList>

#include <vector>

namespace strunova {

class IniFile;

namespace InstrumentKeys {
inline const QString Section = QStringLiteral("Instrument");
inline const QString Tuning = QStringLiteral("tuning");
// own1, own2, ...: read up to the first number missing.
inline const QString OwnPrefix = QStringLiteral("own");
} // namespace InstrumentKeys

// The most own tunings kept.
inline constexpr int MaxOwnTunings = 32;

struct InstrumentSettings {
    Instrument chosen = standardGuitar();
    std::vector<Instrument> own; // each named by the player, alias empty
    // What was wrong in the section, one sentence each, in Russian.
    QStringList problems;
    // The entries that could not be read, as written: tuning='s text
    // (empty when it was read or absent) and the own tunings' texts.
    QString unreadTuning;
    QStringList unreadOwn;
};

InstrumentSettings readInstrumentSettings(const IniFile &file);

// Writes tuning= (the alias of a table row, the name of an own tuning) and
// own1.. in order; keys of own tunings no longer kept are emptied. What the
// file holds that could not be read is kept: an unread tuning= while the
// standard guitar plays (it stood in for it), and unread own tunings after
// the ones written.
void writeInstrumentSettings(IniFile &file, const Instrument &chosen, const std::vector<Instrument> &own);

// "Name|D2 G2 B2 D3 G3 B3 D4" into an own tuning; problem says why not.
std::optional<Instrument> parseOwnTuning(const QString &text, QString *problem = nullptr);
QString ownTuningText(const Instrument &instrument);

} // namespace strunova
