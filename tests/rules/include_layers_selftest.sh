#!/usr/bin/env bash
# include_layers.sh on a made-up tree: it names every planted break of the
# rule, by file and line, and nothing else.
#   usage: include_layers_selftest.sh
set -euo pipefail

checker=$(dirname "$(realpath "$0")")/include_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | line appended to it | whether the checker must name that line
cases='
console/Console.h    | #include <string>                 | ok
console/Console.h    | #include "sound/AudioOut.h"       | break
console/Keys.cpp     | #include <unistd.h>               | break
console/Keys.cpp     | #include "Console.h"              | ok
sound/AudioOut.h     | #  include <sys/ioctl.h>          | break
sound/AudioOut.h     | #include <SDL2/SDL.h>             | break
sound/AudioOut.h     | #include <csignal>                | ok
world/World.h        | #include "console/Console.h"      | ok
game/Game.cpp        | #include "interpreter/Parser.h"   | break
game/Game.cpp        | #include "game/Game.h"            | ok
game/Game.h          | #include "world/World.h"          | ok
rooms/Rooms.cpp      | #include "../platform/Terminal.h" | break
shell/Shell.cpp      | #include "platform/Terminal.h"    | break
shell/Shell.cpp      | #include "web/Page.h"             | break
shell/Shell.cpp      | #include <emscripten/html5.h>     | break
shell/Shell.cpp      | #include "interpreter/Parser.h"   | ok
interpreter/Parser.h | #include "shell/Shell.h"          | break
interpreter/Parser.h | #include <term.h>                 | break
platform/Terminal.h  | #include <termios.h>              | ok
platform/Terminal.h  | #include "shell/Shell.h"          | ok
platform/Terminal.h  | #include "web/Page.h"             | break
web/Page.h           | #include <emscripten.h>           | ok
web/Page.h           | #include "shell/Shell.h"          | ok
web/Page.h           | #include "platform/Terminal.h"    | break
web/Page.h           | #include <termios.h>              | break
main.cpp             | #include <signal.h>               | ok
'
expected=()
while IFS='|' read -r file text verdict; do
    file=${file//[[:space:]]/}
    verdict=${verdict//[[:space:]]/}
    [ -n "$file" ] || continue
    mkdir -p "$work/src/$(dirname "$file")"
    echo "${text# }" >>"$work/src/$file"
    line=$(wc -l <"$work/src/$file")
    [ "$verdict" = break ] && expected+=("src/$file:$line:")
done <<<"$cases"
# A core folder without a layer is a break of its own.
mkdir -p "$work/src/hud"
echo '#include "console/Console.h"' >"$work/src/hud/Hud.h"
expected+=("src/hud/Hud.h:")

status=0
output=$(bash "$checker" "$work/src" 2>&1) && status=1 # it must fail
named=$(grep -o '^src/[^ ]*' <<<"$output" | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$named" != "$want" ]; then
    echo "FAIL: the checker named other lines than the planted ones" >&2
    diff <(echo "$want") <(echo "$named") >&2 || true
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "--- its output ---" >&2
    echo "$output" >&2
    exit 1
fi
echo "include rule checker: names all ${#expected[@]} planted breaks and nothing else"
