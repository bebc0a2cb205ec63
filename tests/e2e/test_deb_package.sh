#!/usr/bin/env bash
# Builds the Debian package from the game's build folder, unpacks it into a
# throwaway root without dpkg -i (no root needed) and checks what it holds:
# the game runs from /usr/bin, the control fields, the dependencies found by
# dpkg-shlibdeps, libSDL2 recommended (loaded at run time) rather than
# required, the gzipped manual page and the licence it points to.
#   usage: test_deb_package.sh path/to/build/pewscramble
set -euo pipefail

game=$(realpath "$1")
build=$(dirname "$game")
for tool in cpack dpkg-deb gzip readelf; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 0
    fi
done
if [ ! -f "$build/CPackConfig.cmake" ]; then
    echo "SKIP: $build has no CPack configuration"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
fi
debs=("$work"/out/pewscramble_*.deb)
[ -f "${debs[0]}" ] || fail "no pewscramble_*.deb in $(ls "$work/out")"
[ ${#debs[@]} -eq 1 ] || fail "more than one package: ${debs[*]}"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pewscramble ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
version=$(field Version)
[ -n "$version" ] || fail "no Version field"
[ -n "$(field Maintainer)" ] || fail "no Maintainer field"
[ -n "$(field Description)" ] || fail "no Description field"

depends=$(field Depends)
case "$depends" in *libtinfo6*) ;; *) fail "Depends lacks libtinfo6: $depends" ;; esac
case "$depends" in *libc6*) ;; *) fail "Depends lacks libc6: $depends" ;; esac
case "$depends" in *libsdl2*) fail "Depends names libsdl2, which is only for sound: $depends" ;; esac
recommends=$(field Recommends)
if grep -q '^PEWSCRAMBLE_WITH_SDL:BOOL=ON$' "$build/CMakeCache.txt"; then
    [ "$recommends" = libsdl2-2.0-0 ] || fail "Recommends is '$recommends', not libsdl2-2.0-0"
else
    [ -z "$recommends" ] || fail "built without SDL, but Recommends is '$recommends'"
fi

# Everything lives under /usr, nothing under /usr/local.
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -Ev '^\./(usr/?.*)?$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
if dpkg-deb -c "$deb" | grep -q '/usr/local'; then
    fail "files under /usr/local"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
[ -x "$root/usr/bin/pewscramble" ] || fail "no executable /usr/bin/pewscramble"
first=$(timeout 60 "$root/usr/bin/pewscramble" --version </dev/null | head -n 1)
[ "$first" = "pewscramble $version" ] || fail "--version says '$first', the package is $version"

# Every library the binary needs at exec comes from a package that Depends
# names, so the game runs once the package is installed; libSDL2 is not
# among them.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
for soname in $(readelf -d "$root/usr/bin/pewscramble" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owner=$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no installed package holds $soname"
    case ", $depends" in *", $owner"[\ ,]* | *", $owner") ;; *) fail "Depends lacks $owner ($soname): $depends" ;; esac
done
if readelf -d "$root/usr/bin/pewscramble" | grep -q 'NEEDED.*libSDL2'; then
    fail "the binary needs libSDL2 at exec"
fi

man=$root/usr/share/man/man6/pewscramble.6.gz
[ -f "$man" ] || fail "no manual page at /usr/share/man/man6/pewscramble.6.gz"
gzip -t "$man" || fail "the manual page is not valid gzip"
gzip -dc "$man" | grep -q '^\.TH PEWSCRAMBLE 6 ' || fail "the manual page has no .TH line"

doc=$root/usr/share/doc/pewscramble
for f in copyright LICENSE README.md; do
    [ -s "$doc/$f" ] || fail "no $f in /usr/share/doc/pewscramble"
done
grep -q 'MIT License' "$doc/copyright" || fail "copyright is not the MIT licence"

# The manual page points to the licence where the install put it: under /usr
# in the package, under the prefix for cmake --install.
licence_named() { gzip -dc "$1" | sed -n 's/^\.I \(.*\/copyright\)\\c$/\1/p'; }
[ "$(licence_named "$man")" = /usr/share/doc/pewscramble/copyright ] ||
    fail "the package's manual page names '$(licence_named "$man")' for the licence"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
named=$(licence_named "$prefix/share/man/man6/pewscramble.6.gz")
[ "$named" = "$prefix/share/doc/pewscramble/copyright" ] && [ -s "$named" ] ||
    fail "installed to $prefix, the manual page names '$named' for the licence"

echo "OK: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB), Depends: $depends; Recommends: $recommends"
