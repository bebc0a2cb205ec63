#!/usr/bin/env bash
# private_home.sh COMMAND...: runs COMMAND with HOME in a fresh temporary
# folder, removed afterwards, and the XDG folders unset (so they follow HOME).
# What a test's programs keep there (Chromium's crash reports, PulseAudio's
# client files) is then its own.
set -euo pipefail
home=$(mktemp -d "${TMPDIR:-/tmp}/pewscramble-home-XXXXXX")
trap 'rm -rf "$home"' EXIT
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
HOME=$home "$@"
