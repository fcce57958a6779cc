// Main menu, keyboard routes, the settings file and the hints command.
#include "ui/form1.h"

#include "shell/about_window.h"
#include "app/error_report.h"
#include "shell/key_route.h"
#include "shell/logo.h"
#include "app/resource_library.h"
#include "app/ini_file.h"
#include "app/settings.h"
#include "shell/skins.h"
#include "shell/virtual_key.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <functional>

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

// Presses a button exactly as a mouse click does; a button that is not
// there (yet) does nothing.
void press(QAbstractButton *button)
{
    if (button)
        button->click();
}

bool isShown(const QWidget *widget)
{
    return widget && !widget->isHidden();
}

} // namespace

void TForm1::createMenu()
{
    QMenuBar *MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    const auto item = [this](QMenu *menu, const QString &name, const QString &text, const QKeySequence &shortcut,
                             const QString &picture, void (TForm1::*handler)()) {
        auto *action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (resLibrary.contains(picture))
            action->setIcon(QIcon(resLibrary.pixmap(picture)));
        connect(action, &QAction::triggered, this, [this, handler] { runHandler([this, handler] { (this->*handler)(); }); });
        return action;
    };

    sdf1 = MainMenu1->addMenu(QStringLiteral("Файл"));
    sdf1->setObjectName(QStringLiteral("sdf1"));
    N10 = item(sdf1, QStringLiteral("N10"), QStringLiteral("Печать"), QKeySequence(Qt::CTRL | Qt::Key_P),
               QStringLiteral("MENU_PRINT"), &TForm1::N10Click);
    songChords = item(sdf1, QStringLiteral("songChords"), QStringLiteral("Аккорды из песни…"),
                      QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("MENU_SONG"), &TForm1::songChordsClick);
    QAction *practice = item(sdf1, QStringLiteral("practice"), QStringLiteral("Практика…"),
                             QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("MENU_PRACTICE"), &TForm1::practiceClick);
    N2 = item(sdf1, QStringLiteral("N2"), QStringLiteral("Выход"), QKeySequence(Qt::ALT | Qt::Key_F4),
              QStringLiteral("MENU_EXIT"), &TForm1::N2Click);

    N1 = MainMenu1->addMenu(QStringLiteral("Вид"));
    N1->setObjectName(QStringLiteral("N1"));
    N6 = item(N1, QStringLiteral("N6"), QStringLiteral("Нотная линека"), QKeySequence(Qt::CTRL | Qt::Key_N),
              QStringLiteral("MENU_RULER"), &TForm1::N6Click);
    N7 = item(N1, QStringLiteral("N7"), QStringLiteral("Подсказки"), QKeySequence(Qt::CTRL | Qt::Key_H),
              QStringLiteral("MENU_HINTS"), &TForm1::N7Click);
    N9 = item(N1, QStringLiteral("N9"), QStringLiteral("Тубулатура"), QKeySequence(Qt::CTRL | Qt::Key_T),
              QStringLiteral("MENU_TAB"), &TForm1::N9Click);
    N8 = item(N1, QStringLiteral("N8"), QStringLiteral("Настройки"), QKeySequence(Qt::CTRL | Qt::Key_S),
              QStringLiteral("MENU_SETTINGS"), &TForm1::N8Click);

    N3 = MainMenu1->addMenu(QStringLiteral("Помощь"));
    N3->setObjectName(QStringLiteral("N3"));
    N5 = item(N3, QStringLiteral("N5"), QStringLiteral("О программе"), QKeySequence(Qt::CTRL | Qt::Key_A),
              QStringLiteral("MENU_ABOUT"), &TForm1::N5Click);

    QList<QKeySequence> shortcuts;
    for (QAction *action : {N10, songChords, practice, N2, N6, N7, N9, N8, N5})
        shortcuts << action->shortcut();
    new MenuShortcutGuard(this, shortcuts);

    // Key routes of the controls. The print group's own keys are wired with
    // its controls.
    const auto route = [this](QWidget *control, bool (TForm1::*handler)(int)) {
        if (control)
            strunova::KeyRoute::install(control, [this, handler](int key) { return (this->*handler)(key); });
    };
    for (QComboBox *list : {sComboBoxEx1, Dopolnenye, sComboBox1, sComboBox2}) {
        route(list, &TForm1::chordListKeyDown);
        if (list && list->lineEdit())
            route(list->lineEdit(), &TForm1::chordListKeyDown);
    }
    route(sButton1, &TForm1::sButton1KeyDown);
    route(sEdit1, &TForm1::sEdit1KeyDown);
    route(sButtonTAB, &TForm1::sButtonTABKeyDown);
}

