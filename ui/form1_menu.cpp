// Main menu, the settings file and the commands the menu and tests run.
#include "ui/form1.h"

#include "app/error_report.h"
#include "app/ini_file.h"
#include "app/resource_library.h"
#include "app/settings.h"
#include "practice/practice_settings.h"
#include "preview/preview_window.h"
#include "preview/progress_bar_gauge.h"
#include "shell/about_window.h"
#include "shell/logo.h"
#include "shell/skins.h"
#include "ui/chord_group.h"
#include "ui/chord_lookup.h"
#include "ui/fretboard_band.h"
#include "ui/practice_link.h"
#include "ui/practice_window.h"
#include "ui/print_group.h"
#include "ui/settings_group.h"
#include "ui/variant_pane.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using strunova::runHandler;

namespace {

// The menu's shortcuts work whatever control of the main window has the
// focus: an edit field would otherwise keep Ctrl+A or Ctrl+H for itself.
class MenuShortcutGuard : public QObject {
public:
    MenuShortcutGuard(QWidget *window, QList<QKeySequence> shortcuts)
        : QObject(window), m_window(window), m_shortcuts(std::move(shortcuts))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget *>(watched)->window() != m_window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence &shortcut : m_shortcuts) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch) {
                event->ignore(); // not overridden: the shortcut map takes it
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    QList<QKeySequence> m_shortcuts;
};

} // namespace

void TForm1::createMenu()
{
    QMenuBar *MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    QList<QKeySequence> shortcuts;
    const auto item = [this, &shortcuts](QMenu *menu, const QString &name, const QString &text,
                                         const QKeySequence &shortcut, const QString &picture,
                                         std::function<void()> handler) {
        auto *action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (resLibrary.contains(picture))
            action->setIcon(QIcon(resLibrary.pixmap(picture)));
        connect(action, &QAction::triggered, this, [handler] { runHandler(handler); });
        shortcuts << shortcut;
    };
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    sdf1 = MainMenu1->addMenu(tr("Файл"));
    sdf1->setObjectName(QStringLiteral("sdf1"));
    item(sdf1, QStringLiteral("N10"), tr("Печать"), ctrl(Qt::Key_P), QStringLiteral("MENU_PRINT"), [this] { N10Click(); });
    item(sdf1, QStringLiteral("songChords"), tr("Аккорды из песни…"), ctrl(Qt::Key_O), QStringLiteral("MENU_SONG"),
         [this] { songChordsClick(); });
    item(sdf1, QStringLiteral("practice"), tr("Практика…"), ctrl(Qt::Key_R), QStringLiteral("MENU_PRACTICE"),
         [this] { practiceClick(); });
    item(sdf1, QStringLiteral("N2"), tr("Выход"), QKeySequence(Qt::ALT | Qt::Key_F4), QStringLiteral("MENU_EXIT"),
         [this] { N2Click(); });

    N1 = MainMenu1->addMenu(tr("Вид"));
    N1->setObjectName(QStringLiteral("N1"));
    item(N1, QStringLiteral("N6"), tr("Нотная линека"), ctrl(Qt::Key_N), QStringLiteral("MENU_RULER"), [this] { N6Click(); });
    item(N1, QStringLiteral("N7"), tr("Подсказки"), ctrl(Qt::Key_H), QStringLiteral("MENU_HINTS"), [this] { N7Click(); });
    item(N1, QStringLiteral("N9"), tr("Тубулатура"), ctrl(Qt::Key_T), QStringLiteral("MENU_TAB"), [this] { N9Click(); });
    item(N1, QStringLiteral("N8"), tr("Настройки"), ctrl(Qt::Key_S), QStringLiteral("MENU_SETTINGS"), [this] { N8Click(); });

    N3 = MainMenu1->addMenu(tr("Помощь"));
    N3->setObjectName(QStringLiteral("N3"));
    item(N3, QStringLiteral("N5"), tr("О программе"), ctrl(Qt::Key_A), QStringLiteral("MENU_ABOUT"), [this] { N5Click(); });

    new MenuShortcutGuard(this, shortcuts);
}

void TForm1::N10Click()
{
    printGroup->printButton()->click();
}

void TForm1::N2Click()
{
    // The splash window is the application's main window: closing it ends the run.
    hide();
    m_logo.close();
}

