#!/bin/sh
# The include-order check reports exactly the includes that break the order
# in a small tree: for the Editor a header of a folder above, of the program,
# or the main window's by its class (in the base too, wherever the header
# stands); for the Game a header of the scenes' base, play or the shell from
# the actors, the drawing or the loading, a header of the drawing from the
# input, of the actors from the scenes' base and of the shell from play; next
# to includes it allows.
# Usage: check_layers_test.sh <source folder>
ROOT="$1"
TREE="$(mktemp -d)"
trap 'rm -rf "$TREE"' EXIT
mkdir -p "$TREE/editor/ui" "$TREE/editor/shell" "$TREE/editor/flow" "$TREE/editor/database" "$TREE/editor/settings"
mkdir -p "$TREE/game/loading" "$TREE/game/video" "$TREE/game/input" "$TREE/game/actors" "$TREE/game/scene" "$TREE/game/play" "$TREE/game/shell"
printf '#include "editor/ui/ctrl_list.h"\n#include "editor/shell/stage_doc.h"\n' > "$TREE/editor/ui/list.cpp"
printf '#include "editor/shell/main_window_host.h"\n#include "editor/app/frame_wnd.h"\n#include "editor/shell/main_wnd.h"\n#include "main_wnd.h"\n#include "editor/database/database_sheet.h"\n' \
    > "$TREE/editor/shell/stage_doc.cpp"
printf '#include "editor/shell/editor_context.h"\n#  include "editor/app/editor_program.h"\n' > "$TREE/editor/flow/page.cpp"
printf '#include "editor/flow/flow_page.h"\n#include "editor/app/main_wnd.h"\n' > "$TREE/editor/database/sheet.h"
printf '#include "editor/shell/main_window_host.h"\n// "editor/shell/main_wnd.h"\n#include "editor/shell/main_wnd.h"\n' \
    > "$TREE/editor/settings/stage_sheet.cpp"
printf '#include "model/stage.h"\n#include "game/video/dd_blit.h"\n' > "$TREE/game/loading/stage.cpp"
printf '#include "game/loading/game_system.h"\n#include "game/shell/game_globals.h"\n' > "$TREE/game/video/blit.cpp"
printf '#include "game/input/key_history.h"\n#include "game/video/dd_blit.h"\n' > "$TREE/game/input/pad.cpp"
printf '#include "game/actors/play_scene_base.h"\n#include "game/play/play_scene.h"\n#include "game/input/pad.h"\n#include "game/scene/scene.h"\n' > "$TREE/game/actors/hero.cpp"
printf '#include "game/actors/chara.h"\n#include "game/input/pad.h"\n#include "game/shell/title_scene.h"\n#include "game/scene/scene.h"\n' > "$TREE/game/play/frame.cpp"
printf '#include "game/play/play_scene.h"\n#include "game/shell/title_scene.h"\n' > "$TREE/game/shell/table.cpp"
expected="editor/ui/list.cpp:2: editor/shell/stage_doc.h
editor/shell/stage_doc.cpp:2: editor/app/frame_wnd.h
editor/shell/stage_doc.cpp:3: editor/shell/main_wnd.h
editor/shell/stage_doc.cpp:4: main_wnd.h
editor/shell/stage_doc.cpp:5: editor/database/database_sheet.h
editor/flow/page.cpp:2: editor/app/editor_program.h
editor/database/sheet.h:2: editor/app/main_wnd.h
editor/settings/stage_sheet.cpp:3: editor/shell/main_wnd.h
game/loading/stage.cpp:2: game/video/dd_blit.h
game/video/blit.cpp:2: game/shell/game_globals.h
game/input/pad.cpp:2: game/video/dd_blit.h
game/actors/hero.cpp:2: game/play/play_scene.h
game/actors/hero.cpp:4: game/scene/scene.h
game/play/frame.cpp:3: game/shell/title_scene.h"
actual="$(sh "$ROOT/tools/check-layers.sh" "$TREE")"
status=$?
if [ "$actual" != "$expected" ] || [ $status -ne 1 ]; then
    echo "expected (exit 1):"; echo "$expected"
    echo "got (exit $status):"; echo "$actual"
    exit 1
fi
