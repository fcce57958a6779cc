// The settings file without any window: what a config.ini reads as, and
// what writing the nine keys makes of it.
#include "app/ini_file.h"
#include "app/settings.h"
#include "chords/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace strunova {

// Readable failures: the values of both sides.
void PrintTo(const SettingsValues &v, std::ostream *os)
{
    *os << "lang=" << v.lang << " inst=" << v.inst << " play=" << v.play << " tab=" << v.tab
        << " nastr=" << v.nastr << " turn=" << v.turn << " speed=" << v.speed << " volume=" << v.volume
        << " skin=" << v.skin.toStdString();
}

namespace {


// A byte string literal with its NUL bytes.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N - 1 drops only the literal's closing NUL; building from a plain char pointer would stop at
    // the first embedded NUL and lose the rest of the case.
    return QByteArray(text, N - 1);
}

// Starts from the default values and applies the change, so each case names only the fields that
// differ.
SettingsValues with(std::function<void(SettingsValues &)> change)
{
    SettingsValues values;
    change(values);
    return values;
}

struct ReadCase {
    const char *what;
    QByteArray file;
    SettingsValues expected;
};

// Each case is parsed from bytes alone, with no file on disk, and the whole SettingsValues is
// compared, so a wrong field anywhere fails.
TEST(SettingsRead, TableOfFiles)
{
    // Worked values: '0x10' reads 16 and '$1F4' reads 1*256+15*16+4 = 500. 99999999999 is above
    // 2147483647, so speed keeps its default. 'nastr=0x0' is zero and so false, while 'tab=-1' is
    // non-zero and so true.
    const ReadCase cases[] = {
        {"empty file: defaults", "", SettingsValues{}},
        {"every key set",
         "[Main]\nlang=2\ninst=73\nplay=1\ntab=0\nnastr=0\nturn=0\nspeed=350\nvolume=-40\nskin=Night\n",
         with([](auto &v) {
             // The commas chain the assignments inside one statement; auto& here is
             // SettingsValues&.
             v.lang = 2, v.inst = 73, v.play = true, v.tab = false, v.nastr = false, v.turn = false;
             v.speed = 350, v.volume = -40, v.skin = QStringLiteral("Night");
         })},
        {"hexadecimal values", "[Main]\ninst=0x10\nspeed=$1F4\nvolume=0X0\n",
         with([](auto &v) { v.inst = 16, v.speed = 500, v.volume = 0; })},
        {"names without regard to case", "[mAiN]\nLANG=1\nSpeed=300\nSKIN=Winter2\n",
         with([](auto &v) { v.lang = 1, v.speed = 300, v.skin = QStringLiteral("Winter2"); })},
        {"blanks around names and values", "  [ Main ]  \n\t speed =  300 \t\n",
         with([](auto &v) { v.speed = 300; })},
        {"values that are not integers give the default",
         "[Main]\nspeed=fast\ninst=\nlang=1 2\nvolume=-\nplay=yes\ntab=0x\n", SettingsValues{}},
        {"a decimal value beyond int gives the default", "[Main]\nspeed=99999999999\n", SettingsValues{}},
        {"any non-zero integer is true", "[Main]\nplay=2\ntab=-1\nnastr=0x0\n",
         with([](auto &v) { v.play = true, v.tab = true, v.nastr = false; })},
        {"first of duplicated keys wins", "[Main]\nspeed=100\nspeed=300\n", with([](auto &v) { v.speed = 100; })},
        {"first of duplicated sections wins", "[Main]\nspeed=100\n[Main]\nspeed=300\ninst=5\n",
         with([](auto &v) { v.speed = 100; })},
        {"keys of other sections and before any section do not count",
         "speed=1\n[Other]\nspeed=2\n[Main]\n[Next]\nspeed=3\n", SettingsValues{}},
        {"comments and lines without '=' are skipped", "[Main]\n;speed=100\nspeed 100\nvolume=-9\n",
         with([](auto &v) { v.volume = -9; })},
        {"no section at all", "lang=2\ninst=3\n", SettingsValues{}},
        {"windows line breaks", "[Main]\r\nspeed=150\r\nskin=Night\r\n",
         with([](auto &v) { v.speed = 150, v.skin = QStringLiteral("Night"); })},
        {"binary garbage around a good key",
         bytes("\x00\xff\xfe[\x01\n[Main]\nlang=\x01\x02\n\xfe\xff=1\nvolume=-20\n\x00\x00"),
         with([](auto &v) { v.volume = -20; })},
        {"an empty skin gives the default", "[Main]\nskin=\n", SettingsValues{}},
        // Written back, blanks and a stray carriage return would be an empty
        // value: they read as the default already.
        {"a blank skin gives the default", "[Main]\nskin= \r\r\n", SettingsValues{}},
        {"a last line without line break", "[Main]\nspeed=42", with([](auto &v) { v.speed = 42; })},
    };
    // The case text tags each failure, and PrintTo shows every field of both sides.
    for (const ReadCase &c : cases)
        EXPECT_EQ(readSettings(IniFile::fromBytes(c.file)), c.expected) << c.what;
}

