#!/usr/bin/env bash
# Builds and runs PEWSCRAMBLE, installing the Debian packages it needs.
#   ./build.sh play      build the game and start it
#   ./build.sh test      build and run every test
#   ./build.sh sanitize  build and run the tests with ASan and UBSan
#   ./build.sh fuzz      build the fuzz targets and run each for a short time
#   ./build.sh bench     build and print the performance figures
#   ./build.sh package   build the Debian package build/pewscramble_<version>_<arch>.deb
#   ./build.sh web       build the browser edition into build-web/site and serve it
#                        at http://127.0.0.1:8000/ (port: PEWSCRAMBLE_PORT) until Ctrl-C
#   ./build.sh format    check that the sources are as clang-format 14 makes them
#   ./build.sh shellcheck  check every shell script git tracks with shellcheck
#   ./build.sh eslint    check every JavaScript file with ESLint (web/eslint.config.mjs)
#   ./build.sh nosdl     build without SDL2 (silent, timed sound) and run every test
#   ./build.sh release   Release builds with g++ and with clang, and their unit tests
#   ./build.sh check     format, shellcheck, eslint, nosdl and release: the guards CI runs
#                        besides the tests
# Its builds turn compiler warnings into errors (PEWSCRAMBLE_WERROR); the fuzz
# build is configured by fuzz/run.sh. The tests run in parallel, one job a
# core; CTEST_PARALLEL_LEVEL sets the number of jobs (1: one test at a time).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-play}
# The icon painter runs on the build machine, the browser edition's too.
icon_packages=(g++ libpng-dev)
build_packages=(cmake ninja-build libncurses-dev libsdl2-dev "${icon_packages[@]}")
# dpkg-dev (dpkg-shlibdeps) and file (which CPack's DEB generator runs) build
# the package, lintian checks it; groff-base checks the manual page; procps
# gives pgrep.
package_packages=(dpkg-dev file lintian)
# nginx and its Brotli module serve the site in the hosting tests.
test_packages=(libgtest-dev libgmock-dev tmux dash faketime procps groff-base nginx libnginx-mod-http-brotli-static
               "${package_packages[@]}")
fuzz_packages=(clang libclang-rt-14-dev)
bench_packages=(time) # /usr/bin/time measures CPU and peak memory
format_packages=(clang-format)
shellcheck_packages=(shellcheck)
# The browser edition: em++ builds it; npm installs xterm.js (and, for the
# tests, playwright-core, puppeteer-core and axe-core) from
# web/package-lock.json; the browser tests drive Debian's Chromium and Firefox
# ESR, headless and in windows on Xvfb zoomed by xdotool's keys; the web
# benchmark Chromium.
web_packages=(emscripten)
browser_packages=(chromium firefox-esr xvfb xdotool)
# Orca reading the page in the tests: the screen reader, its bus, a speech
# server and its Python client (which orca does not pull in), and D-Bus's
# session launcher; the X server and its keys are the browsers' above.
screen_reader_packages=(orca at-spi2-core speech-dispatcher python3-speechd dbus-x11)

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
    # apt's errors in English, so that a lock another program holds (another
    # apt or dpkg at work) is told from a failure that needs root.
    local errors status=0 locked
    errors=$(mktemp)
    { "${sudo[@]}" env LC_ALL=C apt-get update -qq &&
        "${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" \
            >/dev/null; } 2>"$errors" || status=$?
    cat "$errors" >&2
    locked=$(sed -n 's/^E: Could not get lock \(.*\)$/\1/p' "$errors" | head -n 1)
    rm -f "$errors"
    [ "$status" -eq 0 ] && return 0
    if [ -n "$locked" ]; then
        echo "build.sh: cannot install the missing packages: another program (an apt or dpkg at" \
            "work) holds the lock ${locked%.}. Once it is done, run ./build.sh $mode again." >&2
        exit 1
    fi
    cannot_install "${sudo[*]:+sudo }apt-get failed" "${missing[@]}"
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

# nodejs and npm from Debian, unless node and npm are there already (another
# source's nodejs carries npm itself, and Debian's npm would conflict with it).
node_packages() {
    command -v node >/dev/null || echo nodejs
    command -v npm >/dev/null || echo npm
}

# Installs node, npm and what web/package-lock.json names (unless
# web/node_modules is newer than the lock), along with the Debian packages
# given.
install_node_modules() {
    local node
    mapfile -t node < <(node_packages)
    install_missing "$@" "${node[@]}"
    if [ ! web/node_modules/.package-lock.json -nt web/package-lock.json ]; then
        (cd web && npm ci --no-audit --no-fund --loglevel=error)
    fi
}

# Builds the browser edition's site into build-web/site.
build_site() {
    install_node_modules cmake ninja-build "${icon_packages[@]}" "${web_packages[@]}"
    # Debian's em++ runs its JavaScript tools with the system node, which
    # finds acorn there; the build folder keeps this for its links.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build-web -G Ninja -DPEWSCRAMBLE_WEB=ON -DPEWSCRAMBLE_WERROR=ON \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build-web
}

configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DPEWSCRAMBLE_WERROR=ON "$@" >/dev/null
}

configure_and_build() {
    configure "$@"
    cmake --build "$1"
}

# run_tests DIR [CTEST OPTIONS]: the tests of DIR, in parallel.
run_tests() {
    local dir=$1
    shift
    ctest --test-dir "$dir" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
}

case "$mode" in
play)
    # build/ keeps the tests an earlier ./build.sh test configured there (a
    # build of it builds them afresh); only the game is built now.
    install_missing "${build_packages[@]}"
    configure build
    cmake --build build --target pewscramble
    exec ./build/pewscramble
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${browser_packages[@]}" \
        "${screen_reader_packages[@]}"
    build_site
    configure_and_build build -DPEWSCRAMBLE_TESTS=ON -DPEWSCRAMBLE_WEB_BUILD="$PWD/build-web"
    run_tests build
    ;;
sanitize)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build build-sanitize -DPEWSCRAMBLE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
    run_tests build-sanitize
    ;;
fuzz)
    install_missing "${build_packages[@]}" "${fuzz_packages[@]}"
    bash fuzz/run.sh
    ;;
bench)
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}" \
        "${browser_packages[@]}"
    build_site
    configure_and_build build -DPEWSCRAMBLE_TESTS=ON
    bash bench/run.sh
    ;;
package)
    install_missing "${build_packages[@]}" "${package_packages[@]}"
    configure_and_build build
    rm -f build/pewscramble_*.deb # lintian checks the package made now only
    (cd build && cpack -G DEB)
    # Debian's package checker; packaging/lintian-overrides gives the reason
    # for each tag that does not apply.
    lintian --pedantic --display-info --fail-on error,warning build/pewscramble_*.deb
    ;;
web)
    build_site
    exec node web/server/serve.mjs build-web/site "${PEWSCRAMBLE_PORT:-8000}"
    ;;
format)
    # Fails, naming them, when sources differ from what clang-format 14 makes
    # of them (with .clang-format at the top).
    install_missing "${format_packages[@]}"
    differ=()
    while IFS= read -r -d '' file; do
        clang-format-14 "$file" | cmp -s - "$file" || differ+=("$file")
    done < <(find src tests bench fuzz tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
    if [ ${#differ[@]} -gt 0 ]; then
        echo "Not formatted; run clang-format-14 -i on:" >&2
        printf '  %s\n' "${differ[@]}" >&2
        exit 1
    fi
    echo "format: every source is as clang-format 14 makes it"
    ;;
shellcheck)
    # Every shell script git tracks: those named *.sh (tests/e2e/lib.sh, which
    # the tests source, included) and those whose first line runs a shell.
    # .shellcheckrc lets shellcheck follow what they source. Any finding fails.
    install_missing "${shellcheck_packages[@]}"
    scripts=()
    while IFS= read -r -d '' file; do
        [ -f "$file" ] || continue
        if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#! *[^ ]*/(env +)?(ba|da)?sh( |$)'; then
            scripts+=("$file")
        fi
    done < <(git ls-files -z)
    shellcheck "${scripts[@]}"
    echo "shellcheck: no findings in ${#scripts[@]} shell scripts"
    ;;
eslint)
    # Every .js and .mjs file from the top folder down, build folders and
    # node_modules left out; the config tells the page's modules, the service
    # worker, what node runs and the Emscripten library apart. Any finding,
    # warnings included, fails.
    install_node_modules
    web/node_modules/.bin/eslint --config web/eslint.config.mjs --max-warnings 0 .
    echo "eslint: no findings"
    ;;
nosdl)
    # Without SDL2 the game falls back to silent, timed sound.
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    configure_and_build build-nosdl -DPEWSCRAMBLE_TESTS=ON -DPEWSCRAMBLE_WITH_SDL=OFF
    run_tests build-nosdl
    ;;
release)
    # The optimiser brings warnings of its own. The tests short of the
    # end-to-end ones run there too.
    install_missing "${build_packages[@]}" "${test_packages[@]}" clang
    for pair in gcc:g++ clang:clang++; do
        dir=build-release-${pair%%:*}
        echo "== Release build with ${pair#*:} in $dir"
        configure_and_build "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="${pair#*:}" \
            -DPEWSCRAMBLE_TESTS=ON
        run_tests "$dir" --label-exclude e2e
    done
    ;;
check)
    # Each guard in a process of its own, so that all run when one fails.
    status=0
    for guard in format shellcheck eslint nosdl release; do
        ./build.sh "$guard" || status=1
    done
    exit "$status"
    ;;
*)
    echo "usage: ./build.sh [play|test|sanitize|fuzz|bench|package|web|format|shellcheck|eslint|nosdl|release|check]" >&2
    exit 2
    ;;
esac
