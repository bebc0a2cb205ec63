#!/usr/bin/env bash
# Hostile input on a real terminal: keys the game does not use at a question
# and at the prompt, control bytes, bytes above 127, Backspace on an empty
# line, Ctrl-S, the window resized while a line is typed and during a pause,
# 10,000-character pastes (one line; with commas; lines ending in CR LF).
# Nothing is echoed that was not typed as text, and the next command is
# answered right. A character beyond ASCII inside a line rings the bell (tmux
# flags the window) and the rest of the line stays; at a question it is no
# answer and rings nothing. A Tab in a line is a blank. At the end QUIT
# leaves the terminal as it was.
source "$(dirname "$0")/lib.sh"
start_shell

# pray_answered: one more PRAY typed as PRAY and answered than before.
prays=0
pray_answered() {
    wait_for_more '^ +JAMES 1:4$' "$prays"
    prays=$((prays + 1))
    (($(count_in_history '^\? PRAY$') == prays)) || fail "a line meant as PRAY reads otherwise"
    wait_for '^\? ?$'
}
resize() { tm resize-window -t "$TARGET" -x "$1" -y "$2"; }
bell_rung() { [[ $(tm display-message -p -t "$TARGET" '#{window_bell_flag}') == 1 ]]; }

run_compared
wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
keys Space
# Resized during the welcome pause.
resize 60 20
resize 132 40
resize 80 24
wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'

# At the question: arrows, F5, Shift-F3, a mouse report, control bytes,
# bytes above 127. None is an answer, none prints anything.
keys Up Left F5 S-F3 C-a C-Space Tab
tm send-keys -t "$TARGET" -H 1b 5b 4d 20 21 21 ff fe c3 a9 80
settle
screen | grep -Eq 'PLEASE USE ALL CAPS|F1 = SOUND' && fail "a key that is no answer was answered"
bell_rung && fail "a byte above 127 at a question rang the bell"
keys N
wait_for '^\? ?$'

# At the prompt, between the letters of PRAY.
type_text 'P'
# Ctrl-A, Ctrl-E, Ctrl-W and Ctrl-D edit the line and Ctrl-L draws the screen
# again, so they are not among these.
keys C-b C-Space C-k C-v F5 S-F1 Down
tm send-keys -t "$TARGET" -H ff fe c3 a9 80 1b 5b 4d 20 21 21
type_text $'\033[<0;12;5M'
type_text 'RAY'
keys Escape Enter
pray_answered
bell_rung || fail "no bell for the bytes above 127 inside the line"

# A Tab typed or pasted inside a line is a blank.
type_text 'LOOK'
keys Tab
type_line 'MIRROR'
wait_for '^\? LOOK MIRROR$'
type_text $'OPEN\tDOOR\r'
wait_for '^\? OPEN DOOR$'
wait_for '^\? ?$'

# Backspace on an empty line does not eat the prompt; Ctrl-S stops nothing.
keys BSpace BSpace C-h
keys C-s
type_line 'PRAY'
pray_answered
keys C-q

# Resized while a line is typed.
type_text 'PR'
wait_for '^\? PR$'
resize 60 20
resize 132 40
resize 80 24
type_line 'AY'
pray_answered

# 10,000 characters in one line: the first 255 are kept, the command is one word.
type_text "$(printf 'A%.0s' {1..10000})"
keys Enter
wait_for '^ {10}---WHAT\?---$'
type_line 'PRAY'
pray_answered

# With commas: asked again.
type_text "$(printf 'AB,%.0s' {1..3334})"
keys Enter
wait_for '^Redo from start$'
type_line 'PRAY'
pray_answered

# 667 lines ending in CR LF: each answered once, no empty line between them.
empty=$(count_in_history '^\? ?$')
type_text "$(printf 'OPEN THE DOOR\r\n%.0s' {1..667})"
type_line 'PRAY'
pray_answered
answered=$(count_in_history '^ONLY TWO WORDS PLEASE$')
[[ $answered -eq 667 ]] || fail "$answered of 667 pasted lines answered"
# The prompt that waited before the paste was filled; only the last one is empty.
(($(count_in_history '^\? ?$') == empty)) || fail "CR LF gave empty lines"

type_line 'QUIT'
expect_way_out 0
echo "PASS"
