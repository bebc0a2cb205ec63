#!/usr/bin/env bash
# The screen drawn again: after Ctrl-Z and fg at the opening notice and at
# the welcome question (the shell has written over the screen meanwhile),
# and on Ctrl-L at a question and at the prompt, with the line being typed
# shown again behind its prompt. Dash gives the job control and repairs
# nothing itself.
source "$(dirname "$0")/lib.sh"
require dash
start_shell
new_window jobs dash

# stop_and_continue: Ctrl-Z, a cleared screen with the shell's prompt, fg.
stop_and_continue() {
    keys C-z
    wait_for '^\[1\] \+ Stopped'
    clear_shell
    type_line 'fg'
}

type_line "'$GAME'"
wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
stop_and_continue
wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
wait_for '^ {25}\*    FREE TO SHARE    \*$'
screen | grep -q '^\$ fg' && fail "the shell's fg is still on the screen after the redraw"

keys Space
wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'
stop_and_continue
wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'
wait_for "^ +'PEWSCRAMBLE'$"

# Ctrl-L at the question: the welcome screen once more (tmux keeps the
# cleared one in its history).
welcomes=$(count_in_history "'PEWSCRAMBLE'")
keys C-l
wait_for_more "'PEWSCRAMBLE'" "$welcomes"
keys N
wait_for '^\? ?$'

# Ctrl-L at the prompt, a line half typed: the room, then the line, which
# goes on being edited.
type_text 'PRA'
wait_for '^\? PRA$'
rooms=$(count_in_history '^YOU ARE IN THE ENTRANCE HALLWAY\.$')
keys C-l
wait_for_more '^YOU ARE IN THE ENTRANCE HALLWAY\.$' "$rooms"
wait_for '^\? PRA$'
type_line 'Y'
wait_for 'JAMES 1:4'
screen | grep -q '^? PRAY$' || fail "the line typed across the redraw is not PRAY"
type_line 'QUIT'
wait_for 'OK\.\. GOODBYE, AND GOD BLESS!'

# --plain: the notice once after fg, the welcome twice after Ctrl-L.
clear_shell
type_line "'$GAME' --plain"
wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
keys C-z
wait_for '^\[1\] \+ Stopped'
type_line 'fg'
keys Space
wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'
notices=$(count_in_history 'FREE TO SHARE')
((notices == 1)) || fail "with --plain the notice is written $notices times after fg"
keys C-l
wait_for_more "'PEWSCRAMBLE'" 1
keys N
wait_for '^\? ?$'
type_line 'QUIT'
wait_for 'OK\.\. GOODBYE, AND GOD BLESS!'
echo "OK: the screen is drawn again after fg and on Ctrl-L, and with --plain only on Ctrl-L"
