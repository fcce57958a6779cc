// Main menu, the settings file and the commands the menu and tests run.
#include "ui/form1.h"

#include "app/error_report.h"
#include "app/ini_file.h"
#include "app/resource_library.h"
#include "app/settings.h"
#include "model/window_settings.h"
#include "shell/about_window.h"
#include "shell/logo.h"
#include "shell/menu_shortcut_guard.h"
#include "shell/skins.h"
#include "ui/chord_group.h"
#include "ui/chord_lookup.h"
#include "ui/fretboard_band.h"
#include "ui/practice_link.h"
#include "ui/print_group.h"
#include "ui/settings_group.h"
#include "ui/tuning_menu.h"
#include "ui/variant_pane.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using strunova::runHandler;

// Builds the File, View and Help menus. Every command item goes through the item helper below,
// which also gathers its shortcut for the guard created at the end.
void TForm1::createMenu()
{
    QMenuBar *MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    QList<QKeySequence> shortcuts;
    // Each action gets its object name and a shortcut that works anywhere in this window. It gets
    // an icon only when the resource library holds the named picture; otherwise it shows text
    // alone. Its handler always runs through runHandler.
    const auto item = [this, &shortcuts](QMenu *menu, const QString &name, const QString &text,
                                         const QKeySequence &shortcut, const QString &picture,
                                         std::function<void()> handler) {
        auto *action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (resLibrary.contains(picture))
            action->setIcon(QIcon(resLibrary.pixmap(picture)));
        // The handler is captured by value, so it lives on in the connection after the helper
        // returns.
        connect(action, &QAction::triggered, this, [handler] { runHandler(handler); });
        shortcuts << shortcut;
    };
    // For example, ctrl(Qt::Key_P) gives Ctrl+P.
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    QMenu *sdf1 = MainMenu1->addMenu(tr("Файл"));
    sdf1->setObjectName(QStringLiteral("sdf1"));
    item(sdf1, QStringLiteral("N10"), tr("Печать"), ctrl(Qt::Key_P), QStringLiteral("MENU_PRINT"), [this] { N10Click(); });
    item(sdf1, QStringLiteral("songChords"), tr("Аккорды из песни…"), ctrl(Qt::Key_O), QStringLiteral("MENU_SONG"),
         [this] { songChordsClick(); });
    item(sdf1, QStringLiteral("practice"), tr("Практика…"), ctrl(Qt::Key_R), QStringLiteral("MENU_PRACTICE"),
         [this] { practice->openWindow(this); });
    // Exit uses Alt+F4, the one shortcut here not built with ctrl.
    item(sdf1, QStringLiteral("N2"), tr("Выход"), QKeySequence(Qt::ALT | Qt::Key_F4), QStringLiteral("MENU_EXIT"),
         [this] { N2Click(); });

    QMenu *N1 = MainMenu1->addMenu(tr("Вид"));
    N1->setObjectName(QStringLiteral("N1"));
    item(N1, QStringLiteral("N6"), tr("Нотная линека"), ctrl(Qt::Key_N), QStringLiteral("MENU_RULER"), [this] { N6Click(); });
    item(N1, QStringLiteral("N7"), tr("Подсказки"), ctrl(Qt::Key_H), QStringLiteral("MENU_HINTS"), [this] { N7Click(); });
    item(N1, QStringLiteral("N9"), tr("Тубулатура"), ctrl(Qt::Key_T), QStringLiteral("MENU_TAB"), [this] { N9Click(); });
    item(N1, QStringLiteral("N8"), tr("Настройки"), ctrl(Qt::Key_S), QStringLiteral("MENU_SETTINGS"), [this] { N8Click(); });
    // The instruments are radio items; the items above keep having no marks.
    N1->addSeparator();
    N1->addMenu(new TuningMenu(*m_model, N1));

    QMenu *N3 = MainMenu1->addMenu(tr("Помощь"));
    N3->setObjectName(QStringLiteral("N3"));
    item(N3, QStringLiteral("N5"), tr("О программе"), ctrl(Qt::Key_A), QStringLiteral("MENU_ABOUT"), [this] { N5Click(); });

    // This is created last, so the list holds the shortcut of every item added above. The object
    // is not stored here.
    new strunova::MenuShortcutGuard(this, shortcuts);
}

