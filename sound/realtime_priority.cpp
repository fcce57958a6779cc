/*
 * Gets real-time scheduling for an audio thread in two ways. makeCallingThreadRealtime sets
 * SCHED_FIFO on the calling thread itself, and askRealtimeKit asks the RealtimeKit service on the
 * system D-Bus to do it for a given kernel thread id. Each returns false with a reason in `why`
 * when refused.
 */
#include "sound/realtime_priority.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>

namespace strunova {

namespace {

const QString Service = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString Path = QStringLiteral("/org/freedesktop/RealtimeKit1");

// RealtimeKit's limits, read from its properties; `fallback` when it does not say.
qint64 realtimeKitProperty(const QString &name, qint64 fallback)
{
    QDBusInterface properties(Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                              QDBusConnection::systemBus());
    const QDBusReply<QDBusVariant> reply = properties.call(QStringLiteral("Get"), Service, name);
    return reply.isValid() ? reply.value().variant().toLongLong() : fallback;
}

} // namespace

bool makeCallingThreadRealtime(int priority, QString &why)
{
    sched_param parameter{};
    parameter.sched_priority = priority;
    // pthread_setschedparam returns its error number rather than setting errno, which is why
    // strerror is given its result.
    const int error = pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameter);
    if (error == 0)
        return true;
    why = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool askRealtimeKit(pid_t thread, int priority, QString &why)
{
    // QDBus needs an application object, so a tool without one gets a reason here instead of a bus
    // call.
    if (!QCoreApplication::instance()) {
        why = QStringLiteral("no application object to reach the system bus");
        return false;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        why = QStringLiteral("no system bus");
        return false;
    }
    // RealtimeKit grants real-time only to a process that cannot hog the CPU
    // with it: one whose real-time time slice is limited.
    rlimit limit{};
    // Only an unlimited hard limit is replaced. Soft and hard limits both become the service's
    // maximum, or 200000 µs when that property cannot be read.
    if (getrlimit(RLIMIT_RTTIME, &limit) == 0 && limit.rlim_max == RLIM_INFINITY) {
        const qint64 allowed = realtimeKitProperty(QStringLiteral("RTTimeUSecMax"), 200000);
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(allowed);
        setrlimit(RLIMIT_RTTIME, &limit);
    }
    // Asking for 5 where the service allows at most 4 sends 4. If the property cannot be read, the
    // fallback is `priority` itself, so min() leaves the request unchanged.
    const int highest = static_cast<int>(realtimeKitProperty(QStringLiteral("MaxRealtimePriority"), priority));
    QDBusInterface kit(Service, Path, Service, bus);
    const QDBusReply<void> reply = kit.call(QStringLiteral("MakeThreadRealtime"), static_cast<quint64>(thread),
                                            static_cast<quint32>(std::min(priority, highest)));
    if (reply.isValid())
        return true;
    why = reply.error().message();
    return false;
}

} // namespace strunova
