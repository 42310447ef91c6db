#!/bin/sh
# The Editor's include-order check reports exactly the includes that break
# the order in a small tree: a header of a folder above, of the program, or
# the main window's by its class (in the base too, wherever the header
# stands), next to includes it allows.
# Usage: check_editor_layers_test.sh <source folder>
ROOT="$1"
TREE="$(mktemp -d)"
trap 'rm -rf "$TREE"' EXIT
mkdir -p "$TREE/editor/ui" "$TREE/editor/shell" "$TREE/editor/flow" "$TREE/editor/database" "$TREE/editor/settings"
printf '#include "editor/ui/ctrl_list.h"\n#include "editor/shell/stage_doc.h"\n' > "$TREE/editor/ui/list.cpp"
printf '#include "editor/shell/main_window_host.h"\n#include "editor/app/frame_wnd.h"\n#include "editor/shell/main_wnd.h"\n#include "main_wnd.h"\n#include "editor/database/database_sheet.h"\n' \
    > "$TREE/editor/shell/stage_doc.cpp"
printf '#include "editor/shell/editor_context.h"\n#  include "editor/app/editor_program.h"\n' > "$TREE/editor/flow/page.cpp"
printf '#include "editor/flow/flow_page.h"\n#include "editor/app/main_wnd.h"\n' > "$TREE/editor/database/sheet.h"
printf '#include "editor/shell/main_window_host.h"\n// "editor/shell/main_wnd.h"\n#include "editor/shell/main_wnd.h"\n' \
    > "$TREE/editor/settings/stage_sheet.cpp"
expected="editor/ui/list.cpp:2: editor/shell/stage_doc.h
editor/shell/stage_doc.cpp:2: editor/app/frame_wnd.h
editor/shell/stage_doc.cpp:3: editor/shell/main_wnd.h
editor/shell/stage_doc.cpp:4: main_wnd.h
editor/shell/stage_doc.cpp:5: editor/database/database_sheet.h
editor/flow/page.cpp:2: editor/app/editor_program.h
editor/database/sheet.h:2: editor/app/main_wnd.h
editor/settings/stage_sheet.cpp:3: editor/shell/main_wnd.h"
actual="$(sh "$ROOT/tools/check-editor-layers.sh" "$TREE")"
status=$?
if [ "$actual" != "$expected" ] || [ $status -ne 1 ]; then
    echo "expected (exit 1):"; echo "$expected"
    echo "got (exit $status):"; echo "$actual"
    exit 1
fi
