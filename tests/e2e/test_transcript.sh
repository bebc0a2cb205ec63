#!/usr/bin/env bash
# --transcript FILE: the rows of the piped walkthrough, appended to FILE as
# plain text behind a header line that names the game, its version and the
# time, are the rows of its golden transcript (each clear a blank line, the
# tunes left out, the minutes masked); the file holds each row as soon as
# the game has shown it, while the game waits; a file that fails later is
# told after the terminal is given back, on rows of its own, not over the
# game's screen.
source "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../golden/walkthrough"
export PEWSCRAMBLE_SDL_LIBRARY=libpewscramble-no-such-library.so

# The golden script as typed into a pipe, with no tunes, to keep the test
# short (no row shows F1).
piped_script "$golden.script" >"$WORK/input"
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
version=$("$GAME" --version | head -n 1 | cut -d ' ' -f 2)
header="^=== PEWSCRAMBLE ${version//./\\.}, [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4} ===\$"
sed -n 2p "$WORK/game.txt" | grep -Eq "$header" ||
    fail "no header line: $(sed -n 2p "$WORK/game.txt")"
tail -n +3 "$WORK/game.txt" >"$WORK/actual"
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
# A second run appended: a header of its own.
printf ' \nN\nQUIT\n' | "$GAME" --transcript "$WORK/live.txt" >/dev/null
[[ $(grep -Ec "$header" "$WORK/live.txt") == 2 ]] || fail "not one header line a run"

# A file that takes no more once the notice's second row is due (a size
# limit, the file nearly full): the notice is drawn whole, and the warning
# comes whole once the terminal is given back, after the goodbye or Ctrl-C.
limited="$WORK/limited.txt"
warning="pewscramble: the transcript '$limited' ends early, at a write error: File too large"
limit_kb=1
for ending in goodbye interrupt; do
    head -c 900 /dev/zero | tr '\0' x >"$limited"
    clear_shell
    type_line "(ulimit -f $limit_kb; PEWSCRAMBLE_SDL_LIBRARY=$PEWSCRAMBLE_SDL_LIBRARY exec '$GAME' --transcript '$limited')"
    wait_for 'PRESS <SPACE BAR> TO BEGIN\.'
    screen | grep -q 'transcript' && fail "the warning is on the game's screen"
    [[ $(screen | sed -n 2p) == "     THIS GAME IS SHARED WITH YOU UNDER THE LABEL IN THE BOX BELOW." ]] ||
        fail "the notice's second row is not in its place"
    if [[ $ending == goodbye ]]; then
        keys Space
        wait_for 'DO YOU NEED INSTRUCTIONS'
        keys N
        wait_for 'WHAT DO YOU WANT TO DO'
        type_line QUIT
        wait_for 'GOODBYE, AND GOD BLESS'
    else
        keys C-c
    fi
    wait_for '^\$ ?$'
    # The screen's rows as written, a row the terminal wrapped joined again.
    tm capture-pane -p -J -t "$TARGET" >"$WORK/joined"
    grep -qxF -- "$warning" "$WORK/joined" || fail "no whole warning at the end ($ending)"
    [[ $(grep -A2 -xF -- "$warning" "$WORK/joined" | tail -n +2 | grep -v '^$' | head -n 1) =~ ^\$\ ?$ ]] ||
        fail "the warning is not followed by the prompt ($ending)"
done
echo "OK: the transcript holds the rows shown, as they are shown, behind a header; a failure is told whole"
