// "Практика": the main window's side of the practice window. Everything the
// practice window needs from here goes through Form1PracticeHost below: the
// print list's chords, the board and labels that show a chord, the shared
// MIDI output and volume, and the word that a lookup or a pluck is starting.
#include "ui/form1.h"

#include "app/ini_file.h"
#include "chords/strum.h"
#include "fretboard/fret_grid.h"
#include "practice/practice_host.h"
#include "practice/practice_settings.h"
#include "print/print_list.h"
#include "sound/midi_output.h"
#include "sound/midi_player.h"
#include "ui/practice_window.h"

#include <QLabel>
#include <QSlider>

class Form1PracticeHost final : public strunova::PracticeHost {
public:
    explicit Form1PracticeHost(TForm1 &window) : m_window(window) {}

    std::vector<strunova::PracticeChord> progression() const override
    {
        std::vector<strunova::PracticeChord> chords;
        for (const strunova::PrintEntry &entry : m_window.model().printList().entries()) {
            if (entry.gap) {
                chords.push_back(strunova::PracticeChord::makeGap());
                continue;
            }
            // The shape of the base line the chord was found on, with the
            // fingers the sheet draws too; else the tablature as the list
            // wrote it.
            const strunova::Fingering shape =
                entry.line ? entry.line->fingering : entry.shape.value_or(strunova::Fingering());
            strunova::PracticeChord chord = strunova::PracticeChord::make(entry.caption, entry.shownTab, shape);
            chord.line = entry.line;
            chords.push_back(chord);
        }
        return chords;
    }

    void whenProgressionChanges(QObject *receiver, std::function<void()> action) override
    {
        const strunova::PrintListModel *list = &m_window.model().printList();
        QObject::connect(list, &QAbstractItemModel::rowsInserted, receiver, action);
        QObject::connect(list, &QAbstractItemModel::rowsRemoved, receiver, action);
        QObject::connect(list, &QAbstractItemModel::rowsMoved, receiver, action);
        QObject::connect(list, &QAbstractItemModel::dataChanged, receiver, action);
        QObject::connect(list, &QAbstractItemModel::modelReset, receiver, action);
        QObject::connect(list, &QAbstractItemModel::layoutChanged, receiver, action);
    }

    void showChord(const strunova::PracticeChord &chord) override
    {
        strunova::TFretGrid *grid = m_window.m_grid.get();
        if (grid)
            grid->HideAllCells();
        if (chord.gap) {
            m_window.showChord(QString(), QString());
            if (grid)
                grid->setShownChord(QStringLiteral("Пауза"));
            return;
        }
        const strunova::Fingering &shape = chord.shape;
        for (int string = 1; string <= shape.stringCount() && grid; ++string) {
            const int fret = shape.fret(string);
            if (fret == strunova::Fingering::Muted)
                continue;
            // A string with no finger known is shown as an open string's black.
            const int finger = shape.finger(string);
            grid->ShowCell(string, fret, strunova::FingerColors[size_t(finger)], finger);
        }
        // As after a lookup's strum, a string plucked now plays the chord shown.
        if (strunova::TMidiPlayer *player = m_window.m_midiPlayer.get()) {
            for (int string = 1; string <= shape.stringCount(); ++string) {
                const int fret = shape.fret(string);
                if (fret != strunova::Fingering::Muted && string <= int(player->currentNotes.size()))
                    player->currentNotes[size_t(string - 1)] = strunova::noteWord(player->openStringNotes, string, fret);
            }
        }
        // Shown with its line, the chord is the one "+" adds, and the variant
        // buttons are its own, as after a lookup of it. A chord with no line
        // has no variants: buttons of another chord would mislead.
        if (chord.line) {
            strunova::TChordSelection selection = m_window.m_model->selection();
            strunova::showLineWithoutSound(*chord.line, selection, m_window);
            // The name as the list wrote it, which a tablature search may have given.
            m_window.m_model->showFound(chord.name, chord.shownTab, *chord.line);
        } else {
            m_window.hideVariantButtons();
            m_window.showChord(chord.name, chord.shownTab, chord.shape);
        }
        if (grid)
            grid->setShownChord(QStringLiteral("Аккорд %1 (%2)").arg(chord.name, chord.shownTab));
    }

    strunova::MidiOutput &output() override
    {
        if (m_window.m_environment.midiOutput)
            return *m_window.m_environment.midiOutput;
        if (m_window.m_ownMidiOutput)
            return *m_window.m_ownMidiOutput;
        return m_silent;
    }

    int velocity() const override { return -m_window.sTrackBar1->value(); }

    void whenSoundStarts(std::function<void()> action) override
    {
        // A strum in this window only follows a lookup, so these two are
        // every way it starts a sound of its own.
        QObject::connect(&m_window, &TForm1::lookupStarted, &m_window, action);
        QObject::connect(&m_window, &TForm1::stringPlucked, &m_window, [action](int) { action(); });
    }

    strunova::IniFile settingsFile() const override
    {
        return strunova::loadSettingsIni(m_window.m_environment.settingsLocation());
    }

private:
    TForm1 &m_window;
    strunova::SilentMidiOutput m_silent;
};

void TForm1::practiceClick()
{
    if (!m_practiceWindow) {
        m_practiceHost = std::make_unique<Form1PracticeHost>(*this);
        m_practiceWindow = std::make_unique<PracticeWindow>(*m_practiceHost, this);
    }
    m_practiceWindow->show();
    m_practiceWindow->raise();
    m_practiceWindow->activateWindow();
}

void TForm1::writePracticeSettings(strunova::IniFile &file) const
{
    // A run that never opened the window leaves [Practice] as it was.
    if (m_practiceWindow)
        strunova::writePracticeOptions(file, m_practiceWindow->options());
}
