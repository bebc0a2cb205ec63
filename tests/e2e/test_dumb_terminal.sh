#!/usr/bin/env bash
# On a terminal whose terminfo entry has no clear (TERM=dumb) the game writes
# no escape sequence at all: every byte the game sends to the terminal is
# recorded (tmux pipe-pane) through a short game, and none is an Esc. Dash
# runs it, as it writes no escape sequences of its own.
source "$(dirname "$0")/lib.sh"

start_shell
new_window dumb dash
raw="$WORK/dumb.out"
tm pipe-pane -o -t "$TARGET" "cat >'$raw'"
type_line "TERM=dumb '$GAME'"
to_first_prompt
type_line 'INV'
wait_for '^YOU ARE NOT CARRYING ANYTHING$'
type_line 'QUIT'
wait_for 'OK\.\. GOODBYE, AND GOD BLESS!'
wait_for '^\$ ?$'
tm pipe-pane -t "$TARGET" # recording ends
grep -q 'YOU ARE IN THE ENTRANCE HALLWAY\.' "$raw" || fail "the recording holds no game"
if grep -q $'\033' "$raw"; then
    fail "escape sequences on a dumb terminal: $(grep -o $'\033.\\{0,6\\}' "$raw" | head -3 | cat -v)"
fi
echo "OK: TERM=dumb gets no escape sequence"
