#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen

# Short fuzzing runs under ASan + UBSan (clang), when the fuzz targets exist.
if [ -x tests/fuzz/run.sh ]; then
  bash tests/fuzz/run.sh
fi

cmake --preset ci
cmake --build --preset ci
ctest --preset ci
