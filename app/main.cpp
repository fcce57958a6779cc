// Strunova: a reference and practice tool for guitar chords.
#include "app/about_window.h"
#include "app/application.h"
#include "app/error_report.h"
#include "app/logo.h"
#include "app/resource_library.h"
#include "chords/chord_base_preload.h"
#include "chords/error.h"
#include "print/preview_window.h"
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
    QApplication::setApplicationName(QStringLiteral("strunova"));
    QApplication::setApplicationDisplayName(QStringLiteral("StrunovaRULIT!!!"));
    // The splash window, hidden after the splash, is the main window of the
    // run: closing it, not the last visible window, ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    strunova::AppEnvironment environment;
    environment.programDir = QApplication::applicationDirPath();

    // Every picture lives in res.rcc, the splash among them: without it the
    // program cannot show anything, so it says why and ends.
    strunova::ResourceLibrary resources;
    try {
        resources.load(environment.filePath(QStringLiteral("res.rcc")));
    } catch (const strunova::Error &error) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                              error.message() + QStringLiteral("\nПрограмма будет закрыта."));
        return 1;
    }

    // Created in this order and destroyed in the reverse one: the main
    // window writes the settings as it goes, the splash unregisters the font last.
    std::unique_ptr<TLLL> logo;
    try {
        logo = std::make_unique<TLLL>(resources, environment.programDir);
    } catch (const strunova::Error &error) {
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), error.message());
        return 1;
    }
    // The splash shows while the other windows are built, as a splash is
    // meant to. Its gauge waits until all four windows exist: an error shown
    // during the set-up runs the message loop, and must not fill it.
    logo->Timer1->stop();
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
    auto form1 = std::make_unique<TForm1>(*logo, resources, environment);
    auto form2 = std::make_unique<TForm2>();
    auto form3 = std::make_unique<TForm3>(resources, logo->base);
    form1->setAboutWindow(form2.get());
    form1->setPreviewWindow(form3.get());
    logo->setMainWindow(form1.get());
    logo->Timer1->start();

    const int status = QApplication::exec();
    form3.reset();
    form2.reset();
    form1.reset();
    logo.reset();
    return status;
}
