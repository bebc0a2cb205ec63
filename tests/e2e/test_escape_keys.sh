#!/usr/bin/env bash
# Esc then 1, 2 or 3 is F1 to F3 however long the player takes between the
# two keys, on an instruction page and at the prompt; Esc then another key
# is that key alone.
source "$(dirname "$0")/lib.sh"
start_shell

# late_escape KEY...: Esc, a pause a person takes, then the keys.
late_escape() {
    keys Escape
    sleep 0.4
    keys "$@"
}

type_line "'$GAME'"
to_instructions_question
keys Y
wait_for 'THAT YOU FORGOT YOUR BIBLE'
late_escape 3
wait_for '^F1 = SOUND ON$'
for _ in 1 2 3 4 5 6; do
    keys C
done
wait_for "PRESS 'S' TO BEGIN"
keys S
wait_for '^\? ?$'

# At the prompt they act after Enter: F2 switches silently, F3 shows it.
late_escape 2
late_escape 3 Enter
wait_in_history "^F2 = SLOW LOOPS \(BETTER FOR AT'S\)$"
late_escape I N V Enter
wait_for '^YOU ARE NOT CARRYING ANYTHING$'
history | grep -Eq '^\? .*[23]$|---WHAT\?---' && fail "a late Esc and a digit were read as typing"
(($(count_in_history '^\? INV$') == 1)) || fail "Esc then INV was not read as INV"

type_line QUIT
wait_for '^\$ ?$'
echo "OK: Esc then a digit is an F-key however late; Esc then a letter is the letter"
