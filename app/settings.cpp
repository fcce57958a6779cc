/*
 * Loads and saves the nine [Main] settings through IniFile and decides where config.ini lives.
 * settingsLocation picks the file, the shipped defaults that stand in for it and whether its
 * folder may be made. Loading reads the defaults file only when the settings file is missing.
 * Saving re-reads the current file so its other lines survive, falls back to the defaults' lines
 * for a new file, writes the nine keys plus any extra sections, then saves once.
 */
#include "app/settings.h"

#include "app/ini_file.h"
#include "app/program_folder.h"
#include "chords/error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace strunova {

SettingsValues readSettings(const IniFile &file)
{
    using namespace SettingsKeys;
    // A default-constructed SettingsValues gives each key its own fallback, so one absent or bad
    // key does not reset the others.
    const SettingsValues defaults;
    SettingsValues values;
    values.lang = file.readInteger(Section, Lang, defaults.lang);
    values.inst = file.readInteger(Section, Inst, defaults.inst);
    values.play = file.readBool(Section, Play, defaults.play);
    values.tab = file.readBool(Section, Tab, defaults.tab);
    values.nastr = file.readBool(Section, Nastr, defaults.nastr);
    values.turn = file.readBool(Section, Turn, defaults.turn);
    values.speed = file.readInteger(Section, Speed, defaults.speed);
    values.volume = file.readInteger(Section, Volume, defaults.volume);
    values.skin = file.readString(Section, Skin, defaults.skin);
    return values;
}

void writeSettings(IniFile &file, const SettingsValues &values)
{
    using namespace SettingsKeys;
    file.writeInteger(Section, Lang, values.lang);
    file.writeInteger(Section, Inst, values.inst);
    file.writeBool(Section, Play, values.play);
    // The write order sets the key order of a new file: turn comes before tab and nastr, unlike
    // the read order.
    file.writeBool(Section, Turn, values.turn);
    file.writeBool(Section, Tab, values.tab);
    file.writeBool(Section, Nastr, values.nastr);
    file.writeInteger(Section, Speed, values.speed);
    file.writeInteger(Section, Volume, values.volume);
    file.writeString(Section, Skin, values.skin);
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

QString userSettingsFolder()
{
    // For example, a config location of ~/.config gives ~/.config/strunova.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("strunova"));
}

SettingsLocation settingsLocation(const ProgramFolder &program, const QString &userFolder,
                                  const FolderWritable &writable)
{
    const QString shipped = QDir(program.path).filePath(SettingsFileName);
    // Only an uninstalled, writable program folder keeps the file beside the program, with no
    // defaults and no folder to make; every other case uses the user folder, with the shipped file
    // as defaults.
    if (!program.installed && writable(program.path))
        return {shipped, QString(), false};
    return {QDir(userFolder).filePath(SettingsFileName), shipped, true};
}

IniFile loadSettingsIni(const SettingsLocation &location)
{
    IniFile file;
    // An unreadable or too large file does not fall back to the defaults; only a missing one does.
    if (file.load(location.file) == IniFile::LoadStatus::Missing && !location.defaults.isEmpty())
        file.load(location.defaults);
    return file;
}

SettingsValues loadSettingsFile(const SettingsLocation &location)
{
    return readSettings(loadSettingsIni(location));
}

SettingsValues loadSettingsFile(const QString &path)
{
    // These overloads use no defaults file and never create the folder.
    return loadSettingsFile(SettingsLocation{path, QString(), false});
}

void saveSettingsFile(const QString &path, const SettingsValues &values)
{
    saveSettingsFile(SettingsLocation{path, QString(), false}, values);
}

void saveSettingsFile(const SettingsLocation &location, const SettingsValues &values, const MoreSettings &more)
{
    const QString &path = location.file;
    const auto fail = [&path](const QString &reason) {
        return Error(QStringLiteral("Не удалось сохранить настройки в файл \"%1\": %2").arg(path, reason));
    };
    IniFile file;
    switch (file.load(path)) {
    case IniFile::LoadStatus::Loaded:
        break;
    case IniFile::LoadStatus::Missing:
        // A shipped file that cannot be read gives no lines to keep; the
        // user's own file is still written.
        if (!location.defaults.isEmpty() && file.load(location.defaults) != IniFile::LoadStatus::Loaded)
            file = IniFile();
        break;
    case IniFile::LoadStatus::TooLarge:
    case IniFile::LoadStatus::Unreadable:
        // Whatever is there cannot be kept line for line; it is not ours to destroy.
        throw fail(file.loadProblem());
    }
    // The folder is made only after the load checks pass, so a refused save creates nothing.
    const QString folder = QFileInfo(path).absolutePath();
    if (location.createFolder && !QDir().mkpath(folder))
        throw fail(QStringLiteral("не удалось создать папку \"%1\"").arg(folder));
    writeSettings(file, values);
    // The extra sections go into the same IniFile, so the one save below writes them with the nine
    // keys.
    if (more)
        more(file);
    file.save(path);
}

} // namespace strunova
