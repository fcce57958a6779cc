#pragma once

#include <QString>

namespace strunova {

class IniFile;

// The nine settings kept in config.ini from one run to the next, with the
// values a first run starts from.
struct SettingsValues {
    int lang = 0;       // naming system list index
    int inst = 24;      // instrument list index = MIDI program
    bool play = false;  // strum from string 6 to 1
    bool tab = true;    // tablature box shown
    bool nastr = true;  // settings box shown
    bool turn = true;   // board laid out Normal at the first flip
    int speed = 200;    // ms between strummed notes
    int volume = -127;  // volume bar position
    QString skin = QStringLiteral("Winter");

    bool operator==(const SettingsValues &) const = default;
};

namespace SettingsKeys {
inline const QString Section = QStringLiteral("Main");
inline const QString Lang = QStringLiteral("lang");
inline const QString Inst = QStringLiteral("inst");
inline const QString Play = QStringLiteral("play");
inline const QString Tab = QStringLiteral("tab");
inline const QString Nastr = QStringLiteral("nastr");
inline const QString Turn = QStringLiteral("turn");
inline const QString Speed = QStringLiteral("speed");
inline const QString Volume = QStringLiteral("volume");
inline const QString Skin = QStringLiteral("skin");
} // namespace SettingsKeys

inline const QString SettingsFileName = QStringLiteral("config.ini");

// Reads every setting, each falling back to its default on its own.
SettingsValues readSettings(const IniFile &file);

// Writes the nine keys in the order a new file lists them: lang, inst,
// play, turn, tab, nastr, speed, volume, skin.
void writeSettings(IniFile &file, const SettingsValues &values);

// The settings of the file at path; defaults for a missing or unreadable file.
SettingsValues loadSettingsFile(const QString &path);

// Re-reads the file at path (so what was edited meanwhile is kept), writes
// the nine keys and replaces the file atomically. Throws Error naming the
// file and the reason; the old file is then left as it was.
void saveSettingsFile(const QString &path, const SettingsValues &values);

} // namespace strunova
