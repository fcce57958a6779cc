#!/bin/sh
# A songbook of 100 public ChordPro songs to one PDF, end to end:
# "chordbase song" (contents, lyrics with chords, diagrams) against the free
# ChordPro formatter chordii followed by ps2pdf on the same files, run
# alternately; medians and both PDF sizes are printed.
# Usage: bench/songbook_vs_chordii.sh BUILD_DIR [RUNS] [SONG_FOLDER]
set -eu
BUILD=$(cd "${1:?usage: songbook_vs_chordii.sh BUILD_DIR [RUNS] [SONG_FOLDER]}" && pwd)
RUNS=${2:-3}
SONGS=${3:-/work/shared/songs}
CHORDBASE="$BUILD/bin/chordbase"
for tool in chordii ps2pdf; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run ./tools/install-deps.sh bench" >&2; exit 1; }
done
[ -x "$CHORDBASE" ] && [ -f "$BUILD/bin/base.zarnik" ] || { echo "build $BUILD first" >&2; exit 1; }
[ -d "$SONGS" ] || { echo "no song folder $SONGS" >&2; exit 1; }

WORK=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"

# The first 100 song files in name order, copied under plain names so both
# tools read the very same bytes.
find "$SONGS" -type f \( -name '*.cho' -o -name '*.crd' -o -name '*.pro' -o -name '*.chopro' -o -name '*.chordpro' \) \
    | LC_ALL=C sort | head -n 100 > "$WORK/list"
COUNT=$(wc -l < "$WORK/list")
[ "$COUNT" -eq 100 ] || { echo "only $COUNT songs in $SONGS" >&2; exit 1; }
mkdir "$WORK/songs"
n=0
while IFS= read -r song; do
    n=$((n + 1))
    cp "$song" "$WORK/songs/$(printf '%03d' $n).cho"
done < "$WORK/list"

now_ns() { date +%s%N; }
ours() {
    "$CHORDBASE" song "$WORK"/songs/*.cho -o "$WORK/ours.pdf" >/dev/null 2>"$WORK/ours.err"
}
theirs() {
    chordii -o "$WORK/theirs.ps" "$WORK"/songs/*.cho 2>"$WORK/theirs.err" && ps2pdf "$WORK/theirs.ps" "$WORK/theirs.pdf"
}

# One untimed run each fills the file caches.
ours || { echo "chordbase song failed:" >&2; cat "$WORK/ours.err" >&2; exit 1; }
theirs || { echo "chordii failed:" >&2; cat "$WORK/theirs.err" >&2; exit 1; }

: > "$WORK/ours.ms"
: > "$WORK/theirs.ms"
run=1
while [ "$run" -le "$RUNS" ]; do
    for who in ours theirs; do
        [ $((run % 2)) -eq 0 ] && who=$([ "$who" = ours ] && echo theirs || echo ours)
        start=$(now_ns)
        $who
        end=$(now_ns)
        echo $(((end - start) / 1000)) >> "$WORK/$who.ms"
    done
    run=$((run + 1))
done

median_ms() { sort -n "$1" | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }
pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }
OURS=$(median_ms "$WORK/ours.ms")
THEIRS=$(median_ms "$WORK/theirs.ms")
echo "100 songs into one songbook PDF, medians of $RUNS alternating runs:"
echo "  chordbase song         $OURS ms  ($(pages "$WORK/ours.pdf") pages)"
echo "  chordii + ps2pdf       $THEIRS ms  ($(pages "$WORK/theirs.pdf") pages)"
awk -v a="$OURS" -v b="$THEIRS" 'BEGIN { printf "  ratio ours / theirs   %.2f\n", a / b }'
kib() { wc -c < "$1" | awk '{ printf "%.1f", $1 / 1024 }'; }
echo "  PDF size               ours $(kib "$WORK/ours.pdf") KiB, theirs $(kib "$WORK/theirs.pdf") KiB"
