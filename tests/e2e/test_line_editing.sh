#!/usr/bin/env bash
# The line editor's keys on the real binary: Home and End (and Ctrl-A,
# Ctrl-E), Delete, Ctrl-D on a line, Ctrl-W; each line below is INV only when
# its key did its work (anything else answers otherwise). A line longer than
# a window of 40 columns is edited across its rows, also after the window
# has changed its width. Ctrl-D on an empty line ends the game as QUIT does.
source "$(dirname "$0")/lib.sh"

start_shell
run_compared
to_first_prompt

inventory='^YOU ARE NOT CARRYING ANYTHING$'
prompt='^WHAT DO YOU WANT TO DO *$'
# edit NAME KEYS...: types the keys (a word in quotes is typed as text), then
# Enter; the answer must be the inventory, and the line shown "? INV".
edit() {
    local name=$1 before shown prompts
    shift
    before=$(count_in_history "$inventory")
    shown=$(count_in_history '^\? INV$')
    prompts=$(count_in_history "$prompt")
    type_keys "$@"
    keys Enter
    wait_for_more "$prompt" "$prompts" # the line has been answered
    more_in_history "$inventory" "$before" || fail "$name: the answer is not the inventory"
    more_in_history '^\? INV$' "$shown" || fail "$name: the line is not shown as INV"
}

edit "Home and End" '"NV"' Home '"I"' End
edit "Ctrl-A and Ctrl-E" '"NV"' C-a '"I"' C-e
edit "Delete" '"XINV"' Home DC
edit "Ctrl-D on a line" '"IXNV"' C-a Right C-d
edit "Ctrl-W" '"XY INV"' Home Right Right Right C-w

# At 40 columns: Home, a character, End and 16 Backspaces on a 50-character
# line leave one row with the line as it is, and nothing below it.
tm resize-window -t "$TARGET" -x 40 -y 24
long=$(printf 'A%.0s' {1..50})
type_text "$long"
wait_for "^AAAAAAAAAAAA$"
keys Home
type_text 'B'
keys End
for _ in {1..16}; do keys BSpace; done
wait_for "^\? B$(printf 'A%.0s' {1..34})$"
[[ $(screen | tail -n 1) == "" ]] || fail "at 40 columns, rows are left below the edited line"
keys C-u
type_text 'NV'
keys Home
type_text 'I'
keys Enter
wait_for "$inventory"
# Widened while a long line is typed: it is edited for the new width.
type_text "X$long"
wait_for '^AAAAAAAAAAAAA$'
tm resize-window -t "$TARGET" -x 80 -y 24
keys Home Delete
for _ in {1..50}; do keys Delete; done
type_text 'INV'
wait_for '^\? INV$'
prompts=$(count_in_history "$prompt")
keys Enter
wait_for_more "$prompt" "$prompts"
screen | grep -q "$inventory" || fail "the line edited after the window widened is not INV"

keys C-d
expect_way_out 0
screen | grep -q 'OK\.\. GOODBYE, AND GOD BLESS!' || fail "no goodbye after Ctrl-D on an empty line"
echo "OK: Home, End, Ctrl-A, Ctrl-E, Delete, Ctrl-D and Ctrl-W edit the line; Ctrl-D ends the game"
