#!/usr/bin/env bash
# Builds and runs PEWSCRAMBLE, installing the Debian packages it needs.
#   ./build.sh play      build the game and start it
#   ./build.sh test      build and run every test
#   ./build.sh sanitize  build and run the tests with ASan and UBSan
#   ./build.sh fuzz      build the fuzz targets and run each for a short time
#   ./build.sh bench     build and print the performance figures
#   ./build.sh package   build the Debian package build/pewscramble_<version>_<arch>.deb
# Its builds turn compiler warnings into errors (PEWSCRAMBLE_WERROR); the fuzz
# build is configured by fuzz/run.sh.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-play}
build_packages=(cmake ninja-build g++ pkg-config libncurses-dev libsdl2-dev)
# dpkg-dev (dpkg-shlibdeps) and groff-base serve the package and manual-page tests.
test_packages=(libgtest-dev libgmock-dev tmux dash faketime dpkg-dev groff-base)
fuzz_packages=(clang libclang-rt-14-dev)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DPEWSCRAMBLE_WERROR=ON "$@" >/dev/null
    cmake --build "$dir"
}

case "$mode" in
play)
    install_missing "${build_packages[@]}"
    configure_and_build build -DPEWSCRAMBLE_TESTS=OFF
    exec ./build/pewscramble
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build build -DPEWSCRAMBLE_TESTS=ON
    ctest --test-dir build --output-on-failure
    ;;
sanitize)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build build-sanitize -DPEWSCRAMBLE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    ctest --test-dir build-sanitize --output-on-failure
    ;;
fuzz)
    install_missing "${build_packages[@]}" "${fuzz_packages[@]}"
    bash fuzz/run.sh
    ;;
bench)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build build -DPEWSCRAMBLE_TESTS=ON
    bash bench/run.sh
    ;;
package)
    install_missing "${build_packages[@]}" dpkg-dev
    configure_and_build build -DPEWSCRAMBLE_TESTS=OFF
    (cd build && cpack -G DEB)
    ;;
*)
    echo "usage: ./build.sh [play|test|sanitize|fuzz|bench|package]" >&2
    exit 2
    ;;
esac
