#!/bin/sh
# Runs every test program of a build as a whole, twice, in a shuffled order
# each time, several programs at once: a test that depends on what another
# left behind, or that leaves global state set, fails here although it passes
# alone. Usage: tools/repeat-tests.sh [build folder]
set -e
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
LIST="$BUILD/test_programs.txt"
[ -f "$LIST" ] || { echo "repeat-tests: no $LIST; build first"; exit 1; }
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
LOGS=$(mktemp -d)
trap 'rm -rf "$LOGS"' EXIT
# Each program runs in its own build folder, as CTest runs it; a failure
# prints the program's whole output and the shuffle's seed. A program that
# has not ended after 20 minutes (a test waiting on a real dialog, say) is
# stopped and fails, instead of holding CI until its own limit.
if xargs -P "$(nproc)" -I{} sh -c '
    # A line is a program, then after a tab the one variable CTest sets for
    # it, if any (the screen the Editor end-to-end program runs on).
    tab=$(printf "\t")
    program="${1%%"$tab"*}"
    variable="${1#"$program"}"
    variable="${variable#"$tab"}"
    log="$2/$(basename "$program").log"
    cd "$(dirname "$program")"
    # The brief output does not say the shuffle seed: the script chooses it
    # and names it on a failure (the second round shuffles with seed + 1).
    seed=$(($(od -An -N4 -tu4 /dev/urandom) % 99999 + 1))
    if timeout 1200 env ${variable:+"$variable"} "$program" --gtest_repeat=2 --gtest_shuffle \
        --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
        echo "repeat-tests: $(basename "$program") passed twice"
    else
        status=$?
        cat "$log"
        [ "$status" -eq 124 ] && echo "repeat-tests: $(basename "$program") stopped after 20 minutes"
        echo "repeat-tests: $(basename "$program") FAILED (exit $status); again with --gtest_repeat=2 --gtest_shuffle --gtest_random_seed=$seed"
        exit 1
    fi' _ {} "$LOGS" <"$LIST"; then
    exit 0
fi
echo "repeat-tests: a test program failed when run twice in a shuffled order"
exit 1
