#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: tools/fuzz.sh [seconds per target]
# A crash, a sanitizer report, a hang (10 s on one input) or a leak fails.
set -e
cd "$(dirname "$0")/.."
PER_TARGET="${1:-30}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DT4_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for target in build-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    mkdir -p "$WORK/$name"
    seeds="tests/fuzz/corpus/$name"
    set -- "$WORK/$name"
    [ -d "$seeds" ] && set -- "$@" "$seeds"
    [ -d "build-fuzz/tests/fuzz/seeds/$name" ] && set -- "$@" "build-fuzz/tests/fuzz/seeds/$name"
    echo "fuzz: $name for ${PER_TARGET}s"
    "$target" -max_total_time="$PER_TARGET" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$WORK/" "$@" 2>"$WORK/$name.log" || {
        tail -60 "$WORK/$name.log"
        echo "fuzz: $name found a fault"
        exit 1
    }
    grep -E "^stat::number_of_executed_units" "$WORK/$name.log" || true
done
