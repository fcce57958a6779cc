#pragma once

#include <QString>

#include <functional>

namespace strunova {

class IniFile;
struct ProgramFolder;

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

// Where config.ini is read at start-up and written at exit.
struct SettingsLocation {
    QString file;
    // Read instead of `file` while that does not exist yet, and the lines a
    // new `file` starts from: the config.ini shipped in an installed program
    // folder. Empty: none.
    QString defaults;
    // The user's settings folder is made when it is missing; a program
    // folder that is gone is reported, not made again.
    bool createFolder = false;

    bool operator==(const SettingsLocation &) const = default;
};

// Whether the program may write into a folder. Injected so that tests,
// which may run as root, can play an unwritable folder.
using FolderWritable = std::function<bool(const QString &folder)>;

// The file system's answer for the current user: false on a read-only
// mount or without write permission (root has it everywhere else).
bool isWritableFolder(const QString &folder);

// The user's settings folder: $XDG_CONFIG_HOME/strunova, ~/.config/strunova
// by default.
QString userSettingsFolder();

// A build folder or a portable copy that the user may write keeps config.ini
// beside the program. An installed program folder belongs to the package
// manager, so it never takes the settings, even where root or the owner of
// a prefix could write it; there, and in a folder the user may not write,
// the settings live in userFolder and the program folder's config.ini, if
// any, gives their first values.
SettingsLocation settingsLocation(const ProgramFolder &program, const QString &userFolder,
                                  const FolderWritable &writable = isWritableFolder);

// The settings of the file at path; defaults for a missing or unreadable file.
SettingsValues loadSettingsFile(const QString &path);
// The same for a location: its defaults file stands in for a missing file.
SettingsValues loadSettingsFile(const SettingsLocation &location);

// config.ini as start-up reads it, for the sections other than [Main]: the
// location's defaults file stands in for a missing file.
IniFile loadSettingsIni(const SettingsLocation &location);

// Writes keys of other sections along with the nine, in the same atomic save.
using MoreSettings = std::function<void(IniFile &file)>;

// Re-reads the file at path (so what was edited meanwhile is kept), writes
// the nine keys and replaces the file atomically. Throws Error naming the
// file and the reason; the old file is then left as it was.
void saveSettingsFile(const QString &path, const SettingsValues &values);
// The same for a location: a missing file starts from the lines of the
// defaults file, and its folder is made if the location says so.
void saveSettingsFile(const SettingsLocation &location, const SettingsValues &values,
                      const MoreSettings &more = {});

} // namespace strunova
