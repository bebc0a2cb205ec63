#!/usr/bin/env bash
# The _FORTIFY_SOURCE level a core source is compiled with, for each way a
# build can come: the project adds level 2 to an optimised build with no
# level of its own, and leaves alone the level a Debian build's flags give
# (dpkg-buildflags' CPPFLAGS, which debhelper passes to CMake in CXXFLAGS) or
# that the compiler sets by itself (as Ubuntu's g++ does when optimising).
#   usage: test_hardening_flags.sh path/to/build/pewscramble (unused: the
#   source tree is configured afresh)
set -euo pipefail

source "$(dirname "$0")/fresh_tree.sh"

# The distribution's flags, at level 3 so that they are told from the
# project's own 2.
debian_flags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
debian_flags=${debian_flags//_FORTIFY_SOURCE=[0-9]/_FORTIFY_SOURCE=3}
[[ $debian_flags == *-D_FORTIFY_SOURCE=3* ]] || fail "dpkg-buildflags gives no _FORTIFY_SOURCE: $debian_flags"
self_fortifying=$work/fortifying-g++
printf '#!/bin/sh\nexec g++ -D_FORTIFY_SOURCE=3 "$@"\n' >"$self_fortifying"
chmod +x "$self_fortifying"

# fortify_options CXXFLAGS CMAKE-OPTION...: the _FORTIFY_SOURCE options in
# the compile command of the game's first source, one line each.
fortify_options() {
    local flags=$1 dir
    shift
    dir=$(mktemp -d "$work/build-XXXXXX")
    CXXFLAGS=$flags configure "$dir" "CXXFLAGS='$flags' $*" -DPEWSCRAMBLE_TESTS=OFF \
        -DPEWSCRAMBLE_WITH_SDL=OFF "$@"
    grep -m 1 '"command":.* [^ ]*/src/[^ ]*\.cpp' "$dir/compile_commands.json" |
        grep -o -- '-[DU] *_FORTIFY_SOURCE[=0-9]*' || true
}

# The build's CXXFLAGS, its options, and the options the source gets.
cases=(
    "|-DCMAKE_BUILD_TYPE=Release|-D_FORTIFY_SOURCE=2"
    "|-DCMAKE_BUILD_TYPE=RelWithDebInfo|-D_FORTIFY_SOURCE=2"
    "|-DCMAKE_BUILD_TYPE=Debug|"
    "$debian_flags|-DCMAKE_BUILD_TYPE=None|-D_FORTIFY_SOURCE=3"
    "$debian_flags|-DCMAKE_BUILD_TYPE=Release|-D_FORTIFY_SOURCE=3"
    "-O2 -U_FORTIFY_SOURCE|-DCMAKE_BUILD_TYPE=Release|-U_FORTIFY_SOURCE"
    "|-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=$self_fortifying|"
)
for case in "${cases[@]}"; do
    IFS='|' read -r flags words expected <<<"$case"
    read -r -a options <<<"$words"
    got=$(fortify_options "$flags" "${options[@]}" | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$expected" ] ||
        fail "CXXFLAGS='$flags' ${options[*]}: the game's sources get '$got', not '$expected'"
done
echo "OK: level 2 where none is set, the build's or the compiler's own level kept (${#cases[@]} cases)"
