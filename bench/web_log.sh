#!/usr/bin/env bash
# The live log's cost on the ten-thousandth command against the first, in
# Chromium (main-thread time and its renderers' memory, with the screen
# shown and in the reading view) and Firefox (web/bench/log.mjs). It takes
# about two minutes.
#   bench/web_log.sh [build-dir, unused: the site is build-web/site or PEWSCRAMBLE_SITE]
set -euo pipefail
cd "$(dirname "$0")/.."
site=${PEWSCRAMBLE_SITE:-build-web/site}
[[ -f $site/pewscramble.wasm ]] || { echo "no site in $site: ./build.sh web or bench builds it" >&2; exit 1; }
node web/bench/log.mjs "$site"
