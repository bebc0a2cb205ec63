#!/usr/bin/env bash
# Sound figures: every catalogue tune's length by the music macro language
# against the wall time of playing it through SDL, the CPU share while it
# plays, and the largest pitch error of the rendered notes.
#   bench/sound.sh [build-dir] [reps]
# SDL_AUDIODRIVER picks the SDL driver (default: disk, into a temporary file,
# which plays at the pace of a real device).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
reps=${2:-3}

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S . -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target sound_bench >/dev/null

capture=$(mktemp /tmp/pewscramble-sound-XXXXXX.raw)
trap 'rm -f "$capture"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-disk}
export SDL_DISKAUDIOFILE=$capture
"$build/bench/sound_bench" --reps "$reps"
