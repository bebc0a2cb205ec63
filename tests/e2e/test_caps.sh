#!/usr/bin/env bash
# --caps on a real terminal: lower-case letters become capitals as they are
# typed, at a one-key question and at the prompt, and are echoed so.
source "$(dirname "$0")/lib.sh"

start_shell
type_line "'$GAME' --caps"
wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
keys Space
wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'
keys n
wait_for '^\? ?$'
screen | grep -q 'PLEASE USE ALL CAPS' && fail "n was refused as lower case"

type_text 'inv'
wait_for '^\? INV$' # shown as capitals before Enter
keys Enter
wait_for '^YOU ARE NOT CARRYING ANYTHING$'
type_line 'quit'
wait_for 'OK\.\. GOODBYE, AND GOD BLESS!'
wait_for '^\$ ?$'
echo "OK: --caps turns typed letters into capitals"
