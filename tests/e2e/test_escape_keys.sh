#!/usr/bin/env bash
# Esc then 1, 2 or 3 is F1 to F3 however long the player takes between the
# two keys, on an instruction page and at the prompt; Esc then another key
# is that key alone.
source "$(dirname "$0")/lib.sh"
start_shell

# late_escape KEY...: Esc, a pause a person takes, then the keys. On a
# machine too busy to keep the pause (tmux or the game running late) the game
# can read the keys less than its escape wait after the Esc, as one key with
# it: Esc and a digit is then Alt and the digit, the same F-key.
late_escape() {
    keys Escape
    sleep 0.4
    keys "$@"
}

# answered COMMAND: waits until the line typed at the prompt is answered: a
# new prompt follows the answer.
prompts() { count_in_history '^WHAT DO YOU WANT TO DO'; }
answered() {
    local before
    before=$(prompts)
    "$@"
    wait_for_more '^WHAT DO YOU WANT TO DO' "$before"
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
answered late_escape 3 Enter
wait_in_history "^F2 = SLOW LOOPS \(BETTER FOR AT'S\)$"
(($(count_in_history '^\? .') == 0)) || fail "a late Esc and a digit were read as typing"

# Esc, then INV: INV. Esc and I read together are Alt-I, a key the game does
# not use, and NV is read: that attempt did not keep the pause, and is made
# again once NV is answered.
attempts=5
for ((attempt = 1; ; attempt++)); do
    answered late_escape I N V Enter
    line=$(history | grep -E '^\? .' | tail -n 1)
    if [[ $line != '? NV' ]] || ((attempt == attempts)); then
        break
    fi
    echo "NOTE: attempt $attempt: Esc and I were read together, as Alt-I; made again"
done
[[ $line == '? INV' ]] || fail "Esc then INV was read as '${line#? }' (attempt $attempt)"
wait_for '^YOU ARE NOT CARRYING ANYTHING$'

type_line QUIT
wait_for '^\$ ?$'
echo "OK: Esc then a digit is an F-key however late; Esc then a letter is the letter"
