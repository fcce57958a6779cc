#pragma once

#include <QDir>
#include <QString>

namespace strunova {

class Clock;
class MidiOutput;

// What the windows are given from outside: the program folder (where every
// file the program reads lies) and, in tests, a MIDI output and a clock
// that replace the synthesiser and the real time.
struct AppEnvironment {
    QString programDir;
    MidiOutput *midiOutput = nullptr; // nullptr: the built-in synthesiser
    Clock *clock = nullptr;           // nullptr: the system clock

    QString filePath(const QString &name) const { return QDir(programDir).filePath(name); }
};

} // namespace strunova
