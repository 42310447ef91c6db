/*
 * Holds the shared body of the three OpenEntrySheet overloads. Each overload points its record
 * pointer in the entry edit state at the record and runs the opener for its sheet kind. The owner
 * and slot pass to that opener through the edit state, and only for the length of the Open call.
 */
#include "editor/shell/entry_sheet_opener.h"

#include "editor/shell/editor_context.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/window_manager.h"

namespace {

template <class T>
bool OpenOn(eEditorWindow window, T*& pointer, T* record, const cEntrySheetOpening& opening) {
    cEditorContext& editor = EditorContext();
    cEntryEditState& edit = editor.EntryEdit();
    edit.editTarget = opening.target;
    pointer = record;
    // For placed objects and default records, entryNo keeps its earlier value.
    if (opening.target == kEditStageEntry || opening.target == kEditCommonEntry) edit.entryNo = opening.entryNo;
    // The sheet this opener made before goes first: its after-close step
    // enables the windows, which must then be disabled for the new one.
    if (opening.slot && *opening.slot) {
        delete *opening.slot;
        *opening.slot = nullptr;
    }
    editor.WindowManager().EnableAll(false);
    edit.sheetOwner = opening.owner;
    edit.sheetSlot = opening.slot;
    // The opener reads sheetOwner and sheetSlot during this call; both are reset straight after,
    // so they hold values only while it runs.
    const bool opened = editor.Open(window);
    edit.sheetOwner = nullptr;
    edit.sheetSlot = nullptr;
    // When no opener ran, no sheet's after-close step will enable the windows again, so they are
    // enabled here.
    if (!opened) editor.WindowManager().EnableAll(true);
    return opened;
}

}  // namespace

bool OpenEntrySheet(cEdBlock* record, const cEntrySheetOpening& opening) {
    return OpenOn(eEditorWindow::BlockSheet, EditorContext().EntryEdit().block, record, opening);
}

bool OpenEntrySheet(cEdChara* record, const cEntrySheetOpening& opening) {
    return OpenOn(eEditorWindow::CharaSheet, EditorContext().EntryEdit().chara, record, opening);
}

bool OpenEntrySheet(cEdItem* record, const cEntrySheetOpening& opening) {
    return OpenOn(eEditorWindow::ItemSheet, EditorContext().EntryEdit().item, record, opening);
}
