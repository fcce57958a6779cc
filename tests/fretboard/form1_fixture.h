#pragma once

// The real main window in the offscreen platform over a fresh program folder
// holding the program's pictures, with the MIDI words recorded.
#include "app/error_report.h"
#include "sound/midi_player.h"
#include "window_fixture.h"

#include <QApplication>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace fretboard_test {

class FretboardWindowTest : public strunova::testing::WindowTest {
protected:
    static constexpr int Velocity = 100;

    void SetUp() override
    {
        prepare();
        start(true);
    }

    // A folder with or without the program's pictures.
    void start(bool withPictures)
    {
        errors.clear();
        strunova::testing::ProgramFolder folder = strunova::testing::shippedProgramFolder();
        folder.pictures = withPictures;
        // The splash always has its pictures; the main window loads its own
        // library from the folder, which may lack them.
        folder.splashHasOwnPictures = true;
        startWindows(folder);
        if (HasFatalFailure())
            return;
        // A fixed volume, whatever the settings set up: the window's player
        // reads it from the volume bar.
        strunova::testing::control<QSlider>(*form, "sTrackBar1")->setValue(-Velocity);
        midi.words.clear();
    }
};

} // namespace fretboard_test
