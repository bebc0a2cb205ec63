#!/usr/bin/env bash
# The line editor's keys on the real binary: Home and End (and Ctrl-A,
# Ctrl-E), Delete, Ctrl-D on a line, Ctrl-W; each line below is INV only when
# its key did its work (anything else answers otherwise). Ctrl-D on an empty
# line ends the game as QUIT does.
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
    local key
    for key in "$@"; do
        case $key in
        \"*) type_text "${key//\"/}" ;;
        *) keys "$key" ;;
        esac
    done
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

keys C-d
expect_way_out 0
screen | grep -q 'OK\.\. GOODBYE, AND GOD BLESS!' || fail "no goodbye after Ctrl-D on an empty line"
echo "OK: Home, End, Ctrl-A, Ctrl-E, Delete, Ctrl-D and Ctrl-W edit the line; Ctrl-D ends the game"
