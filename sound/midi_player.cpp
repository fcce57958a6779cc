#include "sound/midi_player.h"

#include "sound/instruments.h"
#include "sound/midi_output.h"

#include <algorithm>

namespace strunova {

std::vector<quint16> openStringWords(const Instrument &instrument)
{
    std::vector<quint16> words;
    for (int string = 1; string <= instrument.stringCount(); ++string)
        words.push_back(static_cast<quint16>(instrument.openNote(string) << 8 | NoteOnStatus));
    return words;
}

TMidiPlayer::TMidiPlayer(MidiOutput &output, std::function<int()> volumePosition, const Instrument &instrument)
    : openStringNotes(static_cast<size_t>(instrument.stringCount()), 0),
      currentNotes(static_cast<size_t>(instrument.stringCount()), 0), m_output(output),
      m_volumePosition(std::move(volumePosition)), m_instrument(instrument)
{
}

quint32 TMidiPlayer::velocityBits() const
{
    // The bar runs from -127 (loudest) to 0 (silent); a position outside that
    // range must not spill into the status or note bytes.
    const int position = m_volumePosition ? m_volumePosition() : 0;
    const int velocity = std::clamp(-position, 0, 127);
    return static_cast<quint32>(velocity) << VelocityShift;
}

void TMidiPlayer::SelectInstrument(int index)
{
    // An index of -1 (typed text, or a settings value out of range) names no
    // program; the synthesiser keeps the one it has.
    if (index < 0 || index >= InstrumentCount)
        return;
    programWord = static_cast<quint32>(index) * 256 + ProgramChangeStatus;
    m_output.sendShortMessage(programWord);
}

void TMidiPlayer::NoteOn(quint32 word)
{
    if (word == 0)
        return;
    m_output.sendShortMessage(word + velocityBits());
}

void TMidiPlayer::NoteOff(quint32 word)
{
    if (word == 0)
        return;
    m_output.sendShortMessage(word - NoteOffDelta + velocityBits());
}

void TMidiPlayer::NoteOffQuiet(quint32 word)
{
    if (word == 0)
        return;
    m_output.sendShortMessage(word - NoteOffDelta);
}

void TMidiPlayer::SetOpenStringNotes()
{
    openStringNotes = openStringWords(m_instrument);
}

void TMidiPlayer::setInstrument(const Instrument &instrument)
{
    if (instrument == m_instrument)
        return;
    m_instrument = instrument;
    openStringNotes = openStringWords(m_instrument);
    currentNotes.assign(static_cast<size_t>(instrument.stringCount()), 0);
}

} // namespace strunova
