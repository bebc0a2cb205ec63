#!/usr/bin/env bash
# The manual page formats without a single groff warning; as rendered, it
# gives every option that --help lists a paragraph of its own under OPTIONS,
# and lists the one-word commands that --help names; it names every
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

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The page as man shows it, in plain text, wide enough that no tag wraps.
rendered=$(groff -man -Tutf8 -P-cbu -rLL=200n "$page")
# section NAME: the rendered section's lines below its heading.
section() { awk -v name="$1" '/^[^ ]/ { inside = ($0 == name); next } inside' <<<"$rendered"; }
# tags: the tags of the tagged paragraphs (.TP) among the lines read. A tag
# begins a paragraph at the paragraphs' indent (7) with its text below it,
# indented 14, or, when it is shorter than the gap, in the gap in front of
# that text.
tags() {
    awk '
        { line[NR] = $0 }
        END {
            for (i = 1; i <= NR; i++) {
                if (line[i] !~ /^       [^ ]/ || line[i - 1] != "") continue
                if (line[i + 1] ~ /^              [^ ]/) {
                    print substr(line[i], 8)
                } else if (line[i + 1] !~ /^       [^ ]/ && substr(line[i], 14, 2) ~ /^ [^ ]$/) {
                    tag = substr(line[i], 8, 7)
                    sub(/ +$/, "", tag)
                    print tag
                }
            }
        }'
}

# Every option of --help, "-c, --caps" or "--plain", as the tag of a
# paragraph of its own: a tag that runs into the paragraph before it (a
# missing .TP) is no tag.
help=$(timeout 60 "$game" --help </dev/null)
options=$(sed -nE 's/^ {2,6}((-[A-Za-z], )?--[a-z][a-z-]*).*/\1/p' <<<"$help")
[ -n "$options" ] || fail "found no options in --help"
option_tags=$(section OPTIONS | tags)
while IFS= read -r option; do
    grep -qE -- "^$option([ =,]|\$)" <<<"$option_tags" ||
        fail "--help lists $option, which has no paragraph of its own under OPTIONS; its tags: $option_tags"
done <<<"$options"
# ... and every tag there is one option of --help, in its forms.
while IFS= read -r tag; do
    long=$(grep -oE -- '--[a-z][a-z-]*' <<<"$tag" | sort -u)
    if [ "$(wc -l <<<"$long")" -ne 1 ] || ! grep -qE -- "(^|, )$long\$" <<<"$options"; then
        fail "the OPTIONS paragraph '$tag' is not one option of --help"
    fi
done <<<"$option_tags"

# The one-word commands: those --help names ("Commands are typed in upper
# case: N, S, ..., or a verb and a noun") are the page's list, a tag each.
words() { grep -oE '\b[A-Z]+\b' | sort -u; }
help_commands=$(tr '\n' ' ' <<<"$help" | sed -nE 's/.*upper case: (.*), or a verb.*/\1/p' | words)
[ -n "$help_commands" ] || fail "found no one-word commands in --help"
page_commands=$(section 'HOW TO PLAY' | sed -n '/^ *One-word commands:$/,/^ *Two-word commands/p' | tags | words)
[ "$help_commands" = "$page_commands" ] ||
    fail "--help names the one-word commands" "${help_commands//$'\n'/ }" \
        "and the page lists" "${page_commands//$'\n'/ }"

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
