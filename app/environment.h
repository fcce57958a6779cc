#pragma once

#include "app/settings.h"

#include <QDir>
#include <QString>

namespace strunova {

class ChordBasePreload;
class Clock;
class MidiOutput;

// What the windows are given from outside: the program folder (where every
// file the program reads lies), where the settings are kept, the chord base
// if it is being read ahead and, in tests, a MIDI output and a clock that
// replace the synthesiser and the real time.
struct AppEnvironment {
    QString programDir;
    MidiOutput *midiOutput = nullptr; // nullptr: the built-in synthesiser
    Clock *clock = nullptr;           // nullptr: the system clock
    SettingsLocation settings = {};   // empty: config.ini in the program folder
    // The chord base already being read on a thread; nullptr, or another
    // file than the program folder's base: the set-up reads it itself.
    ChordBasePreload *basePreload = nullptr;

    QString filePath(const QString &name) const { return QDir(programDir).filePath(name); }
    SettingsLocation settingsLocation() const
    {
        return settings.file.isEmpty() ? SettingsLocation{filePath(SettingsFileName), QString(), false} : settings;
    }
};

} // namespace strunova
