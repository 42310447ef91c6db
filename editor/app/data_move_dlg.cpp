/*
 * Builds and runs the range dialog for palette lists: a control table registered under its
 * resource id, three value edits and a combo bound to m_From, m_To, m_Dest and m_Op, and an OK
 * that applies RunRangeOperation to the chosen list. Afterwards the editor state is brought in
 * line with the changed list. The constructor sizes the edit ranges from the list, OnInitDialog
 * attaches and fills the controls before setting m_Ready, and a bound change only updates whether
 * the destination edit is enabled.
 */
#include "editor/app/data_move_dlg.h"

#include "editor/shell/editor_context.h"
#include "editor/app/editor_catalogue.h"
#include "editor/shell/stage_doc.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"
#include "model/stage.h"

using namespace datamovectl;

namespace {

// The first three rows follow eRangeOperation: 0 move, 1 copy and insert, 2 delete.
const char* const kOperationNames[] = {"移動", "コピー＆挿入", "削除", ""};

cDialogTemplate DataMoveTable() {
    cDialogTemplate t;
    t.title = "データの移動";
    t.ctrls = {
        {kCtrlEditVal, kFrom, "", 0, 0, 0, 4, 0, kStyleRight},
        {kCtrlSpin, kFromSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlStatic, 0, "～", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditVal, kTo, "", 0, 0, 0, 4, 0, kStyleSameRow | kStyleRight},
        {kCtrlSpin, kToSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlStatic, 0, "番を", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditVal, kDest, "", 0, 0, 0, 4, 0, kStyleRight},
        {kCtrlSpin, kDestSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlStatic, 0, "番へ", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlCombo, kOperation, "", 0, 0, 0, 14, 0, kStyleSameRow},
        {kCtrlButton, kOk, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, kCancel, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

// Kind 0 picks blocks and 1 charas; any other kind goes to items, and every branch must return the
// same type.
template <class F>
decltype(auto) WithList(const cPaletteLists& lists, int kind, F f) {
    if (kind == 0) return f(*lists.blocks);
    if (kind == 1) return f(*lists.charas);
    return f(*lists.items);
}

}  // namespace

cDataMoveDlg::cDataMoveDlg(cWindow* owner, cWindowManager* manager, const cPaletteLists& lists, int isStage,
                           int kind, int x, int y)
    : cDialog(kResourceId, owner, 1, manager), m_Lists(lists), m_IsStage(isStage), m_Kind(kind) {
    SetStoredPlacement(x, y);
    // With a list of 10 entries (0 to 9), from and to range over 1..9 and dest over 1..10, where
    // 10 places the range after the last entry.
    const int count = ListSize();
    m_Values.resize(3);
    m_Values[0].Param.Set(kFrom, &m_From, 1, count - 1, kFromSpin, 1);
    m_Values[1].Param.Set(kTo, &m_To, 1, count - 1, kToSpin, 1);
    m_Values[2].Param.Set(kDest, &m_Dest, 1, count, kDestSpin, 1);
    m_Combos.resize(1);
    m_Combos[0].Param.Set(kOperation, &m_Op, kOperationNames, 0);
}

int cDataMoveDlg::ListSize() const {
    return WithList(m_Lists, m_Kind, [](const auto& list) { return list.Size(); });
}

void cDataMoveDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    AttachCtrls(m_Values);
    AttachCtrls(m_Combos);
    DataToControls();
    UpdateDestCtrl();
    m_bReady = 1;
}

void cDataMoveDlg::UpdateDestCtrl() {
    // The combo as it stands: the field changes only at OK.
    const int op = m_Combos[0].m_Ctrl.GetCurData();
    // An operation outside the three leaves the destination edit's state as it was.
    if (op == kRangeMove || op == kRangeCopyInsert)
        EnableCtrl(m_Values, kDest, true);
    else if (op == kRangeDelete)
        EnableCtrl(m_Values, kDest, false);
}

void cDataMoveDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // OK applies the operation and then closes with IDOK, whether or not the list changed.
    if (id == kOk && code == kNotifyClick) {
        RunOperation();
        Close(win::IDOK);
        return;
    }
    // Both the cancel button and the close box close with 0 and leave the list untouched.
    if (id == kCancel || id == win::IDCANCEL) {
        Close(0);
        return;
    }
    if (m_bReady && FindBinding(id, code)) UpdateDestCtrl();
}

void cDataMoveDlg::RunOperation() {
    ControlsToData();
    cEditorContext& editor = EditorContext();
    // The lambda returns the list's size after the operation, whichever list it ran on.
    const int size = WithList(m_Lists, m_Kind, [this](auto& list) {
        RunRangeOperation(list, m_From, m_To, m_Dest, m_Op);
        return list.Size();
    });
    // A selection past the end, or a brush taken from the map (-1), becomes
    // the last entry, which the palette window then makes the brush.
    int& selected = editor.EntryEdit().entryNo;
    // The unsigned compare catches -1 and numbers past the end in one test: with 6 entries left, 8
    // or -1 becomes 5; entry 0 is never deleted, so size is at least 1.
    if (static_cast<unsigned>(selected) >= static_cast<unsigned>(size)) selected = size - 1;
    cEdStage& stage = editor.Stage();
    // Everything that inherits from the changed list inherits again, taking the data now at its
    // entry numbers.
    if (m_IsStage) {
        if (m_Kind == 0) stage.InheritBlocksFromStagePalette();
        if (m_Kind == 1) stage.InheritCharasFromStagePalette();
        if (m_Kind == 2) stage.InheritItemsFromStagePalette();
    } else {
        if (m_Kind == 0) stage.InheritBlocks();
        if (m_Kind == 1) stage.InheritCharas();
        if (m_Kind == 2) stage.InheritItems();
    }
    cStageDoc& doc = editor.StageDoc();
    doc.ClearPaletteClipboard();
    // A stage palette change marks the stage document modified, a common palette change the
    // palette flag.
    if (m_IsStage)
        doc.m_bModified = 1;
    else
        doc.m_bPaletteModified = 1;
}

// The table is registered under the id the constructor passes to cDialog.
void RegisterDataMoveTemplates() { RegisterDialogTemplate(cDataMoveDlg::kResourceId, DataMoveTable()); }
