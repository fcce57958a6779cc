#pragma once

#include <QString>

#include <sys/types.h>

namespace strunova {

// The real-time priority the audio thread asks for: low among real-time
// threads, as desktop audio clients ask (PulseAudio's own server asks for 5),
// yet above every thread of normal priority, the GUI thread and whatever else
// runs on the machine among them.
inline constexpr int AudioThreadPriority = 5;

// Puts the calling thread under SCHED_FIFO at the priority given. Needs the
// right to (root, CAP_SYS_NICE or an RLIMIT_RTPRIO allowance); false with the
// system's reason when refused.
bool makeCallingThreadRealtime(int priority, QString &why);

// Asks RealtimeKit (org.freedesktop.RealtimeKit1 on the system bus), which
// desktops run to grant real-time scheduling to unprivileged programs, for a
// thread of this process. RealtimeKit asks that the process limit its
// real-time CPU time (RLIMIT_RTTIME); the limit is set here when there is
// none. Needs a QCoreApplication; false with the reason when refused.
bool askRealtimeKit(pid_t thread, int priority, QString &why);

} // namespace strunova
