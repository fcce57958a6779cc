#!/bin/sh
# A chord sheet of 132 chords to PDF, end to end: "chordbase sheet" against
# the free ChordPro formatter chordii followed by ps2pdf, on the same chords
# (the first variant of 12 roots x 11 kinds from the shipped base), run
# alternately; medians are printed.
# Usage: bench/sheet_vs_chordii.sh BUILD_DIR [RUNS]
set -eu
BUILD=$(cd "${1:?usage: sheet_vs_chordii.sh BUILD_DIR [RUNS]}" && pwd)
RUNS=${2:-7}
CHORDBASE="$BUILD/bin/chordbase"
BASE="$BUILD/bin/base.zarnik"
RES="$BUILD/bin/res.rcc"
for tool in chordii ps2pdf; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run ./tools/install-deps.sh bench" >&2; exit 1; }
done
[ -x "$CHORDBASE" ] && [ -f "$BASE" ] && [ -f "$RES" ] || { echo "build $BUILD first" >&2; exit 1; }

WORK=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$WORK"' EXIT
# Qt wants a private runtime folder; without one it prints a warning.
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"

# One line per chord: print-list item, then the ChordPro definition.
iconv -f WINDOWS-1251 -t UTF-8 "$BASE" | tr -d '\r' | LC_ALL=C awk -F@ '
BEGIN {
    split("C C# D D# E F F# G G# A A# B", note, " ")
    split("М 7 6 m m7 m6 sus2 sus4 7sus2 7sus4 dim", kinds, " ")
    for (k in kinds) wanted[kinds[k]] = k
}
$1 == $3 && ($2 in wanted) && $5 ~ /\.1$/ && !(($1 "@" $2) in seen) {
    seen[$1 "@" $2] = 1
    name = note[$1 + 1] ($2 == "М" ? "" : $2)
    n = split($4, fret, " ")
    shown = ""; low = 99; high = 0
    for (i = n; i >= 1; --i) {
        shown = shown (i < n ? " " : "") fret[i]
        if (fret[i] != "X" && fret[i] > 0) { if (fret[i] < low) low = fret[i]; if (fret[i] > high) high = fret[i] }
    }
    base = high <= 5 ? 1 : low
    frets = ""
    for (i = n; i >= 1; --i) {
        f = fret[i] == "X" ? "x" : (fret[i] == 0 ? 0 : fret[i] - base + 1)
        frets = frets " " f
    }
    order = ($1 * 100) + wanted[$2]
    printf "%05d\t%s (%s)\t{define: %s base-fret %d frets%s}\t%s\n", order, name, shown, name, base, frets, name
}' | sort | cut -f2- > "$WORK/chords.tsv"

COUNT=$(wc -l < "$WORK/chords.tsv")
if [ "$COUNT" -ne 132 ]; then
    echo "the base gave $COUNT of the 132 chords this benchmark needs" >&2
    exit 1
fi
cut -f1 "$WORK/chords.tsv" > "$WORK/list.txt"
{
    echo "{title: 132 chords}"
    cut -f2 "$WORK/chords.tsv"
    # Eleven chords a line, each over a short syllable, so every chord is
    # used and gets its grid.
    cut -f3 "$WORK/chords.tsv" | awk '{ printf "[%s]la ", $0 } NR % 11 == 0 { printf "\n" }'
} > "$WORK/song.cho"

now_ns() { date +%s%N; }

ours() {
    "$CHORDBASE" sheet "$WORK/list.txt" -o "$WORK/ours.pdf" --base "$BASE" --res "$RES" >/dev/null 2>"$WORK/ours.err"
}
theirs() {
    chordii -o "$WORK/theirs.ps" "$WORK/song.cho" 2>"$WORK/theirs.err" && ps2pdf "$WORK/theirs.ps" "$WORK/theirs.pdf"
}

# One untimed run each fills the file caches.
ours
theirs
if [ -s "$WORK/ours.err" ]; then
    echo "chordbase sheet complained:" >&2
    cat "$WORK/ours.err" >&2
    exit 1
fi

: > "$WORK/ours.ms"
: > "$WORK/theirs.ms"
run=1
while [ "$run" -le "$RUNS" ]; do
    for who in ours theirs; do
        # Every other run starts with the other tool.
        [ $((run % 2)) -eq 0 ] && who=$([ "$who" = ours ] && echo theirs || echo ours)
        start=$(now_ns)
        $who
        end=$(now_ns)
        echo $(((end - start) / 1000)) >> "$WORK/$who.ms"
    done
    run=$((run + 1))
done

median_ms() { sort -n "$1" | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }
OURS=$(median_ms "$WORK/ours.ms")
THEIRS=$(median_ms "$WORK/theirs.ms")
PAGES=$(grep -c '^%%Page:' "$WORK/theirs.ps" || true)
echo "132 chords to PDF, medians of $RUNS alternating runs:"
echo "  chordbase sheet        $OURS ms  (one page, 132 cells)"
echo "  chordii + ps2pdf       $THEIRS ms  ($PAGES pages of PostScript)"
awk -v a="$OURS" -v b="$THEIRS" 'BEGIN { printf "  ratio ours / theirs   %.2f\n", a / b }'
kib() { wc -c < "$1" | awk '{ printf "%.1f", $1 / 1024 }'; }
echo "  PDF size               ours $(kib "$WORK/ours.pdf") KiB, theirs $(kib "$WORK/theirs.pdf") KiB"
