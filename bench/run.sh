#!/usr/bin/env bash
# Prints the performance figures of the game. Run from the repository root
# after a build (./build.sh bench does both). Figures are medians; the
# machine may be busy, so compare ratios rather than absolute times.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

echo "== CPU per command (scripted console, pauses and tunes excluded)"
"$build/bench/game_commands"

echo
echo "== Peak memory of a whole winning game (real binary, input piped)"
input=$(mktemp)
trap 'rm -f "$input"' EXIT
"$build/bench/walkthrough_input" >"$input"
for driver in dummy none; do
    peak=$(SDL_AUDIODRIVER=$driver /usr/bin/time -f %M "$build/pewscramble" <"$input" 2>&1 >/dev/null | tail -n 1)
    echo "SDL_AUDIODRIVER=$driver: peak resident set ${peak} KiB"
done

for script in bench/*.sh; do
    [ "$script" = bench/run.sh ] && continue
    echo
    echo "== $script"
    bash "$script" "$build"
done
