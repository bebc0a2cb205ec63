#!/usr/bin/env bash
# F1 to F3 on a real terminal: at a question (the instructions question, an
# instruction page, PLAY AGAIN) they act at once, at the command prompt only
# after Enter, and Esc 3 (what Alt-3 sends) stands for F3. The clock is set
# with faketime: before the first game F3 shows the minutes since midnight,
# and across midnight it counts on from the start.
source "$(dirname "$0")/lib.sh"
faketime_lib=$(faketime_library) || skip "faketime's library is not installed"
start_shell

# ASan must come first among the libraries; faketime's preload is harmless to it.
# The preload alone, not the faketime command: that one keeps a semaphore in
# /dev/shm named by its process number, which it leaves behind when the test's
# window is closed under it, and which a later one of that number then fails on.
type_line "TZ=UTC ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='$faketime_lib' \
FAKETIME='@2024-03-01 10:30:00' '$GAME'"
to_instructions_question

keys F3
wait_for '^F1 = SOUND ON$'
wait_for "^F2 = FAST LOOPS \(BETTER FOR XT'S\)$"
wait_for '^TIME \(MINUTES\) = 63[0-9]\.[0-9]{2}$'
keys F1
keys Escape 3
wait_for '^F1 = SOUND OFF$'

keys Y
wait_for "PRESS 'C' TO CONTINUE"
shown=$(count_in_history '^F1 = SOUND')
keys F3
wait_for_more '^F1 = SOUND' "$shown"
keys C C C C C C
wait_for "PRESS 'S' TO BEGIN"
keys S
wait_for '^\? ?$'
keys F2
tm send-keys -t game -l 'INV'
keys F3
wait_for '^\? INV$'
settle
screen | grep -q 'SLOW LOOPS' && fail "a function key acted during line input"
keys Enter
wait_for "^F2 = SLOW LOOPS \(BETTER FOR AT'S\)$"
wait_for '^TIME \(MINUTES\) =  0\.[0-9]{2}$'
# The status comes first, then the command is carried out.
wait_for 'YOU ARE NOT CARRYING ANYTHING'
screen | tr '\n' '|' | grep -Eq '\? INV\|\|F1 = SOUND OFF\|.*TIME \(MINUTES\).*NOT CARRYING' ||
    fail "the status is not between the command line and its answer"

# Sound is off, so the couch's tune takes no time before PLAY AGAIN.
type_line N
wait_for 'YOU ARE IN THE WEST SIDE OF A LARGE DEN\.'
type_line 'SIT COUCH'
wait_for '^PLAY AGAIN \? \(Y/N\)$'
shown=$(count_in_history '^TIME \(MINUTES\)')
keys F3
wait_for_more '^TIME \(MINUTES\)' "$shown"
keys Y
wait_for 'YOU ARE IN THE ENTRANCE HALLWAY\.'

# Across midnight, with a time limit of its own: a game begun at 23:56 whose
# clocks are moved a minute and a half past the limit (counted from the start
# of the program, a little before the game's) shows that many minutes at F3,
# less the seconds before the game began; then the next prompt ends the game.
type_line QUIT
clear_shell
minutes=7
begun='2024-03-01 23:56:00'
echo "@$begun" >"$WORK/clock"
type_line "TZ=UTC ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='$faketime_lib' \
FAKETIME_TIMESTAMP_FILE='$WORK/clock' FAKETIME_NO_CACHE=1 '$GAME' --minutes $minutes"
to_first_prompt
echo "@$(TZ=UTC date -d "$begun UTC + $((minutes * 60 + 90)) seconds" '+%F %T')" >"$WORK/clock"
keys F3 Enter
wait_in_history "^TIME \(MINUTES\) = +($minutes|$((minutes + 1)))\.[0-9]{2}$"
wait_for "^ +I'M SORRY\.\.  \(TEARS\.\.\)$"
echo "PASS"
