#!/usr/bin/env bash
# Robustness figures of the real binary, in one run:
#  - start-up time until the opening notice is written, as a ratio to cat;
#  - CPU share of one core and wake-ups a second of the main thread (and of
#    the others) at every waiting point (space bar, instructions question, an
#    instruction page, the prompt, PLAY AGAIN), during a pause and during a
#    tune, with an audio device (SDL's dummy driver, measured at PLAY AGAIN
#    once the device rests after the tune) and without libSDL2;
#  - time from the goodbye to the end of the process, with an audio device,
#    with libSDL2 but no device, and without libSDL2;
#  - CPU per command and peak memory of the whole winning game, with and
#    without an audio device (and per command on the scripted console).
# Usage: bench/hardening.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$(readlink -f "$build/pewscramble")
[[ -x $game ]] || { echo "no game at $game: build first" >&2; exit 1; }
work=$(mktemp -d)
socket="pewbench-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export TERM=xterm-256color

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "== Start-up"
"$game" </dev/null | head -n 22 >"$work/notice.txt" || true
"$build/bench/startup_time" "$game" "$work/notice.txt" 21

# CPU time of every thread of PID so far, in nanoseconds (schedstat is exact,
# where the clock ticks of /proc/PID/stat would round a wait to zero).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
# Voluntary context switches so far of the main thread of PID, and of all its
# threads: each is a wake-up after a wait that blocked.
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$1"/task/"$1"/status; }
all_wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'
}
# sample PID SECONDS: percent of one core used by PID, wake-ups a second of
# its main thread and of its other threads, over SECONDS.
sample() {
    local cpu_before cpu_after woken_before woken_after all_before all_after
    cpu_before=$(cpu_ns "$1")
    woken_before=$(wakeups "$1")
    all_before=$(all_wakeups "$1")
    sleep "$2"
    cpu_after=$(cpu_ns "$1")
    woken_after=$(wakeups "$1")
    all_after=$(all_wakeups "$1")
    awk -v d=$((cpu_after - cpu_before)) -v w=$((woken_after - woken_before)) \
        -v o=$((all_after - all_before - (woken_after - woken_before))) -v s="$2" \
        'BEGIN {printf "%.3f %.1f %.1f\n", d / 1e7 / s, w / s, o / s}'
}
wait_for() {
    local deadline=$((SECONDS + 20))
    until tm capture-pane -p -t bench | grep -Eq -- "$1"; do
        ((SECONDS < deadline)) || { echo "timed out waiting for '$1'" >&2; exit 1; }
        sleep 0.02
    done
}
# SDL's audio threads of PID (SDL names them SDLAudio...): one while the
# device is open; none once it rests, a few seconds after the last sound.
sdl_audio_threads() { cat /proc/"$1"/task/*/comm 2>/dev/null | grep -c '^SDLAudio' || true; }
wait_rested() {
    local deadline=$((SECONDS + 20))
    until (($(sdl_audio_threads "$pid") == 0)); do
        ((SECONDS < deadline)) || { echo "the audio device did not rest" >&2; exit 1; }
        sleep 0.1
    done
}
# measure LABEL SAMPLES SECONDS: the median share and wake-up rates over a
# few samples.
measure() {
    local shares=() rates=() others=() i share rate other
    for ((i = 0; i < $2; i++)); do
        read -r share rate other < <(sample "$pid" "$3")
        shares+=("$share")
        rates+=("$rate")
        others+=("$other")
    done
    printf '  %-30s %6.3f%% of one core, wake-ups/s %4.1f main thread, %5.1f others (samples: %s; %s; %s)\n' \
        "$1:" "$(printf '%s\n' "${shares[@]}" | median)" "$(printf '%s\n' "${rates[@]}" | median)" \
        "$(printf '%s\n' "${others[@]}" | median)" "${shares[*]}" "${rates[*]}" "${others[*]}"
}

# The audio set-ups compared: an audio device that takes samples at the pace
# of a real one, libSDL2 loaded but no device, and no libSDL2 at all.
device=SDL_AUDIODRIVER=dummy
no_device=SDL_AUDIODRIVER=no-such-driver
no_library=PEWSCRAMBLE_SDL_LIBRARY=libSDL2-no-such.so.0

for setup in "$device" "$no_library"; do
    socket="pewbench-$$-${setup%%=*}" # a fresh server for each
    echo
    echo "== CPU and wake-ups while waiting (medians), $setup"
    tm new-session -d -x 80 -y 24 -s bench "$setup exec '$game'"
    pid=$(tm display-message -p -t bench '#{pane_pid}')
    wait_for 'PRESS <SPACE BAR> TO BEGIN'
    sleep 0.5 # the thread that opens the audio ends
    measure "at the space bar" 3 2
    tm send-keys -t bench Space
    wait_for 'DO YOU NEED INSTRUCTIONS'
    measure "at the instructions question" 3 2
    # F2: the pause of the first story page lasts 2 x 1300 steps (5.2 s).
    tm send-keys -t bench F2 Y
    wait_for 'YOU MUST NOT BE LATE FOR CHURCH'
    measure "during a pause" 2 2
    wait_for "PRESS 'C' TO CONTINUE"
    measure "at an instruction page" 3 2
    for _ in 1 2 3 4 5 6; do tm send-keys -t bench C; done
    wait_for "PRESS 'S' TO BEGIN"
    tm send-keys -t bench S
    wait_for '^\? ?$'
    measure "at the prompt" 3 2
    tm send-keys -t bench -l $'N\rSIT COUCH\r'
    wait_for 'FAST ASLEEP'
    measure "during a tune (3.4 s)" 2 1.2
    wait_for 'PLAY AGAIN'
    wait_rested # the device rests a few seconds after the tune
    measure "at PLAY AGAIN" 3 2
    tm kill-server
done

echo
echo "== From the goodbye to the end of the process"
for setup in "$device" "$no_device" "$no_library"; do
    printf '  %s: ' "$setup"
    env "$setup" "$build/bench/exit_time" "$game" 11
done

echo
echo "== CPU per command, scripted console (pauses and tunes not run)"
"$build/bench/game_commands"

echo
echo "== The whole winning game, real binary, input piped (tunes and pauses in real time)"
"$build/bench/walkthrough_input" >"$work/walkthrough.txt"
commands=$(($(wc -l <"$work/walkthrough.txt")))
for setup in "$device" "$no_library"; do
    cpu=() peak=() wall=()
    for _ in 1 2 3; do
        read -r w u s m < <(env "$setup" /usr/bin/time -f '%e %U %S %M' \
            "$game" <"$work/walkthrough.txt" 2>&1 >/dev/null | tail -n 1)
        wall+=("$w")
        cpu+=("$(awk -v u="$u" -v s="$s" -v n="$commands" 'BEGIN {printf "%.3f", (u + s) * 1e3 / n}')")
        peak+=("$m")
    done
    printf '  %s: %d commands, wall %s s, CPU %s ms per command, peak resident %s KiB (medians of 3)\n' \
        "$setup" "$commands" "$(printf '%s\n' "${wall[@]}" | median)" \
        "$(printf '%s\n' "${cpu[@]}" | median)" "$(printf '%s\n' "${peak[@]}" | median)"
done
