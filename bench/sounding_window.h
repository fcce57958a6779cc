#pragma once

// The real main window over the program folder the build makes, with the
// built-in synthesiser playing into whatever audio server runs, ready once
// the SoundFont has loaded. The benchmarks that listen to the program share it.

#include "app/environment.h"
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "null_sink.h"
#include "shell/logo.h"
#include "sound/fluidsynth_output.h"
#include "ui/form1.h"

#include <memory>

namespace bench {

struct SoundingWindow {
    explicit SoundingWindow(const char *benchmark)
    {
        environment.programDir = QStringLiteral(STRUNOVA_PROGRAM_DIR);
        environment.midiOutput = &synth;
        resources.load(environment.filePath(QStringLiteral("res.rcc")));
        logo = std::make_unique<TLLL>(resources, environment.programDir);
        form = std::make_unique<TForm1>(*logo, resources, base, environment);
        form->show();
        if (!waitFor([this] { return synth.state() != strunova::OutputState::Loading; }, 30000))
            fail(benchmark, QStringLiteral("the synthesiser did not finish loading"));
        if (synth.state() != strunova::OutputState::Ready)
            fail(benchmark, QStringLiteral("the synthesiser is not ready: ") + synth.statusText());
    }

    // Declared in the order they are made; the windows go first at the end.
    strunova::FluidSynthOutput synth;
    strunova::AppEnvironment environment;
    strunova::ResourceLibrary resources;
    strunova::TChordBase base;
    std::unique_ptr<TLLL> logo;
    std::unique_ptr<TForm1> form;
};

} // namespace bench
