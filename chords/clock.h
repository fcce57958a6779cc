#pragma once

#include <QElapsedTimer>

namespace strunova {

// Time as the strum sees it: sleeping on the GUI thread and letting pending
// window events run. Tests replace it with a clock that only records.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleepMs(int milliseconds) = 0;
    virtual void processEvents() = 0;
    virtual qint64 nowMs() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock() { m_started.start(); }
    void sleepMs(int milliseconds) override;
    void processEvents() override;
    qint64 nowMs() const override { return m_started.elapsed(); }

private:
    QElapsedTimer m_started;
};

// A clock whose pauses take no time and that lets no events run: tools and
// benchmarks that drive the windows strum at full speed with it.
class InstantClock final : public Clock {
public:
    void sleepMs(int) override {}
    void processEvents() override {}
    qint64 nowMs() const override { return 0; }
};

} // namespace strunova
