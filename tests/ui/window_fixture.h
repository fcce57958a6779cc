#pragma once

#include "chords/chord_base.h"
#include "shell/logo.h"
#include "app/resource_library.h"
#include "chords/clock.h"
#include "sound/midi_output.h"
#include "ui/form1.h"
#include "named_control.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <vector>

class QToolButton;
namespace strunova {
class StringStrip;
}

namespace strunova::testing {

// The main window's eight variant buttons (sSpeedButton1 .. sSpeedButton8)
// and six string strips (Image2 .. Image7), found by name.
std::array<QToolButton *, 8> variantButtons(const QObject &window);
std::array<StringStrip *, 6> stringStrips(const QObject &window);

// A QApplication on the offscreen platform, made once for the test program.
void ensureApplication();

// Remembers every MIDI word sent, in order, and every timed word with the
// time it was placed at. Its timeline moves only when a test moves it.
class RecordingMidi : public MidiOutput {
public:
    struct Timed {
        quint32 word = 0;
        qint64 timeMs = 0;
    };
    void sendShortMessage(quint32 word) override { words.push_back(word); }
    qint64 timelineMs() const override { return timeline; }
    void sendShortMessageAt(quint32 word, qint64 timeMs) override { timed.push_back({word, timeMs}); }
    // What the timeline has not reached is dropped, as a sequencer drops it.
    void cancelTimed() override
    {
        std::erase_if(timed, [this](const Timed &t) { return t.timeMs > timeline; });
    }
    std::vector<quint32> words;
    std::vector<Timed> timed;
    qint64 timeline = 0;
};

// Time that passes only when the program sleeps; nothing really waits.
class FakeClock : public Clock {
public:
    void sleepMs(int milliseconds) override { now += milliseconds; }
    void processEvents() override {}
    qint64 nowMs() const override { return now; }
    qint64 now = 0;
};

// The small hand-written chord base the test pictures are drawn for.
QByteArray smallBase();

// Where a test's program folder takes res.rcc and base.zarnik from.
enum class ProgramSource {
    TestProgram,    // the small base and the pictures drawn for its lines
    ShippedProgram, // the program folder the build makes
};
QString sourceFolder(ProgramSource source);

// What goes into a fresh program folder and how the windows start over it.
struct ProgramFolder {
    ProgramSource source = ProgramSource::TestProgram;
    // res.rcc in the folder.
    bool pictures = true;
    // The chord base written to the folder; null leaves base.zarnik out.
    QByteArray base;
    // Copies base.zarnik from the source folder instead of writing base.
    bool copyBase = false;
    // The Skins folder of the source copied beside them.
    bool skins = false;
    // config.ini (none when null).
    QByteArray configIni;
    // The folder plays one the user may not write, as an installation is:
    // the settings go to userSettingsFile(), configIni gives their first values.
    bool readOnlyForSettings = false;
    // The splash gets its own library over the source's pictures, so it has
    // them even when the folder lacks them; the main window loads the
    // folder's pictures itself.
    bool splashHasOwnPictures = false;
};

// A folder over the program the build makes: its pictures and chord base.
ProgramFolder shippedProgramFolder();

// Runs the real windows in the offscreen platform over a fresh program
// folder: the test pictures, a chord base, an injected MIDI output and clock.
// Errors the windows report are collected instead of shown.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The application and the error sink, with no windows yet.
    void prepare();
    // Throws the windows away and starts again over this folder content.
    // A null base leaves base.zarnik out of the folder.
    void restart(const QByteArray &base, const QByteArray &configIni = QByteArray());
    // Throws the windows away and starts again over a folder made so.
    void startWindows(const ProgramFolder &folder);
    void stop();

    // Called once the main window exists, before the splash is given it.
    virtual void mainWindowMade() {}

    QString programFile(const QString &name) const { return m_dir->filePath(name); }
    QString programDir() const { return m_dir->path(); }
    // The user's config.ini of a folder started with readOnlyForSettings.
    QString userSettingsFile() const { return m_dir->filePath(QStringLiteral("home/.config/strunova/config.ini")); }
    // Chooses root, kind and bass as a user would, the change handlers included.
    void chooseChord(int root, int kindIndex, int bass);

    QStringList errors;
    RecordingMidi midi;
    FakeClock clock;
    std::unique_ptr<ResourceLibrary> splashResources;
    std::unique_ptr<ResourceLibrary> resources;
    std::unique_ptr<TChordBase> base; // made before the windows that read it
    std::unique_ptr<TLLL> logo;
    std::unique_ptr<TForm1> form;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace strunova::testing
