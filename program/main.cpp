// Strunova: a reference and practice tool for guitar chords.
#include "app/application_title.h"
#include "app/error_report.h"
#include "app/program_folder.h"
#include "app/resource_library.h"
#include "chords/chord_base.h"
#include "chords/chord_base_preload.h"
#include "chords/error.h"
#include "preview/preview_window.h"
#include "shell/about_window.h"
#include "shell/application.h"
#include "shell/logo.h"
#include "sound/fluidsynth_output.h"
#include "ui/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWindow>

int main(int argc, char *argv[])
{
    StrunovaApplication application(argc, argv);
    // The splash window, hidden after the splash, is the main window of the
    // run: closing it, not the last visible window, ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // The data beside the program (a build folder, a portable copy) or in
    // the installation's share folder; the settings beside the data where
    // the user may write them, else in the user's settings folder.
    const strunova::ProgramFolder programFolder = strunova::findProgramFolder(QApplication::applicationDirPath());
    strunova::AppEnvironment environment;
    environment.programDir = programFolder.path;
    environment.settings = strunova::settingsLocation(programFolder, strunova::userSettingsFolder());

    // Every picture lives in res.rcc, the splash among them: without it the
    // program cannot show anything, so it says why and ends.
    strunova::ResourceLibrary resources;
    try {
        resources.load(environment.filePath(QStringLiteral("res.rcc")));
    } catch (const strunova::Error &error) {
        QMessageBox::critical(nullptr, strunova::ApplicationTitle,
                              error.message() + QStringLiteral("\nПрограмма будет закрыта."));
        return 1;
    }

    // The chord base outlives every window that reads it. The windows are
    // created in this order and destroyed in the reverse one; the settings
    // are written when the event loop ends, the font unregistered last.
    strunova::TChordBase base;
    // The built-in synthesiser; it opens its SoundFont and audio driver on
    // first use, in the background.
    strunova::FluidSynthOutput synthesiser;
    environment.midiOutput = &synthesiser;
    std::unique_ptr<TLLL> logo;
    try {
        logo = std::make_unique<TLLL>(resources, environment.programDir);
    } catch (const strunova::Error &error) {
        QMessageBox::critical(nullptr, strunova::ApplicationTitle, error.message());
        return 1;
    }
    // The splash shows while the other windows are built, as a splash is
    // meant to. Its gauge waits until it knows its main window, that is until
    // all four windows exist: an error shown during the set-up runs the
    // message loop, and must not fill it.
    logo->show();
    // The set-up keeps the message loop from running; the splash gets its
    // first paint now, when the window system says it can be seen, rather
    // than staying an empty shape until then.
    QElapsedTimer waited;
    waited.start();
    while (logo->windowHandle() && !logo->windowHandle()->isExposed() && waited.elapsed() < 200) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::usleep(300);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The chord base is parsed beside the building of the other windows
    // (started after the splash, so as not to hold it up); the main
    // window's set-up takes it at its own step.
    strunova::ChordBasePreload basePreload(environment.filePath(QStringLiteral("base.zarnik")));
    environment.basePreload = &basePreload;
    auto form1 = std::make_unique<TForm1>(*logo, resources, base, environment);
    auto form2 = std::make_unique<TForm2>();
    auto form3 = std::make_unique<TForm3>(resources);
    form1->setAboutWindow(form2.get());
    form1->setPreviewWindow(form3.get());
    logo->setMainWindow(form1.get());

    const int status = QApplication::exec();
    form3.reset();
    form2.reset();
    form1.reset();
    logo.reset();
    return status;
}
