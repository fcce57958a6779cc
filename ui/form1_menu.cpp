// Main menu, keyboard routes, the settings file and the hints command.
#include "ui/form1.h"

void TForm1::createMenu() {}
void TForm1::LoadSettings() {}
void TForm1::SaveSettings() {}
void TForm1::N2Click() {}
void TForm1::N7Click() {}
