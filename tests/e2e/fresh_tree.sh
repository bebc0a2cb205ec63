# Shared set-up of the end-to-end tests that configure the source tree afresh
# instead of running the game built (the game they are given is unused): the
# tree, a scratch folder removed at exit, fail and configure. Sourced by such
# a tests/e2e/test_*.sh.
# shellcheck shell=bash

source_dir=$(dirname "$(realpath "$0")")/../..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# configure BUILD WHAT CMAKE-OPTION...: configures the source tree into BUILD
# (made if missing), cmake's output kept in BUILD/configure.log and shown
# when it fails; the failure names WHAT was configured.
configure() {
    local build=$1 what=$2
    shift 2
    mkdir -p "$build"
    if ! cmake -S "$source_dir" -B "$build" "$@" >"$build/configure.log" 2>&1; then
        cat "$build/configure.log" >&2
        fail "$what does not configure"
    fi
}
