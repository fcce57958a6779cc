// Pictures of a song imported into the print list and of its sheet in the
// preview, for a person to look at:
//   song_screenshots PROGRAM_DIR SONG.cho OUT_DIR [auto]
// Run it on a real display (Xvfb will do): it shows the song dialog (with
// "auto": after "Подобрать") and saves dialog.png, then both windows and
// main.png, preview.png (as it first opens, scrolled down the page),
// preview_top.png (scrolled to the top), sheet.png (the page itself) and
// screen.png (the whole screen with the preview).
#include "chords/chord_base.h"
#include "shell/logo.h"
#include "app/resource_library.h"
#include "chords/clock.h"
#include "app/error_report.h"
#include "preview/page_view.h"
#include "preview/preview_window.h"
#include "sound/midi_output.h"
#include "ui/form1.h"
#include "ui/song_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(25);
    }
}

void say(const QString &text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 4)
        return 2;
    const QString programDir = QString::fromLocal8Bit(argv[1]);
    const QString song = QString::fromLocal8Bit(argv[2]);
    const QDir out(QString::fromLocal8Bit(argv[3]));
    QDir().mkpath(out.path());
    // The left-out chords go to the terminal instead of a box that waits.
    strunova::setMessageSink([](const QString &text) { say(QStringLiteral("message: ") + text); });

    strunova::ResourceLibrary resources;
    resources.load(QDir(programDir).filePath(QStringLiteral("res.rcc")));
    strunova::TChordBase base;
    TLLL logo(resources, programDir);
    logo.Timer1->stop();
    strunova::SilentMidiOutput midi;
    strunova::InstantClock clock;
    strunova::AppEnvironment environment;
    environment.programDir = programDir;
    environment.midiOutput = &midi;
    environment.clock = &clock;
    TForm1 form(logo, resources, base, environment);
    TForm3 preview(resources);
    form.setPreviewWindow(&preview);

    const bool adviseCapo = argc > 4 && QString::fromLocal8Bit(argv[4]) == QStringLiteral("auto");
    form.setSongDialogRunner([&out, adviseCapo](SongDialog &dialog) {
        dialog.show();
        settle();
        if (adviseCapo) {
            dialog.findChild<QPushButton *>(QStringLiteral("adviseCapo"))->click();
            settle();
        }
        dialog.grab().save(out.filePath(QStringLiteral("dialog.png")));
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            if (label->isVisible() && !label->objectName().isEmpty())
                say(QStringLiteral("dialog %1: %2").arg(label->objectName(), label->text()));
        dialog.accept();
        return true;
    });
    form.show();
    settle();
    form.importSong(song);
    settle();
    form.grab().save(out.filePath(QStringLiteral("main.png")));

    form.findChild<QPushButton *>(QStringLiteral("sButton2"))->click();
    // A bare X server has no window manager to maximise the preview.
    preview.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    settle();
    preview.grab().save(out.filePath(QStringLiteral("preview.png")));
    QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(QStringLiteral("screen.png")));
    preview.findChild<QScrollArea *>(QStringLiteral("scrollBox"))->verticalScrollBar()->setValue(0);
    settle();
    preview.grab().save(out.filePath(QStringLiteral("preview_top.png")));
    preview.page().save(out.filePath(QStringLiteral("sheet.png")));
    QAccessibleInterface *page =
        QAccessible::queryAccessibleInterface(preview.findChild<QWidget *>(QStringLiteral("print")));
    say(QStringLiteral("page: %1 | %2").arg(page->text(QAccessible::Name), page->text(QAccessible::Description)));
    return 0;
}
