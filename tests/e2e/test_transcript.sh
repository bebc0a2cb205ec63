#!/usr/bin/env bash
# --transcript FILE: the rows of the piped walkthrough, appended to FILE as
# plain text, are the rows of its golden transcript (each clear a blank line,
# the tunes left out, the minutes masked); and the file holds each row as
# soon as the game has shown it, while the game waits.
source "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../golden/walkthrough"
export PEWSCRAMBLE_SDL_LIBRARY=libpewscramble-no-such-library.so

# The golden script as typed into a pipe: a one-key answer has no line end.
# Esc then 1 after the space bar is F1: no tunes, to keep the test short (no
# row shows it).
awk '$1 == "key" { printf "%s", ($2 == "SPACE" ? " \0331" : $2) }
     $1 == "line" { sub(/^line ?/, ""); print }' "$golden.script" >"$WORK/input"
# Its rows: the entries for the sound and the end are not rows, a clear is
# a blank line, the "|" ends of rows go.
sed -e '/^\[TUNE /d' -e '/^\[TONE /d' -e '/^\[END\]|$/d' -e 's/^\[CLEAR\]|$/|/' -e 's/|$//' \
    "$golden.transcript" >"$WORK/expected"
masked() { sed -E 's/(TOTAL TIME \(MINUTES\) =) *[0-9]+\.[0-9]+/\1 #/' "$1"; }

echo "an earlier game" >"$WORK/game.txt" # appended to, not replaced
timeout 300 "$GAME" --transcript "$WORK/game.txt" <"$WORK/input" >"$WORK/out" 2>"$WORK/err" ||
    fail "the walkthrough ended with status $?: $(head -c 300 "$WORK/err")"
grep -q 'CONGRATULATIONS' "$WORK/out" || fail "the walkthrough was not won"
[[ $(head -n 1 "$WORK/game.txt") == "an earlier game" ]] || fail "the transcript was not appended to"
tail -n +2 "$WORK/game.txt" >"$WORK/actual"
if ! diff <(masked "$WORK/expected") <(masked "$WORK/actual") >"$WORK/diff"; then
    head -n 20 "$WORK/diff" >&2
    fail "the transcript differs from the golden rows"
fi
grep -q $'\033' "$WORK/game.txt" && fail "escape sequences in the transcript"
[[ $(tail -c 1 "$WORK/game.txt" | od -An -c | tr -d ' ') == '\n' ]] ||
    fail "the transcript does not end with a line end"

# On a terminal: the notice is in the file while the game waits for the space bar.
start_shell
type_line "'$GAME' --transcript '$WORK/live.txt'"
wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
wait_until "$PATIENCE" "the notice is not in the transcript while the game waits" \
    grep -q 'PRESS <SPACE BAR> TO BEGIN\.' "$WORK/live.txt"
keys C-c
wait_for '^\$ ?$'
grep -q $'\033' "$WORK/live.txt" && fail "escape sequences in the terminal's transcript"
echo "OK: the transcript holds the rows shown, as they are shown"
