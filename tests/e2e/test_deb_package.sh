#!/usr/bin/env bash
# Builds the Debian package from the game's build folder, unpacks it into a
# throwaway root without dpkg -i (no root needed) and checks what it holds:
# lintian's verdict, the game running from /usr/games, the control fields,
# the dependencies found by dpkg-shlibdeps, libSDL2 recommended (loaded at run
# time) rather than required, the gzipped manual page and the licence it
# points to, the docs folder, and icons that are the picture of
# assets/icon.txt. Then cmake --install to a plain prefix, with the game in
# bin/ and none of the Debian-only files.
#   usage: test_deb_package.sh path/to/build/pewscramble
set -euo pipefail

game=$(realpath "$1")
build=$(dirname "$game")
for tool in cpack dpkg-deb gzip readelf lintian perl; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77 # ctest shows the test as skipped
    fi
done
if [ ! -f "$build/CPackConfig.cmake" ]; then
    echo "SKIP: $build has no CPack configuration"
    exit 77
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

# Each error and warning of lintian is mended or overridden with its reason
# (packaging/lintian-overrides). Its notes (I:) are left to the build: a Debug
# or sanitizer build has no fortified calls, and other machine code.
if ! TMPDIR=$work lintian --pedantic --display-info --fail-on error,warning "$deb" \
    >"$work/lintian.log" 2>&1; then
    grep -v 'running with root privileges' "$work/lintian.log" >&2
    fail "lintian reports errors or warnings for the package"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pewscramble ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
version=$(field Version) # upstream-revision
[[ "$version" == *-* ]] || fail "Version '$version' has no Debian revision"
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
packaged=$root/usr/games/pewscramble
[ -x "$packaged" ] || fail "no executable /usr/games/pewscramble"
[ ! -e "$root/usr/bin" ] || fail "the package has /usr/bin: $(ls "$root/usr/bin")"
first=$(timeout 60 "$packaged" --version </dev/null | head -n 1)
[ "$first" = "pewscramble ${version%-*}" ] || fail "--version says '$first', the package is $version"

# Every library the binary needs at exec comes from a package that Depends
# names, so the game runs once the package is installed; libSDL2 is not
# among them.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
for soname in $(readelf -d "$packaged" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    owner=$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no installed package holds $soname"
    case ", $depends" in *", $owner"[\ ,]* | *", $owner") ;; *) fail "Depends lacks $owner ($soname): $depends" ;; esac
done
if readelf -d "$packaged" | grep -q 'NEEDED.*libSDL2'; then
    fail "the binary needs libSDL2 at exec"
fi

man=$root/usr/share/man/man6/pewscramble.6.gz
[ -f "$man" ] || fail "no manual page at /usr/share/man/man6/pewscramble.6.gz"
gzip -t "$man" || fail "the manual page is not valid gzip"
gzip -dc "$man" | grep -q '^\.TH PEWSCRAMBLE 6 ' || fail "the manual page has no .TH line"

# The docs folder holds the licence once, in Debian's machine-readable
# format, and the changelog, whose top entry is this version.
doc=$root/usr/share/doc/pewscramble
docs=$(cd "$doc" && printf '%s ' *)
[ "$docs" = "changelog.Debian.gz copyright " ] || fail "/usr/share/doc/pewscramble holds: $docs"
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "copyright is not in Debian's machine-readable format"
grep -q '^License: Expat$' "$doc/copyright" || fail "copyright names no Expat (MIT) licence"
grep -q '^ Permission is hereby granted' "$doc/copyright" || fail "copyright lacks the licence text"
top=$(gzip -dc "$doc/changelog.Debian.gz" | head -n 1)
[[ "$top" == "pewscramble ($version) "* ]] || fail "the changelog begins '$top', the package is $version"