void TForm1::N2Click()
{
    // The splash window is the application's main window: closing it ends the run.
    hide();
    m_logo.close();
}

void TForm1::N5Click()
{
    // With no about window set, the command does nothing.
    if (!m_about)
        return;
    // The banner is fetched only on the first show that finds it unset and the picture present;
    // later shows keep the one already set.
    if (!m_about->hasBanner() && resLibrary.contains(QStringLiteral("BANNER")))
        m_about->setBanner(resLibrary.pixmap(QStringLiteral("BANNER")));
    // Showing, raising and activating brings forward a window that is already open behind others.
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void TForm1::N7Click()
{
    // An empty chord matches no base line, so pressing a help picture
    // finds nothing and leaves the pictures in place.
    m_model->setSelection({});
    variantPane->showHintPictures();
}

// What the menu, tests and other windows run as the controls would.
void TForm1::N6Click() { board->showAllNotes(); }
// Each press flips the model's flag, so pressing twice restores the previous state.
void TForm1::N8Click() { m_model->setSettingsBoxShown(!m_model->settingsBoxShown()); }
void TForm1::N9Click() { m_model->setTabBoxShown(!m_model->tabBoxShown()); }
// Clicking the print button runs printing through the same path as the button itself.
void TForm1::N10Click() { printGroup->printButton()->click(); }
strunova::TFretGrid *TForm1::grid() const { return board->grid(); }
void TForm1::showChordRecord(const strunova::TChordRecord &record, const QString &name) { lookup->showChordRecord(record, name); }
void TForm1::FlipBoard() { board->FlipBoard(); }
void TForm1::ApplySpelling(strunova::Spelling spelling) { chordGroup->applySpelling(spelling); }
void TForm1::Timer1Timer() { board->Timer1Timer(); }
void TForm1::setPreviewWindow(TForm3 *preview) { printGroup->setPreview(preview); }
void TForm1::sButton2Click() { printGroup->composeSheet(); }
void TForm1::sButton3Click() { printGroup->AddCurrentChord(); }
void TForm1::sButton4Click() { printGroup->DeleteSelectedItem(); }
bool TForm1::printListKeyDown(int key) { return printGroup->keyDown(key); }
void TForm1::songChordsClick() { printGroup->songChordsClick(); }
void TForm1::importSong(const QString &path) { printGroup->importSong(path); }
void TForm1::setSongFileChooser(SongFileChooser chooser) { printGroup->setSongFileChooser(std::move(chooser)); }
void TForm1::setSongDialogRunner(SongDialogRunner runner) { printGroup->setSongDialogRunner(std::move(runner)); }

// The settings file is read twice: once into storedSettings, and once as an INI file for the
// [Instrument] entries. storedSettings is kept so SaveSettings can build on it.
void TForm1::LoadSettings()
{
    storedSettings = strunova::loadSettingsFile(m_environment.settingsLocation());
    // The stored naming goes to the chord group before the model takes the other settings.
    chordGroup->takeStoredNaming(storedSettings.lang);
    strunova::takeSettings(*m_model, storedSettings, settingsGroup->instrumentCount());
    // A bad [Instrument] entry leaves the standard guitar playing and says why.
    const QStringList problems =
        strunova::takeInstrumentSettings(*m_model, strunova::loadSettingsIni(m_environment.settingsLocation()));
    // All problems go out as one report, one problem per line. An empty list reports nothing.
    if (!problems.isEmpty())
        strunova::reportError(problems.join(u'\n'));
    // An unknown or unsafe skin name gives the plain look and is kept as it is.
    strunova::applySkin(m_environment.programDir, storedSettings.skin);
}

void TForm1::SaveSettings()
{
    // The values written come from the current model together with storedSettings. The callback
    // adds the practice and instrument sections to the same file before it is saved.
    strunova::saveSettingsFile(m_environment.settingsLocation(), strunova::settingsOf(*m_model, storedSettings),
                               [this](strunova::IniFile &file) {
                                   // Practice settings are written first, then the model's
                                   // instrument settings.
                                   practice->writeSettings(file);
                                   strunova::writeInstrumentSettings(file, *m_model);
                               });
}
