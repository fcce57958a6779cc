#pragma once

#include "practice/practice_schedule.h"

#include <functional>

class QObject;
#include <vector>

namespace strunova {

class IniFile;
class MidiOutput;

// What the practice window needs from the main window, and nothing more:
// the progression to play, the board to show it on, the sound to play it
// with, and a word when the main window starts a sound of its own.
class PracticeHost {
public:
    virtual ~PracticeHost() = default;

    // The print list's chords in order; gaps as gaps.
    virtual std::vector<PracticeChord> progression() const = 0;
    // Calls the action whenever the print list changes, for as long as
    // `receiver` lives.
    virtual void whenProgressionChanges(QObject *receiver, std::function<void()> action) = 0;
    // Shows the chord as a lookup that found it would, without its strum:
    // lit on the fretboard in finger colours, its name and tablature in the
    // labels, and the variant buttons its own; a gap clears the board.
    virtual void showChord(const PracticeChord &chord) = 0;
    // The MIDI output and its instrument, shared with the main window.
    virtual MidiOutput &output() = 0;
    // The note-on velocity the volume bar (and the mute button) give now.
    virtual int velocity() const = 0;
    // Called when a lookup, a strum or a pluck is about to sound.
    virtual void whenSoundStarts(std::function<void()> action) = 0;
    // config.ini as start-up read it: where the practice settings come from.
    virtual IniFile settingsFile() const = 0;
};

} // namespace strunova
