#!/usr/bin/env bash
# A cross build configures and builds: with a toolchain file whose programs
# cannot run on the build machine (they name a program loader it lacks, as
# another machine's programs would), the game is built for that machine and
# its icons are painted by a painter built for this one.
#   usage: test_cross_build.sh path/to/build/pewscramble (unused: the source
#   tree is configured afresh)
set -euo pipefail

source "$(dirname "$0")/fresh_tree.sh"

cat >"$work/foreign.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR foreign)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--dynamic-linker=/nonexistent/ld-foreign.so.1")
EOF
build=$work/build
configure "$build" "the cross build" -DCMAKE_TOOLCHAIN_FILE="$work/foreign.cmake" \
    -DPEWSCRAMBLE_TESTS=OFF -DPEWSCRAMBLE_WERROR=ON
grep -qs '^set(CMAKE_CROSSCOMPILING "TRUE")$' "$build"/CMakeFiles/*/CMakeSystem.cmake ||
    fail "the toolchain file did not make a cross build"
if ! cmake --build "$build" -j "$(nproc)" >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    fail "the cross build does not build"
fi

# The game is the other machine's: it does not start here.
[ -x "$build/pewscramble" ] || fail "no game was built"
if "$build/pewscramble" --version >/dev/null 2>&1; then
    fail "the game built for the other machine runs here: the test proves nothing"
fi
for icon in pewscramble.svg pewscramble-32.png pewscramble-256.png; do
    [ -s "$build/icons/$icon" ] || fail "no icon $icon"
done
file -b "$build/icons/pewscramble-256.png" | grep -q '^PNG image data, 256 x 256' ||
    fail "pewscramble-256.png is $(file -b "$build/icons/pewscramble-256.png")"
echo "OK: cross build configured and built, its icons painted on the build machine"
