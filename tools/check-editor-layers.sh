#!/bin/sh
# Checks the order of the Editor's libraries in their includes, from the
# bottom: ui, shell (the base), flow, database and settings, and the program
# (editor/app) on top. A folder includes no header of a folder above it or
# beside it that its library does not link (database links flow); no folder
# below the program includes a header of editor/app. Below the program the
# main window is reached only through the context's host
# (editor/shell/main_window_host.h), never by its class: no file there
# includes a main_wnd.h, wherever it stands.
# Usage: tools/check-editor-layers.sh [source folder]
# Prints each include that breaks the order as "file:line: header"; exits 1 if any.
set -e
ROOT="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$ROOT"

# A folder, then the headers its files may not include (an extended regular expression).
MAIN_WINDOW='(^|/)main_wnd\.h$'
RULES="editor/ui ^editor/(app|shell|flow|database|settings)/|$MAIN_WINDOW
editor/shell ^editor/(app|flow|database|settings)/|$MAIN_WINDOW
editor/flow ^editor/(app|database|settings)/|$MAIN_WINDOW
editor/database ^editor/(app|settings)/|$MAIN_WINDOW
editor/settings ^editor/(app|flow|database)/|$MAIN_WINDOW"

report="$(printf '%s\n' "$RULES" | while read -r folder banned; do
    [ -d "$folder" ] || continue
    find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort | xargs -r awk -v banned="$banned" '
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
