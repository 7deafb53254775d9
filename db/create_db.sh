#!/bin/bash
# Builds a fresh Tavelmir database from the numbered scripts of this folder.
#   create_db.sh TARGET [--demo] [--replace]
# TARGET is a file path (embedded engine, no server needed) or
# HOST:PATH (on a Firebird server; SYSDBA's password comes from
# $ISC_PASSWORD or /etc/firebird/3.0/SYSDBA.password).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 TARGET [--demo] [--replace]" >&2; exit 2; }
target=$1; shift
demo=0; replace=0
for a in "$@"; do
  case "$a" in
    --demo) demo=1 ;;
    --replace) replace=1 ;;
    *) echo "unknown option $a" >&2; exit 2 ;;
  esac
done

server=0
if [[ "$target" =~ ^[^/]+:/ ]]; then server=1; fi

export ISC_USER=SYSDBA
if [ $server = 1 ]; then
  if [ -z "${ISC_PASSWORD:-}" ] && [ -r /etc/firebird/3.0/SYSDBA.password ]; then
    # shellcheck disable=SC1091
    ISC_PASSWORD=$(. /etc/firebird/3.0/SYSDBA.password; echo "$ISC_PASSWORD")
  fi
  export ISC_PASSWORD
else
  export ISC_PASSWORD=${ISC_PASSWORD:-masterkey}
fi

ISQL=${ISQL:-isql-fb}
if [ $replace = 1 ]; then
  if [ $server = 1 ]; then
    echo "DROP DATABASE;" | "$ISQL" -q "$target" >/dev/null 2>&1 || true
  else
    rm -f "$target"
  fi
elif [ $server = 0 ] && [ -e "$target" ]; then
  echo "$target exists already" >&2; exit 1
fi

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
  echo "SET SQL DIALECT 3;"
  echo "SET NAMES UTF8;"
  echo "CREATE DATABASE '${target//\'/\'\'}' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8;"
  for f in "$here"/[0-9]*.sql; do cat "$f"; echo; done
  if [ $demo = 1 ]; then
    for f in "$here"/demo/[0-9]*.sql; do [ -e "$f" ] && { cat "$f"; echo; }; done
  fi
  if [ $server = 1 ]; then
    cat "$here/server/010_accounts.sql"; echo
    [ $demo = 1 ] && { cat "$here/server/900_demo_users.sql"; echo; }
  fi
  echo "COMMIT;"
} > "$tmp"

out=$("$ISQL" -q -b -ch UTF8 -i "$tmp" 2>&1) || { echo "$out" >&2; echo "database creation failed" >&2; exit 1; }
if [ -n "$out" ]; then echo "$out" >&2; fi
echo "database ready: $target"
