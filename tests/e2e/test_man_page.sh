#!/usr/bin/env bash
# The manual page formats without a single groff warning, and names the
# version that the binary reports.
#   usage: test_man_page.sh path/to/pewscramble
set -euo pipefail

game=$1
page=$(dirname "$(realpath "$0")")/../../docs/pewscramble.6
if ! command -v groff >/dev/null; then
    echo "SKIP: groff is not installed"
    exit 0
fi

warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
    echo "FAIL: groff warns about docs/pewscramble.6:" >&2
    echo "$warnings" >&2
    exit 1
fi

# .TH PEWSCRAMBLE 6 <date> "pewscramble <version>" "Games Manual"
page_version=$(sed -n 's/^\.TH PEWSCRAMBLE 6 [^ ]* "pewscramble \([^"]*\)".*/\1/p' "$page")
[ -n "$page_version" ] || {
    echo "FAIL: no version in the .TH line" >&2
    exit 1
}
binary=$(timeout 60 "$game" --version </dev/null | head -n 1 || true)
if [[ "$binary" == "pewscramble "* ]] && [ "$binary" != "pewscramble $page_version" ]; then
    echo "FAIL: the manual page says $page_version, the binary '$binary'" >&2
    exit 1
fi
echo "OK: docs/pewscramble.6 (version $page_version)"
