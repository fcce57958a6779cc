// Shapes on any instrument as the typed fingering and as tablature text.
#include "chordgen/instrument_voicings.h"

#include <QStringList>

namespace strunova::theory {

WideShape mutedShape()
{
    WideShape shape;
    shape.fill(Muted);
    return shape;
}

WideShape wideShape(const strunova::Fingering &fingering)
{
    WideShape shape = mutedShape();
    // Fingering strings are numbered from 1; strings past MaxStrings are dropped, and those past
    // the fingering's own count stay muted.
    for (int s = 1; s <= fingering.stringCount() && s <= MaxStrings; ++s)
        shape[size_t(s - 1)] = fingering.fret(s) == strunova::Fingering::Muted ? Muted : fingering.fret(s);
    return shape;
}

strunova::Fingering toFingering(const Instrument &instrument, const InstrumentVoicing &voicing)
{
    // Only the instrument's own strings are copied, and each finger is taken as stored, 0 for open
    // or muted strings.
    strunova::Fingering fingering(instrument.stringCount());
    for (int s = 1; s <= instrument.stringCount(); ++s) {
        const int fret = voicing.shape[size_t(s - 1)];
        fingering.setFret(s, fret == Muted ? strunova::Fingering::Muted : fret);
        fingering.setFinger(s, voicing.fingers[size_t(s - 1)]);
    }
    return fingering;
}

QString tablatureOf(const Instrument &instrument, const WideShape &shape)
{
    QStringList tokens;
    // Walking from the highest index down puts the instrument's last string first, so a six-string
    // shape with index 0 open and index 5 muted prints as "X … 0".
    for (int s = instrument.stringCount() - 1; s >= 0; --s)
        tokens.append(shape[size_t(s)] == Muted ? QStringLiteral("X") : QString::number(shape[size_t(s)]));
    return tokens.join(u' ');
}

QString fingersOf(const Instrument &instrument, const WideShape &shape, const WideFingers &fingers)
{
    QStringList tokens;
    for (int s = instrument.stringCount() - 1; s >= 0; --s)
        tokens.append(shape[size_t(s)] == Muted ? QStringLiteral("X") : QString::number(fingers[size_t(s)]));
    return tokens.join(u' ');
}

} // namespace strunova::theory
