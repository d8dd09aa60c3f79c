#!/usr/bin/env bash
# Installs the dependencies and builds everything into build/ (the run directory is build/run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON "$@"
cmake --build build -j "$(nproc)"
