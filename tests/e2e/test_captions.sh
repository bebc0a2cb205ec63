#!/usr/bin/env bash
# --captions: each tune named on a row of its own before it, and kept in the
# transcript; without the option the rows are the game's alone.
#   - The six endings inside the house, piped with the sound off (F1, as
#     Esc then 1): the rows with --captions are the rows without it plus one
#     caption row a tune, in order, the jelly donuts' nine phrases named once.
#   - The monster's ending with the sound on (silent but timed without
#     libSDL2): its caption row stands between "YOU LOSE." and the question.
source "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/../golden/endings_in_the_house"
export PEWSCRAMBLE_SDL_LIBRARY=libpewscramble-no-such-library.so

# The golden script as typed into a pipe with the sound off.
piped_script "$golden.script" >"$WORK/silent"

play() { # play INPUT NAME [OPTION...]: stdout to NAME.out, the transcript to NAME.txt
    local input=$1 name=$2
    shift 2
    timeout 300 "$GAME" "$@" --transcript "$WORK/$name.txt" <"$WORK/$input" >"$WORK/$name.out" \
        2>"$WORK/$name.err" || fail "$name ended with status $?: $(head -c 300 "$WORK/$name.err")"
}

play silent plain
play silent captioned --captions
# Each transcript's first line is its run's header, with the time.
for name in plain captioned; do
    tail -n +2 "$WORK/$name.txt" >"$WORK/$name.rows"
done
grep -q 'GOODBYE, AND GOD BLESS' "$WORK/captioned.out" || fail "the endings did not end in goodbye"
grep -q '^\[' "$WORK/plain.out" && fail "a caption row without --captions: $(grep '^\[' "$WORK/plain.out")"
grep -q '^\[' "$WORK/plain.rows" && fail "a caption row in the transcript without --captions"

expected='[The couch tune]
[The bedroom tune]
[The jelly donut tune]
[Falling tones and a low note]
[The monster'"'"'s tune]
[The passing-out tune]'
for kept in out rows; do
    # What --captions adds: lines only, no line of the game changed or gone.
    diff "$WORK/plain.$kept" "$WORK/captioned.$kept" >"$WORK/diff.$kept" && fail "--captions added nothing"
    grep -q '^[<-]\|^[0-9,]*[cd][0-9,]*$' "$WORK/diff.$kept" &&
        fail "--captions changed the game's rows ($kept): $(head -n 20 "$WORK/diff.$kept")"
    added=$(sed -n 's/^> //p' "$WORK/diff.$kept")
    [ "$added" = "$expected" ] || fail "the caption rows added ($kept) are:
$added"
done

# The sound on: the caption row right after the text the tune follows.
printf ' N\nN\nW\nW\nW\nEXAMINE MIRROR\nN' >"$WORK/monster"
play monster monster --captions
for kept in out txt; do
    grep -A 3 -x 'YOU LOSE\.' "$WORK/monster.$kept" >"$WORK/after" || fail "no YOU LOSE. ($kept)"
    [[ $(sed -n 2p "$WORK/after") == "[The monster's tune]" &&
        $(sed -n 4p "$WORK/after") == "PLAY AGAIN ? (Y/N)" ]] ||
        fail "after YOU LOSE. ($kept): $(cat "$WORK/after")"
done
echo "OK: --captions names each tune on a row before it, in the output and the transcript"
