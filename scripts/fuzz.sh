#!/bin/bash
# Builds the fuzz targets with clang++ (libFuzzer, address and undefined
# sanitizers) in build-fuzz and runs each one for a bounded time over its
# seeds in fuzz/corpus; fails on the first target that crashes or breaks
# one of its checks.  FUZZ_SECONDS sets the time per target (20 s).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-20}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTAV_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C "$root/build-fuzz" -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for seeds in "$root"/fuzz/corpus/*/; do
  t=$(basename "$seeds")
  mkdir -p "$work/$t"   # what the run finds goes here, the seeds stay as committed
  echo "== fuzz_$t (${seconds} s)"
  if ! "$root/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
        -print_final_stats=0 -artifact_prefix="$root/build-fuzz/crash-$t-" \
        "$work/$t" "$seeds" >"$work/$t.log" 2>&1; then
    tail -n 40 "$work/$t.log" >&2
    echo "fuzz_$t : échec, l'entrée fautive est dans $root/build-fuzz/crash-$t-*" >&2
    status=1
  else
    grep -E '^Done' "$work/$t.log" || true
  fi
done
exit $status
