#include "chords/instrument.h"

#include "chords/vocabulary.h"

namespace strunova {

const Instrument &standardGuitar()
{
    static const Instrument guitar = [] {
        Instrument instrument;
        instrument.name = QStringLiteral("Гитара");
        // The vocabulary lists string 1 first; an instrument lists them as a
        // tablature writes them.
        for (auto note = vocabulary::OpenStringMidi.rbegin(); note != vocabulary::OpenStringMidi.rend(); ++note)
            instrument.openNotes.push_back(*note);
        instrument.highestFret = vocabulary::HighestFret;
        return instrument;
    }();
    return guitar;
}

} // namespace strunova
