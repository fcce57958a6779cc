#pragma once

#include <QtGlobal>

namespace strunova {

// A MIDI output that takes short-message words: status in bits 0..7,
// data byte 1 in bits 8..15, data byte 2 in bits 16..23.
class MidiOutput {
public:
    virtual ~MidiOutput() = default;
    virtual void sendShortMessage(quint32 word) = 0;
};

} // namespace strunova
