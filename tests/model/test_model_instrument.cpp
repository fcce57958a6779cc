// The fretted instrument in the main window's model: one signal per real
// change, the [Instrument] section read into the model and written back,
// a bad entry leaving the standard guitar.
#include "app/ini_file.h"
#include "app/instrument_settings.h"
#include "chords/instrument.h"
#include "model/main_window_model.h"
#include "model/window_settings.h"

#include <gtest/gtest.h>

using namespace strunova;

namespace {

const Instrument &row(const char *alias)
{
    for (const Instrument &instrument : instrumentTable())
        if (instrument.alias == QLatin1String(alias))
            return instrument;
    throw std::logic_error(alias);
}

Instrument own(const char *text)
{
    return parseOwnTuning(QString::fromUtf8(text)).value();
}

} // namespace

TEST(ModelInstrument, StartsOnTheStandardGuitarAndSignalsOncePerRealChange)
{
    MainWindowModel model;
    EXPECT_EQ(model.instrument(), standardGuitar());
    EXPECT_TRUE(model.ownTunings().empty());
    int instrumentSignals = 0;
    int ownSignals = 0;
    QObject::connect(&model, &MainWindowModel::instrumentChanged, &model, [&] { ++instrumentSignals; });
    QObject::connect(&model, &MainWindowModel::ownTuningsChanged, &model, [&] { ++ownSignals; });

    model.setInstrument(row("ukulele"));
    model.setInstrument(row("ukulele"));
    EXPECT_EQ(instrumentSignals, 1);
    model.setInstrument(row("seven-string"));
    model.setInstrument(standardGuitar());
    model.setInstrument(standardGuitar());
    EXPECT_EQ(instrumentSignals, 3);

    // A tuning of one's own joins the list and plays; the same name again
    // replaces it rather than adding a second.
    model.addOwnTuning(own("Романс|D2 G2 B2 D3 G3 Bb3 D4"));
    EXPECT_EQ(ownSignals, 1);
    EXPECT_EQ(instrumentSignals, 4);
    model.addOwnTuning(own("романс|D2 G2 B2 D3 G3 B3 D4"));
    ASSERT_EQ(model.ownTunings().size(), 1u);
    EXPECT_EQ(model.ownTunings().front().openNotes, row("seven-string").openNotes);
    EXPECT_EQ(ownSignals, 2);
    EXPECT_EQ(instrumentSignals, 5);
    model.setOwnTunings(model.ownTunings());
    EXPECT_EQ(ownSignals, 2);
}

TEST(ModelInstrument, SettingsRoundTripThroughTheModel)
{
    const struct {
        const char *file;
        const char *chosenName;
        size_t own;
        int problems;
    } cases[]{
        {"", "Гитара", 0, 0},
        {"[Instrument]\ntuning=seven-string\n", "Семиструнная гитара", 0, 0},
        {"[Instrument]\ntuning=ukulele\nown1=Низкий соль|G3 C4 E4 A4\n", "Укулеле", 1, 0},
        {"[Instrument]\nown1=Низкий соль|G3 C4 E4 A4\ntuning=Низкий соль\n", "Низкий соль", 1, 0},
        // Bad entries: said in words, the standard guitar plays.
        {"[Instrument]\ntuning=banjo\n", "Гитара", 0, 1},
        {"[Instrument]\ntuning=E2 A2 D3 G3 B3 E4 A4 D5\n", "Гитара", 0, 1},
        {"[Instrument]\nown1=Кривой|X2 C4 E4 A4\ntuning=Кривой\n", "Гитара", 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        MainWindowModel model;
        // A model that played something else before the file is read.
        model.setInstrument(row("dadgad"));
        const QStringList problems = takeInstrumentSettings(model, IniFile::fromBytes(QByteArray(c.file)));
        EXPECT_EQ(model.instrument().name, QString::fromUtf8(c.chosenName));
        EXPECT_EQ(model.ownTunings().size(), c.own);
        EXPECT_EQ(problems.size(), c.problems);

        // Written from the model and read into a fresh one: the same state.
        IniFile written;
        writeInstrumentSettings(written, model);
        MainWindowModel again;
        EXPECT_TRUE(takeInstrumentSettings(again, IniFile::fromBytes(written.toBytes())).isEmpty());
        EXPECT_EQ(again.instrument(), model.instrument());
        EXPECT_EQ(again.ownTunings(), model.ownTunings());
    }
}

TEST(ModelInstrument, AFileWithoutTheSectionStaysSoOnTheStandardGuitar)
{
    MainWindowModel model;
    IniFile file = IniFile::fromBytes("[Main]\nlang=1\n");
    writeInstrumentSettings(file, model);
    EXPECT_EQ(file.toBytes(), QByteArray("[Main]\nlang=1\n"));

    // Back to the guitar after another instrument: the choice is written.
    model.setInstrument(row("ukulele"));
    writeInstrumentSettings(file, model);
    model.setInstrument(standardGuitar());
    writeInstrumentSettings(file, model);
    MainWindowModel again;
    again.setInstrument(row("ukulele"));
    takeInstrumentSettings(again, file);
    EXPECT_EQ(again.instrument(), standardGuitar());
}
