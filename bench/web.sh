#!/usr/bin/env bash
# The browser edition's figures (web/bench/web.mjs) in headless Chromium: the
# site's size; the opening notice shown on a later visit, offline and on a
# first visit over an emulated slow network, against a static page holding
# its rows, each with its target, and the breakdown of the game's start; CPU
# while waiting and during a pause, the welcome pause's and the tunes'
# length. It takes about five minutes.
#   bench/web.sh [build-dir, for the tool that reads the golden scripts; the site
#   is build-web/site or PEWSCRAMBLE_SITE]
set -euo pipefail
cd "$(dirname "$0")/.."
site=${PEWSCRAMBLE_SITE:-build-web/site}
[[ -f $site/pewscramble.wasm ]] || { echo "no site in $site: ./build.sh web or bench builds it" >&2; exit 1; }
node web/bench/web.mjs "$site" "${1:-build}/tests/pewscramble_script_keys"
