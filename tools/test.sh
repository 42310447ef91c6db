#!/bin/sh
# Builds everything and runs every test.
# Usage: tools/test.sh [build folder [CMake option ...]]
# (CI adds -DT4_DEBUG_INFO=none: it needs no debugger.)
set -e
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
[ $# -gt 0 ] && shift
tools/install-deps.sh
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$BUILD"
ctest --test-dir "$BUILD" -j"$(nproc)" --output-on-failure
