#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test under a virtual X server with
# Mesa's software OpenGL.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
export LIBGL_ALWAYS_SOFTWARE=1
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --timeout 300
