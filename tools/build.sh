#!/usr/bin/env bash
# Builds everything into build/ (the run directory is build/run). Installs nothing: the README's two
# commands install the dependencies first, so a developer can rebuild offline as a normal user.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON "$@"
cmake --build build -j "$(nproc)"
