#!/usr/bin/env bash
# tests/web/CheckBrowserLanguages.sh WEB_JS SOURCE_DIR: with no language chosen in the settings,
# the web game speaks the first language of the browser's list (navigator.languages) that it
# knows. Node has no browser, so each run is given the list a browser would hold.
set -euo pipefail
web=$1 root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo quit >"$work/quit.script"
faults=0
n=0
while read -r languages want; do
  n=$((n + 1))
  mkdir "$work/$n"
  echo "globalThis.navigator = { languages: $languages };" >"$work/$n/navigator.js"
  NODE_PATH=/usr/share/nodejs node --no-experimental-fetch --require "$work/$n/navigator.js" "$web" --headless \
    --content "$root/content" --script "$work/quit.script" --data-dir "$work/$n" >"$work/$n/out" 2>&1 ||
    { echo "the web game failed with the browser's languages $languages:"; tail -c 2000 "$work/$n/out"; exit 1; }
  got=$(sed -n 's/.* info: language: //p' "$work/$n/curbside.log" | tail -1)
  if [[ $got != "$want" ]]; then
    echo "the browser's languages $languages: the game speaks '$got', not '$want'"
    faults=$((faults + 1))
  fi
done <<'CASES'
["de-DE","en-US"] de
["ja-JP","pt-PT","en"] pt_BR
[] en
CASES
echo "$n lists of the browser's languages tried, $faults wrong"
((faults == 0))