void TForm1::N5Click()
{
    if (!m_about)
        return;
    if (!m_about->hasBanner() && resLibrary.contains(QStringLiteral("BANNER")))
        m_about->setBanner(resLibrary.pixmap(QStringLiteral("BANNER")));
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void TForm1::N6Click()
{
    board->showAllNotes();
}

void TForm1::N7Click()
{
    // An empty chord matches no base line, so pressing a help picture
    // finds nothing and leaves the pictures in place.
    m_model->setSelection({});
    variantPane->showHintPictures();
}

void TForm1::N9Click()
{
    m_model->setTabBoxShown(!m_model->tabBoxShown());
}

void TForm1::N8Click()
{
    m_model->setSettingsBoxShown(!m_model->settingsBoxShown());
}

void TForm1::FlipBoard()
{
    board->FlipBoard();
}

void TForm1::ApplySpelling(strunova::Spelling spelling)
{
    chordGroup->applySpelling(spelling);
}

void TForm1::Timer1Timer()
{
    board->Timer1Timer();
}

void TForm1::sButton2Click()
{
    if (!m_preview)
        return;
    strunova::ProgressBarGauge gauge(printGroup->gauge());
    // A composition that fails (a missing picture) ends here: the preview
    // keeps its list and stays as it was.
    m_preview->ComposeSheet(m_model->printList(), &gauge, false);
    m_preview->fillList(m_model->printList().entries());
    m_preview->showPreview();
}

void TForm1::sButton3Click()
{
    printGroup->AddCurrentChord();
}

void TForm1::sButton4Click()
{
    printGroup->DeleteSelectedItem();
}

bool TForm1::printListKeyDown(int key)
{
    return printGroup->keyDown(key);
}

void TForm1::songChordsClick()
{
    printGroup->songChordsClick();
}

void TForm1::importSong(const QString &path)
{
    printGroup->importSong(path);
}

void TForm1::setSongFileChooser(SongFileChooser chooser)
{
    printGroup->setSongFileChooser(std::move(chooser));
}

void TForm1::setSongDialogRunner(SongDialogRunner runner)
{
    printGroup->setSongDialogRunner(std::move(runner));
}

void TForm1::practiceClick()
{
    if (!m_practiceWindow) {
        m_practiceHost = std::make_unique<PracticeLink>(
            *m_model, *lookup, *board, [this] { return m_midiPlayer.get(); },
            [this]() -> strunova::MidiOutput * {
                return m_environment.midiOutput ? m_environment.midiOutput : m_ownMidiOutput.get();
            },
            m_environment.settingsLocation());
        m_practiceWindow = std::make_unique<PracticeWindow>(*m_practiceHost, this);
    }
    m_practiceWindow->show();
    m_practiceWindow->raise();
    m_practiceWindow->activateWindow();
}

void TForm1::LoadSettings()
{
    const strunova::SettingsValues values = strunova::loadSettingsFile(m_environment.settingsLocation());
    storedSettings = values;
    // A list index outside the list selects no item, as the list itself would.
    const auto listIndex = [](int index, int count) { return index >= 0 && index < count ? index : -1; };
    // The naming takes effect when start-up applies the spelling; the
    // instrument when the output is opened.
    chordGroup->takeStoredNaming(values.lang);
    m_model->setProgram(listIndex(values.inst, settingsGroup->instrumentCount()));
    m_model->setStrumsSixToOne(values.play);
    m_model->setTabBoxShown(values.tab);
    m_model->setSettingsBoxShown(values.nastr);
    m_model->setTurnFlag(values.turn);
    m_model->setSpeed(values.speed);
    m_model->setVolume(values.volume);
    // An unknown or unsafe skin name gives the plain look and is kept as it is.
    strunova::applySkin(m_environment.programDir, values.skin);
}

void TForm1::SaveSettings()
{
    strunova::SettingsValues values = storedSettings;
    values.lang = m_model->notationIndex();
    values.inst = m_model->program();
    values.play = m_model->strumsSixToOne();
    values.turn = !m_model->turnFlag();
    values.tab = m_model->tabBoxShown();
    values.nastr = m_model->settingsBoxShown();
    values.speed = m_model->speed();
    values.volume = m_model->volume();
    strunova::saveSettingsFile(m_environment.settingsLocation(), values,
                               [this](strunova::IniFile &file) { writePracticeSettings(file); });
}

void TForm1::writePracticeSettings(strunova::IniFile &file) const
{
    // A run that never opened the window leaves [Practice] as it was.
    if (m_practiceWindow)
        strunova::writePracticeOptions(file, m_practiceWindow->options());
}
