#pragma once

#include "app/settings.h"

#include <QStringList>

namespace strunova {

class MainWindowModel;

// The [Main] settings as the main window's model holds them. The naming
// system is taken by the window's list (it takes effect with the spelling);
// the rest goes to the model. An instrument outside the list of
// instrumentCount selects none, as the list itself would.
void takeSettings(MainWindowModel &model, const SettingsValues &values, int instrumentCount);
// The settings to write: the model's values over those read at start-up
// (the skin name, which the model does not hold).
SettingsValues settingsOf(const MainWindowModel &model, SettingsValues stored);

// The [Instrument] section into the model: the own tunings and the chosen
// instrument (the standard guitar for a bad entry). Returns what was wrong
// in the section, one sentence each, for the user to read.
QStringList takeInstrumentSettings(MainWindowModel &model, const IniFile &file);
// The model's instrument and own tunings into the [Instrument] section. A
// file without the section keeps none while the standard guitar plays and
// no tuning of one's own exists, so such a file stays as it was.
void writeInstrumentSettings(IniFile &file, const MainWindowModel &model);

} // namespace strunova
