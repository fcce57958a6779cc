#include "chords/capo_advisor.h"

#include "chords/chord_base.h"
#include "chords/chord_record.h"

#include <QSet>

namespace strunova {
namespace {

QString chordKey(int root, const QString &kind, int bass)
{
    return QString::number(root) + u'@' + kind + u'@' + QString::number(bass);
}

// The highest fret of the first position.
constexpr int FirstPositionFrets = 3;

} // namespace

FirstVariants::FirstVariants(const TChordBase &base)
{
    for (const TChordBase::Entry &entry : base.entries()) {
        const TChordRecord &record = entry.record;
        if (record.variantNumber != 1)
            continue;
        bool rootOk = false;
        bool bassOk = false;
        const int root = record.root.toInt(&rootOk);
        const int bass = record.bass.toInt(&bassOk);
        if (!rootOk || !bassOk)
            continue;
        const QString key = chordKey(root, record.kind, bass);
        if (!m_lines.contains(key))
            m_lines.insert(key, &record);
    }
}

const TChordRecord *FirstVariants::find(int root, const QString &kind, int bass) const
{
    return m_lines.value(chordKey(root, kind, bass), nullptr);
}

bool isOpenShape(const TChordRecord &record)
{
    bool openString = false;
    for (const QString &token : tabTokens(record.tab)) {
        if (token == QLatin1String("X") || token == QLatin1String("x"))
            continue;
        bool number = false;
        const int fret = token.toInt(&number);
        if (!number || fret > FirstPositionFrets)
            return false;
        openString = openString || fret == 0;
    }
    // A finger that stops two strings or more lies across them as a barre.
    QSet<QChar> fingersUsed;
    for (const QChar finger : record.fingers) {
        if (finger < u'1' || finger > u'4')
            continue;
        if (fingersUsed.contains(finger))
            return false;
        fingersUsed.insert(finger);
    }
    return openString;
}

SongChord shiftedChord(const SongChord &chord, int semitones)
{
    SongChord moved = chord;
    moved.root = ((chord.root + semitones) % 12 + 12) % 12;
    moved.bass = ((chord.bass + semitones) % 12 + 12) % 12;
    return moved;
}

CapoAdvice adviseCapo(const QList<SongChord> &chords, const FirstVariants &variants)
{
    QList<SongChord> distinct;
    for (const SongChord &chord : chords) {
        const bool seen = std::any_of(distinct.cbegin(), distinct.cend(), [&chord](const SongChord &other) {
            return other.root == chord.root && other.kind == chord.kind && other.bass == chord.bass;
        });
        if (!seen)
            distinct.append(chord);
    }
    CapoAdvice advice;
    advice.chords = int(distinct.size());
    for (int fret = 0; fret <= HighestAdvisedCapo; ++fret) {
        int &open = advice.openChords[size_t(fret)];
        for (const SongChord &chord : std::as_const(distinct)) {
            const TChordRecord *shape = variants.find(shiftedChord(chord, -fret));
            if (shape && isOpenShape(*shape))
                ++open;
        }
        if (open > advice.openChords[size_t(advice.fret)])
            advice.fret = fret;
    }
    return advice;
}

} // namespace strunova
