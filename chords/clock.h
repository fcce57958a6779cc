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

} // namespace strunova
