// The [Instrument] section of config.ini: the chosen instrument and the
// player's own tunings, bad entries reported and the standard guitar used.
#include "app/ini_file.h"
#include "app/instrument_settings.h"
#include "app/settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using strunova::IniFile;
using strunova::InstrumentSettings;

namespace {

IniFile ini(const char *text)
{
    return IniFile::fromBytes(QByteArray(text));
}

} // namespace

TEST(InstrumentSettings, ReadsTheChosenInstrumentAndOwnTunings)
{
    const struct {
        const char *file;
        const char *chosenName;
        size_t own;
        int problems;
    } cases[]{
        {"", "Гитара", 0, 0},
        {"[Main]\nlang=1\n", "Гитара", 0, 0},
        {"[Instrument]\ntuning=ukulele\n", "Укулеле", 0, 0},
        {"[INSTRUMENT]\nTUNING=Seven-String\n", "Семиструнная гитара", 0, 0},
        {"[Instrument]\ntuning=Семиструнная гитара\n", "Семиструнная гитара", 0, 0},
        {"[Instrument]\ntuning=Романс\nown1=Романс|D2 G2 B2 D3 G3 Bb3 D4\n", "Романс", 1, 0},
        {"[Instrument]\nown1=Низкий соль|G3 C4 E4 A4\nown2=Бас|E1 A1 D2 G2\ntuning=бас\n", "Бас", 2, 0},
        // Bad entries: reported, the standard guitar plays.
        {"[Instrument]\ntuning=banjo\n", "Гитара", 0, 1},
        {"[Instrument]\ntuning=H2 A2 D3\n", "Гитара", 0, 1},
        {"[Instrument]\ntuning=Мой\nown1=Мой|X2 A2 D3 G3\n", "Гитара", 0, 2},
        {"[Instrument]\nown1=без черты\nown2=|E2 A2 D3 G3\nown3=Два|E2 A2\n", "Гитара", 0, 3},
        // The list ends at the first number missing.
        {"[Instrument]\nown1=Один|C3 G3 D4 A4\nown3=Три|C3 G3 D4 A4\n", "Гитара", 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const InstrumentSettings settings = strunova::readInstrumentSettings(ini(c.file));
        EXPECT_EQ(settings.chosen.name, QString::fromUtf8(c.chosenName));
        EXPECT_EQ(settings.own.size(), c.own);
        EXPECT_EQ(settings.problems.size(), c.problems) << settings.problems.join(u'\n').toStdString();
        if (c.problems == 0)
            continue;
        // Said in words, naming the entry.
        EXPECT_TRUE(settings.problems.front().contains(QStringLiteral("не понят")));
    }
}

TEST(InstrumentSettings, WritesBesideMainAndReadsBackWhatWasWritten)
{
    IniFile file = ini("[Main]\nlang=2\nskin=Night\n[Instrument]\nown1=a|C3 G3 D4 A4\nown2=b|C3 G3 D4 A4\nown3=c|C3 G3 D4 A4\n");
    const strunova::SettingsValues main = strunova::readSettings(file);
    const strunova::Instrument romance = *strunova::parseOwnTuning(QStringLiteral("Романс|D2 G2 B2 D3 G3 Bb3 D4"));
    strunova::writeInstrumentSettings(file, romance, {romance});

    EXPECT_EQ(strunova::readSettings(file), main);
    const InstrumentSettings read = strunova::readInstrumentSettings(file);
    EXPECT_TRUE(read.problems.isEmpty());
    EXPECT_EQ(read.chosen, romance);
    ASSERT_EQ(read.own.size(), 1u); // the two given up are gone
    EXPECT_EQ(file.value(QStringLiteral("Instrument"), QStringLiteral("own1")), QStringLiteral("Романс|D2 G2 B2 D3 G3 A#3 D4"));

    strunova::writeInstrumentSettings(file, *strunova::parseTuning(QStringLiteral("Укулеле")), {});
    EXPECT_EQ(file.value(QStringLiteral("Instrument"), QStringLiteral("tuning")), QStringLiteral("ukulele"));
    EXPECT_TRUE(strunova::readInstrumentSettings(file).own.empty());
    EXPECT_EQ(strunova::readSettings(file), main);
}

// What the program could not read is reported at start and stays in the
// file at exit, so the player can mend it by hand; a choice made since
// replaces an unread tuning=.
TEST(InstrumentSettings, KeepsWhatItCouldNotReadWhenWritingBack)
{
    const char *written = "[Instrument]\ntuning=bogus-tuning\nown1=Плохой|Z9 Q2\nown2=Хороший|C3 G3 D4 A4\n";
    IniFile file = ini(written);
    const InstrumentSettings read = strunova::readInstrumentSettings(file);
    ASSERT_EQ(read.problems.size(), 2);
    ASSERT_EQ(read.own.size(), 1u);
    strunova::writeInstrumentSettings(file, read.chosen, read.own);
    const QString section = QStringLiteral("Instrument");
    EXPECT_EQ(file.value(section, QStringLiteral("tuning")), QStringLiteral("bogus-tuning"));
    EXPECT_EQ(file.value(section, QStringLiteral("own1")), QStringLiteral("Хороший|C3 G3 D4 A4"));
    EXPECT_EQ(file.value(section, QStringLiteral("own2")), QStringLiteral("Плохой|Z9 Q2"));
    // Read again, the same two problems and the same tuning.
    const InstrumentSettings again = strunova::readInstrumentSettings(file);
    EXPECT_EQ(again.problems.size(), 2);
    EXPECT_EQ(again.own, read.own);

    // Written twice, the file does not change again.
    const QByteArray once = file.toBytes();
    strunova::writeInstrumentSettings(file, again.chosen, again.own);
    EXPECT_EQ(file.toBytes(), once);

    // The player picked the ukulele: tuning= says so; the unread own tuning stays.
    strunova::writeInstrumentSettings(file, *strunova::parseTuning(QStringLiteral("ukulele")), again.own);
    EXPECT_EQ(file.value(section, QStringLiteral("tuning")), QStringLiteral("ukulele"));
    EXPECT_EQ(file.value(section, QStringLiteral("own2")), QStringLiteral("Плохой|Z9 Q2"));
}

TEST(InstrumentSettings, GoesThroughTheSettingsSaveIntoConfigIni)
{
    QTemporaryDir dir;
    const strunova::SettingsLocation location{dir.filePath(QStringLiteral("config.ini")), {}, false};
    strunova::saveSettingsFile(location, strunova::SettingsValues{}, [](IniFile &file) {
        strunova::writeInstrumentSettings(file, *strunova::parseTuning(QStringLiteral("drop-d")), {});
    });
    const InstrumentSettings read = strunova::readInstrumentSettings(strunova::loadSettingsIni(location));
    EXPECT_EQ(read.chosen.alias, QStringLiteral("drop-d"));
    EXPECT_EQ(strunova::loadSettingsFile(location), strunova::SettingsValues{});
}
