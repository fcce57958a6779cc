#include "chordgen/fingering.h"

#include <algorithm>

namespace strunova::theory {
namespace {

constexpr int FingerCount = 4;

// Strings (0-based) a finger stops, lowest string index first; held
// inline, since the search asks for them for every fingering it tries.
constexpr int N = MaxStrings;
struct StringList {
    std::array<int, N> at{};
    size_t count = 0;

    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    int front() const { return at[0]; }
    int back() const { return at[count - 1]; }
    const int *begin() const { return at.data(); }
    const int *end() const { return at.data() + count; }
};

StringList stringsOf(const WideFingers &fingers, int finger)
{
    StringList strings;
    for (int s = 0; s < N; ++s)
        if (fingers[s] == finger)
            strings.at[strings.count++] = s;
    return strings;
}

// Effort weights. A finger costs a little, the little finger more; a barre
// costs more than a single finger and grows with its width; a barre whose
// near side would have to arch over a ringing thinner string is awkward.
constexpr double PerFinger = 0.6;
constexpr double LittleFinger = 0.5;
constexpr double IndexBarre = 0.35;
constexpr double IndexBarrePerString = 0.1;
constexpr double OtherBarre = 1.2;
constexpr double OtherBarrePerString = 0.2;
constexpr double BarreBesideOpenString = 1.0;
constexpr double GapPerFret = 1.0;
constexpr double SkippedFinger = 0.2;
constexpr double NotIndexFirst = 0.6;
constexpr int MaxShortBarre = 3;

// Every instrument is held in the width of the widest: the strings past
// its own count are muted and play no part.
std::string problemOf(const WideShape &shape, const WideFingers &fingers)
{
    for (int s = 0; s < N; ++s) {
        const bool fretted = shape[s] > 0;
        if (fretted && (fingers[s] < 1 || fingers[s] > FingerCount))
            return "струна " + std::to_string(s + 1) + " прижата без пальца 1..4";
        if (!fretted && fingers[s] != 0)
            return "на открытой или заглушённой струне " + std::to_string(s + 1) + " стоит палец";
    }
    int fretOf[FingerCount + 1] = {};
    for (int finger = 1; finger <= FingerCount; ++finger) {
        const auto strings = stringsOf(fingers, finger);
        if (strings.empty())
            continue;
        const int fret = shape[strings.front()];
        for (int s : strings)
            if (shape[s] != fret)
                return "палец " + std::to_string(finger) + " стоит на разных ладах";
        for (int s = strings.front(); s <= strings.back(); ++s)
            if (shape[s] == 0 || shape[s] == Muted || shape[s] < fret)
                return "баррэ пальцем " + std::to_string(finger) + " накрывает открытую, заглушённую или более низкую струну "
                       + std::to_string(s + 1);
        fretOf[finger] = fret;
    }
    for (int lower = 1; lower <= FingerCount; ++lower)
        for (int higher = lower + 1; higher <= FingerCount; ++higher)
            if (fretOf[lower] && fretOf[higher] && fretOf[lower] > fretOf[higher])
                return "палец " + std::to_string(lower) + " стоит выше по грифу, чем палец " + std::to_string(higher);
    // A ring finger flat across three strings, or a little finger across
    // two, lies over the thinner strings too; only the index reaches under
    // it to a lower fret (the A-shape barre X 1 3 3 3 1). The middle or ring
    // finger there would have to cross under the barring finger (B as
    // X 2 1 4 4 2). A ring finger on two strings bends at its tip and
    // leaves the thinner strings free (F7 as 1 3 3 2 4 1).
    for (int barring = 3; barring <= FingerCount; ++barring) {
        const auto strings = stringsOf(fingers, barring);
        if (strings.size() < (barring == FingerCount ? 2u : 3u))
            continue;
        for (int s = 0; s < strings.front(); ++s)
            if (fingers[s] >= 2 && fingers[s] < barring && shape[s] < fretOf[barring])
                return "палец " + std::to_string(fingers[s]) + " под баррэ пальца " + std::to_string(barring);
    }
    return {};
}

double costOf(const WideShape &shape, const WideFingers &fingers)
{
    double cost = 0;
    int previousFinger = 0;
    int previousFret = 0;
    int firstFinger = 0;
    int thinnestOpen = N; // lowest string index that rings open
    for (int s = 0; s < N; ++s)
        if (shape[s] == 0) {
            thinnestOpen = s;
            break;
        }
    for (int finger = 1; finger <= FingerCount; ++finger) {
        const auto strings = stringsOf(fingers, finger);
        if (strings.empty())
            continue;
        if (!firstFinger)
            firstFinger = finger;
        const int fret = shape[strings.front()];
        cost += PerFinger + (finger == FingerCount ? LittleFinger : 0);
        const int width = strings.back() - strings.front() + 1;
        if (strings.size() > 1) {
            cost += finger == 1 ? IndexBarre + IndexBarrePerString * width
                                : OtherBarre + OtherBarrePerString * width;
            if (thinnestOpen < strings.front())
                cost += BarreBesideOpenString;
        }
        if (previousFinger) {
            const int fretGap = fret - previousFret;
            const int fingerGap = finger - previousFinger;
            if (fretGap > fingerGap)
                cost += GapPerFret * (fretGap - fingerGap);
            else if (fretGap == 0 && fingerGap > 1)
                cost += SkippedFinger * (fingerGap - 1);
        }
        previousFinger = finger;
        previousFret = fret;
    }
    if (firstFinger > 1)
        cost += NotIndexFirst * (firstFinger - 1);
    return cost;
}

struct Search {
    const WideShape &shape;
    StringList order; // fretted strings, fret ascending, thicker string first
    WideFingers fingers{};
    std::optional<WideFingering> best;

