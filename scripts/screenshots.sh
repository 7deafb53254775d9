#!/bin/bash
# The program photographs its own main screens on a fresh demo shop, at the
# screen sizes the layouts are checked at (a 1366 x 768 laptop and a
# 1280 x 1024 screen), into doc/screens/<size>/ (or OUTDIR/<size>/).
#   bash scripts/screenshots.sh [OUTDIR]
#   SCREEN_SIZES="1920x1080" bash scripts/screenshots.sh /tmp/shots
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/doc/screens}
sizes=${SCREEN_SIZES:-1366x768 1280x1024}
"$root/scripts/build.sh" screenshots
cfg=$(mktemp --suffix=.json)
trap 'rm -f "$cfg"' EXIT
for size in $sizes; do
  w=${size%x*}; h=${size#*x}
  printf '{"screens":[{"name":"ecran","x":0,"y":0,"width":%d,"height":%d,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}\n' \
    "$w" "$h" > "$cfg"
  rm -rf "${out:?}/$size"
  mkdir -p "$out/$size"
  QT_QPA_PLATFORM="offscreen:configfile=$cfg" "$root/build/tools/screenshots/screenshots" "$out/$size" >/dev/null
  echo "$out/$size: $(ls "$out/$size" | wc -l) screens"
done
