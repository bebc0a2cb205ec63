#!/usr/bin/env bash
# The terminal settings are the same after the game as before it: after QUIT
# (exit status 0, the goodbye left on the screen) and after Ctrl-C (status
# 130, at once, at a half-typed command).
source "$(dirname "$0")/lib.sh"
start_shell

# An interactive bash puts the terminal right itself after a job that a
# signal ended, so the settings are compared inside a plain sh, which keeps
# running after Ctrl-C (its trap) while the game gets the default action.
cat > "$WORK/compare.sh" <<'SCRIPT'
trap : INT
stty -g > before
"$1"
echo "status=$?"
stty -g > after
cmp -s before after && echo SETTINGS-SAME
SCRIPT
run_compared() { type_line "sh compare.sh '$GAME'"; }

run_compared
to_instructions_question
keys N
wait_for '^\? ?$'
type_line 'QUIT'
wait_for 'status=0'
wait_for 'SETTINGS-SAME'
screen | grep -q 'OK\.\. GOODBYE, AND GOD BLESS!' || fail "the goodbye is not on the screen"

tm send-keys -t game -l 'clear'
keys Enter
wait_for '^\$ ?$'
run_compared
to_instructions_question
keys N
wait_for '^\? ?$'
tm send-keys -t game -l 'LOO'
wait_for '^\? LOO$'
keys C-c
wait_for 'status=130' 5
wait_for 'SETTINGS-SAME'
echo "PASS"
