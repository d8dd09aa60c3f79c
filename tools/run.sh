#!/usr/bin/env bash
# Installs the dependencies, builds everything and starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
if [ -x build/run/morvane ]; then
  exec build/run/morvane "$@"
fi
echo "Built the engine (build/run/libtessarine.so) and its data; the desktop application is not part of the build yet."
