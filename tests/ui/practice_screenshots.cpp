// Pictures of practice for a person to look at:
//   practice_screenshots PROGRAM_DIR OUT_DIR
// Run it on a real display (Xvfb will do). It fills the print list with
// Am, C, G and Em as a user does, opens "Файл → Практика…", plays with the
// count-in, the metronome and the loop through the built-in synthesiser, and
// saves countin.png while counting in, then playing.png (the whole screen:
// both windows) and main.png / practice.png as G sounds, and
// practice-night.png a beat later in the skin "Night".
#include "app/resource_library.h"
#include "shell/skins.h"
#include "chords/chord_base.h"
#include "shell/logo.h"
#include "sound/fluidsynth_output.h"
#include "ui/form1.h"
#include "named_control.h"
#include "window_actions.h"
#include "ui/practice_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const QString programDir = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(out.path());

    strunova::ResourceLibrary resources;
    resources.load(QDir(programDir).filePath(QStringLiteral("res.rcc")));
    strunova::TChordBase base;
    TLLL logo(resources, programDir);
    logo.Timer1->stop();
    strunova::FluidSynthOutput synth;
    strunova::AppEnvironment environment;
    environment.programDir = programDir;
    environment.midiOutput = &synth;
    TForm1 form(logo, resources, base, environment);
    form.move(0, 0);
    form.show();
    synth.waitUntilLoaded(30000);
    std::printf("synthesiser: %s\n", qPrintable(synth.statusText()));
    strunova::testing::control<QSlider>(form, "sTrackBar2")->setValue(0);
    // Am, C, G and Em: kind 3 is minor, 0 major.
    for (const auto &[root, kind] : {std::pair{9, 3}, {0, 0}, {7, 0}, {4, 3}})
        strunova::testing::addChordToPrintList(form, root, kind, root);
    settle(300);

    strunova::testing::control<QAction>(form, "practice")->trigger();
    auto *practice = form.findChild<PracticeWindow *>(QStringLiteral("Practice"));
    practice->move(form.frameGeometry().right() - practice->width() - 20, 300);
    practice->findChild<QCheckBox *>(QStringLiteral("metronome"))->setChecked(true);
    practice->findChild<QCheckBox *>(QStringLiteral("loop"))->setChecked(true);
    settle(300);
    practice->findChild<QPushButton *>(QStringLiteral("play"))->click();
    // 80 beats a minute, 4 beats a chord: a 3 s count-in, then 3 s a chord.
    settle(1500);
    practice->grab().save(out.filePath(QStringLiteral("countin.png")));
    settle(3000 + 6000 + 500);
    QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("playing.png")));
    form.grab().save(out.filePath(QStringLiteral("main.png")));
    practice->grab().save(out.filePath(QStringLiteral("practice.png")));
    std::printf("selected row %d\n", practice->findChild<QListWidget *>(QStringLiteral("practiceList"))->currentRow());
    strunova::applySkin(programDir, QStringLiteral("Night"));
    settle(750);
    practice->grab().save(out.filePath(QStringLiteral("practice-night.png")));
    QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("playing-night.png")));
    practice->close();
    settle(300);
    return 0;
}
