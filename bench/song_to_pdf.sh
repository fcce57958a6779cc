#!/bin/sh
# A ChordPro song with 50 different chords (and 200 chord marks over four
# verses of lyrics) to a PDF sheet with "chordbase sheet", as written and
# with "--capo auto"; medians of RUNS runs are printed in milliseconds.
# Usage: bench/song_to_pdf.sh BUILD_DIR [RUNS]
set -eu
BUILD=$(cd "${1:?usage: song_to_pdf.sh BUILD_DIR [RUNS]}" && pwd)
RUNS=${2:-7}
CHORDBASE="$BUILD/bin/chordbase"
[ -x "$CHORDBASE" ] && [ -f "$BUILD/bin/base.zarnik" ] || { echo "build $BUILD first" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/runtime"
export XDG_RUNTIME_DIR="$WORK/runtime"

# 12 roots x 4 kinds, spelled with flats where songs do, and two slash chords.
CHORDS=""
for root in C Db D Eb E F F# G Ab A Bb B; do
    for kind in "" m 7 m7; do CHORDS="$CHORDS $root$kind"; done
done
CHORDS="$CHORDS C/E D/F#"
{
    echo "{title: Fifty chords}"
    echo "{subtitle: a benchmark song}"
    for verse in 1 2 3 4; do
        echo "{start_of_verse: Verse $verse}"
        line=""; n=0
        for chord in $CHORDS; do
            line="$line[$chord]la "
            n=$((n + 1))
            if [ $n -eq 10 ]; then echo "$line"; line=""; n=0; fi
        done
        [ -z "$line" ] || echo "$line"
        echo "{end_of_verse}"
        echo "[x2] [|]"
    done
} > "$WORK/song.cho"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now() { date +%s%N; }
for mode in written capo; do
    extra=""
    [ "$mode" = capo ] && extra="--capo auto"
    : > "$WORK/times"
    i=0
    while [ $i -lt "$RUNS" ]; do
        start=$(now)
        # shellcheck disable=SC2086
        "$CHORDBASE" sheet "$WORK/song.cho" -o "$WORK/song.pdf" $extra > "$WORK/out" 2>&1
        end=$(now)
        echo $(( (end - start) / 1000000 )) >> "$WORK/times"
        i=$((i + 1))
    done
    echo "50-chord song to PDF ($mode): median $(median < "$WORK/times") ms of $RUNS runs"
    sed 's/^/    /' "$WORK/out"
done