# Each PNG icon, decoded here (its CRCs, zlib stream and palette), shows the
# grid of assets/icon.txt scaled to its size, pixel for pixel; the SVG is one.
icon_source=$(dirname "$(realpath "$0")")/../../assets/icon.txt
pngs=("$root"/usr/share/icons/hicolor/*x*/apps/pewscramble.png)
[ -f "${pngs[0]}" ] || fail "no PNG icon in /usr/share/icons/hicolor"
perl -MCompress::Zlib -e '
    my ($source, @pngs) = @ARGV;
    open my $in, "<", $source or die "$source: $!\n";
    my (%colour, @grid, $in_grid);
    while (<$in>) {
        chomp;
        if ($in_grid) { push @grid, $_; }
        elsif (/^colour (\S) #([0-9a-fA-F]{6})$/) { $colour{$1} = lc($2) . "ff"; }
        elsif (/^grid$/) { $in_grid = 1; }
    }
    $colour{"."} = "00000000";
    for my $png (@pngs) {
        open my $f, "<:raw", $png or die "$png: $!\n";
        local $/; my $bytes = <$f>;
        substr($bytes, 0, 8, "") eq "\x89PNG\r\n\x1a\n" or die "$png: no PNG signature\n";
        my ($width, $height, $depth, $type, @palette, @alpha, $data);
        while (length $bytes) {
            my ($length, $kind) = unpack "N a4", $bytes;
            my $body = substr($bytes, 8, $length);
            unpack("N", substr($bytes, 8 + $length, 4)) == crc32($kind . $body) or die "$png: $kind CRC\n";
            substr($bytes, 0, 12 + $length, "");
            if ($kind eq "IHDR") { ($width, $height, $depth, $type) = unpack "N N C C", $body; }
            elsif ($kind eq "PLTE") { @palette = map { unpack "H6", $_ } unpack "(a3)*", $body; }
            elsif ($kind eq "tRNS") { @alpha = unpack "C*", $body; }
            elsif ($kind eq "IDAT") { $data .= $body; }
        }
        $type == 3 && $depth =~ /^[1248]$/ or die "$png: not indexed colour\n";
        "$png" =~ m{/(\d+)x\1/} && $1 == $width && $width == $height or die "$png: $width x $height\n";
        my $pixels = uncompress($data) // die "$png: the zlib stream does not inflate\n";
        my $stride = 1 + int(($width * $depth + 7) / 8); # a filter byte, then the row
        length($pixels) == $height * $stride or die "$png: wrong length of pixel data\n";
        for my $y (0 .. $height - 1) {
            my ($filter, $bits) = unpack "C B*", substr($pixels, $y * $stride, $stride);
            $filter == 0 or die "$png: row $y has a filter\n";
            for my $x (0 .. $width - 1) {
                my $i = oct "0b" . substr($bits, $x * $depth, $depth);
                my $got = $palette[$i] . sprintf("%02x", $i < @alpha ? $alpha[$i] : 255);
                my $char = substr($grid[int($y * @grid / $height)], int($x * @grid / $width), 1);
                $got eq $colour{$char} or die "$png: pixel $x,$y is $got, not $char ($colour{$char})\n";
            }
        }
    }' "$icon_source" "${pngs[@]}" || fail "an icon is not the picture of assets/icon.txt"
svg=$root/usr/share/icons/hicolor/scalable/apps/pewscramble.svg
file -b "$svg" | grep -q '^SVG' || fail "the scalable icon is no SVG: $(file -b "$svg")"

# The manual page points to the licence where the install put it: under /usr
# in the package, under the prefix for cmake --install.
licence_named() { gzip -dc "$1" | sed -n 's/^\.I \(.*\/copyright\)\\c$/\1/p'; }
[ "$(licence_named "$man")" = /usr/share/doc/pewscramble/copyright ] ||
    fail "the package's manual page names '$(licence_named "$man")' for the licence"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
[[ -x $prefix/bin/pewscramble && ! -e $prefix/games ]] ||
    fail "cmake --install to a plain prefix did not put the game in bin/ alone"
for f in share/doc/pewscramble/changelog.Debian.gz share/lintian; do
    [ ! -e "$prefix/$f" ] || fail "cmake --install to a plain prefix installed the Debian-only $f"
done
named=$(licence_named "$prefix/share/man/man6/pewscramble.6.gz")
[[ $named == "$prefix/share/doc/pewscramble/copyright" && -s $named ]] ||
    fail "installed to $prefix, the manual page names '$named' for the licence"

echo "OK: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB), Depends: $depends; Recommends: $recommends"
