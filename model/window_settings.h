#pragma once

#include "app/settings.h"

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

} // namespace strunova
