#pragma once

// The real main window in the offscreen platform over a fresh program folder
// holding the program's pictures, with the MIDI words recorded.
#include "app/error_report.h"
#include "app/logo.h"
#include "app/resource_library.h"
#include "chords/clock.h"
#include "sound/midi_output.h"
#include "sound/midi_player.h"
#include "ui/form1.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace fretboard_test {

class RecordingMidi : public strunova::MidiOutput {
public:
    void sendShortMessage(quint32 word) override { words.push_back(word); }
    std::vector<quint32> words;
};

class StillClock : public strunova::Clock {
public:
    void sleepMs(int) override {}
    void processEvents() override {}
    qint64 nowMs() const override { return 0; }
};

inline void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_form1_fretboard";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

class FretboardWindowTest : public ::testing::Test {
protected:
    static constexpr int Velocity = 100;

    void SetUp() override
    {
        ensureApplication();
        strunova::setErrorSink([this](const QString &message) { errors << message; });
        start(true);
    }

    void TearDown() override
    {
        stop();
        strunova::setErrorSink(nullptr);
    }

    // A folder with or without the program's pictures.
    void start(bool withPictures)
    {
        stop();
        errors.clear();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        if (withPictures) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(STRUNOVA_PROGRAM_DIR "/res.rcc"), dir->filePath("res.rcc")));
        }
        QFile::copy(QStringLiteral(STRUNOVA_PROGRAM_DIR "/base.zarnik"), dir->filePath("base.zarnik"));
        // The splash always has its pictures; the main window loads its own
        // library from the folder, which may lack them.
        logoResources = std::make_unique<strunova::ResourceLibrary>();
        logoResources->load(QStringLiteral(STRUNOVA_PROGRAM_DIR "/res.rcc"));
        resources = std::make_unique<strunova::ResourceLibrary>();
        logo = std::make_unique<TLLL>(*logoResources, dir->path());
        if (logo->Timer1)
            logo->Timer1->stop();
        strunova::AppEnvironment environment;
        environment.programDir = dir->path();
        environment.midiOutput = &midi;
        environment.clock = &clock;
        form = std::make_unique<TForm1>(*logo, *resources, environment);
        // A player of our own, at a fixed volume, whatever the sound group set up.
        form->midiPlayer = std::make_unique<strunova::TMidiPlayer>(midi, [] { return -Velocity; });
        midi.words.clear();
    }

    void stop()
    {
        form.reset();
        logo.reset();
        resources.reset();
        logoResources.reset();
        dir.reset();
    }

    QStringList errors;
    RecordingMidi midi;
    StillClock clock;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<strunova::ResourceLibrary> logoResources;
    std::unique_ptr<strunova::ResourceLibrary> resources;
    std::unique_ptr<TLLL> logo;
    std::unique_ptr<TForm1> form;
};

} // namespace fretboard_test
