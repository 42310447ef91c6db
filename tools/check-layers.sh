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
# configuration, beside video), the actors and the scenes' base (game/scene,
# beside the actors), play (the stage being played) and the shell (the
# process and its menus) on top. The actors reach the play scene only
# through its contract (play_scene_base.h); play reaches the process only
# through the host the shell installs (game/play/play_host.h).
# Usage: tools/check-layers.sh [source folder]
# Prints each include that breaks the order as "file:line: header"; exits 1 if any.
set -e
ROOT="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$ROOT"

# A folder and the headers its files may not include (an extended regular
# expression).
MAIN_WINDOW='(^|/)main_wnd\.h$'
RULES="editor/ui ^editor/(app|shell|flow|database|settings)/|$MAIN_WINDOW
editor/shell ^editor/(app|flow|database|settings)/|$MAIN_WINDOW
editor/flow ^editor/(app|database|settings)/|$MAIN_WINDOW
editor/database ^editor/(app|settings)/|$MAIN_WINDOW
editor/settings ^editor/(app|flow|database)/|$MAIN_WINDOW
game/loading ^game/(video|input|actors|scene|play|shell)/
game/video ^game/(input|actors|scene|play|shell)/
game/input ^game/(loading|video|actors|scene|play|shell)/
game/actors ^game/(scene|play|shell)/
game/scene ^game/(actors|play|shell)/
game/play ^game/shell/"

report="$(printf '%s\n' "$RULES" | while read -r folder banned; do
    [ -d "$folder" ] || continue
    find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort |
        xargs -r awk -v banned="$banned" '
        /^[ \t]*#[ \t]*include[ \t]*"/ {
            header = $0
            sub(/^[^"]*"/, "", header)
            sub(/".*$/, "", header)
            if (header ~ banned) print FILENAME ":" FNR ": " header
        }'
done)"
[ -z "$report" ] && exit 0
printf '%s\n' "$report"
exit 1
