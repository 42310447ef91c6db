// The editing commands of a data-bound list, their keys, accelerators and
// popup menu. Every command but copy ends by filling the rows again and
// restoring the selection; a refusal beeps and changes no row.
#include <QApplication>
#include <QListWidget>
#include <iterator>

#include "editor/ui/ctrl_list.h"
#include "lib/message_box.h"
#include "lib/ui/dialog.h"

// Answers 0 after the beep so that each command can refuse in a single return.
int cCtrlListBase::Refuse() {
    MessageBeep();
    return 0;
}

// Only the clipboard changes, with no redraw. m_nHidden is added to reach the element: with 2
// hidden elements, row 0 copies element 2.
int cCtrlListBase::Copy() {
    m_nLastCommand = kListCopy;
    if (!m_bMultiSelect) {
        m_nCurRow = GetCurSel();
        // Refused before the clipboard is cleared, so its old contents survive.
        if (!IsDataRow(m_nCurRow)) return Refuse();
        ClearClipboard();
        CopyToClipboard(m_nCurRow + m_nHidden);
        return 1;
    }
    ClearClipboard();  // nothing selected: an empty clipboard, no beep
    for (int i = 0; i < m_Flags.Size(); ++i)
        if (m_Flags[i] && IsDataRow(i)) CopyToClipboard(i + m_nHidden);
    return 1;
}

int cCtrlListBase::Cut() {
    // Copy and Delete each overwrite m_nLastCommand, so kListCut is set only after both succeed. A
    // delete refused at the minimum leaves the copy in the clipboard and every row in place.
    if (!Copy() || !Delete(-1, 0)) return 0;
    m_nLastCommand = kListCut;
    return 1;
}

int cCtrlListBase::Paste() {
    m_nLastCommand = kListPaste;
    m_nCurRow = GetCurSel();
    // Any selected row, the append row included, is a paste position.
    if (m_nCurRow == -1) return Refuse();
    // A clipboard that would take the list past its maximum is refused whole.
    if (DataRows() >= m_nMaxRows || DataRows() + ClipboardSize() > m_nMaxRows) return Refuse();
    if (ClipboardSize() > 0) {
        PasteClipboard(m_nCurRow + m_nHidden);
        LoadEditRecord();
    }
    Redraw();
    AfterCommand();
    return 1;
}

int cCtrlListBase::Append() {
    m_nLastCommand = kListAppend;
    if (!HasWorking() || DataRows() >= m_nMaxRows) return Refuse();
    // Inserted after every element: with 5 data rows the new one is row 5, and m_nCurRow becomes
    // 5.
    InsertDefault(ElementCount());
    m_nCurRow = DataRows() - 1;
    LoadEditRecord();
    Redraw();
    AfterCommand();
    return 1;
}

int cCtrlListBase::Insert() {
    m_nLastCommand = kListInsert;
    m_nCurRow = GetCurSel();
    if (m_nCurRow == -1) m_nCurRow = 0;
    if (!HasWorking() || DataRows() >= m_nMaxRows) return Refuse();
    InsertDefault(m_nCurRow + m_nHidden);  // on the append row: at the end
    LoadEditRecord();
    // Both flag arrays grow by one unflagged entry, keeping their size in step with the row count
    // that the flag loops walk.
    if (m_bMultiSelect) {
        m_Flags.PushBack(0);
        m_SavedFlags.PushBack(0);
    }
    Redraw();
    AfterCommand();
    return 1;
}

// Clear keeps the rows, so it never meets the minimum and never refuses.
int cCtrlListBase::Clear() {
    m_nLastCommand = kListClear;
    if (!m_bMultiSelect) {
        m_nCurRow = GetCurSel();
        if (IsDataRow(m_nCurRow)) ResetElement(m_nCurRow + m_nHidden);
    } else {
        for (int i = 0; i < m_Flags.Size(); ++i)
            if (m_Flags[i] && IsDataRow(i)) ResetElement(i + m_nHidden);
    }
    LoadEditRecord();
    Redraw();
    AfterCommand();
    return 1;
}

