#include "app/settings.h"

#include "app/ini_file.h"
#include "chords/error.h"

namespace strunova {

SettingsValues readSettings(const IniFile &file)
{
    using namespace SettingsKeys;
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
    file.writeBool(Section, Turn, values.turn);
    file.writeBool(Section, Tab, values.tab);
    file.writeBool(Section, Nastr, values.nastr);
    file.writeInteger(Section, Speed, values.speed);
    file.writeInteger(Section, Volume, values.volume);
    file.writeString(Section, Skin, values.skin);
}

SettingsValues loadSettingsFile(const QString &path)
{
    IniFile file;
    file.load(path);
    return readSettings(file);
}

void saveSettingsFile(const QString &path, const SettingsValues &values)
{
    IniFile file;
    switch (file.load(path)) {
    case IniFile::LoadStatus::Loaded:
    case IniFile::LoadStatus::Missing:
        break;
    case IniFile::LoadStatus::TooLarge:
    case IniFile::LoadStatus::Unreadable:
        // Whatever is there cannot be kept line for line; it is not ours to destroy.
        throw Error(QStringLiteral("Не удалось сохранить настройки в файл \"%1\": %2").arg(path, file.loadProblem()));
    }
    writeSettings(file, values);
    file.save(path);
}

} // namespace strunova
