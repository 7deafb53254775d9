#!/bin/bash
# Installs what is missing, builds, starts a Firebird 3 server on
# 127.0.0.1:3050 (without systemd) for the network tests, runs every test
# with CTest, then stops the server it started.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" || exit 1
"$root/scripts/build.sh" || exit 1

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
pidfile=/run/firebird3.0/fbguard.pid
started=0
port_open() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
if ! port_open; then
  $SUDO mkdir -p /run/firebird3.0
  $SUDO chown firebird:firebird /run/firebird3.0
  $SUDO su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -forever -pidfile $pidfile"
  started=1
  for _ in $(seq 1 50); do port_open && break; sleep 0.2; done
  port_open || { echo "Le serveur Firebird ne répond pas sur 127.0.0.1:3050" >&2; exit 1; }
fi
stop_server() {
  if [ $started = 1 ] && [ -f $pidfile ]; then
    $SUDO kill "$(cat $pidfile)" 2>/dev/null || true
    for _ in $(seq 1 50); do port_open || break; sleep 0.2; done
  fi
}
trap stop_server EXIT

# The SYSDBA password of the server, for the tests that create databases on it.
if [ -r /etc/firebird/3.0/SYSDBA.password ]; then
  ISC_PASSWORD=$(. /etc/firebird/3.0/SYSDBA.password; echo "$ISC_PASSWORD")
else
  ISC_PASSWORD=$($SUDO sh -c '. /etc/firebird/3.0/SYSDBA.password; echo "$ISC_PASSWORD"')
fi
export ISC_PASSWORD

# Scratch databases of test runs that ended without dropping them.
$SUDO find /var/lib/firebird/3.0/data -maxdepth 1 -name 'tav_test_*.fdb' -mmin +60 -delete 2>/dev/null || true

cd "$root/build" && ctest --output-on-failure -j 2
status=$?
# The administrator's guide followed on this machine: packages built,
# installed, a shop's database made, backed up, restored, upgraded (root only).
"$root/scripts/test-packages.sh" "$root/build" || status=1
# The parsers under libFuzzer for a bounded time (scripts/fuzz.sh).
"$root/scripts/fuzz.sh" || status=1
exit $status
