#!/usr/bin/env bash
# CPU share of one core while the game waits for a key (at the space bar and
# at the instructions question), and the length and CPU share of busy-wait
# pauses. Usage: bench/cpu_wait.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$(readlink -f "$build/pewscramble")
pause_bench="$build/bench/pause_steps"
[[ -x $game ]] || { echo "no game at $game: build first" >&2; exit 1; }

socket="pewbench-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true' EXIT
export TERM=xterm-256color

wait_for() {
    local deadline=$((SECONDS + 15))
    until tm capture-pane -p -t bench | grep -Eq -- "$1"; do
        ((SECONDS < deadline)) || { echo "timed out waiting for '$1'" >&2; exit 1; }
        sleep 0.05
    done
}

# cpu_share PID SECONDS: percent of one core used by PID over SECONDS, from
# utime + stime of /proc/PID/stat (clock ticks).
cpu_share() {
    local pid=$1 seconds=$2 ticks before after
    ticks=$(getconf CLK_TCK)
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$seconds"
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / t / s}'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# measure LABEL PID: three samples of five seconds, the median printed.
measure() {
    local label=$1 pid=$2 samples=()
    for _ in 1 2 3; do
        samples+=("$(cpu_share "$pid" 5)")
    done
    printf '%s: median %s%% of one core (samples: %s)\n' "$label" \
        "$(printf '%s\n' "${samples[@]}" | median)" "${samples[*]}"
}

tm new-session -d -x 80 -y 24 -s bench "$game"
pid=$(tm display-message -p -t bench '#{pane_pid}')
wait_for 'PRESS <SPACE BAR> TO BEGIN'
measure "waiting at the space bar" "$pid"
tm send-keys -t bench Space
wait_for 'DO YOU NEED INSTRUCTIONS'
measure "waiting at the instructions question" "$pid"
tm kill-server

if [[ -x $pause_bench ]]; then
    "$pause_bench"
else
    echo "no $pause_bench: configure with the bench directory to measure pauses" >&2
fi
