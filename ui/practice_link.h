#pragma once

#include "app/environment.h"
#include "practice/practice_host.h"
#include "sound/midi_output.h"

#include <functional>
#include <memory>

class ChordLookup;
class FretboardBand;
class PracticeWindow;
class QWidget;

namespace strunova {
class MainWindowModel;
class TMidiPlayer;
}

// The main window's side of the practice window: the print list's chords,
// the board and labels that show a chord, the shared MIDI output and volume,
// and the word that a lookup or a pluck is starting.
class PracticeLink final : public strunova::PracticeHost {
public:
    using PlayerSource = std::function<strunova::TMidiPlayer *()>;
    using OutputSource = std::function<strunova::MidiOutput *()>;

    PracticeLink(strunova::MainWindowModel &model, ChordLookup &lookup, FretboardBand &board, PlayerSource player,
                 OutputSource output, strunova::SettingsLocation settings);
    ~PracticeLink() override;

    // "Практика…": the practice window, made on first use over parent.
    void openWindow(QWidget *parent);
    // The practice options into the settings file; a run that never opened
    // the window leaves [Practice] as it was.
    void writeSettings(strunova::IniFile &file) const;

    std::vector<strunova::PracticeChord> progression() const override;
    void whenProgressionChanges(QObject *receiver, std::function<void()> action) override;
    void showChord(const strunova::PracticeChord &chord) override;
    strunova::MidiOutput &output() override;
    int velocity() const override;
    void whenSoundStarts(std::function<void()> action) override;
    strunova::IniFile settingsFile() const override;

private:
    strunova::MainWindowModel &m_model;
    ChordLookup &m_lookup;
    FretboardBand &m_board;
    PlayerSource m_player;
    OutputSource m_output;
    strunova::SettingsLocation m_settings;
    strunova::SilentMidiOutput m_silent;
    // Goes before the output it plays through.
    std::unique_ptr<PracticeWindow> m_window;
};
