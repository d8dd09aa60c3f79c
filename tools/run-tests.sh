#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test under a virtual X server with
# Mesa's software OpenGL, builds the Debian package and checks it installed; then runs the engine's
# white-box tests and the black-box tests of its C interface (ctest label "sanitized") again in a
# build with the address and undefined-behaviour sanitizers, and the black-box tests in a build
# with the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
xvfb() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
stage() { echo "=== $1 ($SECONDS s)"; }

stage "dependencies"
bash tools/install-deps.sh
stage "layers of the engine and the application"
python3 tools/check_layers.py
stage "build"
bash tools/build.sh
export LIBGL_ALWAYS_SOFTWARE=1
stage "tests"
(cd build && xvfb ctest --output-on-failure -j "$(nproc)" --timeout 300)
# Installs the package into this system as root (and purges it again), so it runs alone.
stage "Debian package"
bash tests/packaging/package_test.sh build

stage "address and undefined-behaviour sanitizers: build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DENABLE_SANITIZERS=ON
cmake --build build-asan -j "$(nproc)" --target engine_tests api_tests
# Mesa and Xlib keep allocations until exit, so leak reports would only show theirs; fatal signals
# are left to the engine's own handler, which the crash tests check.
export ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
stage "address and undefined-behaviour sanitizers: engine tests"
MORVANE_RUN_DIR="$PWD/build/run" MORVANE_TEST_DATA="$PWD/tests/data" \
  xvfb build-asan/tests/engine_tests --gtest_brief=1
stage "address and undefined-behaviour sanitizers: interface tests"
(cd build-asan && xvfb ctest -L sanitized --output-on-failure -j "$(nproc)" --timeout 300)

stage "thread sanitizer: build"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON -DENABLE_TSAN=ON
cmake --build build-tsan -j "$(nproc)" --target api_tests
# llvmpipe's rasterizer threads take their work through futexes the sanitizer cannot see; with
# LP_NUM_THREADS=0 Mesa rasterizes on the calling (scene) thread and the reports stay about the
# engine's threads. Any report fails its test (exit code 66).
export LP_NUM_THREADS=0
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:second_deadlock_stack=1"
stage "thread sanitizer: interface tests"
(cd build-tsan && xvfb ctest -L sanitized --output-on-failure -j "$(nproc)" --timeout 600)
stage "done"