struct WriteCase {
    const char *what;
    QByteArray before;
    QByteArray after;
};

// Each case writes the default values into a parsed file and checks the exact bytes, so both the
// in-place replacement and the order of the appended keys are held.
TEST(SettingsWrite, TableOfFiles)
{
    // Write order is lang, inst, play, turn, tab, nastr, speed, volume, skin; turn comes before
    // tab here, unlike the order of the read table.
    const QByteArray nineKeys = "lang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\nspeed=200\nvolume=-127\nskin=Winter\n";
    // Worked case three: '[main]' matches 'Main' without regard to case, and 'SPEED=5' becomes
    // 'SPEED=200' with its spelling kept. The other eight keys go after '; keep me', before the
    // blank line that precedes '[Last]'.
    const WriteCase cases[] = {
        {"a new file lists the keys in write order", "", "[Main]\n" + nineKeys},
        {"a file without the section gets it at the end", "[Other]\nx=1\n", "[Other]\nx=1\n\n[Main]\n" + nineKeys},
        {"keys are replaced in place, new ones follow the section's last line",
         "; my notes\n[Other]\na=1\n\n[main]\nSPEED=5\n; keep me\n\n[Last]\nz=9\n",
         "; my notes\n[Other]\na=1\n\n[main]\nSPEED=200\n; keep me\n"
         "lang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\nvolume=-127\nskin=Winter\n\n[Last]\nz=9\n"},
        {"windows line breaks stay windows line breaks", "[Main]\r\nspeed=5\r\n",
         "[Main]\r\nspeed=200\r\nlang=0\r\ninst=24\r\nplay=0\r\nturn=1\r\ntab=1\r\nnastr=1\r\nvolume=-127\r\n"
         "skin=Winter\r\n"},
        {"a last line without line break", "[Main]\nspeed=5",
         "[Main]\nspeed=200\nlang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\nvolume=-127\nskin=Winter\n"},
        {"a last line of an open bracket and a carriage return is the section's header", "[main \r",
         "[main \r\n" + nineKeys},
        {"only the first of duplicated keys is replaced", "[Main]\nspeed=1\nspeed=2\n",
         "[Main]\nspeed=200\nspeed=2\nlang=0\ninst=24\nplay=0\nturn=1\ntab=1\nnastr=1\nvolume=-127\nskin=Winter\n"},
        {"garbage lines are kept byte for byte", bytes("\x00\xffjunk\n[Main]\nno equals\n"),
         bytes("\x00\xffjunk\n[Main]\nno equals\n") + nineKeys},
    };
    for (const WriteCase &c : cases) {
        IniFile file = IniFile::fromBytes(c.before);
        // Defaults are written so every case can share the expected key lines in nineKeys.
        writeSettings(file, SettingsValues{});
        EXPECT_EQ(file.toBytes(), c.after) << c.what;
        // Whatever was there, the written values read back.
        EXPECT_EQ(readSettings(IniFile::fromBytes(file.toBytes())), SettingsValues{}) << c.what;
    }
}

// Booleans are written as 1 and 0, negatives with their sign, and the skin text exactly as given,
// path parts included. Refusing such a skin name is left to applying it, as the shell window tests
// show.
TEST(SettingsWrite, ValuesAsTheyAreWritten)
{
    IniFile file;
    SettingsValues values;
    values.inst = -1;
    values.play = true;
    values.turn = false;
    values.volume = 0;
    values.skin = QStringLiteral("../../etc");
    writeSettings(file, values);
    const QByteArray bytes = file.toBytes();
    EXPECT_EQ(bytes, "[Main]\nlang=0\ninst=-1\nplay=1\nturn=0\ntab=1\nnastr=1\nspeed=200\nvolume=0\nskin=../../etc\n");
    // Reading the written bytes gives back every value, the -1 and the path-like skin included.
    EXPECT_EQ(readSettings(IniFile::fromBytes(bytes)), values);
}

