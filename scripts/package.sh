#!/bin/bash
# Builds Tavelmir (Release, in build-release/) and makes its two Debian
# packages in dist/:
#   tavelmir         a workstation: the program, its menu entry, icon, manual
#   tavelmir-server  the machine that holds the database: tavelmir-admin, the
#                    database scripts, the nightly backup timer (disabled)
# then checks both with lintian (no error allowed).
#   scripts/package.sh [--tree DIR]
# --tree DIR packages the program already built in DIR (tests/CI: the tree
# they have just built, stripped as in a Release package, instead of a
# second whole build). $TAV_DEB_VERSION replaces the project's version;
# $TAV_NO_LINTIAN skips lintian (the test's second packaging of one tree).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=""
while [ $# -gt 0 ]; do
  case "$1" in
    --tree) tree=$(cd "${2:?}" && pwd); shift ;;
    *) echo "usage: $0 [--tree BUILD_DIR]" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/install-deps.sh"
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
if [ -z "$tree" ]; then
  tree=$root/build-release
  if [ ! -f "$tree/build.ninja" ]; then
    cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
  fi
fi
cmake --build "$tree" -j "$(nproc)" --target tavelmir aide_pdf

version=${TAV_DEB_VERSION:-$(sed -n 's/^project(Tavelmir VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}
[ -n "$version" ] || { echo "no version in CMakeLists.txt" >&2; exit 1; }
arch=$(dpkg --print-architecture)
maintainer="Atelier Tavelmir <tavelmir@example.org>"
dist=$root/dist
mkdir -p "$dist"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# stage PACKAGE COMPONENT: the files of one package under $work/PACKAGE
stage() {
  local d=$work/$1
  DESTDIR=$d cmake --install "$tree" --prefix /usr --component "$2" --strip >/dev/null
  # what every Debian package carries: copyright, changelog, compressed pages
  install -d "$d/usr/share/doc/$1"
  install -m 0644 "$root/src/installer/deb/copyright" "$d/usr/share/doc/$1/copyright"
  {
    echo "$1 ($version) stable; urgency=medium"
    echo
    echo "  * Tavelmir $version."
    echo
    echo " -- $maintainer  $(date -R -d "@$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)")"
  } | gzip -9n > "$d/usr/share/doc/$1/changelog.gz"
  find "$d/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} + 2>/dev/null || true
  find "$d" -type d -exec chmod 0755 {} +
  find "$d" -type f -exec chmod go-w,a+r {} +
}

# control PACKAGE ARCH DEPENDS RECOMMENDS SUGGESTS SUMMARY DESCRIPTION
control() {
  local d=$work/$1
  install -d "$d/DEBIAN"
  (cd "$d" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z | xargs -0 md5sum) > "$d/DEBIAN/md5sums"
  {
    echo "Package: $1"
    echo "Version: $version"
    echo "Architecture: $2"
    echo "Maintainer: $maintainer"
    echo "Installed-Size: $(du -sk --exclude=DEBIAN "$d" | cut -f1)"
    echo "Depends: $3"
    [ -n "$4" ] && echo "Recommends: $4"
    [ -n "$5" ] && echo "Suggests: $5"
    echo "Section: misc"
    echo "Priority: optional"
    echo "Description: $6"
    echo "$7" | sed 's/^$/./; s/^/ /'
  } > "$d/DEBIAN/control"
}

# --- tavelmir: the workstation
stage tavelmir client
# the libraries the binary links, as the system's shlibs files name them
mkdir -p "$work/shlibs/debian"
printf 'Source: tavelmir\n\nPackage: tavelmir\nArchitecture: any\n' > "$work/shlibs/debian/control"
shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O "$work/tavelmir/usr/bin/tavelmir" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$shlibs" ] || { echo "dpkg-shlibdeps found no library" >&2; exit 1; }
# loaded by name, not linked: the database driver, the windowing plugins,
# Qt's French texts
control tavelmir "$arch" \
  "$shlibs, libqt6sql6-ibase, qt6-qpa-plugins, qt6-translations-l10n" \
  "libreoffice-writer-nogui, python3-uno, evince | atril | okular, xdg-utils" \
  "firebird3.0-server-core, tavelmir-server" \
  "suivi de navigabilité et gestion d'atelier d'aéronefs (poste de travail)" \
  "Tavelmir suit la navigabilité des aéronefs légers d'un atelier d'entretien
(heures de cellule, équipements et potentiels, AD/SB répétitives, visites,
alertes) et tient ses affaires : bons de lancement, fiches d'entretien
facturées, comptes et relevés, heures des techniciens, stock, commandes,
statistiques, documents PDF et exports vers un tableur.

Ce paquet est le poste de travail ; la base est sur le serveur de l'atelier
(paquet tavelmir-server). Le manuel de l'utilisateur s'ouvre par le menu « ? »."

# --- tavelmir-server: the machine that holds the database
stage tavelmir-server server
control tavelmir-server all \
  "firebird3.0-server, firebird3.0-utils" "" "" \
  "suivi de navigabilité et gestion d'atelier d'aéronefs (serveur)" \
  "La base de données Tavelmir d'un atelier sur son serveur Firebird 3 : la
commande tavelmir-admin crée une base de production vide avec son premier
gérant, la met à jour après une sauvegarde vérifiée, la sauvegarde, la
restaure, la vérifie et recalcule les statistiques de ses index. Une
sauvegarde nocturne est livrée arrêtée (tavelmir-sauvegarde.timer).

Le paquet ne crée ni ne modifie aucune base à l'installation, à la mise à
jour ou à la suppression."
echo /etc/tavelmir/tavelmir-admin.conf > "$work/tavelmir-server/DEBIAN/conffiles"

rm -f "$dist"/tavelmir_*.deb "$dist"/tavelmir-server_*.deb
dpkg-deb --root-owner-group -Zxz --build "$work/tavelmir" "$dist/tavelmir_${version}_${arch}.deb" >/dev/null
dpkg-deb --root-owner-group -Zxz --build "$work/tavelmir-server" "$dist/tavelmir-server_${version}_all.deb" >/dev/null

# lintian's errors fail the packaging; its warnings are shown
if [ -z "${TAV_NO_LINTIAN:-}" ]; then
  lintian --fail-on error "$dist/tavelmir_${version}_${arch}.deb" "$dist/tavelmir-server_${version}_all.deb"
fi
ls -1 "$dist"/tavelmir_"${version}"_*.deb "$dist"/tavelmir-server_"${version}"_all.deb
