#!/usr/bin/env bash
# Installs what is missing, builds the game without its tests and makes the Debian package,
# build/package/deskfish_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --workflow --preset package
ls build/package/deskfish_*.deb
