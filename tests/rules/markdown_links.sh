#!/usr/bin/env bash
# Every relative link of the Markdown files git tracks, [text](path) or
# [text](path#part), names a file or folder that exists, counted from the
# file that links to it. Links to other hosts and within the page are left
# alone.
#   usage: markdown_links.sh [repository root, default: this script's]
set -euo pipefail
root=${1:-$(dirname "$(realpath "$0")")/../..}
cd "$root"

broken=0
while IFS= read -r -d '' page; do
    dir=$(dirname "$page")
    while IFS= read -r target; do
        target=${target%%#*}
        case $target in
        '' | *://* | mailto:*) continue ;;
        esac
        if [ ! -e "$dir/$target" ]; then
            echo "FAIL: $page links to $target, which does not exist" >&2
            broken=1
        fi
    done < <(grep -oE '\]\([^) ]+\)' "$page" | sed -E 's/^\]\((.*)\)$/\1/')
done < <(git ls-files -z '*.md')
[ "$broken" -eq 0 ] && echo "OK: every relative link of the Markdown files resolves"
exit "$broken"
