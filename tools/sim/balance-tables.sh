#!/usr/bin/env bash
# Reproduces the balance tables of docs/design-notes.md: every player of deskfish-sim in every
# mode, on the action table in the tree and on the one before its retune (the baseline).
#   tools/sim/balance-tables.sh [BUILD_DIR] [BASELINE_REVISION]
# JOBS (default 6), RUNS (2000) and QTE_WIN (0.7) override the run set.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/default}
baseline_rev=${2:-3cb2ac4}

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDESKFISH_BUILD_UI=OFF -DDESKFISH_BUILD_TESTS=OFF
cmake --build "$build" --target deskfish-sim -j "${JOBS:-6}" >&2

baseline=$(mktemp -d)
trap 'rm -rf "$baseline"' EXIT
cp -r "$root/data" "$baseline/"
git -C "$root" show "$baseline_rev:data/actions/action_config.json" \
  > "$baseline/data/actions/action_config.json"

"$build/tools/sim/deskfish-sim" balance --resources "$root" --baseline "$baseline" \
  --runs "${RUNS:-2000}" --qte-win "${QTE_WIN:-0.7}" --jobs "${JOBS:-6}"
