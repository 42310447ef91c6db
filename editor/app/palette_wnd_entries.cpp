// The palette window's commands: those it hands to the main window, the
// tool and right-click mode buttons, the data count, and the entry
// operations of the popup menu with the bookkeeping of the selection and
// the clipboard that keeps both on the same entries.
#include <algorithm>
#include <memory>
#include <type_traits>

#include "editor/shell/common_dialogs.h"
#include "editor/app/data_move_dlg.h"
#include "editor/shell/entry_sheet_opener.h"
#include "editor/app/main_wnd.h"
#include "editor/app/palette_wnd_lists.h"
#include "lib/message_box.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"

namespace {

using palette_wnd::BrushOf;
using palette_wnd::ClipRecord;
using palette_wnd::DefaultRecord;

constexpr int kAppendAt = 999;  // the append commands insert here, which lies past every list they grow
constexpr int kMaxDataCount = 999;

cStageDoc& Doc() { return EditorContext().StageDoc(); }
cEdStage& Stage() { return EditorContext().Stage(); }
int& Selected() { return EditorContext().EntryEdit().entryNo; }

// The inheritance from the common palette of one kind, applied again.
void InheritKind(cEdStage& stage, int kind) {
    if (kind == 0) stage.InheritBlocks();
    if (kind == 1) stage.InheritCharas();
    if (kind == 2) stage.InheritItems();
}

void InheritKindFromStagePalette(cEdStage& stage, int kind) {
    if (kind == 0) stage.InheritBlocksFromStagePalette();
    if (kind == 1) stage.InheritCharasFromStagePalette();
    if (kind == 2) stage.InheritItemsFromStagePalette();
}

bool IsForwarded(int id) {
    static const int kForwarded[] = {40003, 40004, 40005, 40006, 40010, 40011, 40133};
    return std::find(std::begin(kForwarded), std::end(kForwarded), id) != std::end(kForwarded);
}

}  // namespace

void cPaletteWnd::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    cStageDoc& doc = Doc();
    const int i = Selected();
    if (IsForwarded(id)) {
        ForwardCommand(id);
    } else if (id >= 40044 && id <= 40047) {
        doc.SetTool(id - 40044);
        CheckToolButton(doc.m_nTool);
    } else if (id == 40087) {
        doc.SetTool(4);
        CheckToolButton(4);
    } else if (id == 40139 || id == 40140) {
        doc.SetRightClickMode(id - 40139);
        CheckRightClickButton(doc.m_RightClickMode);
    }
    switch (id) {
        case 40088:
            DataCount();
            break;
        case 40089:
            RangeMove();
            break;
        case 40141:
            OpenEntrySheet(i);
            ValidatePalettes();
            doc.ClearPaletteClipboard();
            RepaintMain();
            break;
        case 40142:
        case 40143:
            // The clipboard names its source.
            if (CopyEntry(i)) {
                doc.m_bPalClip = 1;
                doc.m_bPalClipCut = id == 40142 ? 1 : 0;
                doc.m_nPalClipIndex = i;
                doc.m_bPalClipStage = doc.m_bSelStage;
            }
            break;
        case 40144:
            if (doc.m_bPalClip && !doc.m_bPalClipCut) {
                PasteEntry(i);
                Epilogue(true);
            }
            break;
        case 40147:
        case 40151:
            if (doc.m_bPalClip && InsertCopiedEntry(id == 40147 ? i : kAppendAt)) Epilogue(id == 40147);
            break;
        case 40146:
        case 40152:
            if (InsertNewEntry(id == 40146 ? i : kAppendAt)) Epilogue(id == 40146);
            break;
        case 40145:
            DeleteEntry(i);
            Epilogue(true);
            break;
        default:
            break;
    }
    OnPaint();
}

void cPaletteWnd::Epilogue(bool withBrush) {
    // The window's own kind: the other kinds did not change.
    InheritKind(Stage(), m_Kind);
    ValidatePalettes();
    UpdateLayout();
    RepaintMain();
    if (withBrush) SetBrushFromSelection();
}

void cPaletteWnd::ValidatePalettes() {
    Stage().ValidateAll(true);
    EditorContext().CommonPalette().ValidateAll(true);
}

void cPaletteWnd::RepaintMain() {
    if (!m_pMain) return;
    m_pMain->OnPaint();
    m_pMain->RedrawToolWindows();
}

// ---- Entry operations

void cPaletteWnd::OpenEntrySheet(int index) {
    if (index < 0 || index >= GetCount()) return;
    cStageDoc& doc = Doc();
    cEntryEditState& edit = EditorContext().EntryEdit();
    doc.m_bSelStage = m_IsStage;
    edit.entryNo = index;
    doc.m_nBrushW = doc.m_nBrushH = 1;
    edit.editTarget = m_IsStage ? kEditStageEntry : kEditCommonEntry;
    const cEntrySheetOpening opening{edit.editTarget, index, this, &m_pDataSheet};
    WithList([&](auto& list) {
        auto& brush = BrushOf(doc, list);
        if (brush.empty()) brush.resize(1);
        brush[0] = list.At(index);
        ::OpenEntrySheet(&list.At(index), opening);
    });
}

