#!/usr/bin/env bash
# Builds and runs PEWSCRAMBLE, installing the Debian packages it needs.
#   ./build.sh play      build the game and start it
#   ./build.sh test      build and run every test
#   ./build.sh sanitize  build and run the tests with ASan and UBSan
#   ./build.sh fuzz      build the fuzz targets and run each for a short time
#   ./build.sh bench     build and print the performance figures
#   ./build.sh package   build the Debian package build/pewscramble_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-play}
build_packages=(cmake ninja-build g++ pkg-config libncurses-dev libsdl2-dev)
# dpkg-dev (dpkg-shlibdeps) and file (which CPack's DEB generator runs) build
# the package; groff-base checks the manual page; procps gives pgrep.
package_packages=(dpkg-dev file)
test_packages=(libgtest-dev libgmock-dev tmux dash faketime procps groff-base "${package_packages[@]}")
fuzz_packages=(clang libclang-rt-14-dev)
bench_packages=(time) # /usr/bin/time measures CPU and peak memory

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || cannot_install "sudo is not installed" "${missing[@]}"
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}" >&2
    if ! "${sudo[@]}" apt-get update -qq ||
        ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null; then
        cannot_install "${sudo[*]:+sudo }apt-get failed" "${missing[@]}"
    fi
}

# cannot_install REASON PACKAGE...: names the command to run as root and stops.
cannot_install() {
    local reason=$1
    shift
    echo "build.sh: cannot install the missing packages ($reason). As root, run:" >&2
    echo "  apt-get install $*" >&2
    echo "and then ./build.sh $mode again." >&2
    exit 1
}

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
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
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}"
    configure_and_build build -DPEWSCRAMBLE_TESTS=ON
    bash bench/run.sh
    ;;
package)
    install_missing "${build_packages[@]}" "${package_packages[@]}"
    configure_and_build build -DPEWSCRAMBLE_TESTS=OFF
    (cd build && cpack -G DEB)
    ;;
*)
    echo "usage: ./build.sh [play|test|sanitize|fuzz|bench|package]" >&2
    exit 2
    ;;
esac
