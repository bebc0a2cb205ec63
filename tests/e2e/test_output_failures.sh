#!/usr/bin/env bash
# Output the game cannot write: a full disk and a closed standard output end
# the game with "pewscramble: write error on standard output: <reason>" and
# status 1; a transcript that cannot be opened or take its header (a full
# disk, a FIFO that no program reads) is a usage error before the game starts
# (status 2, the reason on stderr); a FIFO with a reader gets the rows; a
# transcript that cannot be written later is one warning line, and the game
# goes on to its goodbye.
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

answers=$' \nN\nQUIT\n'

if [ -c /dev/full ]; then
    printf '%s' "$answers" | timeout 60 "$game" >/dev/full 2>"$work/err"
    status=$?
    check "a full disk: status 1" test "$status" -eq 1
    check "a full disk: the reason" \
        says "$work/err" "pewscramble: write error on standard output: No space left on device"
    check "a full disk: one line on stderr" one_line "$work/err"
fi

printf '%s' "$answers" | timeout 60 "$game" >&- 2>"$work/err"
status=$?
check "stdout closed: status 1" test "$status" -eq 1
check "stdout closed: the reason" \
    says "$work/err" "pewscramble: write error on standard output: Bad file descriptor"
check "stdout closed: one line on stderr" one_line "$work/err"

# A transcript the game cannot open or write from the start: nothing of the
# game is shown, and a FIFO with no reader is not waited on.
mkdir "$work/folder"
mkfifo "$work/fifo"
cases=("$work/folder|Is a directory" "$work/missing/game.txt|No such file or directory"
       "$work/fifo|it is a FIFO that no program reads; start its reader first")
[ -c /dev/full ] && cases+=("/dev/full|No space left on device")
for case in "${cases[@]}"; do
    file=${case%%|*}
    printf '%s' "$answers" | timeout 60 "$game" --transcript "$file" >"$work/out" 2>"$work/err"
    status=$?
    check "transcript $file: status 2" test "$status" -eq 2
    check "transcript $file: the reason on one line" one_line "$work/err"
    check "transcript $file: names the file" grep -qF "'$file'" "$work/err"
    check "transcript $file: no game" test ! -s "$work/out"
    check "transcript $file: the reason" grep -qF -- ": ${case#*|}" "$work/err"
done

# A FIFO that this shell reads: the header and the rows go through it.
exec 3<>"$work/fifo"
printf '%s' "$answers" | timeout 60 "$game" --transcript "$work/fifo" >"$work/out" 2>"$work/err"
status=$?
timeout 10 head -n 2 <&3 >"$work/read"
exec 3>&-
check "a FIFO with a reader: status 0" test "$status" -eq 0
check "a FIFO with a reader: the header" grep -q '^=== PEWSCRAMBLE ' "$work/read"

# A transcript that takes nothing once the game runs: a file that reaches
# its size limit after the header (a limit that raises no signal to end the
# game).
limit_kb=1
head -c 900 /dev/zero >"$work/limited.txt"
# The limit is the game's alone: its output goes through a pipe.
printf '%s' "$answers" | (ulimit -f "$limit_kb" && timeout 60 "$game" --transcript "$work/limited.txt") \
    2>"$work/err" | cat >"$work/out"
status=${PIPESTATUS[1]}
check "transcript at its size limit: status 0" test "$status" -eq 0
check "transcript at its size limit: the game goes on" grep -q 'OK\.\. GOODBYE' "$work/out"
check "transcript at its size limit: one warning line" one_line "$work/err"
check "transcript at its size limit: the reason" grep -q 'File too large' "$work/err"

[ "$failures" -eq 0 ] || exit 1
if [ ! -c /dev/full ]; then
    echo "SKIP: the full disk: no /dev/full (the rest passed)"
    exit 77 # ctest shows the test as skipped
fi
echo "OK: write errors end the game with status 1; transcript faults are told"
