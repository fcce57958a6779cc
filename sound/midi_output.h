#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace strunova {

// What a MIDI output can do at the moment.
enum class OutputState {
    Loading,       // still setting up (a SoundFont being read); words are queued
    Ready,         // plays what it is sent
    NoSoundFont,   // the SoundFont is missing or is not one: notes are silent
    NoAudioDevice, // no audio device could be opened: the synthesiser runs, unheard
    Failed,        // the synthesiser itself could not be made: words are dropped
};

// The state in a few plain English words, for the log.
QString outputStateText(OutputState state);

// A MIDI output that takes short-message words: status in bits 0..7,
// data byte 1 in bits 8..15, data byte 2 in bits 16..23. Sound failures never
// reach the user; the state says what happened, for a log or a test.
class MidiOutput {
public:
    // Told the state once it has settled, with the reason where there is
    // one (the engine's complaint, the file it could not read). May be called
    // on the thread that settled it.
    using StateListener = std::function<void(OutputState state, const QString &reason)>;

    virtual ~MidiOutput() = default;
    virtual void sendShortMessage(quint32 word) = 0;

    virtual OutputState state() const { return OutputState::Ready; }
    virtual QString stateReason() const { return QString(); }
    // Calls the listener once: at once if the state has settled, else when it does.
    virtual void whenSettled(StateListener listener) { listener(state(), stateReason()); }

    // Timed words, for playback that keeps time whatever the GUI thread is
    // doing: the output's own timeline in milliseconds, and words placed on
    // it ahead of time, played when the timeline reaches them. The timeline
    // is -1 while it is not running yet (a synthesiser still loading).
    //
    // An output without a timeline of its own keeps these defaults: time
    // from a steady clock, and a timed word sent as soon as it is given.
    virtual qint64 timelineMs() const;
    virtual void sendShortMessageAt(quint32 word, qint64 timeMs);
    // Drops every timed word that has not been played yet.
    virtual void cancelTimed() {}
    // How long after the timeline reaches a word it is heard: the sound
    // rendered but still on its way to the speaker. What follows the sound
    // on screen subtracts it from the timeline.
    virtual qint64 outputLatencyMs() const { return 0; }
    // While words are placed ahead, nothing waits for the output to answer
    // quickly: it may trade latency for steadiness (a longer audio buffer).
    // What is sent at once then sounds later too; outputLatencyMs() says how
    // much later. Switching may cut what is still buffered: switch while
    // nothing plays.
    virtual void setPlacingAhead(bool) {}
};

// An output that plays nothing, for tools that drive the windows without sound.
class SilentMidiOutput final : public MidiOutput {
public:
    void sendShortMessage(quint32) override {}
    void sendShortMessageAt(quint32, qint64) override {}
};

} // namespace strunova
