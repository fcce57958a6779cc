/*
 * Suggests a capo fret by counting how many of a song's chords become open shapes when shifted
 * down. FirstVariants::find resolves a chord to its variant 1 record: from the base's line if
 * there is one, else from the fallback, whose answers are memoised. adviseCapo groups the song's
 * chords into distinct ones with play counts, then shifts each down by every fret from 0 to
 * HighestAdvisedCapo. It looks each shape up through find and counts those isOpenShape accepts. It
 * then picks a fret through the refusal rules and reports the fret with the most open chords it
 * passed over, with the reason.
 */
#include "chords/capo_advisor.h"

#include "chords/chord_base.h"
#include "chords/chord_record.h"

#include <QSet>

#include <algorithm>

namespace strunova {
const TChordRecord *FirstVariants::find(int root, const QString &kind, int bass) const
{
    // A kind name with no index cannot form a ChordId, so the result is null without asking the
    // base or the fallback.
    const int kindNumber = kindIndex(kind);
    if (kindNumber < 0)
        return nullptr;
    const ChordId id{root, kindNumber, bass};
    // m_base is null in a FirstVariants made by fromSource, so there every chord goes straight to
    // the fallback.
    if (m_base) {
        if (const TChordRecord *line = m_base->variantLine(id, 1, TChordBase::Occurrence::First); line)
            return line;
    }
    if (!m_fallback)
        return nullptr;
    // Answers are stored even when empty, so a chord the fallback cannot voice is asked only once.
    // The map is mutable so the const find can fill it, and std::map nodes do not move on
    // insertion, so the returned pointer stays valid while this object lives.
    auto known = m_fallbackAnswers.find(id);
    if (known == m_fallbackAnswers.end())
        known = m_fallbackAnswers.emplace(id, m_fallback(id)).first;
    return known->second ? &*known->second : nullptr;
}

bool isOpenShape(const TChordRecord &record, int firstPositionFrets)
{
    const Fingering &shape = record.fingering;
    bool openString = false;
    // A finger that stops two strings or more lies across them as a barre.
    QSet<int> fingersUsed;
    for (int string = 1; string <= shape.stringCount(); ++string) {
        const int fret = shape.fret(string);
        if (fret == Fingering::Muted)
            continue;
        // A single sounding fret above the first position rules the shape out.
        if (fret > firstPositionFrets)
            return false;
        openString = openString || fret == 0;
        const int finger = shape.finger(string);
        if (finger == Fingering::NoFinger)
            continue;
        // The same finger on two strings lies across them as a barre, which makes the shape not
        // open.
        if (fingersUsed.contains(finger))
            return false;
        fingersUsed.insert(finger);
    }
    // At least one open string must ring; a shape of fretted strings only, or one with no strings,
    // is not open.
    return openString && shape.stringCount() > 0;
}

SongChord shiftedChord(const SongChord &chord, int semitones)
{
    SongChord moved = chord;
    // The double modulo keeps a negative sum in 0..11: root 2 shifted by -5 gives -3 % 12 = -3,
    // then (-3 + 12) % 12 = 9.
    moved.root = ((chord.root + semitones) % 12 + 12) % 12;
    moved.bass = ((chord.bass + semitones) % 12 + 12) % 12;
    return moved;
}

CapoAdvice adviseCapo(const QList<SongChord> &occurrences, const FirstVariants &variants)
{
    const auto sameChord = [](const SongChord &a, const SongChord &b) {
        return a.root == b.root && a.kind == b.kind && a.bass == b.bass;
    };
    // Each distinct chord once, with how often the song plays it.
    QList<SongChord> distinct;
    QList<int> plays;
    for (const SongChord &chord : occurrences) {
        const auto seen = std::find_if(distinct.cbegin(), distinct.cend(),
                                       [&](const SongChord &other) { return sameChord(other, chord); });
        if (seen == distinct.cend()) {
            distinct.append(chord);
            plays.append(1);
        } else {
            // plays[i] runs parallel to distinct[i], counting each repeat of that chord.
            ++plays[seen - distinct.cbegin()];
        }
    }
    CapoAdvice advice;
    advice.chords = int(distinct.size());
    advice.occurrences = int(occurrences.size());
    for (int fret = 0; fret <= HighestAdvisedCapo; ++fret) {
        for (qsizetype i = 0; i < distinct.size(); ++i) {
            // Shifting down by the capo fret gives the shape played: a sounding A (9) with the
            // capo at fret 2 is fingered as G (7).
            const TChordRecord *shape = variants.find(shiftedChord(distinct[i], -fret));
            if (shape && isOpenShape(*shape, variants.firstPositionFrets())) {
                ++advice.openChords[size_t(fret)];
                advice.openOccurrences[size_t(fret)] += plays[i];
            }
        }
    }
    // Three quarters open without a capo: the player needs none.
    const bool alreadyOpen = advice.occurrences == 0 || advice.openOccurrences[0] * 4 >= advice.occurrences * 3;
    // Why a capo at the fret would not be advised, None when it may be.
    constexpr int HighestWithChordsLeftBarred = 5;
    const auto refusal = [&advice, alreadyOpen](int fret) {
        const auto at = size_t(fret);
        if (alreadyOpen)
            return CapoAdvice::PassedOver::AlreadyOpen;
        // A fret must open at least two more distinct chords than fret 0 does.
        if (advice.openChords[at] < advice.openChords[0] + 2)
            return CapoAdvice::PassedOver::OneMoreChord;
        // This is an integer test for a gain of 25 percentage points: with 20 occurrences the gain
        // must be at least 5, since a gain of 4 gives 400 < 500.
        if ((advice.openOccurrences[at] - advice.openOccurrences[0]) * 100 < advice.occurrences * 25)
            return CapoAdvice::PassedOver::LittleMorePlayed;
        // At frets 6 and 7 every distinct chord must become open.
        if (fret > HighestWithChordsLeftBarred && advice.openChords[at] != advice.chords)
            return CapoAdvice::PassedOver::HighFretNotAllOpen;
        return CapoAdvice::PassedOver::None;
    };
    for (int fret = 1; fret <= HighestAdvisedCapo && !alreadyOpen; ++fret) {
        const auto at = size_t(fret);
        if (refusal(fret) != CapoAdvice::PassedOver::None)
            continue;
        const auto best = size_t(advice.fret);
        // advice.fret at 0 means no fret has been chosen yet. More open occurrences win, then more
        // open chords, and the strict comparisons keep the lower fret on a tie, since frets rise.
        if (advice.fret == 0 || advice.openOccurrences[at] > advice.openOccurrences[best]
            || (advice.openOccurrences[at] == advice.openOccurrences[best]
                && advice.openChords[at] > advice.openChords[best]))
            advice.fret = fret;
    }
    // The fret with the most open chords (the lower one on a tie), when it
    // is not the advice: the figures show it, so the advice says why not.
    int most = 0;
    // most starts at fret 0, and only a strictly larger count replaces it, so the lower fret wins
    // a tie.
    for (int fret = 1; fret <= HighestAdvisedCapo; ++fret)
        if (advice.openChords[size_t(fret)] > advice.openChords[size_t(most)])
            most = fret;
    if (most != advice.fret && advice.openChords[size_t(most)] > advice.openChords[size_t(advice.fret)]) {
        advice.passedOver = most;
        // With no capo advised, the reason is that fret's own refusal; with a capo advised, the
        // reason is always LessPlayed.
        advice.passedOverBecause = advice.fret == 0 ? refusal(most) : CapoAdvice::PassedOver::LessPlayed;
    }
    return advice;
}

} // namespace strunova
