#!/usr/bin/env bash
# The length, CPU share and wake-ups of pauses on a pseudo-terminal. The CPU
# share and wake-ups of the real game at each waiting point are in
# bench/hardening.sh.
# Usage: bench/cpu_wait.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$(readlink -f "$build/pewscramble")
pause_bench="$build/bench/pause_steps"
[[ -x $game ]] || { echo "no game at $game: build first" >&2; exit 1; }

if [[ -x $pause_bench ]]; then
    "$pause_bench"
else
    echo "no $pause_bench: configure with the bench directory to measure pauses" >&2
fi