bool TForm1::chordListKeyDown(int key)
{
    if (key != strunova::VirtualKey::Enter)
        return false;
    press(sButton1);
    return true;
}

// The two "Найти" buttons: Enter presses the button itself, the numeric
// pad's plus and minus and Delete work the print list.
bool TForm1::findButtonKeyDown(QPushButton *findButton, int key)
{
    if (key != strunova::VirtualKey::Enter)
        return printListKeyDown(key);
    press(findButton);
    return true;
}

bool TForm1::sButton1KeyDown(int key)
{
    return findButtonKeyDown(sButton1, key);
}

bool TForm1::sEdit1KeyDown(int key)
{
    if (key != strunova::VirtualKey::Enter)
        return false;
    press(sButtonTAB);
    return true;
}

bool TForm1::sButtonTABKeyDown(int key)
{
    return findButtonKeyDown(sButtonTAB, key);
}

void TForm1::N10Click()
{
    press(sButton2);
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

void TForm1::N7Click()
{
    // An empty chord matches no base line, so pressing a help picture
    // finds nothing and leaves the pictures in place.
    m_model->setSelection({});
    loadHintPictures();
}

void TForm1::N9Click()
{
    sGroupBox4->setHidden(!sGroupBox4->isHidden());
}

void TForm1::N8Click()
{
    sGroupBox2->setHidden(!sGroupBox2->isHidden());
}

void TForm1::LoadSettings()
{
    const strunova::SettingsValues values = strunova::loadSettingsFile(m_environment.settingsLocation());
    storedSettings = values;

    // The naming takes effect when start-up applies the spelling; the
    // instrument when the output is opened. Neither list reports the change.
    // An index outside a list leaves it with no selected item.
    {
        const QSignalBlocker quietNaming(sComboBox2);
        const QSignalBlocker quietInstrument(sComboBox7);
        sComboBox2->setCurrentIndex(values.lang);
        sComboBox7->setCurrentIndex(values.inst);
    }
    sRadioButton2->setChecked(values.play);
    sRadioButton1->setChecked(!sRadioButton2->isChecked());
    sGroupBox4->setHidden(!values.tab);
    sGroupBox2->setHidden(!values.nastr);
    m_model->setTurnFlag(values.turn);
    // The bars keep a position within their own range.
    sTrackBar2->setValue(values.speed);
    sTrackBar1->setValue(values.volume);

    sComboBoxEx1->setCurrentIndex(0);
    sComboBox1->setCurrentIndex(0);

    // An unknown or unsafe skin name gives the plain look and is kept as it is.
    strunova::applySkin(m_environment.programDir, values.skin);
}

void TForm1::SaveSettings()
{
    strunova::SettingsValues values = storedSettings;
    values.lang = sComboBox2->currentIndex();
    values.inst = sComboBox7->currentIndex();
    values.play = sRadioButton2->isChecked();
    values.turn = !m_model->turnFlag();
    values.tab = isShown(sGroupBox4);
    values.nastr = isShown(sGroupBox2);
    values.speed = sTrackBar2->value();
    values.volume = sTrackBar1->value();
    strunova::saveSettingsFile(m_environment.settingsLocation(), values,
                               [this](strunova::IniFile &file) { writePracticeSettings(file); });
}