    void place(size_t index, int minimumFinger)
    {
        if (index == order.size()) {
            consider();
            return;
        }
        const int s = order.at[index];
        for (int finger = minimumFinger; finger <= FingerCount; ++finger) {
            if (index > 0) {
                const int previous = order.at[index - 1];
                const bool sameFinger = fingers[previous] == finger;
                // A finger stays on one fret; only these fingers lie flat as a barre.
                if (sameFinger && (shape[previous] != shape[s] || finger == 2 || !liesFlat(previous, s)))
                    continue;
            }
            fingers[s] = finger;
            place(index + 1, finger);
            fingers[s] = 0;
        }
    }

    // A barre from one string to another presses every string between at
    // its fret or above; the search drops any other at once rather than
    // fingering the rest of the shape first.
    bool liesFlat(int from, int to) const
    {
        for (int between = std::min(from, to) + 1; between < std::max(from, to); ++between)
            if (shape[between] < shape[to])
                return false;
        return true;
    }

    // The search builds only fingerings that keep every other hand rule of
    // problemOf(): a finger on one fret, a barre over fretted strings, the
    // fingers in fret order. What is left to ask is about barres of the
    // ring and little fingers.
    void consider()
    {
        for (int barring = 3; barring <= FingerCount; ++barring) {
            const auto strings = stringsOf(fingers, barring);
            if (strings.empty())
                continue;
            // The ring and little fingers lie flat over three strings at most.
            if (strings.back() - strings.front() + 1 > MaxShortBarre)
                return;
            if (strings.size() >= (barring == FingerCount ? 2u : 3u))
                for (int s = 0; s < strings.front(); ++s)
                    if (fingers[s] >= 2 && fingers[s] < barring && shape[s] < shape[strings.front()])
                        return;
        }
        const double cost = costOf(shape, fingers);
        if (!best || cost < best->cost - 1e-9)
            best = WideFingering{fingers, cost};
    }
};

WideShape widen(const Shape &shape)
{
    WideShape wide;
    wide.fill(Muted);
    std::copy(shape.begin(), shape.end(), wide.begin());
    return wide;
}

WideFingers widenFingers(const Fingers &fingers)
{
    WideFingers wide{};
    std::copy(fingers.begin(), fingers.end(), wide.begin());
    return wide;
}

} // namespace

std::string fingeringProblem(const Shape &shape, const Fingers &fingers)
{
    return fingeringProblem(widen(shape), widenFingers(fingers));
}

double fingeringCost(const Shape &shape, const Fingers &fingers)
{
    return fingeringCost(widen(shape), widenFingers(fingers));
}

std::optional<Fingering> bestFingering(const Shape &shape)
{
    const std::optional<WideFingering> wide = bestFingering(widen(shape));
    if (!wide)
        return std::nullopt;
    Fingering fingering{{}, wide->cost};
    std::copy(wide->fingers.begin(), wide->fingers.begin() + Strings, fingering.fingers.begin());
    return fingering;
}

std::string fingeringProblem(const WideShape &shape, const WideFingers &fingers)
{
    return problemOf(shape, fingers);
}

double fingeringCost(const WideShape &shape, const WideFingers &fingers)
{
    return costOf(shape, fingers);
}

std::optional<WideFingering> bestFingering(const WideShape &shape)
{
    Search search{shape, {}, {}, std::nullopt};
    for (int s = N - 1; s >= 0; --s)
        if (shape[s] > 0) {
            // Inserted after every string of a fret no higher: the thicker
            // string stays first among strings of one fret.
            size_t at = search.order.count++;
            for (; at > 0 && shape[search.order.at[at - 1]] > shape[s]; --at)
                search.order.at[at] = search.order.at[at - 1];
            search.order.at[at] = s;
        }
    if (search.order.empty())
        return WideFingering{};
    search.place(0, 1);
    return search.best;
}

} // namespace strunova::theory
