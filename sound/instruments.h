#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace strunova {

// General MIDI programs 0..118, in the standard's order; the sound-effect
// programs 119..127 are left out of the list on purpose.
inline constexpr int InstrumentCount = 119;
extern const std::array<const char *, InstrumentCount> InstrumentNames;

// The instrument list's item text: "N.Name", the program number without
// leading zeros. The item's index, never its text, is the program sent.
QString instrumentItemText(int program);
QStringList instrumentItemTexts();

} // namespace strunova
