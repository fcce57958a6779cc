#pragma once

#include "app/environment.h"
#include "app/settings.h"
#include "chords/lookup.h"
#include "model/main_window_model.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;
class QToolButton;
class PracticeWindow;
class TForm2;
class TForm3;
class SongDialog;
class TLLL;

namespace strunova {
class Clock;
class PrintListModel;
class PrintListView;
class TChordBase;
class GlowLabel;
class IniFile;
class PracticeHost;
class MidiOutput;
class ResourceLibrary;
class StringStrip;
class TFretGrid;
class TMidiPlayer;
}

// The main window. It builds its controls, wires them to the subsystems and
// runs the start-up sequence; the work itself is done by the subsystems.
// Each group of controls is built and wired in a file of its own:
//   form1.cpp           construction order, set-up sequence, closing
//   form1_chord.cpp     chord group, variants, penie and the chord shown
//   form1_pictures.cpp  the pictures on the variant buttons, help pictures
//   form1_print.cpp     group "ПЕЧАТЬ"
//   form1_tab.cpp       group "ВВЕДИТЕ ТАБУЛАТУРУ"
//   form1_sound.cpp     group "НАСТРОЙКИ", the MIDI player, the strum
//   form1_fretboard.cpp the fretboard band, spelling, flip, plucking
//   form1_menu.cpp      main menu, key routes, settings, hints
class TForm1 : public QMainWindow, private strunova::LookupView {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 980;
    static constexpr int ClientHeight = 557;

    // The chord base, the resource library and the sound output (in the
    // environment) belong to the caller and outlive the window; the window
    // loads the base's lines at its set-up step.
    TForm1(TLLL &logo, strunova::ResourceLibrary &resources, strunova::TChordBase &base,
           const strunova::AppEnvironment &environment, QWidget *parent = nullptr);
    ~TForm1() override;

    // The About and preview windows are created after the main window.
    void setAboutWindow(TForm2 *about) { m_about = about; }
    void setPreviewWindow(TForm3 *preview) { m_preview = preview; }

    // The window's working state: the chord selected and shown, the naming
    // of notes, the board's orientation. Tests and other windows read it
    // here; the controls follow its signals.
    strunova::MainWindowModel &model() { return *m_model; }
    const strunova::MainWindowModel &model() const { return *m_model; }

    // The subsystems the window drives, for tests that look inside them: the
    // note grid's cells and the player's notes per string. Null before the
    // set-up step that makes them.
    strunova::TFretGrid *grid() const { return m_grid.get(); }
    strunova::TMidiPlayer *midiPlayer() const { return m_midiPlayer.get(); }

    // The lookup: variant 1..8 by name, 0 by tabKey.
    void penie(quint8 variant, bool keepSelection);

    // A chord shown without sound, its name and tablature in the labels and
    // its fingering marked on the board.
    void showChordRecord(const strunova::TChordRecord &record, const QString &name);

    // Commands a test runs as the menu or a button would.
    void FlipBoard();
    void ApplySpelling(strunova::Spelling spelling);
    void N5Click(); // О программе
    void N6Click(); // the note ruler
    void N7Click(); // hints
    void Timer1Timer();
    void SaveSettings();

    // form1_print.cpp
    void sButton2Click(); // compose the sheet from the print list, show the preview
    void sButton3Click(); // AddCurrentChord
    void sButton4Click(); // DeleteSelectedItem
    // The print list's keys, the same wherever they are routed: numeric-pad
    // plus presses "+", numeric-pad minus and Delete press "-".
    bool printListKeyDown(int key);
    // "Аккорды из песни…": asks for a ChordPro file and adds its chords to
    // the print list (importSong).
    void songChordsClick();
    void importSong(const QString &path);
    // Asks the user for a song file; empty when cancelled. Tests replace it.
    using SongFileChooser = std::function<QString()>;
    void setSongFileChooser(SongFileChooser chooser) { m_chooseSongFile = std::move(chooser); }
    // Shows the song dialog and says whether the user chose to add the
    // chords; by default it runs the dialog modally. Tests replace it.
    using SongDialogRunner = std::function<bool(SongDialog &)>;
    void setSongDialogRunner(SongDialogRunner runner) { m_runSongDialog = std::move(runner); }

Q_SIGNALS:
    // A lookup (Find, a variant button, a tablature search) begins.
    void lookupStarted();
    // The strum of a found line begins.
    void strumStarted(const strunova::TChordRecord &record);
    // A string sounds on its own, hovered or by its key (string 1..6).
    void stringPlucked(int string);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // The client area that holds every control at its given place.
    QWidget *client = nullptr;

