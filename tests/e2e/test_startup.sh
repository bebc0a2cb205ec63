#!/usr/bin/env bash
# The opening notice waits for the space bar alone; "Y" then walks the seven
# instruction pages to the first room.
source "$(dirname "$0")/lib.sh"
start_shell
type_line "'$GAME'"

wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
wait_for '^ {25}\* {21}\*$' # the box around the label
keys Enter
keys X
settle
screen | grep -q 'PRESS <SPACE BAR> TO BEGIN\.' || fail "Enter or a letter left the opening notice"
screen | grep -q 'WELCOME' && fail "Enter or a letter left the opening notice"

keys Space
wait_for "^ +WELCOME$"
wait_for "'PEWSCRAMBLE'"
wait_for '\(Edition 1A\)'
wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'
keys y
wait_for 'PLEASE USE ALL CAPS'

keys Y
pages=('THAT YOU FORGOT YOUR BIBLE' 'STICKY FRONT DOOR' 'ONE WORD COMMANDS'
       'LOOK MIRROR' 'POSSIBLE DIRECTIONS OF' "FAST IS BETTER FOR XT'S")
for page in "${pages[@]}"; do
    wait_for "$page"
    wait_for "PRESS 'C' TO CONTINUE"
    keys S c
    settle
    screen | grep -q "$page" || fail "a key other than C turned the page"
    keys C
done
wait_for "PRESS 'S' TO BEGIN"
keys C s
settle
screen | grep -q "PRESS 'S' TO BEGIN" || fail "a key other than S left the last page"
keys S
wait_for 'YOU ARE IN THE ENTRANCE HALLWAY\.'
wait_for 'POSSIBLE DIRECTIONS :'
wait_for '^\? ?$'
echo "PASS"
