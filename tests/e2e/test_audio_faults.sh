#!/usr/bin/env bash
# Audio faults: libSDL2 cannot be loaded (PEWSCRAMBLE_SDL_LIBRARY names one
# that does not exist), no thread can be started to open the device (a low
# memory limit), no such driver, a capture file that cannot be opened, a
# named pipe that nobody reads (its open never returns), and a reader that
# goes away in the middle of the couch tune (what a sound server dying looks
# like to the game). Each time the game goes on to the goodbye with status 0,
# silent but paced (the tune's 3.36 s still pass), and nothing reaches
# standard error. The cases run side by side.
set -euo pipefail
GAME=$(readlink -f "${1:?usage: $0 path/to/pewscramble}")
WORK=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$WORK"' EXIT

# The game loads libSDL2 at run time, by this name, when built with SDL.
if ! grep -qF 'libSDL2-2.0.so.0' "$GAME"; then
    echo "SKIP: $GAME is built without SDL"
    exit 77 # ctest shows the test as skipped
fi
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# play NAME ENV...: the couch ending and "N" at PLAY AGAIN, piped in.
play() {
    local name=$1
    shift
    local start end status=0
    start=$(date +%s.%N)
    printf ' NN\nSIT COUCH\nN' | env "$@" timeout 60 "$GAME" >"$WORK/$name.out" 2>"$WORK/$name.err" ||
        status=$?
    end=$(date +%s.%N)
    echo "$status $(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" >"$WORK/$name.result"
}

cases=(no-library no-driver no-file unread dying)
mkfifo "$WORK/unread.fifo" "$WORK/dying.fifo"
play no-library PEWSCRAMBLE_SDL_LIBRARY=libSDL2-no-such.so.0 &
# A new thread's stack is as large as the stack limit: with a 1 GB limit
# and 200 MB of address space no thread starts, while the game itself needs
# about 6 MB. A build that cannot run at all under the limit (a sanitizer's
# shadow memory) leaves this case out.
no_thread=(ulimit -s 1000000 -v 200000)
if ("${no_thread[@]}" && "$GAME" --version >/dev/null 2>&1) 2>/dev/null; then
    cases+=(no-thread)
    ("${no_thread[@]}" && play no-thread) &
else
    echo "no-thread: left out, the game does not run under ${no_thread[*]}"
fi
play no-driver SDL_AUDIODRIVER=no-such-driver &
play no-file SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/no/such/folder/capture.raw" &
play unread SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/unread.fifo" &
# The device opens once at the start and closes again at once (the first
# reader meets its end); the tune opens it anew, and the second reader takes
# its first second, then goes away.
(cat "$WORK/dying.fifo" >/dev/null && timeout 60 head -c 96000 "$WORK/dying.fifo" >/dev/null) &
play dying SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/dying.fifo" &
wait

for name in "${cases[@]}"; do
    read -r status seconds <"$WORK/$name.result"
    [[ $status -eq 0 ]] || fail "$name: status $status"
    grep -q 'YOU MEANT ONLY TO SIT DOWN' "$WORK/$name.out" || fail "$name: no couch ending"
    grep -q 'OK\.\. GOODBYE, AND GOD BLESS!' "$WORK/$name.out" || fail "$name: no goodbye"
    [[ -s $WORK/$name.err ]] && fail "$name: standard error: $(head -c 300 "$WORK/$name.err")"
    awk -v s="$seconds" 'BEGIN { exit !(s >= 3.36) }' || fail "$name: over in $seconds s, the tune was not paced"
    echo "$name: goodbye after $seconds s"
done
echo "PASS"