    // --- chord group "ВЫБЕРИТЕ АККОРД" (form1_chord.cpp) ---
    QGroupBox *sGroupBox3 = nullptr;
    QComboBox *sComboBox2 = nullptr;   // naming system
    QLabel *sLabel4 = nullptr;         // "Обозначение аккордов:"
    QComboBox *sComboBoxEx1 = nullptr; // root
    QComboBox *Dopolnenye = nullptr;   // kind, editable
    QLabel *sLabel3 = nullptr;         // "БАС /"
    QComboBox *sComboBox1 = nullptr;   // bass
    QPushButton *sButton1 = nullptr;   // "Найти"
    QLabel *sLabel2 = nullptr;         // chord name
    QLabel *Tabulatura = nullptr;      // tablature as shown
    QToolButton *sSpeedButton9 = nullptr;  // sharps
    QToolButton *sSpeedButton10 = nullptr; // flats

    // --- variant group "ВАРИАНТЫ" (form1_chord.cpp) ---
    QGroupBox *sGroupBox1 = nullptr;
    std::array<QToolButton *, 8> variantButtons{}; // sSpeedButton1 .. sSpeedButton8

    // --- print group "ПЕЧАТЬ" (form1_print.cpp) ---
    QGroupBox *sGroupBox5 = nullptr;
    QPushButton *sButton2 = nullptr; // "печать"
    QPushButton *sButton3 = nullptr; // "+"
    QPushButton *sButton4 = nullptr; // "-"
    strunova::PrintListView *sListBox1 = nullptr;
    QLabel *info = nullptr;
    QProgressBar *sGauge1 = nullptr;
    // The counter follows the list's size.
    void ShowCount();

    // --- tablature group "ВВЕДИТЕ ТАБУЛАТУРУ" (form1_tab.cpp) ---
    QGroupBox *sGroupBox4 = nullptr;
    strunova::GlowLabel *sLabelFX6 = nullptr;
    QLineEdit *sEdit1 = nullptr;
    QPushButton *sButtonTAB = nullptr;

    // --- settings group "НАСТРОЙКИ" (form1_sound.cpp) ---
    QGroupBox *sGroupBox2 = nullptr;
    QLabel *sLabel1 = nullptr;         // "Выбирите инструмент"
    QComboBox *sComboBox7 = nullptr;   // instruments
    QSlider *sTrackBar1 = nullptr;     // volume, -127..0
    QSlider *sTrackBar2 = nullptr;     // speed, 0..1000 ms
    QToolButton *sSpeedButton11 = nullptr; // faster
    QToolButton *sSpeedButton12 = nullptr; // sound on/off
    QToolButton *sSpeedButton13 = nullptr; // slower
    QRadioButton *sRadioButton1 = nullptr; // strings 1 to 6
    QRadioButton *sRadioButton2 = nullptr; // strings 6 to 1
    QToolButton *sSpeedButton14 = nullptr; // flip
    QLabel *sLabel5 = nullptr;             // "Перевернуть гриф"

    // --- fretboard band (form1_fretboard.cpp) ---
    QLabel *Image1 = nullptr;
    strunova::GlowLabel *sLabelFX1 = nullptr;
    strunova::GlowLabel *sLabelFX2 = nullptr;
    strunova::GlowLabel *sLabelFX3 = nullptr;
    strunova::GlowLabel *sLabelFX5 = nullptr;
    std::vector<strunova::StringStrip *> stringStrips; // Image2 .. Image7, string 1 first
    QTimer *Timer1 = nullptr; // string release

    // --- main menu (form1_menu.cpp) ---
    QMenu *sdf1 = nullptr;  // "Файл"
    QMenu *N1 = nullptr;    // "Вид"
    QMenu *N3 = nullptr;    // "Помощь"
    QAction *N10 = nullptr; // Файл / "Печать", Ctrl+P
    QAction *songChords = nullptr; // Файл / "Аккорды из песни…", Ctrl+O
    QAction *N2 = nullptr;  // Файл / "Выход", Alt+F4
    QAction *N6 = nullptr;  // Вид / "Нотная линека": the note grid, Ctrl+N
    QAction *N7 = nullptr;  // Вид / "Подсказки": hints, Ctrl+H
    QAction *N9 = nullptr;  // Вид / "Тубулатура": the tablature box, Ctrl+T
    QAction *N8 = nullptr;  // Вид / "Настройки": the settings box, Ctrl+S
    QAction *N5 = nullptr;  // Помощь / "О программе", Ctrl+A

