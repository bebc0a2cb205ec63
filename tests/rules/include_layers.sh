#!/usr/bin/env bash
# The include rule of the core (every file under src/ but src/platform/,
# src/web/ and src/main.cpp):
#   - it includes no POSIX, terminal, SDL or Emscripten header, so that it
#     builds for any platform layer;
#   - a folder includes only itself and folders of a lower layer, and never
#     platform/ or web/.
# The two editions' layers stand side by side on the core: platform/ (the
# terminal) and web/ (the browser) never include each other, and web/
# includes no POSIX, terminal or SDL header either.
# Prints each break of the rule as FILE:LINE and fails if there is one.
#   usage: include_layers.sh [path/to/src]
set -euo pipefail

src=$(realpath "${1:-$(dirname "$0")/../../src}")
cd "$src/.."
top=$(basename "$src")

# The layers, bottom up. A new core folder must be given its place here.
declare -A layer=([console]=0 [sound]=0 [world]=1 [game]=2 [pacing]=3 [endings]=4 [rooms]=5
                  [actions]=6 [interpreter]=7 [shell]=8)
# Headers of the terminal layer (POSIX, terminal, SDL), which web/ never
# includes; the core includes neither those nor Emscripten's.
terminal_headers='^((unistd|poll|termios|fcntl|signal|dlfcn|pthread|term|curses)\.h$|sys/|ncurses|SDL)'
platform_headers="$terminal_headers|^emscripten"

broken=0
report() {
    echo "$*"
    broken=$((broken + 1))
}

# The folder under src/ that an include names, or nothing for a header from
# elsewhere. "Name.h" may also be a file next to the includer; platform/ and
# web/ count even before they exist.
included_folder() {
    local includer_dir=$1 path=$2 quoted=$3 resolved first=${2%%/*}
    if [ "$quoted" = '"' ] && [ -f "$includer_dir/$path" ]; then
        resolved=$(realpath --relative-to="$top" "$includer_dir/$path")
        if [[ "$resolved" == */* && "$resolved" != ../* ]]; then
            echo "${resolved%%/*}"
        fi
    elif [[ "$path" == */* ]] && [[ -d "$top/$first" || "$first" == platform || "$first" == web ]]; then
        echo "$first"
    fi
}

# An edition's file: the other edition's folder and, in web/, the terminal's
# headers are out of bounds.
check_edition() {
    local file=$1 folder=$2 line text quoted path other
    while IFS=: read -r line text; do
        [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\">]+) ]] || continue
        quoted=${BASH_REMATCH[1]}
        path=${BASH_REMATCH[2]}
        if [ "$folder" = web ] && [[ "$path" =~ $terminal_headers ]]; then
            report "$file:$line: web includes $path, a header of the terminal edition"
            continue
        fi
        other=$(included_folder "$(dirname "$file")" "$path" "$quoted")
        if { [ "$folder" = web ] && [ "$other" = platform ]; } ||
            { [ "$folder" = platform ] && [ "$other" = web ]; }; then
            report "$file:$line: $folder includes \"$path\" of the $other edition"
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
}

files=0
declare -A unranked=()
while IFS= read -r -d '' file; do
    rel=${file#"$top"/}
    case "$rel" in
    main.cpp) continue ;;
    platform/* | web/*)
        check_edition "$file" "${rel%%/*}"
        continue
        ;;
    esac
    files=$((files + 1))
    folder=${rel%%/*}
    if [ "$folder" = "$rel" ]; then
        report "$file: a core file outside the layer folders"
        continue
    fi
    if [ -z "${layer[$folder]+set}" ]; then
        [ -n "${unranked[$folder]+set}" ] ||
            report "$file: $top/$folder has no layer; give it one in $(basename "$0")"
        unranked[$folder]=1
        continue
    fi
    while IFS=: read -r line text; do
        [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\">]+) ]] || continue
        quoted=${BASH_REMATCH[1]}
        path=${BASH_REMATCH[2]}
        where="$file:$line:"
        if [[ "$path" =~ $platform_headers ]]; then
            report "$where $folder includes $path, a header of the platform layer only"
            continue
        fi
        other=$(included_folder "$(dirname "$file")" "$path" "$quoted")
        if [ -z "$other" ] || [ "$other" = "$folder" ]; then
            continue
        elif [ "$other" = platform ] || [ "$other" = web ]; then
            report "$where $folder includes \"$path\" of the $other layer"
        elif [ -z "${layer[$other]+set}" ]; then
            report "$where $folder includes \"$path\" of $other, a folder without a layer"
        elif [ "${layer[$other]}" -ge "${layer[$folder]}" ]; then
            report "$where $folder (layer ${layer[$folder]}) includes \"$path\" of $other" \
                "(layer ${layer[$other]})"
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find "$top" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$files" -eq 0 ]; then
    echo "FAIL: no core file under $src" >&2
    exit 1
fi
if [ "$broken" -gt 0 ]; then
    echo "FAIL: $broken break(s) of the include rule in $files core files" >&2
    exit 1
fi
echo "include rule: $files core files keep to their layers"
