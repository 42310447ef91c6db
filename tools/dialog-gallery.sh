#!/bin/sh
# The dialog gallery: every registered dialog table of both programs, laid
# out offscreen on a screen of the size asked for (1280x1024 by default) with
# the sample project's data, as the Editor's sweep and the Game's dialog
# tests open them, saved as one PNG each and one contact sheet. Look at it
# after changing a dialog or the layout rule. The layout faults the check
# finds are printed too (the tests that found them fail; the gallery is made
# all the same).
# Usage: tools/dialog-gallery.sh [screen WxH]   writes build/dialog-gallery/
set -e
cd "$(dirname "$0")/.."
BUILD=build
SCREEN="${1:-1280x1024}"
case "$SCREEN" in
    [0-9]*x[0-9]*) ;;
    *) echo "usage: tools/dialog-gallery.sh [screen WxH]" >&2; exit 2 ;;
esac
WIDTH="${SCREEN%x*}"
HEIGHT="${SCREEN#*x}"
OUT="$PWD/$BUILD/dialog-gallery"

[ -f "$BUILD/build.ninja" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" --target editor_e2e_tests game_shell_tests dialog_contact_sheet factory_project \
    factory_resources factory_system_ini Game

rm -rf "$OUT"
mkdir -p "$OUT"
CONFIG="$OUT/screen.json"
printf '{"screens": [{"name": "screen", "x": 0, "y": 0, "width": %s, "height": %s, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}\n' \
    "$WIDTH" "$HEIGHT" >"$CONFIG"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM="offscreen:configfile=$CONFIG"
export T4_DIALOG_GALLERY="$OUT"

# Each program from its own build folder, as CTest runs it.
run() {
    folder="$1"
    shift
    (cd "$BUILD/$folder" && "$@" --gtest_brief=1 >"$OUT/$(basename "$1").log" 2>&1) ||
        echo "dialog-gallery: layout faults or failures in $1 (see $OUT/$(basename "$1").log)"
}
run tests/e2e ./editor_e2e_tests --gtest_filter='EveryWindow/Sweep.*'
run tests/game/shell ./game_shell_tests --gtest_filter='*.IsLaidOutByTheLayoutRule'
for program in editor game; do
    grep -h '^dialog [0-9]' "$OUT/${program}"_*.log | sed "s/^/$program /" | sort -u
done >"$OUT/faults.txt" || true

"$BUILD/tools/dialog_contact_sheet" "$OUT" "$OUT/contact-sheet.png"
echo "dialog-gallery: $(ls "$OUT"/*-[0-9]*.png | wc -l) dialogs on a $SCREEN screen in $OUT" \
     "($(wc -l <"$OUT/faults.txt") layout faults; contact-sheet.png)"
