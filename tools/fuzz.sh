#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a bounded time.
# Usage: tools/fuzz.sh [seconds per target] [target name ...]
# A crash, a sanitizer report, a hang (25 s on one input: a largest stage
# takes some seconds under the sanitizers), a leak or a broken
# round trip fails; the input that did it is kept in build-fuzz/artifacts/.
# Inputs grow up to the size of a real file of each kind (max_len below).
set -e
cd "$(dirname "$0")/.."
PER_TARGET="${1:-30}"
[ $# -gt 0 ] && shift
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DT4_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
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
for name in $TARGETS; do
    target="build-fuzz/tests/fuzz/$name"
    [ -x "$target" ] || { echo "fuzz: no target $name"; exit 1; }
    # The run's own corpus grows in a scratch folder; the committed inputs
    # and the generated seeds are only read.
    mkdir -p "$WORK/$name"
    set -- "$WORK/$name"
    # Absolute paths: the targets work in a private folder of their own.
    [ -d "tests/fuzz/corpus/$name" ] && set -- "$@" "$PWD/tests/fuzz/corpus/$name"
    [ -d "build-fuzz/tests/fuzz/seeds/$name" ] && set -- "$@" "$PWD/build-fuzz/tests/fuzz/seeds/$name"
    echo "fuzz: $name for ${PER_TARGET}s"
    "$target" -max_total_time="$PER_TARGET" -max_len="$(max_len "$name")" -timeout=25 -rss_limit_mb=2048 \
        -print_final_stats=1 \
        -artifact_prefix="$ARTIFACTS/$name-" "$@" >"$WORK/$name.log" 2>&1 || {
        tail -60 "$WORK/$name.log"
        echo "fuzz: $name found a fault (input in $ARTIFACTS)"
        exit 1
    }
    grep -E "^stat::number_of_executed_units" "$WORK/$name.log" || true
done
