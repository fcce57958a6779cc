// Group "НАСТРОЙКИ" and the sound: instruments, volume, speed, the strum.
#include "ui/form1.h"

#include "sound/midi_player.h"

void TForm1::createSettingsGroup() {}
void TForm1::FillInstrumentList() {}
void TForm1::OpenOutput() {}
void TForm1::StrumChord(const strunova::TChordRecord &) {}
