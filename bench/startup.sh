#!/bin/sh
# Start-up as a user sees it: process start to window mapped, for a bare
# Qt 6 Widgets window and for Strunova (its splash, then its main window),
# started alternately on one Xvfb server; medians, their ratio, and
# Strunova's resident memory once its SoundFont has loaded.
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -eu
BUILD=$(cd "${1:?usage: startup.sh BUILD_DIR [RUNS]}" && pwd)
RUNS=${2:-9}
WATCH="$BUILD/bench/strunova_bench_window_map"
BARE="$BUILD/bench/strunova_bench_minimal_window"
PROGRAM="$BUILD/bin/strunova"
for file in "$WATCH" "$BARE" "$PROGRAM"; do
    [ -x "$file" ] || { echo "missing $file: build the benchmarks first" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"

# Strunova runs from a copy of its program folder (links to the files), so
# the settings it may write stay out of the build.
mkdir "$WORK/program"
for name in strunova res.rcc base.zarnik CALIBRI.TTF Skins; do
    ln -s "$BUILD/bin/$name" "$WORK/program/$name"
done
# The program folder is where the executable lies, links resolved; a copy
# of the executable keeps the folder ours.
rm "$WORK/program/strunova"
cp "$PROGRAM" "$WORK/program/strunova"

unset DISPLAY WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1280x800x24" \
    "$WATCH" --runs "$RUNS" --rss-after 3000 bare 1 "$BARE" strunova 2 "$WORK/program/strunova"