int cCtrlListBase::Delete(int row, int currentOnly) {
    m_nLastCommand = kListDelete;
    if (!m_bMultiSelect) {
        m_nCurRow = row == -1 ? GetCurSel() : row;
        // A current row that is not a data row erases nothing, yet still redraws and answers 1.
        if (IsDataRow(m_nCurRow)) {
            if (DataRows() <= m_nMinRows) return Refuse();
            EraseElement(m_nCurRow + m_nHidden);
            if (!IsDataRow(m_nCurRow)) {  // the last row went: the one above becomes current
                --m_nCurRow;
                SetWidgetCurSel(m_nCurRow);
                // With one data row and a minimum of 0, erasing row 0 moves m_nCurRow to -1, which
                // is not a data row, so an edit record is reset.
                if (HasEditRecord() && !IsDataRow(m_nCurRow)) {
                    ResetEditRecord();
                    m_nCurRow = -1;
                }
            }
            LoadEditRecord();
        }
    } else {
        if (DataRows() <= m_nMinRows) return Refuse();
        if (!DeleteSelected(currentOnly)) return Refuse();
    }
    Redraw();
    AfterCommand();
    return 1;
}

// Flags are erased with their rows, so m_Flags stays one entry per row; answers 1 when at least
// one row was deleted.
int cCtrlListBase::DeleteSelected(int currentOnly) {
    int deleted = 0;
    for (int i = 0; i < m_Flags.Size();) {
        if (currentOnly && i != m_nCurRow) {
            ++i;
            continue;
        }
        // The minimum is checked per row: with 4 rows, a minimum of 2 and three rows flagged, only
        // the first two flagged rows go.
        if (DataRows() <= m_nMinRows) break;
        if (!m_Flags[i] || !IsDataRow(i)) {
            ++i;
            continue;
        }
        // Keeps m_nCurRow on the same row: flags on rows 1 and 3 with current row 3 give current
        // row 2 after the first erase.
        if (i < m_nCurRow) --m_nCurRow;
        EraseElement(i + m_nHidden);
        m_Flags.EraseAt(i);
        ++deleted;  // the same index is visited again
    }
    if (!deleted) return 0;
    m_Flags.Fill(0);
    if (m_Flags.InRange(m_nCurRow)) m_Flags[m_nCurRow] = 1;
    if (HasEditRecord() && !IsDataRow(m_nCurRow)) {
        ResetEditRecord();
        if (DataRows() == 0) m_nCurRow = -1;  // otherwise it stays on the append row
    }
    LoadEditRecord();
    return 1;
}

int cCtrlListBase::SetCount(int dataRows) {
    if (dataRows < m_nMinRows || dataRows > m_nMaxRows) return Refuse();
    ResizeElements(m_nHidden + dataRows);
    // A current row cut off goes to row 0: with 10 rows and current row 8, setting the count to 5
    // makes row 0 current.
    if (!IsDataRow(m_nCurRow)) {
        m_nCurRow = 0;
        SetWidgetCurSel(0);
        if (HasEditRecord() && DataRows() == 0) {
            ResetEditRecord();
            m_nCurRow = -1;
        }
    }
    LoadEditRecord();
    Redraw();
    AfterCommand();
    return 1;
}

// ---- Ids, keys and menus ----

int cCtrlListBase::RunCommand(int slot) {
    // An unknown slot answers 0 without a beep.
    switch (slot) {
        case kListCut:
            return Cut();
        case kListCopy:
            return Copy();
        case kListPaste:
            return Paste();
        case kListAppend:
            return Append();
        case kListInsert:
            return Insert();
        case kListClear:
            return Clear();
        case kListDelete:
            return Delete(-1, 0);
        default:
            return 0;
    }
}

