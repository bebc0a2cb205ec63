#!/usr/bin/env bash
# The real binary's answers to its arguments: --help (-h) and --version (-V)
# on stdout with status 0, whatever else the line holds, or status 1 and a
# message with the reason when stdout cannot take them; an unknown option, an
# unexpected argument or a --minutes without a whole number of minutes in
# range one line on stderr naming it and --help, status 2. A repeated flag is
# harmless. Options as GNU programs take them: bundled, shortened, and none
# after "--".
#   usage: test_command_line.sh path/to/pewscramble
set -uo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Runs the game with the given arguments; sets status, out and err. Standard
# input is empty, so a game that starts by mistake ends at once.
run() {
    timeout 60 "$game" "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}
check() { # description, condition...
    local what=$1
    shift
    if ! "$@"; then
        echo "FAIL: $what (status $status)" >&2
        echo "  stdout: ${out:0:300}" >&2
        echo "  stderr: ${err:0:300}" >&2
        failures=$((failures + 1))
    fi
}

run --version
check "--version: status 0" test "$status" -eq 0
check "--version: first line is the name and a version" \
    grep -Eq '^pewscramble [0-9]+\.[0-9]+\.[0-9]+$' <<<"$(head -n 1 <<<"$out")"
check "--version: names the MIT licence" grep -q MIT <<<"$out"
check "--version: nothing on stderr" test -z "$err"

run --help
check "--help: status 0" test "$status" -eq 0
check "--help: usage line first" test "$(head -n 1 <<<"$out")" = "Usage: pewscramble [OPTION]..."
check "--help: nothing on stderr" test -z "$err"
check "--help: no line wider than 79 columns" test "$(awk 'length > 79' <<<"$out" | wc -l)" -eq 0
check "--help: names --caps" grep -q -- '-c, --caps' <<<"$out"
check "--help: names --minutes" grep -q -- '--minutes N' <<<"$out"
check "--help: names --captions" grep -q -- '--captions' <<<"$out"

run -h
check "-h: the same as --help" test "$status-$out" = "0-$("$game" --help)"
run -V
check "-V: the same as --version" test "$status-$out" = "0-$("$game" --version)"
for line in "-c -h" "--caps --bogus --help" "x -h" "--help --version"; do
    # shellcheck disable=SC2086 # several words on purpose
    run $line
    check "'$line': the help" test "$status-$out" = "0-$("$game" --help)"
done
run --version --help
check "--version --help: the version" test "$status-$out" = "0-$("$game" --version)"
for line in "-ch" "--he" "--caps --min 3 --h"; do
    # shellcheck disable=SC2086 # several words on purpose
    run $line
    check "'$line': the help" test "$status-$out" = "0-$("$game" --help)"
done
for line in "-cV" "--vers" "--ver --help"; do
    # shellcheck disable=SC2086 # several words on purpose
    run $line
    check "'$line': the version" test "$status-$out" = "0-$("$game" --version)"
done
for line in "--caps --caps" "--caps --min=3 --pl" "-c --" "--min 3 -- "; do
    # shellcheck disable=SC2086 # several words on purpose
    run $line
    check "'$line': plays (and ends with the empty input)" test "$status" -eq 0 -a -z "$err"
done

# A full disk and a closed stdout: the answer cannot be written, and the
# message says why, as the game's own output does.
for option in --help -h --version -V; do
    if [ -c /dev/full ]; then
        timeout 60 "$game" "$option" </dev/null >/dev/full 2>"$work/err"
        status=$?
        out=
        err=$(cat "$work/err")
        check "$option >/dev/full: status 1" test "$status" -eq 1
        check "$option >/dev/full: the reason, on one line" \
            test "$err" = "pewscramble: write error on standard output: No space left on device"
    fi
    timeout 60 "$game" "$option" </dev/null >&- 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
    check "$option >&-: status 1" test "$status" -eq 1
    check "$option >&-: the reason, on one line" \
        test "$err" = "pewscramble: write error on standard output: Bad file descriptor"
done

for bad in x -v --helpme "--caps extra" "-c --bogus" --transcript "--plain=yes" --minutes \
    "--minutes 0" "-c --minutes x" "-cx" "-- --help" "--min" "--min=0"; do
    # shellcheck disable=SC2086 # some cases are more words on purpose
    run $bad
    check "'$bad': status 2" test "$status" -eq 2
    check "'$bad': nothing on stdout" test -z "$out"
    check "'$bad': one line on stderr naming --help" \
        test "$(wc -l <"$work/err")" -eq 1 -a "${err/--help/}" != "$err"
    check "'$bad': not the old, misleading answer" test "${err/unrecognized/}" = "$err"
    if [[ $bad == *--minutes* ]]; then
        check "'$bad': the message names --minutes" grep -q -- "option '--minutes'" <<<"$err"
    fi
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
if [ ! -c /dev/full ]; then
    echo "SKIP: the full disk: no /dev/full (the rest passed)"
    exit 77 # ctest shows the test as skipped
fi
echo "OK: --help, --version, their short forms, GNU conventions, write errors and bad arguments"
