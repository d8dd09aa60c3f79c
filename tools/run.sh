#!/usr/bin/env bash
# Installs the dependencies, builds what running needs (the application, the engine and the shipped
# data, no tests) and starts the application. Arguments go to the application (a project file).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j "$(nproc)" --target morvane
exec build/run/morvane "$@"
