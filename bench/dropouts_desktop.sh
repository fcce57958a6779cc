#!/bin/bash
# Drop-outs in the program as a user runs it. Everything a desktop session
# gives the program is started here and stopped at the end, also when
# something fails: an X server (Xvfb), a D-Bus session bus on which the
# accessibility bus and its registry start as they do for a screen reader,
# and a PulseAudio server with a null sink, run with real-time and high
# priority as a desktop's server is (daemon.conf's realtime-scheduling and
# high-priority), and with shared memory between client and server as a
# desktop's is: with it the sink's real-time thread reads the program's
# sound straight from a ring buffer, without it every block passes through
# the server's main thread, which runs at normal priority. The program is started as built, with the accessibility
# bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) and its built-in
# synthesiser playing into the null sink. A user (strunova_bench_desktop_user)
# listens on the accessibility bus for every event like a screen reader,
# picks A minor with mouse clicks and key presses sent through XTEST, and
# presses "Найти" STRUMS times. The sink's monitor is recorded with parec and
# scanned for silent runs of 2 ms or more inside the sound, and for how far
# each strum's notes stray from their steps.
#
# It runs twice: on a quiet machine, then beside two CPU hogs (busy shell
# loops, one per core of a two-core machine). The goal is no drop-outs in
# either.
#
# Usage: bench/dropouts_desktop.sh BUILD_DIR [STRUMS]
#   KEEP=DIR           keeps the recordings (raw s16le stereo, 44.1 kHz) in DIR
#   SERVER_PRIORITY=normal  runs the PulseAudio server without real-time or
#                      high priority, for comparison
#   PROGRAM=FILE       runs another build of the program (an older one, to
#                      compare)
#   HOGS=N             runs N CPU hogs in the busy run instead of two
#   RUNS="busy"        runs only the runs named ("quiet busy" by default)
#   RAISE=NAME         puts the program's thread of that name under
#                      SCHED_FIFO 5 by hand (chrt) once it is there: does
#                      that thread's priority decide the drop-outs?
set -eu
BUILD=$(cd "${1:?usage: dropouts_desktop.sh BUILD_DIR [STRUMS]}" && pwd)
STRUMS=${2:-30}
# The settings' default speed: 200 ms between a strum's notes.
STEP_MS=200
# A strum of A minor sounds five strings, then waits two steps and releases
# the board: 1.4 s; the pause after each press lets it ring out.
PAUSE_MS=2000
PROGRAM="${PROGRAM:-$BUILD/bin/strunova}"
USER_TOOL="$BUILD/bench/strunova_bench_desktop_user"
SCAN="$BUILD/bench/strunova_bench_scan_recording"
for file in "$PROGRAM" "$USER_TOOL" "$SCAN"; do
    [ -x "$file" ] || { echo "missing $file: build the benchmarks first" >&2; exit 1; }
done
for tool in Xvfb dbus-daemon pulseaudio parec; do
    command -v "$tool" >/dev/null || { echo "missing $tool: tools/install-deps.sh bench installs it" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/strunova-desktop-XXXXXX)
STARTED=""

# A process and everything it started, children first.
process_tree() {
    local child
    for child in $(pgrep -P "$1" 2>/dev/null); do
        process_tree "$child"
    done
    echo "$1"
}

