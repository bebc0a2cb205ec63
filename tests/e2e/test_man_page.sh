#!/usr/bin/env bash
# The manual page formats without a single groff warning, names every
# environment variable the program reads, and the version that the binary
# reports.
#   usage: test_man_page.sh path/to/pewscramble
set -euo pipefail

game=$1
page=$(dirname "$(realpath "$0")")/../../docs/pewscramble.6
if ! command -v groff >/dev/null; then
    echo "SKIP: groff is not installed"
    exit 77 # ctest shows the test as skipped
fi

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "FAIL: groff warns about docs/pewscramble.6:" >&2
    echo "$warnings" >&2
    exit 1
fi

# Every variable the program reads has its entry under ENVIRONMENT.
src=$(dirname "$(realpath "$0")")/../../src
environment=$(sed -n '/^\.SH ENVIRONMENT$/,/^\.SH /p' "$page")
variables=$(grep -rhoE 'getenv\("[A-Za-z_0-9]+"\)' "$src" | sed -E 's/.*"(.*)".*/\1/' | sort -u)
[ -n "$variables" ] || {
    echo "FAIL: found no getenv(\"...\") under $src" >&2
    exit 1
}
for variable in $variables; do
    if ! grep -qE "^\.(B|BR) (.*[ \"])?$variable([ \"]|$)" <<<"$environment"; then
        echo "FAIL: the program reads $variable, which ENVIRONMENT does not name" >&2
        exit 1
    fi
done

# .TH PEWSCRAMBLE 6 <date> "pewscramble <version>" "Games Manual"
page_version=$(sed -n 's/^\.TH PEWSCRAMBLE 6 [^ ]* "pewscramble \([^"]*\)".*/\1/p' "$page")
[ -n "$page_version" ] || {
    echo "FAIL: no version in the .TH line" >&2
    exit 1
}
binary=$(timeout 60 "$game" --version </dev/null | head -n 1 || true)
if [ "$binary" != "pewscramble $page_version" ]; then
    echo "FAIL: the manual page says $page_version, the binary '$binary'" >&2
    exit 1
fi
echo "OK: docs/pewscramble.6 (version $page_version)"
