#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test under a virtual X server with
# Mesa's software OpenGL; then runs the engine's white-box tests again in a build with the address
# and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
export LIBGL_ALWAYS_SOFTWARE=1
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --timeout 300)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DENABLE_SANITIZERS=ON
cmake --build build-asan -j "$(nproc)" --target engine_tests
# Mesa and Xlib keep allocations until exit, so leak reports would only show theirs; fatal signals
# are left to the engine's own handler, which the crash tests check.
export ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export MORVANE_RUN_DIR="$PWD/build/run" MORVANE_TEST_DATA="$PWD/tests/data"
xvfb-run -a -s "-screen 0 1280x1024x24" build-asan/tests/engine_tests --gtest_brief=1
