#!/usr/bin/env bash
# Piped play on the real binary: a script gives one answer a line, since the
# line end right after a one-key answer (space bar, Y/N, C and S on the
# instruction pages) belongs to it. Each case reaches the prompt with INV as
# its first command and ends with QUIT; with --caps it may be typed in lower
# case.
#   usage: test_piped_play.sh path/to/pewscramble
set -uo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# name | arguments | input (printf format)
cases=(
    "one answer a line||"' \nN\nINV\nQUIT\n'
    "CR LF line ends||"' \r\nN\r\nINV\r\nQUIT\r\n'
    "answers run together||"' NINV\nQUIT\n'
    "the instruction pages||"' \nY\nC\nC\nC\nC\nC\nC\nS\nINV\nQUIT\n'
    "lower case with --caps|--caps|"' \nn\ninv\nquit\n'
)
for case in "${cases[@]}"; do
    IFS='|' read -r name args input <<<"$case"
    # shellcheck disable=SC2059,SC2086 # the input is a printf format; no argument is no word
    printf "$input" | SDL_AUDIODRIVER=dummy timeout 60 "$game" $args >"$work/out" 2>"$work/err"
    status=$?
    problem=
    if [ "$status" -ne 0 ]; then
        problem="status $status"
    elif [ "$(grep -m 1 '^? ' "$work/out")" != "? INV" ]; then
        problem="the first command read is '$(grep -m 1 '^? ' "$work/out")', not INV"
    elif ! grep -q '^YOU ARE NOT CARRYING ANYTHING$' "$work/out"; then
        problem="INV was not answered"
    elif [ "$(grep -c '^? ' "$work/out")" -ne 2 ]; then
        problem="$(grep -c '^? ' "$work/out") commands read, not INV and QUIT"
    elif ! grep -q 'OK\.\. GOODBYE, AND GOD BLESS!' "$work/out"; then
        problem="QUIT did not say goodbye"
    elif grep -q 'PLEASE USE ALL CAPS' "$work/out"; then
        problem="an answer was refused as lower case"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: $name: $problem" >&2
        tail -n 8 "$work/out" >&2
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "OK: piped play, one answer a line"
