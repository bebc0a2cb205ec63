#!/usr/bin/env bash
# A terminal without cursor motion gets no escape sequence at all: TERM=dumb,
# TERM unset, a TERM no terminfo knows, and --plain whatever TERM says. Every
# byte the game sends to the terminal is recorded (tmux pipe-pane) while a
# line is edited with Backspace, Left, Ctrl-U and Ctrl-W and the screen is
# drawn again with Ctrl-L; none is an Esc, and each edited line is answered
# as typed. With --plain a whole winning game is played so. Dash runs it, as
# it writes no escape sequences of its own.
source "$(dirname "$0")/lib.sh"

walkthrough="$BUILD/bench/walkthrough_input"
[[ -x $walkthrough ]] || fail "no $walkthrough: build the bench programs"
start_shell

inventory='^YOU ARE NOT CARRYING ANYTHING$'
# edit KEYS...: a word in quotes is typed as text, the rest are keys; then
# Enter. The answer must be the inventory.
edit() {
    local before
    before=$(count_in_history "$inventory")
    type_keys "$@"
    keys Enter
    wait_for_more "$inventory" "$before"
}

# no_escape FILE WHAT: the recording holds a game and no Esc.
no_escape() {
    grep -q 'YOU ARE IN THE ENTRANCE HALLWAY\.' "$1" || fail "$2: the recording holds no game"
    if grep -q $'\033' "$1"; then
        fail "$2: escape sequences: $(grep -ao $'\033.\\{0,6\\}' "$1" | head -3 | cat -v)"
    fi
}

cases=("dumb|TERM=dumb" "unset|env -u TERM" "unknown|TERM=no-such-terminal"
       "plain|TERM=xterm-256color" "plain-whole-game|TERM=xterm-256color")
for case in "${cases[@]}"; do
    IFS='|' read -r name environment <<<"$case"
    options=
    [[ $name == plain* ]] && options=--plain
    new_window "$name" dash
    raw="$WORK/$name.out"
    tm pipe-pane -o -t "$TARGET" "cat >'$raw'"
    type_line "$environment '$GAME' $options"
    if [[ $name == plain-whole-game ]]; then
        to_instructions_question
        keys F1 # no tunes, to keep it short
        moves=$("$walkthrough")
        type_text "${moves# }"$'\n'
        wait_for 'TOTAL TIME \(MINUTES\) = +[0-9]+\.[0-9]{2}'
    else
        to_first_prompt
        edit '"INX"' BSpace '"V"'
        edit '"IV"' Left '"N"'
        edit '"XYZ"' C-u '"INV"'
        edit '"INV XX"' C-w BSpace
        keys C-l
        wait_for_more '^YOU ARE IN THE ENTRANCE HALLWAY\.$' 1
        edit '"INV"'
        type_line 'QUIT'
        wait_for 'OK\.\. GOODBYE, AND GOD BLESS!'
    fi
    wait_for '^\$ ?$'
    tm pipe-pane -t "$TARGET" # recording ends
    no_escape "$raw" "$name"
    tm kill-window -t "$TARGET"
    TARGET=game
done
echo "OK: no escape sequence without cursor motion or with --plain, a whole game included"
