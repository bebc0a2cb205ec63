#!/usr/bin/env bash
# Every way out that a signal takes leaves the terminal settings as they
# were: Ctrl-C at the prompt, during a pause and during a tune (status 130), SIGTERM (143), a user signal nobody expects (138),
# the window closed (SIGHUP, 129; and with SIGHUP ignored the game ends by
# itself at the end of its input). Ctrl-Z gives the settings back while the
# game is stopped, also after bg, and fg brings it back in raw mode, still
# answering.
source "$(dirname "$0")/lib.sh"
require dash pgrep
start_shell

# Ctrl-C at a half-typed command: at once, the shell's line on a row of its own.
run_compared
to_first_prompt
type_text 'LOO'
wait_for '^\? LOO$'
keys C-c
expect_way_out 130

# During a pause: F2 at the instructions question makes the pause of the
# first story page five seconds long; F3 during it shows the status at once;
# Ctrl-C ends the game before the page is finished.
clear_shell
run_compared
to_instructions_question
keys F2
keys Y
wait_for 'YOU MUST NOT BE LATE FOR CHURCH\.'
mark
keys F3
wait_for "^F2 = SLOW LOOPS \(BETTER FOR AT'S\)$"
if in_time 3.5 "that the status came during the pause"; then
    screen | grep -q 'WERE ALMOST LATE' && fail "the pause was over before the status came"
fi
early=0
in_time 3.5 "that Ctrl-C came during the pause" && early=1
keys C-c
expect_way_out 130
((early)) && screen | grep -q 'WERE ALMOST LATE' && fail "the page went on after Ctrl-C"

# During the couch ending's tune (3.4 s; silent without a sound device, but
# as long).
clear_shell
run_compared
to_first_prompt
type_line 'N'
type_line 'SIT COUCH'
wait_for 'FAST ASLEEP'
mark
early=0
in_time 2 "that Ctrl-C came during the tune" && early=1
keys C-c
expect_way_out 130
((early)) && screen | grep -q 'PLAY AGAIN' && fail "the tune was over before Ctrl-C"

# SIGTERM at the prompt, a user signal at the instructions question.
clear_shell
run_compared
to_first_prompt
type_text 'PRA'
wait_for '^\? PRA$'
kill -TERM "$(game_pid)"
expect_way_out 143
clear_shell
run_compared
to_instructions_question
kill -USR1 "$(game_pid)"
expect_way_out 138

# Ctrl-Z and fg, bg, fg in an interactive dash, which repairs nothing itself.
new_window jobs dash
type_line 'stty -g > before'
type_line "'$GAME'"
to_first_prompt
type_text 'PRA'
wait_for '^\? PRA$'
keys C-z
wait_for '^\[1\] \+ Stopped'
type_line 'stty -g > stopped; cmp -s before stopped && echo STOPPED-SAME'
wait_for '^STOPPED-SAME$'
clear_shell
type_line 'fg'
wait_for '^\? PRA$' # the half-typed line shown again
type_line 'Y'
wait_for 'JAMES 1:4'
keys C-z
wait_for '^\[1\] \+ Stopped'
clear_shell
type_line 'bg'
# Continued in the background, it stops again before it takes the terminal.
wait_for '^\$ ?$'
type_line 'jobs'
wait_for 'Stopped \(tty (output|input)\)'
type_line 'stty -g > background; cmp -s before background && echo BACKGROUND-SAME'
wait_for '^BACKGROUND-SAME$'
clear_shell
type_line 'fg'
wait_for '^\? ?$'
type_line 'PRAY'
wait_for 'JAMES 1:4'
type_line 'QUIT'
wait_for 'OK\.\. GOODBYE, AND GOD BLESS!'
wait_for '^\$ ?$'
type_line 'stty -g > after; cmp -s before after && echo SETTINGS-SAME'
wait_for '^SETTINGS-SAME$'
tm kill-window -t game:jobs

# The window closed: bash passes the hangup on to the game (status 129 in
# the compare script's file), unless the game has seen its input end first
# and left by the goodbye: the two race. The goodbye then finds no terminal
# to be written to (status 1, a write error), or is written before the
# terminal is gone (status 0). With SIGHUP ignored, the game always leaves
# by the goodbye. Either way nothing is left running. The
# first window stays, so the tmux server lives on.
# LeakSanitizer's check at exit can spin for ever once the terminal is gone
# (its thread-stopping tracer waits on a process that never stops), so these
# two runs go without it. The same way out, the end of the input, is still
# leak-checked in test_terminal_restored's piped game. Other builds ignore
# the setting.
check_hangup() { # WINDOW EXPECTED-STATUS-PATTERN [WRAPPER...]
    local window=$1 expected=$2
    shift 2
    new_window "$window"
    run_compared env ASAN_OPTIONS=detect_leaks=0 "$@"
    to_first_prompt
    local pid
    pid=$(game_pid)
    tm kill-window -t "game:$window"
    # shellcheck disable=SC2034 # lib.sh's fail shows this window's screen
    TARGET=game
    wait_gone "$pid"
    wait_until "$PATIENCE" "$window: no status written after the window closed" test -s "$WORK/status"
    [[ $(cat "$WORK/status") == @($expected) ]] ||
        fail "$window: status $(cat "$WORK/status"), not $expected"
    rm -f "$WORK/status"
}
check_hangup hangup "129|0|1"
check_hangup nohup "0|1" sh -c "'trap \"\" HUP; exec \"\$0\"'"
echo "PASS"
