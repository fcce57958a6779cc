/*
 * Carries out the system clock's pauses and event pumping through Qt.
 */
#include "chords/clock.h"

#include <QCoreApplication>
#include <QThread>

namespace strunova {

void SystemClock::sleepMs(int milliseconds)
{
    // Zero or negative pauses return at once.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void SystemClock::processEvents()
{
    QCoreApplication::processEvents();
}

} // namespace strunova
