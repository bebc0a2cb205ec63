#!/usr/bin/env bash
# Every way out that the game takes itself leaves the terminal settings as
# they were, with exit status 0: QUIT (after a lost game, keys typed during
# its tune, PLAY AGAIN "Y" and F3 in the new game), "N" at PLAY AGAIN, the
# winning screen (the whole game typed ahead, so no key typed during a pause
# may be lost), the time-out (the clock moved on with faketime), and the end
# of piped input.
source "$(dirname "$0")/lib.sh"

# Piped input: the goodbye at its end, no escape sequence in the output.
status=0
out=$(printf ' N' | timeout 60 "$GAME") || status=$?
[[ $status -eq 0 ]] || fail "piped input: status $status"
grep -q 'OK\.\. GOODBYE, AND GOD BLESS!' <<<"$out" || fail "piped input: no goodbye"
if grep -q $'\033' <<<"$out"; then fail "piped input: escape sequences in the output"; fi

start_shell

# The couch ending, PLAY AGAIN "Y": the restart screen, then the hallway with
# a fresh clock; F3 at the prompt shows the status after Enter; QUIT.
run_compared
to_first_prompt
type_line 'N'
wait_for 'YOU ARE IN THE WEST SIDE OF A LARGE DEN\.'
type_line 'SIT COUCH'
wait_for 'FAST ASLEEP'
# Keys typed during the tune are kept: F3 acts when it has ended, y and n
# are no answer to PLAY AGAIN, Y is.
mark
keys F3 y n Y
settle
if in_time 2 "that F3 waited for the end of the tune"; then
    screen | grep -q 'F1 = SOUND' && fail "F3 acted during the tune"
fi
wait_in_history '^PLAY AGAIN \? \(Y/N\)$'
history | tr '\n' '|' | grep -Eq 'FAST ASLEEP.*TIME \(MINUTES\) = .*PLAY AGAIN' ||
    fail "the status did not come between the tune and PLAY AGAIN"
wait_in_history '^ {30}ONE MOMENT$'
wait_in_history '^ {32}PLEASE$'
wait_for 'YOU ARE IN THE ENTRANCE HALLWAY\.'
wait_for '^\? ?$'
keys F3
settle
screen | grep -q 'F1 = SOUND' && fail "F3 acted before Enter at the prompt"
keys Enter
wait_for '^TIME \(MINUTES\) =  0\.[0-9]{2}$'
type_line 'QUIT'
expect_way_out 0
screen | grep -q 'OK\.\. GOODBYE, AND GOD BLESS!' || fail "the goodbye is not on the screen"

# "N" at PLAY AGAIN.
clear_shell
run_compared
to_first_prompt
type_line 'N'
type_line 'SIT COUCH'
wait_for '^PLAY AGAIN \? \(Y/N\)$'
keys N
expect_way_out 0
screen | grep -q 'OK\.\. GOODBYE, AND GOD BLESS!' || fail "no goodbye after N at PLAY AGAIN"

# The winning game, typed ahead in one go from the instructions question on
# (its first key, the space bar, is pressed already), with the tunes off (F1)
# to keep the test short.
walkthrough="$BUILD/bench/walkthrough_input"
[[ -x $walkthrough ]] || fail "no $walkthrough: build the bench programs"
clear_shell
run_compared
to_instructions_question
keys F1
moves=$("$walkthrough")
type_text "${moves# }"$'\n'
wait_for '\*\*\*CONGRATULATIONS!\*\*\*'
wait_for 'TOTAL TIME \(MINUTES\) = +[0-9]+\.[0-9]{2}'
expect_way_out 0
history | grep -q 'PLAY AGAIN' && fail "PLAY AGAIN after the winning screen"

# The time-out: the game's clocks are moved a minute past its time limit
# while it waits at the prompt; the next prompt ends the game. faketime's
# library reads its offset from a file each time, so it can be changed while
# the game runs, and moves the steady clock the game is timed by as well.
# Without faketime the ways out above have passed, and the test is skipped:
# this one is not checked.
faketime_lib=$(faketime_library) || skip "the time-out: faketime's library is not installed"
echo '+0' >"$WORK/clock"
clear_shell
# ASan must come first among the libraries; faketime's preload is harmless to it.
run_compared env ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD="$faketime_lib" \
    FAKETIME_TIMESTAMP_FILE="$WORK/clock" FAKETIME_NO_CACHE=1
to_first_prompt
type_line 'PRAY'
wait_for 'JAMES 1:4'
echo "+$(($(default_minutes) + 1))m" >"$WORK/clock"
keys Enter
wait_for "^ +I'M SORRY\.\.  \(TEARS\.\.\)$"
wait_for '^ +GOD BLESS YOU !  GOODBYE\.$'
expect_way_out 0
history | grep -q 'PLAY AGAIN' && fail "PLAY AGAIN after the time-out"
echo "PASS"
