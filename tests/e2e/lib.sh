# Shared helpers of the end-to-end tests: the game binary (the first argument
# of the test) runs in a plain shell inside a private tmux server with a fixed
# 80x24 window. Sourced by each tests/e2e/test_*.sh.
# shellcheck shell=bash
set -euo pipefail

GAME=$(readlink -f "${1:?usage: $0 path/to/pewscramble}")
BUILD=$(dirname "$GAME")

# skip REASON: ends the test as skipped: status 77, which ctest shows as
# skipped rather than passed (SKIP_RETURN_CODE).
skip() {
    echo "SKIP: $*"
    exit 77
}

# require TOOL...: the test is skipped when a tool is missing.
require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
}
require tmux

WORK=$(mktemp -d)
SOCKET="pewtest-$$"
# The window the helpers below work on.
TARGET=game
export TERM=xterm-256color

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$WORK" 2>/dev/null || true
}
trap cleanup EXIT

# piped_script SCRIPT: what a golden script types, read by the tests' own
# script reader (pewscramble_script_keys, which plays a route too), as typed
# into a pipe with the sound off: Esc then 1 (F1) right after the space bar
# that it begins with.
piped_script() {
    local keys
    keys=$("$BUILD/tests/pewscramble_script_keys" "$1") || fail "cannot type $1"
    [[ $keys == ' '* ]] || fail "$1 does not begin with the space bar"
    printf ' \0331%s' "${keys# }"
}

screen() { tm capture-pane -p -t "$TARGET"; }
# The screen with everything scrolled or cleared off it before.
history() { tm capture-pane -p -S - -t "$TARGET"; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2 || true
    exit 1
}

# Every wait below ends as soon as what it waits for is there; the deadline
# only decides how long a failing test takes to say so. It is generous, so a
# sanitized build on a busy machine is not taken for a broken one.
PATIENCE=60

# wait_until SECONDS MESSAGE COMMAND...: runs COMMAND until it succeeds;
# fails with MESSAGE after SECONDS.
wait_until() {
    local limit=$1 message=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS < deadline)) || fail "$message after ${limit}s"
        sleep 0.05
    done
}

# matches SOURCE PATTERN: an extended regular expression matches a line of
# what SOURCE (screen or history) prints.
matches() { "$1" | grep -Eq -- "$2"; }

# poll_for SOURCE PATTERN SECONDS WHERE: waits until PATTERN matches SOURCE.
poll_for() { wait_until "$3" "no '$2' $4" matches "$1" "$2"; }

# wait_for PATTERN [SECONDS]: polls the screen until the pattern matches a line of it.
wait_for() { poll_for screen "$1" "${2:-$PATIENCE}" "on the screen"; }

# wait_in_history PATTERN [SECONDS]: the same over the screen and everything
# cleared off it (tmux keeps a cleared screen in its history).
wait_in_history() { poll_for history "$1" "${2:-$PATIENCE}" "on the screen or before it"; }

# count_in_history PATTERN: how many lines of the history match.
count_in_history() { history | grep -Ec -- "$1" || true; }

# wait_for_more PATTERN COUNT [SECONDS]: waits until more than COUNT lines of
# the history match: a text that an earlier step left on the screen is not
# taken for the answer to this one.
more_in_history() { (($(count_in_history "$1") > $2)); }
wait_for_more() {
    wait_until "${3:-$PATIENCE}" "no new '$1' on the screen" more_in_history "$1" "$2"
}

# settle: gives the game a moment to react to keys that should change nothing
# (there is nothing to wait for when the right answer is "no change").
settle() { sleep 0.5; }

# A check that something has not happened yet (a pause or a tune still
# running) means something only while the test is known to be early enough.
# mark notes the time; in_time SECONDS WHAT says whether fewer than SECONDS
# have passed since, and otherwise notes that the check of WHAT is skipped:
# a machine too busy to keep up is not a fault of the game.
mark() { MARK=$EPOCHREALTIME; }
in_time() {
    LC_ALL=C awk -v from="$MARK" -v now="$EPOCHREALTIME" -v limit="$1" \
        'BEGIN { exit !(now - from < limit) }' && return 0
    echo "NOTE: too slow to check $2"
    return 1
}

keys() { tm send-keys -t "$TARGET" "$@"; }

# type_text TEXT: types TEXT literally (a line feed in it is Enter).
type_text() { tm send-keys -t "$TARGET" -l "$1"; }

