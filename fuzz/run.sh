#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a
# bounded time (FUZZ_SECONDS, default 60) on a scratch copy of its seed
# corpus. Fails when a target crashes; the reproducer is kept in
# build-fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
jobs=${FUZZ_BUILD_JOBS:-2}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPEWSCRAMBLE_WERROR=ON -DPEWSCRAMBLE_FUZZ=ON -DPEWSCRAMBLE_TESTS=OFF \
    -DPEWSCRAMBLE_WITH_SDL=OFF >/dev/null

targets=(fuzz_game)
if [ -f src/console/KeyDecoder.h ] && [ -f src/console/LineEditor.h ]; then
    targets+=(fuzz_line_input)
else
    echo "fuzz_line_input: skipped (no key decoder and line editor yet)"
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The walkthrough seed must win the game once every handler it needs is in.
transcript=$(PEWSCRAMBLE_FUZZ_TRANSCRIPT=1 "$build/fuzz/fuzz_game" fuzz/corpus/game/walkthrough 2>/dev/null)
if grep -q "CONGRATULATIONS" <<<"$transcript"; then
    echo "fuzz_game: the walkthrough seed wins the game"
else
    echo "fuzz_game: the walkthrough seed does NOT win the game (a handler it needs is missing?)"
fi

status=0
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