bool cPaletteWnd::CopyEntry(int index) {
    return WithList([&](auto& list) {
        if (!list.InRange(index)) return false;
        using T = typename std::decay_t<decltype(list)>::value_type;
        ClipRecord(Doc(), list) = std::make_shared<T>(list.At(index));
        return true;
    });
}

void cPaletteWnd::PasteEntry(int index) {
    const int count = GetCount();
    if (index >= count) index = count - 1;
    const int isStage = m_IsStage;
    WithList([&](auto& list) {
        const auto& clip = ClipRecord(Doc(), list);
        if (!clip || !list.InRange(index)) return;
        auto& entry = list.At(index);
        entry = *clip;
        // A common entry never inherits; a stage entry may inherit from the
        // common palette but not from its own.
        if (!isStage || entry.m_PaletteKind == kPaletteStage) entry.m_PaletteKind = kPaletteNone;
    });
}

bool cPaletteWnd::InsertNewEntry(int index) {
    const int count = GetCount();
    if (count >= kMaxEntries) {
        MessageBeep();
        return false;
    }
    const cEdPrjOption& option = EditorContext().PrjOption();
    const int isStage = m_IsStage;
    WithList([&](auto& list) {
        list.InsertAt(index, DefaultRecord(option, list));
        if (index < 0 || index >= list.Size()) index = list.Size() - 1;
        if (isStage) list.At(index).SetDefaultPaletteRef(eInheritUse::StagePalette, index);
    });
    // The clipboard keeps naming the same entry.
    cStageDoc& doc = Doc();
    if (doc.m_bPalClip && doc.m_bPalClipStage == m_IsStage && doc.m_nPalClipIndex >= index) ++doc.m_nPalClipIndex;
    return true;
}

bool cPaletteWnd::InsertCopiedEntry(int index) {
    if (!InsertNewEntry(index)) return false;
    PasteEntry(index);
    cStageDoc& doc = Doc();
    if (doc.m_bPalClipCut) {
        // The cut source goes: the entry moved, within a palette or across.
        cPaletteWnd* holder = doc.m_bPalClipStage == m_IsStage ? this : Counterpart();
        if (holder) holder->DeleteEntry(doc.m_nPalClipIndex);
        doc.ClearPaletteClipboard();
    }
    return true;
}

void cPaletteWnd::DeleteEntry(int index) {
    if (index < 0) return;
    WithList([&](auto& list) { list.EraseAt(index); });
    cStageDoc& doc = Doc();
    if (doc.m_bPalClip && doc.m_bPalClipStage == m_IsStage) {
        if (doc.m_nPalClipIndex == index)
            doc.ClearPaletteClipboard();
        else if (doc.m_nPalClipIndex > index)
            --doc.m_nPalClipIndex;
    }
    int& selected = Selected();
    if (selected >= 1 && doc.m_bSelStage == m_IsStage && selected >= index) {
        selected = selected == index ? 0 : selected - 1;
        SetBrushFromSelection();
    }
}

// ---- The Edit menu

void cPaletteWnd::DataCount() {
    int n = GetCount() - 1;
    cWindowManager& manager = EditorContext().WindowManager();
    int x = 0, y = 0;
    GetWindowPos(&x, &y);
    manager.EnableAll(false);
    const int answer = DoValueInputDialogAt(this, &manager, &n, 1, kMaxDataCount, "データ数", x, y);
    manager.EnableAll(true);
    if (answer == 0) return;
    const cEdPrjOption& option = EditorContext().PrjOption();
    const int isStage = m_IsStage;
    WithList([&](auto& list) {
        const int old = list.Size();
        list.resize(static_cast<std::size_t>(n) + 1, DefaultRecord(option, list));
        // New stage entries refer by default to the entries of their own numbers.
        if (isStage)
            for (int j = std::max(old, 1); j < list.Size(); ++j)
                list.At(j).SetDefaultPaletteRef(eInheritUse::StagePalette, j);
    });
    cStageDoc& doc = Doc();
    if (m_IsStage) {
        InheritKindFromStagePalette(Stage(), m_Kind);
        doc.m_bModified = 1;
    } else {
        InheritKind(Stage(), m_Kind);
        doc.m_bPaletteModified = 1;
    }
    doc.ClearPaletteClipboard();
    ValidatePalettes();
    UpdateLayout();
    RepaintMain();
    SetBrushFromSelection();
}

// "データの移動", modal with the other windows disabled, at this window's
// place. The dialog moves the entries, keeps the selection inside the list,
// lets the referrers inherit again, empties the clipboard and marks the
// palette modified; the window then shows the list and takes the brush.
void cPaletteWnd::RangeMove() {
    int x = 0, y = 0;
    GetWindowPos(&x, &y);
    cEditorContext& editor = EditorContext();
    const cPaletteLists lists = palette_wnd::ListsOf(m_IsStage);
    cDataMoveDlg dialog(this, &editor.WindowManager(), lists, m_IsStage, m_Kind, x, y);
    dialog.DoModal(4);
    ValidatePalettes();
    UpdateLayout();
    RepaintMain();
    SetBrushFromSelection();
}