# The session bus starts the accessibility bus launcher, and the
# accessibility bus its registry, as services: each leaves its parent at
# once, so they are found by asking their buses who owns their names.
bus_services() {
    local a11y
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
    owner_pid "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus
    a11y=$(dbus-send --bus="$DBUS_SESSION_BUS_ADDRESS" --print-reply=literal --reply-timeout=2000 \
        --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || return 0
    [ -n "$a11y" ] && owner_pid "$a11y" org.a11y.atspi.Registry
    return 0
}
owner_pid() {
    dbus-send --bus="$1" --print-reply=literal --reply-timeout=2000 --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{print $2}'
}

# Stops what was started here, latest first, with whatever those processes
# started themselves.
stop_all() {
    local pid tree="" left
    # Every tree is read before anything is stopped: a process whose parent
    # has gone is no longer found under it.
    for pid in $(bus_services) $STARTED; do
        tree="$tree $(process_tree "$pid")"
    done
    # shellcheck disable=SC2086
    if [ -n "$tree" ]; then kill $tree 2>/dev/null || true; fi
    for pid in $STARTED; do
        wait "$pid" 2>/dev/null || true
    done
    # The services are not our children: wait for them to be gone.
    for _ in $(seq 20); do
        left=""
        for pid in $tree; do
            kill -0 "$pid" 2>/dev/null && left="$left $pid"
        done
        [ -z "$left" ] && break
        sleep 0.1
    done
    STARTED=""
}

# The processes of one run: the program, the recording and the hogs.
RUN=""
stop_run() {
    local pid
    for pid in $RUN; do
        # shellcheck disable=SC2046
        kill $(process_tree "$pid") 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    RUN=""
}

cleanup() {
    stop_run
    stop_all
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

started() { STARTED="$1 $STARTED"; }

# Waits until a file is there and not empty.
wait_for_file() {
    local tries=0
    while [ ! -s "$1" ]; do
        tries=$((tries + 1))
        [ $tries -gt 100 ] && { echo "$2 did not start" >&2; exit 1; }
        sleep 0.1
    done
}

mkdir -m 700 "$WORK/runtime" "$WORK/home"
export XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM SESSION_MANAGER

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
started $!
wait_for_file "$WORK/display" Xvfb
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY

# The bus and the services it starts write their complaints to a log of
# their own.
dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" 2>"$WORK/dbus.log" &
started $!
wait_for_file "$WORK/bus" dbus-daemon
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS

PRIORITY="--realtime=yes --high-priority=yes"
[ "${SERVER_PRIORITY:-}" = normal ] && PRIORITY="--realtime=no --high-priority=no"
# shellcheck disable=SC2086
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-level=error $PRIORITY \
    --load="module-null-sink sink_name=bench rate=44100 channels=2" \
    --load="module-native-protocol-unix socket=$WORK/runtime/native auth-anonymous=1" &
PULSE=$!
started $PULSE
export PULSE_SERVER="unix:$WORK/runtime/native"
for _ in $(seq 100); do [ -S "$WORK/runtime/native" ] && break; sleep 0.1; done
[ -S "$WORK/runtime/native" ] || { echo "pulseaudio did not start" >&2; exit 1; }

# The program runs from a folder of its own (links to the build's files), so
# the settings it writes at exit stay out of the build.
mkdir "$WORK/program"
for name in res.rcc base.zarnik CALIBRI.TTF Skins; do
    ln -s "$BUILD/bin/$name" "$WORK/program/$name"
done
cp "$PROGRAM" "$WORK/program/strunova"

# How each thread of a process is scheduled: policy, real-time priority, nice.
threads_of() {
    ps -L -o tid=,cls=,rtprio=,ni=,comm= -p "$1" | awk '{printf "  %-16s %s rtprio %s nice %s\n", $5, $2, $3, $4}'
}

# Waits for the thread to appear (the synthesiser's loader opens the audio
# output a moment after start) and raises it.
raise_thread() {
    local tid
    for _ in $(seq 100); do
        tid=$(ps -L -o tid=,comm= -p "$1" | awk -v name="$2" '$2 == name {print $1; exit}')
        if [ -n "$tid" ]; then
            chrt -f -p 5 "$tid" && echo "raised thread $2 ($tid) to SCHED_FIFO 5 by hand"
            return 0
        fi
        sleep 0.1
    done
    echo "no thread $2 to raise" >&2
}

run_once() {
    local title=$1 hogs=$2 recording="$WORK/$3.raw" program i
    echo "-- $title"
    uptime
    parec --device=bench.monitor --format=s16le --rate=44100 --channels=2 --raw --latency-msec=20 "$recording" &
    RUN="$! $RUN"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_LOGGING_RULES="strunova.sound.info=true" \
        "$WORK/program/strunova" >"$WORK/program.log" 2>&1 &
    program=$!
    RUN="$program $RUN"
    [ -n "${RAISE:-}" ] && raise_thread "$program" "$RAISE"
    for ((i = 0; i < hogs; i++)); do
        sh -c 'while :; do :; done' &
        RUN="$! $RUN"
    done
    "$USER_TOOL" "$STRUMS" "$PAUSE_MS"
    grep -h "strunova.sound" "$WORK/program.log" | sed 's/^/  /' || true
    echo "program threads:"
    threads_of $program
    echo "PulseAudio server threads:"
    threads_of $PULSE
    stop_run
    [ -n "${KEEP:-}" ] && mkdir -p "$KEEP" && cp "$recording" "$KEEP/"
    "$SCAN" "$recording" "$STEP_MS"
}

echo "Drop-outs in the program as a user runs it: $STRUMS strums of A minor pressed through \"Найти\""
echo "(Xvfb $DISPLAY, accessibility bus with a listener, PulseAudio null sink, server: ${PRIORITY})"
HOGS=${HOGS:-2}
for run in ${RUNS:-quiet busy}; do
    case $run in
    quiet) run_once "quiet" 0 quiet ;;
    busy) run_once "beside $HOGS CPU hogs" "$HOGS" busy ;;
    esac
done
