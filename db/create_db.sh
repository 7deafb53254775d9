#!/bin/bash
# Builds a fresh Tavelmir database from the numbered scripts of this folder,
# or brings an existing one up to date with the scripts of update/.
#   create_db.sh TARGET [--demo] [--replace] [--no-list-account]
#   create_db.sh --upgrade TARGET
# TARGET is a file path (embedded engine, no server needed) or
# HOST:PATH (on a Firebird server; SYSDBA's password comes from
# $ISC_PASSWORD or /etc/firebird/3.0/SYSDBA.password).
# $TAV_SCHEMA_DIR names another folder of scripts laid out as this one
# (an older version's, to test upgrades).
# --no-list-account: on a server, no TEST account with its well-known
# password (a shop's database: tavelmir-admin makes one of its own).
set -euo pipefail
here=${TAV_SCHEMA_DIR:-$(dirname "$0")}
here=$(cd "$here" && pwd)
usage="usage: $0 TARGET [--demo] [--replace] [--no-list-account] | $0 --upgrade TARGET"
demo=0; replace=0; upgrade=0; listaccount=1; target=
for a in "$@"; do
  case "$a" in
    --demo) demo=1 ;;
    --replace) replace=1 ;;
    --upgrade) upgrade=1 ;;
    --no-list-account) listaccount=0 ;;
    -*) echo "unknown option $a" >&2; exit 2 ;;
    *) [ -z "$target" ] || { echo "$usage" >&2; exit 2; }; target=$a ;;
  esac
done
[ -n "$target" ] || { echo "$usage" >&2; exit 2; }
if [ $upgrade = 1 ] && [ $demo = 1 -o $replace = 1 ]; then echo "$usage" >&2; exit 2; fi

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
sqlquote() { local q="'"; printf "'%s'" "${1//$q/$q$q}"; }
# The update scripts, in order, with their number.
updates=()
for f in "$here"/update/[0-9]*.sql; do [ -e "$f" ] && updates+=("$f"); done
# An update script's line "-- include NAME.sql" stands for that creation
# script of this folder: objects written once, both for a new database and
# for one brought up to date.  Only a script that creates objects the
# database cannot have yet, or replaces them (CREATE OR ALTER), is included.
expand() {
  local line inc
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line =~ ^--\ include\ ([0-9A-Za-z_.-]+\.sql)$ ]]; then
      inc="$here/${BASH_REMATCH[1]}"
      [ -f "$inc" ] || { echo "$1: no script ${BASH_REMATCH[1]} to include" >&2; return 1; }
      cat "$inc"; echo
    else
      printf '%s\n' "$line"
    fi
  done < "$1"
}
number() { local b; b=$(basename "$1"); b=${b%%[!0-9]*}; echo $((10#$b)); }

if [ $upgrade = 1 ]; then
  # The last update recorded; none before the record table existed.
  probe() { printf 'SET HEADING OFF;\n%s\n' "$1" | "$ISQL" -q -b -ch UTF8 "$target" 2>&1; }
  if ! has=$(probe "SELECT COUNT(*) FROM RDB\$RELATIONS WHERE RDB\$RELATION_NAME = 'TBSCHEMA_VERSION';"); then
    echo "$has" >&2; echo "cannot open the database $target" >&2; exit 1
  fi
  current=0
  if [ "$(echo $has)" != 0 ]; then
    current=$(probe "SELECT COALESCE(MAX(NUMERO), 0) FROM TBSCHEMA_VERSION;") || {
      echo "$current" >&2; echo "cannot read the update record of $target" >&2; exit 1; }
    current=$(echo $current)
  fi
  tmp=$(mktemp)
  trap 'rm -f "$tmp"' EXIT
  applied=0
  for f in ${updates[@]+"${updates[@]}"}; do
    n=$(number "$f")
    [ "$n" -gt "$current" ] || continue
    name=$(basename "$f")
    # The record goes in after the script's last statement, in its run.
    {
      echo "SET SQL DIALECT 3;"
      echo "SET NAMES UTF8;"
      expand "$f"; echo
      echo "INSERT INTO TBSCHEMA_VERSION (NUMERO, NOM) VALUES ($n, $(sqlquote "$name"));"
      echo "COMMIT;"
    } > "$tmp"
    out=$("$ISQL" -q -b -ch UTF8 "$target" -i "$tmp" 2>&1) || {
      echo "$out" >&2
      echo "update $name failed: $target stays at update $current" >&2
      exit 1
    }
    if [ -n "$out" ]; then echo "$out" >&2; fi
    echo "applied $name"
    current=$n; applied=$((applied + 1))
  done
  if [ $applied = 0 ]; then echo "database up to date: $target (update $current)"; else echo "database upgraded: $target (update $current)"; fi
  exit 0
fi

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
  # already at the last update
  for f in ${updates[@]+"${updates[@]}"}; do
    echo "INSERT INTO TBSCHEMA_VERSION (NUMERO, NOM) VALUES ($(number "$f"), $(sqlquote "$(basename "$f")"));"
  done
  if [ $demo = 1 ]; then
    for f in "$here"/demo/[0-9]*.sql; do [ -e "$f" ] && { cat "$f"; echo; }; done
  fi
  if [ $server = 1 ]; then
    [ $listaccount = 1 ] && { cat "$here/server/010_accounts.sql"; echo; }
    [ $demo = 1 ] && { cat "$here/server/900_demo_users.sql"; echo; }
  fi
  echo "COMMIT;"
} > "$tmp"

out=$("$ISQL" -q -b -ch UTF8 -i "$tmp" 2>&1) || { echo "$out" >&2; echo "database creation failed" >&2; exit 1; }
if [ -n "$out" ]; then echo "$out" >&2; fi
echo "database ready: $target"
