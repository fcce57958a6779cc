#pragma once

#include "app/environment.h"
#include "app/settings.h"
#include "model/main_window_model.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class ChordGroup;
class ChordLookup;
class FretboardBand;
class PracticeLink;
class PrintGroup;
class SettingsGroup;
class SongDialog;
class TabGroup;
class TForm2;
class TForm3;
class TLLL;
class VariantPane;

namespace strunova {
class Clock;
class MidiOutput;
class ResourceLibrary;
class TChordBase;
class TFretGrid;
class TMidiPlayer;
}

// The main window. It builds its groups, each a class of its own over the
// model, places them, wires them to each other and to the subsystems, and
// runs the start-up sequence:
//   form1.cpp       construction, set-up sequence, closing, the window's keys
//   form1_menu.cpp  main menu, settings, the commands the menu runs
class TForm1 : public QMainWindow {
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
    void setPreviewWindow(TForm3 *preview);

    // The window's working state. Tests and other windows read it here; the
    // groups follow its signals.
    strunova::MainWindowModel &model() { return *m_model; }
    const strunova::MainWindowModel &model() const { return *m_model; }

    // The subsystems the window drives, for tests that look inside them: the
    // note grid's cells and the player's notes per string. The player is
    // null before the set-up step that makes it.
    strunova::TFretGrid *grid() const;
    strunova::TMidiPlayer *midiPlayer() const { return m_midiPlayer.get(); }

    // The lookup: variant 1..8 by name, 0 by the tablature key.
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
    void sButton2Click(); // compose the sheet from the print list, show the preview
    void sButton3Click(); // AddCurrentChord
    void sButton4Click(); // DeleteSelectedItem
    bool printListKeyDown(int key);
    void songChordsClick();
    void importSong(const QString &path);
    // Asks the user for a song file; empty when cancelled. Tests replace it.
    using SongFileChooser = std::function<QString()>;
    void setSongFileChooser(SongFileChooser chooser);
    // Shows the song dialog and says whether the user chose to add the
    // chords; by default it runs the dialog modally. Tests replace it.
    using SongDialogRunner = std::function<bool(SongDialog &)>;
    void setSongDialogRunner(SongDialogRunner runner);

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
    void createGroups();
    void wireGroups();
    void createMenu();
    void FormCreate();
    void LoadSettings();
    void OpenOutput();
    void N2Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void setLookupControlsEnabled(bool enabled);
    void FormKeyDown(QKeyEvent *event);
    void FormKeyUp(QKeyEvent *event);

    // The working state, made before any group that follows it.
    std::unique_ptr<strunova::MainWindowModel> m_model;
    // The settings as read at start-up; what the model does not hold (the
    // skin name) is written back from here.
    strunova::SettingsValues storedSettings;
    strunova::ResourceLibrary &resLibrary;
    TLLL &m_logo;
    strunova::TChordBase &m_base;
    strunova::AppEnvironment m_environment;
    std::unique_ptr<strunova::Clock> m_ownClock;
    strunova::Clock *m_clock = nullptr;
    TForm2 *m_about = nullptr;

    // The client area that holds every group at its given place.
    QWidget *client = nullptr;
    ChordGroup *chordGroup = nullptr;      // "ВЫБЕРИТЕ АККОРД"
    VariantPane *variantPane = nullptr;    // "ВАРИАНТЫ"
    PrintGroup *printGroup = nullptr;      // "ПЕЧАТЬ"
    TabGroup *tabGroup = nullptr;          // "ВВЕДИТЕ ТАБУЛАТУРУ"
    SettingsGroup *settingsGroup = nullptr; // "НАСТРОЙКИ"
    FretboardBand *board = nullptr;
    ChordLookup *lookup = nullptr;

    // A silent output when none is given; declared before the player that
    // borrows it, so it outlives the player.
    std::unique_ptr<strunova::MidiOutput> m_ownMidiOutput;
    std::unique_ptr<strunova::TMidiPlayer> m_midiPlayer;
    // "Практика…"; goes before the MIDI output it plays through.
    std::unique_ptr<PracticeLink> practice;
};
