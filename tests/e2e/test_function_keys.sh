#!/usr/bin/env bash
# F1 to F3 on a real terminal: at a question they act at once, at the command
# prompt only after Enter, and Esc 3 (what Alt-3 sends) stands for F3. The
# clock is set with faketime: before the first game F3 shows the minutes since
# midnight, and across midnight it counts on from the start.
source "$(dirname "$0")/lib.sh"
command -v faketime >/dev/null || { echo "SKIP: faketime is not installed"; exit 0; }
start_shell

# ASan must come first among the libraries; faketime's preload is harmless to it.
type_line "TZ=UTC ASAN_OPTIONS=verify_asan_link_order=0 faketime '2024-03-01 10:30:00' '$GAME'"
to_instructions_question

keys F3
wait_for '^F1 = SOUND ON$'
wait_for "^F2 = FAST LOOPS \(BETTER FOR XT'S\)$"
wait_for '^TIME \(MINUTES\) = 63[0-9]\.[0-9]{2}$'
keys F1
keys Escape 3
wait_for '^F1 = SOUND OFF$'

keys N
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

# Across midnight: a game begun at 23:56 has its deadline at 00:12. Read at
# 00:13:01, F3 counts about 17 minutes on; then the next prompt ends the game.
if ! faketime_lib=$(faketime_library); then
    echo "SKIP (midnight only): faketime's library is not installed"
    echo "PASS"
    exit 0
fi
type_line QUIT
clear_shell
echo '@2024-03-01 23:56:00' >"$WORK/clock"
type_line "TZ=UTC ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='$faketime_lib' \
FAKETIME_TIMESTAMP_FILE='$WORK/clock' FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 '$GAME'"
to_first_prompt
echo '@2024-03-02 00:13:01' >"$WORK/clock"
keys F3 Enter
wait_in_history '^TIME \(MINUTES\) = 1[67]\.[0-9]{2}$'
wait_for "^ +I'M SORRY\.\.  \(TEARS\.\.\)$"
echo "PASS"
