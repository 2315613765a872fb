#!/usr/bin/env bash
# The web page's build and test: installs what is missing
# (scripts/install-deps web: Debian's emscripten and chromium, and the
# browser test's npm package), builds
# build-web with the README's command (the page alone in build-web/site)
# and runs its browser test through ctest. `--measure` also prints the keystroke latencies afterwards (20
# keystrokes per input, as docs/performance.md reports them);
# `--build-only` builds the page and runs no browser.
set -euo pipefail
cd "$(dirname "$0")/../.."

mode="${1:-}"
scripts/install-deps web

# Debian's Emscripten ships its system libraries prebuilt in a frozen cache
# (/usr/share/emscripten/cache), so the first build compiles only the
# project. EM_CACHE must stay unset: an empty cache folder could not be
# filled, the cache being frozen.
NODE_PATH=/usr/share/nodejs emcmake cmake -B build-web -DLOSSLESS_WEB=ON && cmake --build build-web
if [[ "$mode" == --build-only ]]; then
  echo "built the page in build-web/site: python3 -m http.server -d build-web/site, then open http://localhost:8000/"
  exit 0
fi
ctest --test-dir build-web --output-on-failure

if [[ "$mode" == --measure ]]; then
  node web/test/measure.mjs build-web 20
fi
