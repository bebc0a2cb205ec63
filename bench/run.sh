#!/usr/bin/env bash
# Prints the performance figures of the game. Run from the repository root
# after a build (./build.sh bench does both). Figures are medians; the
# machine may be busy, so compare ratios rather than absolute times.
set -uo pipefail
cd "$(dirname "$0")/.." || exit
build=${BUILD_DIR:-build}

# CPU per command and peak memory are in bench/hardening.sh, with the
# other figures of the real binary. A script that stops short is named, and
# the others still run.
status=0
echo "load average at the start: $(cut -d ' ' -f 1-3 /proc/loadavg)"
for script in bench/*.sh; do
    [ "$script" = bench/run.sh ] && continue
    echo
    echo "== $script"
    bash "$script" "$build" || { echo "$script stopped short" >&2; status=1; }
done
echo
echo "load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)"
exit "$status"
