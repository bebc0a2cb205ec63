#!/usr/bin/env bash
# What ./build.sh says when apt cannot install a missing package: the lock
# and the process holding it when another program holds apt's lock, and the
# apt-get line to run as root otherwise. The real apt-get runs, on state of
# its own in a temporary folder (APT_CONFIG), never touching the machine's
# lock or packages; dpkg-query, faked, says the package is not installed.
#   usage: test_build_script_apt.sh path/to/build/pewscramble (unused)
set -euo pipefail

source_dir=$(dirname "$(realpath "$0")")/../..
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir -p "$work/bin" "$work/admin" "$work/lists/partial" "$work/cache/archives/partial" "$work/parts"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo" # as the same user, keeping APT_CONFIG
chmod +x "$work/bin/dpkg-query" "$work/bin/sudo"
: >"$work/admin/status"
: >"$work/sources.list"
cat >"$work/apt.conf" <<EOF
Dir::Etc::main "/dev/null";
Dir::Etc::parts "$work/parts";
Dir::Etc::sourcelist "$work/sources.list";
Dir::Etc::sourceparts "$work/parts";
Dir::State::status "$work/admin/status";
Dir::State::Lists "$work/lists";
Dir::Cache "$work/cache";
EOF

# build_sh: ./build.sh format, which installs clang-format when missing;
# its standard error is in $work/said.
build_sh() {
    local status=0
    PATH=$work/bin:$PATH APT_CONFIG=$work/apt.conf bash "$source_dir/build.sh" format \
        >/dev/null 2>"$work/said" </dev/null || status=$?
    [ "$status" -eq 1 ] || fail "./build.sh format ended with status $status: $(cat "$work/said")"
}

# The lock free: the package is not to be had from no sources at all.
build_sh
grep -q '^  apt-get install clang-format$' "$work/said" ||
    fail "with no lock held, ./build.sh did not name the apt-get line: $(cat "$work/said")"

# The lock held by another process (with fcntl, as apt and dpkg take it).
python3 -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(600)' "$work/admin/lock-frontend" "$work/held" &
holder=$!
for _ in $(seq 600); do
    [ ! -e "$work/held" ] || break
    sleep 0.1
done
[ -e "$work/held" ] || fail "the lock was not taken"
build_sh
expected="holds the lock $work/admin/lock-frontend. It is held by process $holder (python3). Once it is done, run ./build.sh format again."
grep -qF "$expected" "$work/said" || fail "./build.sh did not name the lock: $(cat "$work/said")"
! grep -q 'apt-get install' "$work/said" || fail "./build.sh still tells to run apt-get: $(cat "$work/said")"
echo "OK: the lock and its holder named; otherwise the apt-get line"
