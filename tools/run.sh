#!/bin/sh
# Installs what is missing, builds the programs and the ready folder, and
# starts one of them there.
# Usage: tools/run.sh [game [stage file]]   the Game (with a stage: straight into its play)
#        tools/run.sh editor                the Editor
set -e
START="$(pwd)"
cd "$(dirname "$0")/.."
BUILD=build  # the build folder of tools/test.sh
PROGRAM=Game
STAGE=""
case "${1:-game}" in
    game)
        if [ $# -gt 2 ]; then echo "usage: tools/run.sh [game [stage file] | editor]" >&2; exit 2; fi
        if [ $# -eq 2 ] && [ -n "$2" ]; then
            # The stage as one argument, made absolute against the folder the script was started from.
            case "$2" in
                /*) STAGE="$2" ;;
                *) STAGE="$START/$2" ;;
            esac
        fi
        ;;
    editor)
        if [ $# -gt 1 ]; then echo "usage: tools/run.sh [game [stage file] | editor]" >&2; exit 2; fi
        PROGRAM=Editor
        ;;
    *)
        echo "usage: tools/run.sh [game [stage file] | editor]" >&2
        exit 2
        ;;
esac
tools/install-deps.sh
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" --target Game Editor factory_project factory_resources factory_system_ini
cd "$BUILD/ready"
if [ -n "$STAGE" ]; then
    exec ./Game "$STAGE"
fi
exec "./$PROGRAM"
