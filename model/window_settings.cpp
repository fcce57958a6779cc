/*
 * Moves the stored settings into the main window model and back, and reads or writes the
 * instrument section. Values taken in go through the model's setters, so they pass its clamping
 * and change signals.
 */
#include "model/window_settings.h"

#include "app/ini_file.h"
#include "app/instrument_settings.h"
#include "model/main_window_model.h"

namespace strunova {

void takeSettings(MainWindowModel &model, const SettingsValues &values, int instrumentCount)
{
    // With instrumentCount 128, an inst of 128 or of -5 selects no program (-1); 0..127 are kept.
    model.setProgram(values.inst >= 0 && values.inst < instrumentCount ? values.inst : -1);
    model.setStrumsSixToOne(values.play);
    model.setTabBoxShown(values.tab);
    model.setSettingsBoxShown(values.nastr);
    model.setTurnFlag(values.turn);
    // Speed and volume keep a position within their own range.
    model.setSpeed(values.speed);
    model.setVolume(values.volume);
}

SettingsValues settingsOf(const MainWindowModel &model, SettingsValues stored)
{
    // Only the fields the model holds are overwritten; every other field keeps the value read at
    // start-up.
    stored.lang = model.notationIndex();
    stored.inst = model.program();
    stored.play = model.strumsSixToOne();
    stored.turn = !model.turnFlag();
    stored.tab = model.tabBoxShown();
    stored.nastr = model.settingsBoxShown();
    stored.speed = model.speed();
    stored.volume = model.volume();
    return stored;
}

QStringList takeInstrumentSettings(MainWindowModel &model, const IniFile &file)
{
    const InstrumentSettings settings = readInstrumentSettings(file);
    // Own tunings are set before the chosen instrument, so a chosen own tuning is already in the
    // list when instrumentChanged fires.
    model.setOwnTunings(settings.own);
    model.setInstrument(settings.chosen);
    return settings.problems;
}

void writeInstrumentSettings(IniFile &file, const MainWindowModel &model)
{
    const bool keptBefore = file.value(InstrumentKeys::Section, InstrumentKeys::Tuning).has_value();
    if (!keptBefore && model.instrument() == standardGuitar() && model.ownTunings().empty())
        return;
    writeInstrumentSettings(file, model.instrument(), model.ownTunings());
}

} // namespace strunova
