// Where config.ini lives: beside the program where the user may write it,
// else in the user's settings folder, with the program folder's file as
// the first values. Writability is injected: the tests may run as root, who
// may write almost anywhere.
#include "app/program_folder.h"
#include "app/settings.h"
#include "chords/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace strunova {
namespace {

// Both predicates ignore the path they are given.
const FolderWritable writable = [](const QString &) { return true; };
const FolderWritable readOnly = [](const QString &) { return false; };

// Only the first case keeps config.ini in the program folder, with no second path and false. Every
// other case puts it in the user folder, names the program folder's file second to give the first
// values, and sets true.
TEST(SettingsLocation, OnlyAWritableUninstalledProgramFolderKeepsTheSettings)
{
    const QString program = QStringLiteral("/opt/strunova");
    const QString user = QStringLiteral("/home/u/.config/strunova");
    const struct Case {
        const char *name;
        bool installed;
        bool mayWrite;
        bool inProgramFolder;
    } cases[] = {
        {"build folder or portable copy", false, true, true},
        {"portable copy on a read-only medium", false, false, false},
        {"installation", true, false, false},
        // root, or the owner of a ~/.local prefix: the package's folder is still not for settings
        {"installation the user could write", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsLocation location =
            settingsLocation(ProgramFolder{program, c.installed}, user, c.mayWrite ? writable : readOnly);
        if (c.inProgramFolder) {
            EXPECT_EQ(location, (SettingsLocation{program + QStringLiteral("/config.ini"), QString(), false}));
        } else {
            EXPECT_EQ(location, (SettingsLocation{user + QStringLiteral("/config.ini"),
                                                  program + QStringLiteral("/config.ini"), true}));
        }
    }
}

// A program folder the user may not write, and a home whose settings
// folder does not exist yet.
class UnwritableProgramFolder : public ::testing::Test {
protected:
    // The user settings folder is not made, so saving has to create it. The readOnly predicate
    // sends the settings there even though the program folder can be written on disk.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(programPath()));
        location = settingsLocation(ProgramFolder{programPath(), false}, userFolder(), readOnly);
    }
    QString programPath() const { return root.filePath(QStringLiteral("program")); }
    QString userFolder() const { return root.filePath(QStringLiteral("home/.config/strunova")); }
    QString shipped() const { return QDir(programPath()).filePath(SettingsFileName); }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root;
    SettingsLocation location;
};

// Worked run: the shipped speed=640 and skin=Night are loaded, speed is changed to 300, and the
// values are saved. The shipped bytes stay as they were, and the user file copies the shipped
// lines with only 'speed=640' replaced in place.
TEST_F(UnwritableProgramFolder, TheShippedFileGivesTheFirstValuesAndIsNeverWritten)
{
    const QByteArray shippedBytes = "; shipped with the program\n[Main]\nspeed=640\nskin=Night\n[Other]\nx=1\n";
    write(shipped(), shippedBytes);
    ASSERT_EQ(location.file, QDir(userFolder()).filePath(SettingsFileName));

    SettingsValues values = loadSettingsFile(location);
    EXPECT_EQ(values.speed, 640);
    EXPECT_EQ(values.skin, QStringLiteral("Night"));
    // lang is not in the shipped file, so it keeps its default.
    EXPECT_EQ(values.lang, SettingsValues{}.lang);

    values.speed = 300;
    saveSettingsFile(location, values);
    EXPECT_EQ(read(shipped()), shippedBytes);
    // The new file starts from the shipped lines: comment and other sections kept.
    const QByteArray written = read(location.file);
    EXPECT_TRUE(written.startsWith("; shipped with the program\n[Main]\nspeed=300\nskin=Night\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("[Other]\nx=1\n"));

    // From now on the user's file counts, whatever the shipped one says.
    write(shipped(), "[Main]\nspeed=999\n");
    EXPECT_EQ(loadSettingsFile(location).speed, 300);
}

// With nothing shipped, the save creates the missing user folder and writes the nine keys in write
// order, and still makes no file in the program folder.
TEST_F(UnwritableProgramFolder, WithoutAShippedFileTheDefaultsApplyAndTheUserFileIsCreated)
{
    EXPECT_EQ(loadSettingsFile(location), SettingsValues{});
    saveSettingsFile(location, SettingsValues{});
    EXPECT_EQ(read(location.file),
              "[Main]\nlang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\nspeed=200\nvolume=-127\nskin=Winter\n");
    EXPECT_FALSE(QFileInfo::exists(shipped()));
}

// A folder where the shipped file should be reads as no file: loading gives the defaults, and the
// save still writes and rereads the user file.
TEST_F(UnwritableProgramFolder, AnUnreadableShippedFileStillLetsTheUserFileBeWritten)
{
    ASSERT_TRUE(QDir(programPath()).mkdir(SettingsFileName)); // a folder where the file should be
    EXPECT_EQ(loadSettingsFile(location), SettingsValues{});
    SettingsValues values;
    values.inst = 40;
    saveSettingsFile(location, values);
    EXPECT_EQ(loadSettingsFile(location).inst, 40);
}

// home/.config is a plain file, so the user settings folder below it cannot be made. The save
// throws one Error naming the user file, and the shipped file is left as it was.
TEST_F(UnwritableProgramFolder, ASettingsFolderThatCannotBeMadeGivesOneMessageNamingTheFile)
{
    // A file where the settings folder's parent should be.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("home"))));
    write(root.filePath(QStringLiteral("home/.config")), "not a folder");
    write(shipped(), "[Main]\nspeed=640\n");
    try {
        saveSettingsFile(location, SettingsValues{});
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(location.file)) << error.message().toStdString();
    }
    EXPECT_EQ(read(shipped()), "[Main]\nspeed=640\n");
}

// Both variables are saved first and put back at the end. The EXPECT checks do not return early,
// so the restore runs once the temporary folder exists.
TEST(UserSettingsFolder, FollowsXdgConfigHomeElseTheHomeConfigFolder)
{
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("xdg")).toLocal8Bit());
    EXPECT_EQ(userSettingsFolder(), home.filePath(QStringLiteral("xdg/strunova")));
    // With XDG_CONFIG_HOME unset, the folder falls back to .config under HOME.
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    EXPECT_EQ(userSettingsFolder(), home.filePath(QStringLiteral(".config/strunova")));

    qputenv("HOME", savedHome);
    if (savedXdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", savedXdg);
}

// A missing path and a writable regular file both answer false; only an existing folder the user
// may write gives true.
TEST(IsWritableFolder, AnswersForFoldersOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(isWritableFolder(dir.path()));
    EXPECT_FALSE(isWritableFolder(dir.filePath(QStringLiteral("missing"))));
    QFile file(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(isWritableFolder(file.fileName()));

    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // r-x on the folder: it can be listed and entered, but nothing can be created in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(isWritableFolder(locked));
    // Write permission is given back so the temporary folder can remove it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace strunova
