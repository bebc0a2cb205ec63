#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# bounded time (FUZZ_SECONDS, default 60) on a scratch copy of its seed
# corpus. The game's seeds are made afresh from the plays the tests hold
# (tests/golden/*.script and the walkthrough's winning game), beside the few
# in fuzz/corpus/game. Fails when a seed made from a golden script does not
# play as its transcript, when the winning game's seed does not win, or when
# a target crashes; the reproducer is kept in build-fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build="build-fuzz"
jobs=${FUZZ_BUILD_JOBS:-2}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPEWSCRAMBLE_WERROR=ON -DPEWSCRAMBLE_FUZZ=ON -DPEWSCRAMBLE_TESTS=OFF \
    -DPEWSCRAMBLE_WITH_SDL=OFF >/dev/null

targets=(fuzz_game fuzz_line_input)
cmake --build "$build" -j "$jobs" --target "${targets[@]}" make_game_seeds

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The game's seeds: every golden script, played as fuzz input, shows its
# golden transcript, so together they reach every verb and ending the
# transcripts show; the winning game's seed wins.
"$build/fuzz/make_game_seeds" "$work/game" tests/golden/*.script
transcript() {
    rm -f "$work/transcript"
    PEWSCRAMBLE_FUZZ_TRANSCRIPT="$work/transcript" "$build/fuzz/fuzz_game" "$1" >/dev/null 2>&1 || true
    cat "$work/transcript"
}
for script in tests/golden/*.script; do
    name=$(basename "$script" .script)
    if ! transcript "$work/game/$name" | sed 's/$/|/' | cmp -s - "tests/golden/$name.transcript"; then
        echo "fuzz_game: FAILED: the seed made from $script does not play as its transcript"
        status=1
    fi
done
if transcript "$work/game/winning_game" | grep -q "CONGRATULATIONS"; then
    echo "fuzz_game: $(find "$work/game" -type f | wc -l) seeds made; each golden one plays as its transcript, the winning game wins"
else
    echo "fuzz_game: FAILED: the winning game's seed does not win the game"
    status=1
fi

summary=()
for target in "${targets[@]}"; do
    corpus_name=${target#fuzz_}
    corpus="$work/$corpus_name"
    crashes="$build/crashes/$target"
    rm -rf "$crashes"
    mkdir -p "$corpus" "$crashes"
    cp fuzz/corpus/"$corpus_name"/* "$corpus"/
    log="$work/$target.log"
    max_len=2048
    [ "$target" = fuzz_line_input ] && max_len=1024
    echo "== $target: $seconds s"
    set +e
    "$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1
    rc=$?
    set -e
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    found=$(find "$crashes" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
        -o -name 'oom-*' \) | wc -l)
    if [ "$rc" -ne 0 ]; then
        status=1
        echo "$target: FAILED (exit $rc); the end of its log:"
        tail -40 "$log"
    fi
    summary+=("$target: ${runs:-?} executions, $found crash(es) kept in $crashes")
done

echo "== fuzzing summary"
printf '%s\n' "${summary[@]}"
exit "$status"