// Reading keeps the skin's bytes, so writing gives them back unchanged whether or not they are
// valid UTF-8.
TEST(SettingsWrite, ASkinNameThatIsNotUtf8IsWrittenBackByteForByte)
{
    // Settings files brought from elsewhere hold names in other code pages.
    const QByteArray names[] = {
        "\xc7\xe8\xec\xe0",       // "Зима" in Windows-1251
        "Winter\xe9",             // Latin-1 after ASCII
        "\xff\xfe",               // bytes no UTF-8 text has
        "\xd0",                   // a sequence cut short
        "\xd0\x97\xc0\x80",       // valid "З", then an overlong NUL
        "\xed\xa0\x80x",          // an encoded surrogate
        "\xf4\x90\x80\x80",       // beyond U+10FFFF
        "\xd0\x97\xd0\xb8\xd0\xbc\xd0\xb0", // "Зима" in UTF-8 stays as it is
    };
    for (const QByteArray &name : names) {
        // The name is traced in hexadecimal so a failure shows which bytes went wrong.
        SCOPED_TRACE(name.toHex().toStdString());
        const QByteArray file = "[Main]\nskin=" + name + "\nspeed=300\n";
        IniFile ini = IniFile::fromBytes(file);
        const SettingsValues values = readSettings(ini);
        writeSettings(ini, values);
        // startsWith is used because the seven keys missing from the file are appended after
        // 'speed=300'; the skin and speed lines before them must come out byte for byte.
        EXPECT_TRUE(ini.toBytes().startsWith(file)) << ini.toBytes().toHex().toStdString();
    }
    EXPECT_EQ(readSettings(IniFile::fromBytes("[Main]\nskin=\xd0\x97\xd0\xb8\xd0\xbc\xd0\xb0\n")).skin,
              QStringLiteral("Зима"));
}

TEST(SettingsWrite, ALineBreakInAValueCannotMakeAKey)
{
    IniFile file;
    file.writeString(QStringLiteral("Main"), QStringLiteral("skin"), QStringLiteral("a\nspeed=1"));
    // 200 is the fallback given to readInteger, so getting it back shows that the line break in
    // the skin value made no speed key.
    EXPECT_EQ(file.readInteger(QStringLiteral("Main"), QStringLiteral("speed"), 200), 200);
}

// Each test gets its own temporary folder, removed with the fixture; path is the settings file
// inside it, which starts out missing.
class SettingsFileOnDisk : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(SettingsFileName); }
    void writeFile(const QByteArray &bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(SettingsFileOnDisk, MissingFileReadsAsDefaultsAndIsCreated)
{
    // A missing file is no error on loading: it reads as the defaults.
    EXPECT_EQ(loadSettingsFile(path()), SettingsValues{});
    SettingsValues values;
    values.speed = 640;
    saveSettingsFile(path(), values);
    EXPECT_EQ(loadSettingsFile(path()), values);
    // Only config.ini is left: the temporary file was renamed over it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{SettingsFileName});
}

TEST_F(SettingsFileOnDisk, SavingRereadsWhatWasEditedMeanwhile)
{
    writeFile("[Main]\nspeed=5\n[Mine]\nkept=yes\n");
    // Nothing was loaded before saving here, so the kept section can only come from the save
    // reading the file as it now is on disk.
    saveSettingsFile(path(), SettingsValues{});
    EXPECT_TRUE(readFile().endsWith("[Mine]\nkept=yes\n"));
}

// The save must throw, and the Error's message must hold the full path; FAIL marks a save that
// returned without throwing.
TEST_F(SettingsFileOnDisk, AFolderThatIsGoneGivesOneMessageNamingTheFile)
{
    const QString gone = dir.filePath(QStringLiteral("gone/config.ini"));
    try {
        saveSettingsFile(gone, SettingsValues{});
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(gone)) << error.message().toStdString();
    }
}

TEST_F(SettingsFileOnDisk, AReadOnlyFolderKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    writeFile("[Main]\nspeed=5\n");
    // Read and execute only: the folder can be listed, but no file can be created or renamed in
    // it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(saveSettingsFile(path(), SettingsValues{}), Error);
    // Write permission is restored so readFile works and the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readFile(), "[Main]\nspeed=5\n");
}

// A folder at the file's path reads as the defaults, and saving throws instead of putting a file
// in its place.
TEST_F(SettingsFileOnDisk, AFolderNamedConfigIniIsReportedNotReplaced)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(SettingsFileName));
    EXPECT_EQ(loadSettingsFile(path()), SettingsValues{});
    EXPECT_THROW(saveSettingsFile(path(), SettingsValues{}), Error);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

TEST_F(SettingsFileOnDisk, AHugeFileReadsAsDefaultsAndIsLeftAlone)
{
    {
        // The block closes the file before it is loaded; resize pads the 15 written bytes with
        // zeros up to one byte past the limit.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Main]\nspeed=5\n");
        ASSERT_TRUE(file.resize(IniFile::MaxFileSize + 1)); // sparse: cheap to make
    }
    IniFile file;
    // Past MaxFileSize the load reports TooLarge and keeps none of the file, so readSettings gives
    // the defaults even though the file starts with speed=5.
    EXPECT_EQ(file.load(path()), IniFile::LoadStatus::TooLarge);
    EXPECT_EQ(readSettings(file), SettingsValues{});
    // Saving over a file too large to read throws, and the size check after it shows the file was
    // neither truncated nor rewritten.
    EXPECT_THROW(saveSettingsFile(path(), SettingsValues{}), Error);
    EXPECT_EQ(QFileInfo(path()).size(), IniFile::MaxFileSize + 1);
}

} // namespace
} // namespace strunova