int cCtrlListBase::FindCommand(const cListCommandIds& ids, int id) const {
    // 0 marks a slot without an id, so it never matches; the first slot holding the id wins.
    if (static_cast<uint16_t>(id) == 0) return -1;
    for (int slot = 0; slot < kListCommandCount; ++slot)
        if (ids.ids[slot] == static_cast<uint16_t>(id)) return slot;
    return -1;
}

int cCtrlListBase::OnAccelCommand(int id) {
    QWidget* list = ToWidget(m_hWnd);
    // Only the focused list acts, so lists that use the same ids do not all answer one key.
    if (!list || QApplication::focusWidget() != list) return 0;
    const int slot = FindCommand(m_AccelIds, id);
    return slot < 0 ? 0 : RunCommand(slot);
}

int cCtrlListBase::OnMenuCommand(int id) {
    QWidget* list = ToWidget(m_hWnd);
    if (!list || QApplication::focusWidget() != list) return 0;
    const int slot = FindCommand(m_MenuIds, id);
    return slot < 0 ? 0 : RunCommand(slot);
}

void cCtrlListBase::OnKeyDown(int vk, unsigned, bool ctrlHeld) {
    // The key of each slot; clear and delete do not look at Ctrl.
    static const int kKeys[kListCommandCount] = {'X', 'C', 'V', 'I', 'I', win::VK_DELETE, win::VK_DELETE};
    for (int slot = 0; slot < kListCommandCount; ++slot) {
        const uint16_t id = m_AccelIds.ids[slot];
        // Slots below kListClear need Ctrl; a slot with id 0 sends nothing.
        if (id == 0 || kKeys[slot] != vk || (slot < kListClear && !ctrlHeld)) continue;
        // Every matching slot sends: with the default ids Ctrl+I raises both append and insert.
        if (m_pDialog) m_pDialog->SendCommand(id, kNotifyClick);
    }
}

int cCtrlListBase::SetAccel(int tableId, int style, int set) {
    if (m_pDialog && m_hWnd) {
        // Added even when the ids below are missing; an unknown table id adds nothing.
        if (const cAccelTable* table = FindListAccelTable(tableId)) m_pDialog->AddAccelerators(m_hWnd, *table);
    }
    const cListCommandIds* ids = FindListAccelIds(style, set);
    if (!ids) {
        DebugErrorBoxF("アクセラレータのIDが用意されていません！");
        return 0;
    }
    m_AccelIds = *ids;
    return 1;
}

int cCtrlListBase::SetPopupMenu(int menuId, int style, int set) {
    const std::vector<cMenuItem>* menu = FindListPopupMenu(menuId);
    // Replaced before the ids are checked, so a failure still changes the popup; an unknown menu
    // id leaves it empty.
    m_Popup = menu ? *menu : std::vector<cMenuItem>();
    const cListCommandIds* ids = FindListMenuIds(style, set);
    if (!ids) {
        DebugErrorBoxF("ポップアップメニューのIDが用意されていません！");
        return 0;
    }
    m_MenuIds = *ids;
    return 1;
}

void cCtrlListBase::SetAccelTable(int tableId, const cListCommandIds& ids) {
    if (m_pDialog && m_hWnd)
        if (const cAccelTable* table = FindListAccelTable(tableId)) m_pDialog->AddAccelerators(m_hWnd, *table);
    m_AccelIds = ids;
}

void cCtrlListBase::LoadPopupMenu(int menuId, const cListCommandIds& ids) {
    const std::vector<cMenuItem>* menu = FindListPopupMenu(menuId);
    m_Popup = menu ? *menu : std::vector<cMenuItem>();
    m_MenuIds = ids;
}

int cCtrlListBase::SetAccelAndPopup(int tableId, int menuId, int style, int set) {
    // Both calls run whatever the first one answers.
    const int accel = SetAccel(tableId, style, set);
    const int popup = SetPopupMenu(menuId, style, set);
    return accel && popup ? 1 : 0;
}
