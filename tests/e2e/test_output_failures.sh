#!/usr/bin/env bash
# Output the game cannot write: a full disk and a closed standard output end
# the game with "pewscramble: write error on standard output: <reason>" and
# status 1; a transcript that cannot be opened is a usage error before the
# game starts (status 2, the reason on stderr); a transcript that cannot be
# written later is one warning line, and the game goes on to its goodbye.
#   usage: test_output_failures.sh path/to/pewscramble
set -uo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
export PEWSCRAMBLE_SDL_LIBRARY=libpewscramble-no-such-library.so

# check DESCRIPTION CONDITION...
check() {
    local what=$1
    shift
    if ! "$@"; then
        echo "FAIL: $what (status $status)" >&2
        echo "  stderr: $(head -c 300 "$work/err")" >&2
        failures=$((failures + 1))
    fi
}
one_line() { test "$(wc -l <"$1")" -eq 1; }
says() { grep -qxF -- "$2" "$1"; }

answers=' \nN\nQUIT\n'

if [ -c /dev/full ]; then
    printf "$answers" | timeout 60 "$game" >/dev/full 2>"$work/err"
    status=$?
    check "a full disk: status 1" test "$status" -eq 1
    check "a full disk: the reason" \
        says "$work/err" "pewscramble: write error on standard output: No space left on device"
    check "a full disk: one line on stderr" one_line "$work/err"
else
    echo "SKIP (full disk only): no /dev/full"
fi

printf "$answers" | timeout 60 "$game" >&- 2>"$work/err"
status=$?
check "stdout closed: status 1" test "$status" -eq 1
check "stdout closed: the reason" \
    says "$work/err" "pewscramble: write error on standard output: Bad file descriptor"
check "stdout closed: one line on stderr" one_line "$work/err"

# A transcript the game cannot open: nothing of the game is shown.
mkdir "$work/folder"
for file in "$work/folder" "$work/missing/game.txt"; do
    printf "$answers" | timeout 60 "$game" --transcript "$file" >"$work/out" 2>"$work/err"
    status=$?
    check "transcript $file: status 2" test "$status" -eq 2
    check "transcript $file: the reason on one line" one_line "$work/err"
    check "transcript $file: names the file" grep -qF "'$file'" "$work/err"
    check "transcript $file: no game" test ! -s "$work/out"
done

# A transcript that takes nothing once the game runs.
if [ -c /dev/full ]; then
    printf "$answers" | timeout 60 "$game" --transcript /dev/full >"$work/out" 2>"$work/err"
    status=$?
    check "transcript on a full disk: status 0" test "$status" -eq 0
    check "transcript on a full disk: the game goes on" grep -q 'OK\.\. GOODBYE' "$work/out"
    check "transcript on a full disk: one warning line" one_line "$work/err"
    check "transcript on a full disk: the reason" grep -q 'No space left on device' "$work/err"
fi

[ "$failures" -eq 0 ] || exit 1
echo "OK: write errors end the game with status 1; transcript faults are told"
