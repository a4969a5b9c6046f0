#!/usr/bin/env bash
# Installs what is missing, builds the game (and only the game) and starts it. Extra arguments
# go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target deskfish deskfish_resources
exec ./build/default/src/ui/deskfish "$@"
