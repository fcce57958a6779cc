#pragma once

#include "chords/instrument.h"

#include <QtGlobal>
#include <functional>
#include <vector>

namespace strunova {

class MidiOutput;

// MIDI words: status in bits 0..7, data byte 1 in bits 8..15, data byte 2 in
// bits 16..23. A note word is a note-on word without velocity; its note-off
// form is the word minus 0x10 (status 0x90 becomes 0x80, the note stays).
inline constexpr quint32 NoteOnStatus = 0x90;
inline constexpr quint32 NoteOffStatus = 0x80;
inline constexpr quint32 ProgramChangeStatus = 0xC0;
inline constexpr quint32 NoteOffDelta = NoteOnStatus - NoteOffStatus;
inline constexpr quint32 VelocityShift = 16;

// The open strings of an instrument as note words, string 1 first: each a
// note-on word without its velocity, the note in bits 8..15. For the
// standard guitar 0x4090 0x3B90 0x3790 0x3290 0x2D90 0x2890 (E4 … E2).
std::vector<quint16> openStringWords(const Instrument &instrument);

// The program's one MIDI player. Every note of the strum and of plucking goes
// through it; it adds the velocity read from the volume bar at the moment
// each message is sent.
class TMidiPlayer {
public:
    // volumePosition reads the volume bar, -127..0. The player has a note
    // word for each string of the instrument.
    TMidiPlayer(MidiOutput &output, std::function<int()> volumePosition,
                const Instrument &instrument = standardGuitar());

    void SelectInstrument(int index);   // index*256+0xC0; outside 0..118 sends nothing
    void NoteOn(quint32 word);          // word + v*65536, v = -position; word 0 sends nothing
    void NoteOff(quint32 word);         // word - 0x10 + v*65536; word 0 sends nothing
    void NoteOffQuiet(quint32 word);    // word - 0x10, velocity 0; word 0 sends nothing

    std::vector<quint16> openStringNotes; // index 0 = string 1; zero until SetOpenStringNotes()
    void SetOpenStringNotes();            // openStringWords(the instrument)
    // Plays another instrument from now on: its open strings, and a word
    // last sounded for each of its strings (none yet).
    void setInstrument(const Instrument &instrument);
    const Instrument &instrument() const { return m_instrument; }
    std::vector<quint32> currentNotes;    // index 0 = string 1
    quint32 programWord = 0;
    bool muted = false;
    qint8 savedVolume = 0;

private:
    quint32 velocityBits() const;

    MidiOutput &m_output;
    std::function<int()> m_volumePosition;
    Instrument m_instrument;
};

} // namespace strunova
