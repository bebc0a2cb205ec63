#!/usr/bin/env bash
# The browser edition's figures (web/bench/web.mjs) in headless Chromium: the
# site's size, navigation to the opening notice against a static page (and,
# over an emulated slow network, first and later visits), CPU while waiting
# and during a pause, the welcome pause's and the tunes' length. It takes
# about five minutes.
#   bench/web.sh [build-dir, for the tool that reads the golden scripts; the site
#   is build-web/site or PEWSCRAMBLE_SITE]
set -euo pipefail
cd "$(dirname "$0")/.."
site=${PEWSCRAMBLE_SITE:-build-web/site}
[[ -f $site/pewscramble.wasm ]] || { echo "no site in $site: ./build.sh web or bench builds it" >&2; exit 1; }
node web/bench/web.mjs "$site" "${1:-build}/tests/pewscramble_script_keys"
