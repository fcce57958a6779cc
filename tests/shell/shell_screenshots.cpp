// Pictures of the main window in every shipped skin and of the About
// window, for looking at the skins: shell_screenshots PROGRAM_DIR OUT_DIR
#include "shell/about_window.h"
#include "chords/chord_base.h"
#include "shell/logo.h"
#include "app/resource_library.h"
#include "shell/skins.h"
#include "chords/clock.h"
#include "sound/midi_output.h"
#include "preview/preview_window.h"
#include "ui/form1.h"
#include "named_control.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>

// Exits with 2 unless both folders are given, else with 0 once every picture is saved; the output
// folder is made if it is missing.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    const QString programDir = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(outDir);

    strunova::ResourceLibrary resources;
    resources.load(QDir(programDir).filePath(QStringLiteral("res.rcc")));
    strunova::TChordBase base;
    TLLL logo(resources, programDir);
    // Stopping the logo's timer keeps it from firing while the windows are grabbed.
    logo.Timer1->stop();
    strunova::SilentMidiOutput midi;
    strunova::InstantClock clock;
    strunova::AppEnvironment environment;
    environment.programDir = programDir;
    environment.midiOutput = &midi;
    environment.clock = &clock;
    TForm1 form(logo, resources, base, environment);
    TForm2 about;
    form.setAboutWindow(&about);
    TForm3 preview(resources);
    form.setPreviewWindow(&preview);

    // Index 9 in both lists, then a click of sButton1, puts a chord on the main window so the
    // pictures show one.
    strunova::testing::control<QComboBox>(form, "sComboBoxEx1")->setCurrentIndex(9);
    strunova::testing::control<QComboBox>(form, "sComboBox1")->setCurrentIndex(9);
    strunova::testing::control<QPushButton>(form, "sButton1")->click();
    form.show();
    // Opens the About window, which is grabbed with the others for each skin.
    form.N5Click();
    // "+" puts the chord on the print list, "печать" composes the sheet and shows the preview.
    form.sButton3Click();
    form.sButton2Click();
    preview.showNormal();
    // A fixed size keeps the preview pictures of all skins the same size.
    preview.resize(1010, 720);

    const QStringList skins = QDir(QDir(programDir).filePath(strunova::SkinsFolderName))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // 'plain' comes after every skin folder; in the shell tests, a name without a skin folder
    // leaves the style sheet empty.
    for (const QString &skin : skins + QStringList{QStringLiteral("plain")}) {
        strunova::applySkin(programDir, skin);
        // Lets the new style sheet reach the widgets before they are grabbed.
        QApplication::processEvents();
        form.grab().save(QDir(outDir).filePath(QStringLiteral("main-%1.png").arg(skin)));
        about.grab().save(QDir(outDir).filePath(QStringLiteral("about-%1.png").arg(skin)));
        preview.grab().save(QDir(outDir).filePath(QStringLiteral("preview-%1.png").arg(skin)));
    }
    strunova::testing::control<QPushButton>(form, "sButton1")->setFocus();
    return 0;
}
