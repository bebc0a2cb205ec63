# Shared helpers of the end-to-end tests: the game binary (the first argument
# of the test) runs in a plain shell inside a private tmux server with a fixed
# 80x24 window. Sourced by each tests/e2e/test_*.sh.
set -euo pipefail

GAME=$(readlink -f "${1:?usage: $0 path/to/pewscramble}")
WORK=$(mktemp -d)
SOCKET="pewtest-$$"
export TERM=xterm-256color

tm() { tmux -L "$SOCKET" -f /dev/null "$@"; }

cleanup() {
    tm kill-server 2>/dev/null || true
    rm -rf "$WORK" 2>/dev/null || true
}
trap cleanup EXIT

screen() { tm capture-pane -p -t game; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- screen ---" >&2
    screen >&2 || true
    exit 1
}

# wait_for PATTERN [SECONDS]: polls the screen until an extended regular
# expression matches a line of it.
wait_for() {
    local pattern=$1 limit=${2:-15}
    local deadline=$((SECONDS + limit))
    until screen | grep -Eq -- "$pattern"; do
        ((SECONDS < deadline)) || fail "no '$pattern' on the screen after ${limit}s"
        sleep 0.05
    done
}

# settle: gives the game a moment to react to keys that should change nothing
# (there is nothing to wait for when the right answer is "no change").
settle() { sleep 0.5; }

keys() { tm send-keys -t game "$@"; }

# type_line TEXT: types TEXT literally, then Enter.
type_line() {
    tm send-keys -t game -l "$1"
    tm send-keys -t game Enter
}

# start_shell: an 80x24 window with a plain bash whose prompt is "$ ".
start_shell() {
    tm new-session -d -x 80 -y 24 -s game \
        "cd '$WORK' && env -i PATH='$PATH' HOME='$WORK' HISTFILE=/dev/null TERM=$TERM PS1='$ ' bash --norc --noprofile"
    tm set-option -t game status off
    wait_for '^\$ ?$'
    local size
    size=$(tm display-message -p -t game '#{pane_width}x#{pane_height}')
    [[ $size == 80x24 ]] || fail "the window is $size, not 80x24"
}

# Goes from a started game to the instructions question.
to_instructions_question() {
    wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
    keys Space
    wait_for 'DO YOU NEED INSTRUCTIONS \? \(Y/N\)'
}
