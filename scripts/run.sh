#!/bin/bash
# Installs what is missing, builds, prepares the embedded demo database and
# starts Tavelmir on it (protocol LOCAL: the embedded engine, no server).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" tavelmir

datadir="${XDG_DATA_HOME:-$HOME/.local/share}/Tavelmir"
mkdir -p "$datadir"
db="$datadir/database.fdb"
if [ ! -f "$db" ]; then
  "$root/db/create_db.sh" "$db" --demo
fi
if [ ! -f "$datadir/param.ini" ]; then
  cat > "$datadir/param.ini" <<INI
[SERVER]
PROTOCOL=LOCAL
NAME_OR_IP=127.0.0.1

[DATABASE]
PATH=$db
USER=GERANT
INI
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Pas d'affichage graphique : Tavelmir démarre sous Xvfb."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$root/build/src/app/tavelmir"
fi
exec "$root/build/src/app/tavelmir"
