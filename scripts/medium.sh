#!/bin/bash
# Lays out an installation medium (a USB key, a shared folder) from a build,
# as Install expects it beside its own folder:
#   install/            Install (tavelmir-install): start it from here
#   clientFile/         the program
#   clientFile/Media/   the manual aide.pdf and its icon pdf.ico
#   uninstall_client/   Removix
#   scripts/medium.sh [BUILD_DIR [MEDIUM_DIR]]   (build/ and dist/support/ by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=${1:-$root/build}
medium=${2:-$root/dist/support}
"$root/scripts/install-deps.sh"
[ -f "$tree/build.ninja" ] || "$root/scripts/build.sh" tavelmir
cmake --build "$tree" --target tavelmir tavinstall removix aide_pdf >/dev/null
tree=$(cd "$tree" && pwd)

rm -rf "$medium"
mkdir -p "$medium"/{install,clientFile/Media,uninstall_client}
install -m 0755 -s "$tree/src/installer/tavelmir-install" "$medium/install/"
install -m 0755 -s "$tree/src/app/tavelmir" "$medium/clientFile/"
install -m 0755 -s "$tree/src/uninstaller/removix" "$medium/uninstall_client/"
install -m 0644 "$tree/src/app/Media/aide.pdf" "$medium/clientFile/Media/"
# the manual's icon: a page with the program's colours and a red PDF band
convert -size 48x48 xc:none -fill '#f4f1e8' -stroke '#1f4e79' -strokewidth 2 \
  -draw 'polygon 10,3 30,3 39,12 39,45 10,45' -fill none -draw 'polyline 30,3 30,12 39,12' \
  -stroke '#1f4e79' -draw 'line 15,16 27,16' -draw 'line 15,21 34,21' -draw 'line 15,26 31,26' \
  -stroke none -fill '#c0392b' -draw 'rectangle 10,31 39,41' \
  -define icon:auto-resize=48,32,16 "$medium/clientFile/Media/pdf.ico"
chmod 0644 "$medium/clientFile/Media/pdf.ico"
echo "Support d'installation prêt : $medium (lancez $medium/install/tavelmir-install sur chaque poste)"
