#!/usr/bin/env bash
# The real binary with SDL's disk driver: a short game that ends on the couch
# (N from the hallway, then SIT DOWN) must leave the couch tune in the
# capture, note after note at its pitch and length, and the program must not
# end before the tune has sounded.
set -euo pipefail
GAME=$(readlink -f "${1:?usage: $0 path/to/pewscramble}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The game loads libSDL2 at run time, by this name, when built with SDL.
if ! grep -qF 'libSDL2-2.0.so.0' "$GAME"; then
    echo "SKIP: $GAME is built without SDL"
    exit 77 # ctest shows the test as skipped
fi

capture=$WORK/capture.raw
start=$(date +%s.%N)
# Space leaves the notice, N skips the instructions; then the two commands,
# and N at "PLAY AGAIN ? (Y/N)".
printf ' NN\nSIT DOWN\nN' |
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$capture timeout 60 "$GAME" >"$WORK/screen.txt" 2>"$WORK/stderr.txt"
end=$(date +%s.%N)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
grep -q 'YOU MEANT ONLY TO SIT DOWN' "$WORK/screen.txt" || fail "the couch ending was not shown"
grep -q 'PLAY AGAIN ? (Y/N)' "$WORK/screen.txt" || fail "no play-again question"
[ -s "$WORK/stderr.txt" ] && fail "standard error was written: $(head -c 300 "$WORK/stderr.txt")"
[ -s "$capture" ] || fail "nothing was captured"

# The tune lasts 3.36 s; the program must not have ended before it sounded.
awk -v a="$start" -v b="$end" 'BEGIN { exit !(b - a >= 3.36) }' ||
    fail "the program ended after $(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }') s"

# Find the notes: 10 ms windows, the pitch of each from its upward zero
# crossings; a run of windows at one pitch is a note.
notes=$(od -An -v -td2 -w2 "$capture" | awk -v rate=48000 -v win=480 '
    { s[n++] = $1 + 0 }
    function flush() {
        if (len >= 3) printf "%.1f %d\n", sum / len, len * 10
        len = 0; sum = 0; ref = 0
    }
    END {
        for (w = 0; (w + 1) * win <= n; w++) {
            b = w * win; peak = 0; cnt = 0
            for (i = b; i < b + win; i++) {
                v = s[i] < 0 ? -s[i] : s[i]
                if (v > peak) peak = v
                if (i > b && s[i - 1] < 0 && s[i] >= 0) {
                    t = i - 1 + s[i - 1] / (s[i - 1] - s[i])
                    if (cnt == 0) first = t
                    last = t; cnt++
                }
            }
            f = (peak > 3000 && cnt >= 3) ? (cnt - 1) * rate / (last - first) : 0
            if (f == 0) { flush(); continue }
            if (ref > 0 && (f / ref > 1.02 || f / ref < 0.98)) flush()
            if (ref == 0) ref = f
            sum += f; len++
        }
        flush()
    }')

# sitTune "O3 T180 ML L4;D;MN L8;F;O4;L4;D;L2;C;O3;L4;B-;L4;ML D;L8;F;MN L4;B-;L2;A;P50":
# pitch in Hz and sounding time in ms (7/8 of the length, legato all of it).
expected="587.33 333
698.46 146
1174.66 292
1046.50 583
932.33 292
587.33 333
698.46 167
932.33 292
880.00 583"

echo "notes found (Hz, ms):"
echo "$notes"
count=$(echo "$notes" | grep -c . || true)
[ "$count" -eq 9 ] || fail "found $count notes, not the 9 of the tune"
paste -d' ' <(echo "$expected") <(echo "$notes") | awk '
    {
        cents = 1200 * log($3 / $1) / log(2)
        if (cents > 10 || cents < -10) { printf "note %d: %.1f Hz, not %.2f Hz\n", NR, $3, $1; bad = 1 }
        if ($4 - $2 > 30 || $2 - $4 > 30) { printf "note %d: %d ms, not %d ms\n", NR, $4, $2; bad = 1 }
    }
    END { exit bad }' || fail "the tune's notes differ"
echo "PASS"
