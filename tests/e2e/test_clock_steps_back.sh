#!/usr/bin/env bash
# The steady clock steps back an hour (faketime moves every clock the game
# reads): once between two pauses, once in the middle of a pause (and the
# window resized after it, so the wait is interrupted too), once while a
# tune plays, and once while the sound device takes its time to open (a
# named pipe nobody reads, for SDL's disk output). Each pause, the tune and
# the open still last about their own length, so the next text comes in
# seconds, not in an hour (every wait below gives up long before that).
source "$(dirname "$0")/lib.sh"
faketime_lib=$(faketime_library) || skip "faketime's library is not installed"
start_shell

echo '+0' >"$WORK/clock"
# ASan must come first among the libraries; faketime's preload is harmless to it.
faked="ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='$faketime_lib' \
FAKETIME_TIMESTAMP_FILE='$WORK/clock' FAKETIME_NO_CACHE=1"
type_line "$faked SDL_AUDIODRIVER=dummy '$GAME'"
# The welcome screen's pause is over at the question; the first story page
# pauses again after its second line.
to_instructions_question
echo '-3600' >"$WORK/clock"
# F2: the long pauses, so that the first story page's pause (5.2 s) is long
# enough to step the clock back inside it.
mark
keys F2 Y
wait_for 'YOU MUST NOT BE LATE FOR CHURCH\.'
echo '-7200' >"$WORK/clock"
tm resize-window -t game -x 81 -y 24
in_time 4 "that the clock stepped back inside the pause" || true
wait_for "PRESS 'C' TO CONTINUE"
tm resize-window -t game -x 80 -y 24

keys C C C C C C
wait_for "PRESS 'S' TO BEGIN"
keys S
wait_for '^\? ?$'
type_line N
wait_for 'YOU ARE IN THE WEST SIDE OF A LARGE DEN'
# The couch tune lasts 3.4 s.
type_line 'SIT COUCH'
wait_for 'FAST ASLEEP'
sleep 1 # into the tune, past the rendering of its samples
echo '-10800' >"$WORK/clock"
wait_for 'PLAY AGAIN'
keys N
wait_for 'GOODBYE'

# The device opens once the notice is on the screen, and gives up after 3 s.
clear_shell
mkfifo "$WORK/unread.fifo"
type_line "$faked SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='$WORK/unread.fifo' '$GAME'"
wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
mark
echo '-14400' >"$WORK/clock"
in_time 2 "that the clock stepped back while the device opened" || true
keys Space
wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'
keys N
wait_for '^\? ?$'
type_line 'QUIT'
wait_for 'GOODBYE'
echo "PASS"