    // Handlers, named after their control and event.
    void sButton1Click();
    void sSpeedButtonVariantClick(int k);
    void sComboBoxEx1Change();
    void DopolnenyeChange();
    void sButtonTABClick();        // form1_tab.cpp
    void practiceClick();          // form1_practice.cpp: Файл / "Практика…"
    void StrumChord(const strunova::TChordRecord &record); // form1_sound.cpp
    void sComboBox7Change();
    void sSpeedButton11Click(); // faster
    void sSpeedButton12Click(); // ToggleMute
    void sSpeedButton13Click(); // slower
    void sLabel5Click();
    void sSpeedButton9Click();  // form1_fretboard.cpp
    void sSpeedButton10Click();
    void sComboBox2Change();
    // Image2MouseMove .. Image7MouseMove: the pointer crossed string 1..6.
    void StringMouseMove(int string);
    void N2Click();             // form1_menu.cpp
    void N8Click();
    void N9Click();
    void N10Click();
    void LoadSettings();
    // Key handlers of the controls, given the virtual-key code; true when
    // the key was used and its ordinary handling must not follow.
    bool chordListKeyDown(int key); // sComboBoxEx1, Dopolnenye, sComboBox1, sComboBox2
    bool findButtonKeyDown(QPushButton *findButton, int key);
    bool sButton1KeyDown(int key);
    bool sEdit1KeyDown(int key);
    bool sButtonTABKeyDown(int key);

    // The controls kept in step with the model.
    void showShownChord();
    void showNaming();
    void showBoardOrientation();
    // Rewrites a note selector's twelve names from the model, keeping its
    // selected index, without running its change handler.
    void RefillNoteSelector(QComboBox *selector);
    // The sound controls' accessible names and descriptions.
    void nameSoundControls();
    void describeSoundBars();

    // Construction, in the order the constructor calls them.
    void createChordGroup();
    void createVariantGroup();
    void createPrintGroup();
    void createTabGroup();
    void createSettingsGroup();
    void createFretboard();
    void createMenu();
    void FormCreate();

    // Start-up steps that belong to other groups.
    // Also the hints command: the help pictures on the eight buttons.
    void loadHintPictures();
    void loadVariantPicture(int k, const QString &pictureName, const strunova::TChordRecord *line = nullptr);
    void nameChordLabels();
    void FillInstrumentList();
    void OpenOutput();
    void BuildGrid();

    // Key handlers of the window itself (form1_fretboard.cpp).
    void FormKeyDown(QKeyEvent *event);
    void FormKeyUp(QKeyEvent *event);

    // strunova::LookupView over the chord group and the variant buttons.
    QString rootItemText(int index) const override;
    QString bassItemText(int index) const override;
    void hideVariantButtons() override;
    void showFailure(const QString &text) override;
    void showChord(const QString &name, const QString &shownTab, const strunova::TChordRecord &record) override;
    void showVariantButton(int k, const QString &pictureName) override;
    void strumChord(const strunova::TChordRecord &record) override;

    // A chord shown without a base line (practice): the model has no record.
    void showChord(const QString &name, const QString &shownTab,
                   const std::optional<strunova::Fingering> &shape = std::nullopt);

    // The working state, made before any control that follows it.
    std::unique_ptr<strunova::MainWindowModel> m_model;
    // The settings as read at start-up; what no control holds (the skin
    // name) is written back from here.
    strunova::SettingsValues storedSettings;
    std::unique_ptr<strunova::TFretGrid> m_grid;
    // A silent output when none is given; declared before the player that
    // borrows it, so it outlives the player.
    std::unique_ptr<strunova::MidiOutput> m_ownMidiOutput;
    std::unique_ptr<strunova::TMidiPlayer> m_midiPlayer;
    // Release-timer ticks since the last hover pluck; keys 1..6 held down.
    quint8 releaseTicks = 0;
    std::vector<bool> keyHeld = std::vector<bool>(strunova::StringCount); // keys 1.. held, string 1 first

    strunova::ResourceLibrary &resLibrary;
    TLLL &m_logo;
    strunova::TChordBase &m_base;
    strunova::AppEnvironment m_environment;
    std::unique_ptr<strunova::Clock> m_ownClock;
    strunova::Clock *m_clock = nullptr;
    TForm2 *m_about = nullptr;
    TForm3 *m_preview = nullptr;
    bool m_lookupRunning = false;
    SongFileChooser m_chooseSongFile;
    SongDialogRunner m_runSongDialog;

    strunova::Clock &clock() const { return *m_clock; }

    // The practice window reaches the main window only through its host,
    // the strum through its port.
    friend class Form1PracticeHost;
    friend class Form1StrumPort;
    void writePracticeSettings(strunova::IniFile &file) const;
    // Made on first use; the window goes before its host, and both before
    // the MIDI output they play through.
    std::unique_ptr<strunova::PracticeHost> m_practiceHost;
    std::unique_ptr<PracticeWindow> m_practiceWindow;
};
