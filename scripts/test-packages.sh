#!/bin/bash
# Follows the administrator's guide of the README on this machine: builds the
# two packages from the tree the tests have just built, installs them (over a
# previous build of the same packages), makes a production database with
# tavelmir-admin on the Firebird server of 127.0.0.1, adds a user, backs up,
# restores, upgrades the oldest database the project knows (once with an
# update that fails: all or nothing), logs in with the installed program as
# the new manager and as a plain user from two workstations (offscreen),
# then purges both packages and checks that nothing of them stays.
#   scripts/test-packages.sh [BUILD_DIR]
# Needs root (it installs packages) and $ISC_PASSWORD (SYSDBA's).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$(cd "${1:-$root/build}" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "test-packages: skipped, it installs packages and needs root"
  exit 0
fi
: "${ISC_PASSWORD:?SYSDBA password of the test server}"

work=$(mktemp -d)
data=/var/lib/firebird/3.0/data
base=$data/tav_test_guide_$$.fdb
old=$data/tav_test_guide_old_$$.fdb
fail() { echo "test-packages: FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }
cleanup() {
  # the accounts it made on the server
  printf 'DROP USER CHEF;\nDROP USER ATELIER;\nCOMMIT;\n' | isql-fb -q -user SYSDBA "127.0.0.1:$base" >/dev/null 2>&1 || true
  for db in "$base" "$old"; do
    echo "DROP DATABASE;" | isql-fb -q -user SYSDBA "127.0.0.1:$db" >/dev/null 2>&1 || true
  done
  rm -f "$data"/tav_test_guide_*"$$"-*.fdb
  dpkg --purge tavelmir tavelmir-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# Files of the places the packages write to, caches that triggers rebuild aside.
snapshot() {
  { find /usr/bin /usr/sbin /usr/share/tavelmir /usr/share/doc /usr/share/applications /usr/share/icons/hicolor \
       /usr/share/man/man1 /usr/share/man/man8 /etc/tavelmir /lib/systemd/system /etc/systemd \
       \( -name '*.cache' -o -name 'mimeinfo.cache' \) -prune -o -print 2>/dev/null || true; } | sort
}

step "packages: a previous build, then this one"
version=$(sed -n 's/^project(Tavelmir VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
TAV_DEB_VERSION="$version~precedent" TAV_NO_LINTIAN=1 bash "$root/scripts/package.sh" --tree "$tree" >/dev/null
mkdir -p "$work/precedent"
mv "$root"/dist/tavelmir_*.deb "$root"/dist/tavelmir-server_*.deb "$work/precedent/"
bash "$root/scripts/package.sh" --tree "$tree"
client=$(ls "$root"/dist/tavelmir_"$version"_*.deb)
server=$root/dist/tavelmir-server_${version}_all.deb

step "install the previous build, upgrade to this one"
before=$(snapshot)
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends "$work"/precedent/*.deb >/dev/null ||
  fail "the previous packages do not install"
apt-get install -y -qq --no-install-recommends "$client" "$server" >/dev/null || fail "the upgrade does not install"
for p in tavelmir tavelmir-server; do
  [ "$(dpkg-query -W -f='${Version}' $p)" = "$version" ] || fail "$p is not at $version"
  dpkg-query -L $p | while read -r f; do [ -e "$f" ] || fail "$p: $f missing"; done
done
# every file in the packages' own folders belongs to a package
for f in $(find /usr/share/tavelmir /etc/tavelmir -type f); do
  dpkg -S "$f" >/dev/null 2>&1 || fail "stray file after the upgrade: $f"
done
# shipped disabled, and no database made by the installation
[ ! -e /etc/systemd/system/timers.target.wants/tavelmir-sauvegarde.timer ] || fail "the backup timer is enabled"
ls "$data"/tavelmir*.fdb >/dev/null 2>&1 && fail "the installation made a database"
[ -s /usr/share/tavelmir/Media/aide.pdf ] || fail "no manual"
manual=$(pdftotext /usr/share/tavelmir/Media/aide.pdf -)
grep -q "manuel de l'utilisateur" <<<"$manual" || fail "the manual's text"
[ "$(pdfimages -list /usr/share/tavelmir/Media/aide.pdf | tail -n +3 | wc -l)" -ge 10 ] || fail "the manual's pictures"
grep -q "^Usage : tavelmir-admin" <<<"$(tavelmir-admin --help)" || fail "tavelmir-admin --help"

step "tavelmir-admin creer: a production database and its first manager"
out=$(printf 'chef-2026\n' | tavelmir-admin creer --base "$base" --gerant CHEF --adresse 127.0.0.1) ||
  fail "creer: $out"
echo "$out"
grep -q "^USER=TAVLISTE$" <<<"$out" || fail "no list account in the param.ini lines"
listpw=$(echo "$out" | sed -n 's/^PASSWORD=//p')
[ -n "$listpw" ] && [ "$listpw" != ruvo ] || fail "the list account's password"
grep -qw 0 <<<"$(echo "SELECT COUNT(*) FROM TBAVION;" | isql-fb -q -user SYSDBA "127.0.0.1:$base")" || fail "demo rows in a production database"
printf 'atelier-2026\n' | tavelmir-admin utilisateur atelier --base "$base" || fail "utilisateur"
printf 'x\n' | tavelmir-admin creer --base "$base" >/dev/null 2>&1 && fail "creer over an existing database"

step "sauvegarder, restaurer, verifier, statistiques"
tavelmir-admin sauvegarder --base "$base" --dossier "$work/sauvegardes" --garder 7 || fail "sauvegarder"
fbk=$(ls "$work"/sauvegardes/tav_test_guide_"$$"-*.fbk)
tavelmir-admin restaurer "$fbk" --base "$base" --remplacer || fail "restaurer"
tavelmir-admin verifier --base "$base" || fail "verifier"
grep -q "^Statistiques recalculées" <<<"$(tavelmir-admin statistiques --base "$base")" || fail "statistiques"

# login PROFILE USER PASSWORD [SERVER PATH]: the installed program, offscreen,
# driven through its login screen; what it showed goes to $work/PROFILE.out
login() {
  local home=$work/$1
  mkdir -p "$home/.local/share/Tavelmir"
  rm -f "$work/$1.out"
  env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
      QT_PLUGIN_PATH="$tree/tests/package/plugins" QT_QPA_GENERIC_PLUGINS=tavdrive \
      TAV_DRIVE_OUT="$work/$1.out" TAV_DRIVE_USER="$2" TAV_DRIVE_PASSWORD="$3" TAV_DRIVE_HELP=1 \
      ${4:+TAV_DRIVE_SERVER="$4"} ${5:+TAV_DRIVE_PATH="$5"} \
      timeout 120 /usr/bin/tavelmir >"$work/$1.log" 2>&1 || true
  cat "$work/$1.out" 2>/dev/null
}

step "two workstations: the param.ini lines, the login screen writes the rest"
for poste in poste1 poste2; do
  mkdir -p "$work/$poste/.local/share/Tavelmir"
  echo "$out" | sed -n '/^\[USERLIST\]/,$p' > "$work/$poste/.local/share/Tavelmir/param.ini"
done
seen=$(login poste1 CHEF chef-2026 127.0.0.1 "$base")
echo "$seen"
grep -q "^MAIN .*Articles" <<<"$seen" || fail "the manager's login: $(cat "$work/poste1.log")"
grep -q "n'est pas installé" <<<"$seen" && fail "\"?\" does not find the manual"
grep -q "^PATH=$base$" "$work/poste1/.local/share/Tavelmir/param.ini" || fail "param.ini not written by the login"
seen=$(login poste2 ATELIER atelier-2026 127.0.0.1 "$base")
echo "$seen"
grep -q "^MAIN " <<<"$seen" || fail "the plain user's login: $(cat "$work/poste2.log")"
grep -q "^MAIN .*Articles" <<<"$seen" && fail "the plain user sees the manager's menus"

step "the oldest database the project knows: refused at login, upgraded all or nothing"
TAV_SCHEMA_DIR="$root/tests/db/fixtures/schema_v1" bash /usr/share/tavelmir/db/create_db.sh "127.0.0.1:$old" --demo >/dev/null
expected=$(tavelmir-admin version --base "$base" | sed -n 's/.*attend la version \([0-9]*\)\./\1/p')
seen=$(login poste3 GERANT gerant 127.0.0.1 "$old")
echo "$seen"
grep -q "^BOX La base $old est en version 0 ; ce poste attend la version $expected : l'administrateur doit lancer « tavelmir-admin »" <<<"$seen" ||
  fail "an old database is not refused"
grep -q "^MAIN" <<<"$seen" && fail "a screen opened on an old database"
# an update that fails: the database is put back as it was
mkdir -p "$work/share"
cp -r /usr/share/tavelmir/db "$work/share/db"
echo "ALTER TABLE TBNEXISTEPAS ADD X INTEGER;" > "$work/share/db/update/9999_echec.sql"
TAVELMIR_SHARE=$work/share tavelmir-admin mettre-a-jour --base "$old" --dossier "$work/sauvegardes" && fail "a failed update passed"
grep -q "est en version 0 ;" <<<"$(tavelmir-admin version --base "$old")" || fail "a failed update left the database changed"
ls "$work"/sauvegardes/tav_test_guide_old_"$$"-*-avant-mise-a-jour.fbk >/dev/null || fail "no backup before the update"
tavelmir-admin mettre-a-jour --base "$old" --dossier "$work/sauvegardes" | tee "$work/maj.out" || fail "mettre-a-jour"
grep -q "^Mise à jour appliquée : 0001_" "$work/maj.out" || fail "the updates applied are not told"
grep -q "est en version $expected ;" <<<"$(tavelmir-admin version --base "$old")" || fail "not upgraded"
seen=$(login poste3 GERANT gerant)
echo "$seen"
grep -q "^MAIN .*Articles" <<<"$seen" || fail "login on the upgraded database: $(cat "$work/poste3.log")"

step "ouvrir-reseau, on a copy of the server's settings"
cp /etc/firebird/3.0/firebird.conf "$work/firebird.conf"
grep -q '^RemoteBindAddress = localhost' "$work/firebird.conf" || echo 'RemoteBindAddress = localhost' >> "$work/firebird.conf"
grep -q "mise en commentaire" <<<"$(TAVELMIR_FIREBIRD_CONF=$work/firebird.conf tavelmir-admin ouvrir-reseau)" || fail "ouvrir-reseau"
grep -q '^[[:space:]]*RemoteBindAddress' "$work/firebird.conf" && fail "the server still listens on localhost only"

step "the installation medium for Install and Removix"
bash "$root/scripts/medium.sh" "$tree" "$work/support" >/dev/null
layout=$(cd "$work/support" && find . -type f -printf '%m %P\n' | sort)
[ "$layout" = "$(printf '%s\n' '644 clientFile/Media/aide.pdf' '644 clientFile/Media/pdf.ico' '755 clientFile/tavelmir' \
                  '755 install/tavelmir-install' '755 uninstall_client/removix')" ] || fail "the medium's layout: $layout"

step "purge: nothing of the packages stays"
dpkg --purge tavelmir tavelmir-server >/dev/null
after=$(snapshot)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after") >&2 || true
  fail "files left after the purge"
fi
echo "test-packages: PASS"
