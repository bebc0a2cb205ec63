#!/usr/bin/env bash
# The first screen the page shows before its core is ready, as the build
# prints it (pewscramble_first_screen), is the walkthrough's first screen:
# the rows of the golden transcript after its first clear, up to its next
# entry, their end marks dropped.
#   usage: first_screen.sh <pewscramble_first_screen> <walkthrough.transcript>
set -euo pipefail
tool=$1 transcript=$2

expected=$(awk 'NR == 1 { if ($0 != "[CLEAR]|") exit 1; next }
                /^\[[A-Z]+.*\]\|$/ { exit }
                { sub(/\|$/, ""); print }' "$transcript")
actual=$("$tool")
if [ "$actual" != "$expected" ]; then
    echo "the first screen printed differs from the transcript's:" >&2
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    exit 1
fi
echo "the first screen's $(echo "$actual" | wc -l) rows are the transcript's"
