#!/usr/bin/env bash
# Builds one libFuzzer target of fuzz/ with clang and the address and undefined-behaviour
# sanitizers (in build-fuzz/) and runs it on its seed corpus from fuzz/corpus/<target>:
#
#   bash tools/fuzz.sh <project_file|model_library|image_decoder|door_panels|price_list|sheet_stock|door_systems> [seconds] [libFuzzer options...]
#
# Runs for `seconds` (default 60); options such as -runs=1000000 or -jobs=2 are passed on. New
# inputs go to build-fuzz/corpus/<target>, crashes to build-fuzz/artifacts/<target>/. Installs clang
# and its fuzzer runtime (Debian 12: clang-14, libclang-rt-14-dev) when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: bash tools/fuzz.sh <project_file|model_library|image_decoder|door_panels|price_list|sheet_stock|door_systems> [seconds] [libFuzzer options]" >&2; exit 2; }
[ $# -ge 1 ] || usage
target=$1
shift
case "$target" in project_file | model_library | image_decoder | door_panels | price_list | sheet_stock | door_systems) ;; *) usage ;; esac
seconds=60
if [ $# -ge 1 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

runtime() { compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; }
if ! command -v clang++-14 >/dev/null || ! runtime; then
  echo "Installing clang-14 and libclang-rt-14-dev"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends clang-14 libclang-rt-14-dev >/dev/null
fi
bash tools/install-deps.sh  # the engine's own build dependencies

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DENABLE_FUZZING=ON -DENABLE_TESTS=OFF >/dev/null
cmake --build build-fuzz --target "${target}_fuzzer"

corpus=build-fuzz/corpus/$target
artifacts=build-fuzz/artifacts/$target
mkdir -p "$corpus" "$artifacts"
options=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1)
[ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "build-fuzz/fuzz/${target}_fuzzer" "${options[@]}" "$@" "$corpus" "fuzz/corpus/$target"
