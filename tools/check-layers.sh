#!/bin/sh
# Checks the order of the Editor's and the Game's libraries in their
# includes: a folder includes no header of a folder above it or beside it
# that its library does not link.
# The Editor, from the bottom: ui, shell (the base), flow, database and
# settings (database links flow), and the program (editor/app) on top; no
# folder below the program includes a header of editor/app. Below the
# program the main window is reached only through the context's host
# (editor/shell/main_window_host.h), never by its class: no file there
# includes a main_wnd.h, wherever it stands.
# The Game, from the bottom: loading, video and input (the pads and the key
# configuration, beside video), actors, play (the stage being played) and the
# shell (the process and its menus) on top. The actors
# reach the play scene only through its contract (play_scene_base.h).
# Play still reaches the process through the shell headers listed in
# PLAY_TO_SHELL (what the shell has yet to hand it from above); it includes
# no other header of the shell.
# Usage: tools/check-layers.sh [source folder]
# Prints each include that breaks the order as "file:line: header"; exits 1 if any.
set -e
ROOT="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$ROOT"

# A folder, the headers its files may not include and, where some of those
# are let through, the headers let through (extended regular expressions).
MAIN_WINDOW='(^|/)main_wnd\.h$'
PLAY_TO_SHELL='^game/shell/(game_globals|game_loop|game_process|main_requests|ranking|replays|scene|scene_constants|scene_manager|story_resets)\.h$'
RULES="editor/ui ^editor/(app|shell|flow|database|settings)/|$MAIN_WINDOW
editor/shell ^editor/(app|flow|database|settings)/|$MAIN_WINDOW
editor/flow ^editor/(app|database|settings)/|$MAIN_WINDOW
editor/database ^editor/(app|settings)/|$MAIN_WINDOW
editor/settings ^editor/(app|flow|database)/|$MAIN_WINDOW
game/loading ^game/(video|input|actors|play|shell)/
game/video ^game/(input|actors|play|shell)/
game/input ^game/(loading|video|actors|play|shell)/
game/actors ^game/(play|shell)/
game/play ^game/shell/ $PLAY_TO_SHELL"

report="$(printf '%s\n' "$RULES" | while read -r folder banned allowed; do
    [ -d "$folder" ] || continue
    find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort |
        xargs -r awk -v banned="$banned" -v allowed="$allowed" '
        /^[ \t]*#[ \t]*include[ \t]*"/ {
            header = $0
            sub(/^[^"]*"/, "", header)
            sub(/".*$/, "", header)
            if (header ~ banned && !(allowed != "" && header ~ allowed)) print FILENAME ":" FNR ": " header
        }'
done)"
[ -z "$report" ] && exit 0
printf '%s\n' "$report"
exit 1
