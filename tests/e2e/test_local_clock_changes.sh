#!/usr/bin/env bash
# A game lasts what a stopwatch says: daylight saving beginning while it runs,
# or the local clock set back, neither ends it nor changes the minutes F3
# shows. faketime's library moves the running game's clocks through a file
# it reads on every call: across the change of daylight saving both clocks
# move on by the seconds that pass, while a clock set back moves only the
# local clock (the steady one is left alone).
source "$(dirname "$0")/lib.sh"
faketime_lib=$(faketime_library) || skip "faketime's library is not installed"
start_shell

# across WHAT BEFORE AFTER [ENV...]: a game starts with the local clock at
# BEFORE; at its first prompt the clock goes to AFTER. F3 then shows under a
# minute and the game goes on.
across() {
    local what=$1 before=$2 after=$3
    shift 3
    clear_shell
    echo "$before" >"$WORK/clock"
    # ASan must come first among the libraries; faketime's preload is harmless to it.
    type_line "TZ=Europe/Berlin ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='$faketime_lib' \
FAKETIME_TIMESTAMP_FILE='$WORK/clock' FAKETIME_NO_CACHE=1 $* '$GAME'"
    to_first_prompt
    echo "$after" >"$WORK/clock"
    keys F3 Enter
    wait_in_history '^TIME \(MINUTES\) = '
    local shown
    shown=$(history | grep '^TIME (MINUTES)' | tail -1)
    echo "$what: $shown"
    [[ $shown =~ ^TIME\ \(MINUTES\)\ =\ \ 0\.[0-9]{2}$ ]] || fail "$what: $shown"
    type_line HELP
    wait_for 'SORRY\.\. NO HELP HERE\.' || fail "$what: the game did not go on"
    type_line QUIT
    wait_for 'GOODBYE, AND GOD BLESS!'
}

# Twenty seconds across the change to summer time: 01:59:50 to 03:00:10.
across "daylight saving begins" '@2026-03-29 01:59:50' '@2026-03-29 03:00:10'
across "the clock is set back ten seconds" '+0' '-10' FAKETIME_DONT_FAKE_MONOTONIC=1
echo "PASS"
