#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The build trees take about 1.1 GB; print the free space, so a full disk reads as that.
df -h . /tmp | sed 's/^/test.sh: /'
export QT_QPA_PLATFORM=offscreen

# Short fuzzing runs under ASan + UBSan (clang), when the fuzz targets exist.
if [ -x tests/fuzz/run.sh ]; then
  bash tests/fuzz/run.sh
fi

cmake --preset ci
cmake --build --preset ci
ctest --preset ci
