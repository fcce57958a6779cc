#pragma once

#include "practice/practice_schedule.h"

#include <QString>

namespace strunova {

class IniFile;

// The practice window's settings in config.ini, in a section of their own
// beside [Main]: tempo, beats, pattern, countIn, loop, metronome, and the
// tempo ramp: ramp, rampStep, rampEvery, rampTop.
namespace PracticeKeys {
inline const QString Section = QStringLiteral("Practice");
inline const QString Tempo = QStringLiteral("tempo");
inline const QString Beats = QStringLiteral("beats");
inline const QString Pattern = QStringLiteral("pattern");
inline const QString CountIn = QStringLiteral("countIn");
inline const QString Loop = QStringLiteral("loop");
inline const QString Metronome = QStringLiteral("metronome");
inline const QString Ramp = QStringLiteral("ramp");
inline const QString RampStep = QStringLiteral("rampStep");
inline const QString RampEvery = QStringLiteral("rampEvery");
inline const QString RampTop = QStringLiteral("rampTop");
} // namespace PracticeKeys

// Missing or unreadable values give the defaults; numbers outside their
// range are brought to its nearest end, an unknown pattern gives "Вниз".
PracticeOptions readPracticeOptions(const IniFile &file);
void writePracticeOptions(IniFile &file, const PracticeOptions &options);

} // namespace strunova
