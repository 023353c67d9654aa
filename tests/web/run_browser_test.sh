#!/usr/bin/env bash
# The browser test: builds the web folder from a native build's generated assets, then plays
# it in Debian's headless Chromium as a phone (browser_test.mjs) and as an installed app that
# plays offline and updates itself (offline_test.mjs, with two more builds made from it).
#   run_browser_test.sh SOURCE_DIR ASSETS_DIR WORK_DIR
# Exits 77 (skipped) where Emscripten, Chromium or playwright-core cannot be had.
set -euo pipefail
source_dir=$1 assets_dir=$2 work_dir=$3
skip() {
  echo "SKIPPED: $1"
  exit 77
}

command -v emcc >/dev/null || skip "no Emscripten (emcc); install Debian's emscripten package (scripts/deps does where it can)"
[ -x /usr/bin/chromium ] || skip "no /usr/bin/chromium; install Debian's chromium package (scripts/deps does where it can)"
command -v node >/dev/null || skip "no node to drive the browser"

# playwright-core from the npm registry, kept in the build folder.
modules=$work_dir/node/node_modules
if [ ! -f "$modules/playwright-core/package.json" ]; then
  command -v npm >/dev/null || skip "no npm to install playwright-core"
  mkdir -p "$work_dir/node"
  npm install --prefix "$work_dir/node" --no-audit --no-fund --no-save \
      "playwright-core@$(cat "$source_dir/tests/web/playwright-core.version")" \
      >"$work_dir/npm.log" 2>&1 ||
    skip "playwright-core could not be installed from the npm registry (see $work_dir/npm.log)"
fi

export NODE_PATH=/usr/share/nodejs
web_build=$work_dir/build
echo "Building the web folder in $web_build from the assets in $assets_dir"
(cd "$source_dir" && cmake --preset web -B "$web_build" -DTAMSINOR_ASSETS_DIR="$assets_dir" \
   -DTAMSINOR_WEB_DUMP=ON) \
  >"$work_dir/configure.log" 2>&1 || { cat "$work_dir/configure.log"; exit 1; }
cmake --build "$web_build" -j "$(nproc)" >"$work_dir/build.log" 2>&1 ||
  { tail -n 60 "$work_dir/build.log"; exit 1; }

# Two later builds: one with a changed file, and one whose server lacks a file of it. Each
# is named and compressed again, as the build does.
stamp() {
  cmake -DSITE="$1" -DPAGE="$source_dir/apps/web/index.html" \
        -DWORKER="$source_dir/apps/web/sw.js.in" -P "$source_dir/apps/web/StampBuild.cmake" >/dev/null
  cmake -DSITE="$1" -P "$source_dir/apps/web/CompressSite.cmake" >/dev/null
}
next_site=$work_dir/next-site broken_site=$work_dir/broken-site
rm -rf "$next_site" "$broken_site"
cp -r "$web_build/site" "$next_site"
echo "<!-- next build -->" >>"$next_site/assets/en/tamsinor/index.html"
stamp "$next_site"
cp -r "$next_site" "$broken_site"
echo "<!-- broken build -->" >>"$broken_site/assets/en/tamsinor/index.html"
stamp "$broken_site"
rm "$broken_site/assets/sd/player51.png"

status=0
node "$source_dir/tests/web/browser_test.mjs" "$web_build/site" "$modules" || status=1
node "$source_dir/tests/web/offline_test.mjs" "$web_build/site" "$next_site" "$broken_site" \
  "$modules" || status=1
exit $status
