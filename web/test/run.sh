#!/usr/bin/env bash
# The web build's CI step: installs what is missing (Debian's emscripten,
# chromium and nlohmann-json3-dev; the browser test's npm package), builds
# build-web with the README's command and runs its browser test through
# ctest. `--measure` also prints the keystroke latencies afterwards (20
# keystrokes per input, as docs/performance.md reports them);
# `--build-only` builds the page and runs no browser.
set -euo pipefail
cd "$(dirname "$0")/../.."

mode="${1:-}"
packages=(emscripten nlohmann-json3-dev)
[[ "$mode" == --build-only ]] || packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "${missing[@]}"
fi

# puppeteer-core only: it drives the system Chromium and downloads no browser.
[[ "$mode" == --build-only ]] || (cd web/test && npm ci --no-audit --no-fund)

# Debian's Emscripten ships its system libraries prebuilt in a frozen cache
# (/usr/share/emscripten/cache), so the first build compiles only the
# project. EM_CACHE must stay unset: an empty cache folder could not be
# filled, the cache being frozen.
NODE_PATH=/usr/share/nodejs emcmake cmake -B build-web -DLOSSLESS_WEB=ON && cmake --build build-web
[[ "$mode" == --build-only ]] && exit 0
ctest --test-dir build-web --output-on-failure

if [[ "$mode" == --measure ]]; then
  node web/test/measure.mjs build-web 20
fi
