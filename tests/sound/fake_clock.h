#pragma once

#include "chords/clock.h"

#include <functional>

namespace strunova::test {

// A clock whose time moves only when something sleeps on it. A hook runs on
// every processEvents call, standing in for the user acting mid-strum.
class FakeClock : public Clock {
public:
    void sleepMs(int milliseconds) override
    {
        sleeps.push_back(milliseconds);
        m_now += milliseconds;
        if (onSleep)
            onSleep(milliseconds);
    }
    void processEvents() override
    {
        ++eventRounds;
        if (onEvents)
            onEvents(eventRounds);
    }
    qint64 nowMs() const override { return m_now; }

    std::vector<int> sleeps;
    int eventRounds = 0;
    std::function<void(int round)> onEvents;
    std::function<void(int milliseconds)> onSleep;

private:
    qint64 m_now = 0;
};

} // namespace strunova::test