# type_keys KEYS...: a word in double quotes is typed as text, every other
# word is a key as tmux names it (Left, BSpace, C-u, ...).
type_keys() {
    local key
    for key in "$@"; do
        case $key in
        \"*) type_text "${key//\"/}" ;;
        *) keys "$key" ;;
        esac
    done
}

# type_line TEXT: types TEXT literally, then Enter.
type_line() {
    type_text "$1"
    keys Enter
}

# shell_command [bash|dash]: a plain interactive shell whose prompt is "$ ".
# Bash repairs the terminal settings after a job a signal ended; dash does
# not, and gives job control (Ctrl-Z, fg, bg) without doing so.
shell_command() {
    local shell
    case ${1:-bash} in
    bash) shell="bash --norc --noprofile" ;;
    dash) shell="dash -i" ;;
    *) fail "no shell '$1'" ;;
    esac
    echo "cd '$WORK' && env -i PATH='$PATH' HOME='$WORK' HISTFILE=/dev/null TERM=$TERM PS1='$ ' $shell"
}

# start_shell: an 80x24 window with bash.
start_shell() {
    # A long history, so a whole pasted game can be read back.
    tm start-server \; set-option -g history-limit 20000 \; \
        new-session -d -x 80 -y 24 -s game "$(shell_command bash)"
    tm set-option -t game status off
    wait_for '^\$ ?$'
    local size
    size=$(tm display-message -p -t game '#{pane_width}x#{pane_height}')
    [[ $size == 80x24 ]] || fail "the window is $size, not 80x24"
    write_compare_script
}

# new_window NAME [bash|dash]: another window of the same size, made the
# target of the helpers. TARGET=game goes back to the first one.
new_window() {
    tm new-window -d -t game -n "$1" "$(shell_command "${2:-bash}")"
    TARGET="game:$1"
    wait_for '^\$ ?$'
}

# clear_shell: an empty screen with a fresh prompt, so texts of an earlier
# run are not taken for new ones.
clear_shell() {
    type_line 'clear'
    wait_for '^\$ ?$'
    tm clear-history -t "$TARGET"
}

# The terminal settings are compared inside a plain sh, which keeps running
# after Ctrl-C and a hangup (its traps) while the game gets the default
# actions. The status also goes to the file "status".
write_compare_script() {
    cat >"$WORK/compare.sh" <<'SCRIPT'
trap : INT HUP
rm -f status
stty -g > before
"$@"
status=$?
echo "$status" > status
echo "status=$status"
stty -g > after
cmp -s before after && echo SETTINGS-SAME
SCRIPT
}

# run_compared [ARGS]: starts the game (after ARGS: environment settings or
# a wrapper) inside the compare script.
# shellcheck disable=SC2120 # ARGS are optional: most tests give none
run_compared() { type_line "sh compare.sh $* '$GAME'"; }

# expect_way_out STATUS: the game has ended with STATUS and the terminal
# settings are as they were before it.
expect_way_out() {
    wait_for "status=$1\b" "${2:-$PATIENCE}"
    wait_for 'SETTINGS-SAME'
}

# game_pid: the game's process on the target window's terminal.
game_pid() {
    local tty
    tty=$(tm display-message -p -t "$TARGET" '#{pane_tty}')
    pgrep -t "${tty#/dev/}" -x pewscramble
}

# wait_gone PID [SECONDS]: the process has ended.
running() { kill -0 "$1" 2>/dev/null; }
wait_gone() { wait_until "${2:-$PATIENCE}" "process $1 still runs" negate running "$1"; }
negate() { ! "$@"; }

# faketime_library: the path of faketime's preload library, which reads its
# time from FAKETIME_TIMESTAMP_FILE afresh on every call when FAKETIME_NO_CACHE
# is 1, so a test can move a running game's clock. Fails when not installed.
faketime_library() {
    local lib
    for lib in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
        [[ -e $lib ]] && echo "$lib" && return 0
    done
    return 1
}

# default_minutes: the game's own time limit, in minutes, as its --help gives it.
default_minutes() {
    local minutes
    minutes=$("$GAME" --help | sed -nE 's/.*\(([0-9]+) without the option\).*/\1/p')
    [[ -n $minutes ]] || fail "--help gives no time limit"
    echo "$minutes"
}

# Goes from a started game to the instructions question.
to_instructions_question() {
    wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
    keys Space
    wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'
}

# Goes from a started game to the first prompt.
to_first_prompt() {
    to_instructions_question
    keys N
    wait_for '^\? ?$'
}
