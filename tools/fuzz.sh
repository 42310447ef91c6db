#!/bin/bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: tools/fuzz.sh [seconds per target] [target name ...]
# Two targets run at a time (FUZZ_JOBS), each for the whole time given.
# A crash, a sanitizer report, a hang (25 s on one input: a largest stage
# takes some seconds under the sanitizers), a leak or a broken
# round trip fails; the input that did it is kept in build-fuzz/artifacts/.
# Inputs grow up to the size of a real file of each kind (max_len below).
set -e
cd "$(dirname "$0")/.."
PER_TARGET="${1:-30}"
[ $# -gt 0 ] && shift
JOBS="${FUZZ_JOBS:-2}"
# Line tables are all a report's stack trace needs.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DT4_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DT4_DEBUG_INFO=lines >/dev/null
cmake --build build-fuzz --target fuzzers
ARTIFACTS="$PWD/build-fuzz/artifacts"
mkdir -p "$ARTIFACTS"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
if [ $# -gt 0 ]; then
    TARGETS="$*"
else
    TARGETS=$(cd build-fuzz/tests/fuzz && ls fuzz_* | grep -v make_seeds)
fi
# The longest input a target tries: about the largest real file of its kind.
max_len() {
    case "$1" in
        fuzz_stage|fuzz_game_stage|fuzz_replay_file) echo 524288 ;;  # a stage of a few hundred KB
        fuzz_picture|fuzz_wave|fuzz_bmp*) echo 1048576 ;;  # a 640 x 480 bitmap, a few seconds of sound
        fuzz_database|fuzz_common_palette|fuzz_stage_palette|fuzz_world_map|fuzz_player_data) echo 262144 ;;
        fuzz_midi) echo 131072 ;;
        *) echo 65536 ;;
    esac
}
# fuzz_target NAME: runs one target for the time given; fails on a finding.
fuzz_target() {
    local name="$1" target="build-fuzz/tests/fuzz/$1"
    [ -x "$target" ] || { echo "fuzz: no target $name"; return 1; }
    # The run's own corpus grows in a scratch folder; the committed inputs
    # and the generated seeds are only read.
    mkdir -p "$WORK/$name"
    local dirs=("$WORK/$name")
    # Absolute paths: the targets work in a private folder of their own.
    [ -d "tests/fuzz/corpus/$name" ] && dirs+=("$PWD/tests/fuzz/corpus/$name")
    [ -d "build-fuzz/tests/fuzz/seeds/$name" ] && dirs+=("$PWD/build-fuzz/tests/fuzz/seeds/$name")
    echo "fuzz: $name for ${PER_TARGET}s"
    "$target" -max_total_time="$PER_TARGET" -max_len="$(max_len "$name")" -timeout=25 -rss_limit_mb=2048 \
        -print_final_stats=1 \
        -artifact_prefix="$ARTIFACTS/$name-" "${dirs[@]}" >"$WORK/$name.log" 2>&1 || {
        tail -60 "$WORK/$name.log"
        echo "fuzz: $name found a fault (input in $ARTIFACTS)"
        return 1
    }
    echo "fuzz: $name $(grep -E "^stat::number_of_executed_units" "$WORK/$name.log" || true)"
}

# JOBS targets at a time; every target runs even after a finding, and any
# finding fails the whole.
status=0
running=0
for name in $TARGETS; do
    if [ "$running" -ge "$JOBS" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
    fuzz_target "$name" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done
exit "$status"
