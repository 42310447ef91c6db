/*
 * Builds and runs the event palette. Its list is bound directly to the world map's template
 * vector, its three check boxes to fields of the editor settings, and it has a count button. Every
 * change to the list ends in UpdateSelection, which writes the current row, the chosen template
 * index and a brush size into the world map edit state and marks the world map modified. Insert
 * and edit open the world event dialog through the slot the window was given. After a copy or cut
 * command, the first clipboard template goes to the world map state. The window's position comes
 * from the editor settings and is saved back to them.
 */
#include "editor/settings/event_palette.h"

#include <new>

#include "editor/settings/settings_templates.h"
#include "editor/settings/world_event_dlg.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/common_dialogs.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/main_window_host.h"
#include "editor/shell/world_map_state.h"
#include "lib/report_log.h"
#include "lib/ui/window_manager.h"
#include "model/edit_config.h"

namespace {

constexpr int kDialogKind = 1;
constexpr int kGroup = 1;
constexpr int kListRows = 12;
constexpr int kDefaultOffsetY = 10;
constexpr int kListAccelTable = 108;
constexpr int kListPopupMenu = 115;
// Given to RunOnCurrentRow as the mode for other windows while the event dialog is open.
constexpr int kDisableOthers = 2;
// Table 108 and menu 115 without their insert: the palette's own insert
// opens the event dialog on the new template.
constexpr cListCommandIds kAccelIds = {{40009, 40001, 40007, 0, 0, 0, 40032}};
constexpr cListCommandIds kMenuIds = {{40038, 40039, 40040, 0, 0, 0, 40043}};
// These insert ids are left out of both tables, so OnCommand sends them to InsertTemplate and not
// to the list's own insert.
constexpr uint16_t kInsertKey = 40033, kInsertMenu = 40042;

// The palette always works on the context's live objects and never keeps its own copy of them.
cWorldMapEditState& State() { return EditorContext().WorldMapEdit(); }
cSafeVector<cEdWorldEvent>& Templates() { return EditorContext().WorldMap().m_vEventTemplate; }
cWindowPlacement& Placement() { return EditorContext().EditConfig().m_Placements[kPlaceEvents]; }

cDialogTemplate PaletteTable() {
    using P = cEventPaletteWnd;
    cDialogTemplate t;
    t.title = "イベントパレット";
    t.noCloseBox = true;
    t.ctrls = {
        {kCtrlGroupBox, 1053, "イベント一覧(テンプレート)", kGroup, 0, 0, 0, 0, 0},
        {kCtrlList, cEventTemplateList::kListId, "", kGroup, 0, 0, 0, kListRows, kStyleExtendedSel},
        {kCtrlButton, P::kInsertId, "挿入", kGroup, 0, 0, 0, 0, 0},
        {kCtrlButton, P::kEditId, "編集", kGroup, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlButton, P::kDeleteId, "削除", kGroup, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlButton, P::kCountId, "ﾃﾞｰﾀ数", kGroup, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlCheck, P::kEditPlacedId, "配置済みなら編集", 0, 0, 0, 0, 0, 0},
        {kCtrlCheck, P::kEditBeforeId, "配置直前に編集", 0, 0, 0, 0, 0, 0},
        {kCtrlCheck, P::kAutoNumberId, "ワールド番号を自動で振り分け", 0, 0, 0, 0, 0, 0},
    };
    return t;
}

// A row shows only the template's name; a row with no event behind it shows empty text.
void DescribeTemplateRow(std::string& out, int, const cEdWorldEvent* event) { out = event ? event->m_strName : ""; }

}  // namespace

void cEventTemplateList::Configure(Param& param, Table* templates) {
    param.Set(kListId, nullptr, templates, nullptr, 1, DescribeTemplateRow, 1, 1, kMaxTemplates, 0, 1, 0);
}

int cEventTemplateList::OpenEventDlg(cWorldEventDlg*& slot, cEdWorldEvent& event, cWindowManager* manager) {
    return RunOnCurrentRow(
        [&]() {
            // With nothrow new, a failed allocation leaves the slot null instead of throwing out
            // of the lambda.
            slot = new (std::nothrow) cWorldEventDlg(m_pDialog, manager, &event);
            return RunModal(slot);
        },
        manager, kDisableOthers);
}

// A null slot falls back to m_pOwnSlot, so m_pEventDlgSlot can always be dereferenced.
cEventPaletteWnd::cEventPaletteWnd(cWindow* worldMapWindow, cWindowManager* manager, cWorldEventDlg** eventDlgSlot)
    : cDialog(kResourceId, worldMapWindow, kDialogKind, manager),
      m_pEventDlgSlot(eventDlgSlot ? eventDlgSlot : &m_pOwnSlot) {
    // A window of its own, like the world map window it serves.
    m_hParent = nullptr;
    const cWindowPlacement& saved = Placement();
    int x = saved.m_nX, y = saved.m_nY;
    // With no saved placement the palette goes right of the main window and 10 lower: a main
    // window at (100, 50) that is 640 wide gives (740, 60). With no main window the palette stays
    // at (0, 0).
    if (!saved.m_bValid) {
        x = y = 0;
        if (cDialog* main = MainWindowOwner()) {
            main->GetWindowPos(&x, &y);
            x += main->m_WindowRect.Width();
            y += kDefaultOffsetY;
        }
    }
    SetStoredPlacement(x, y);
    cEventTemplateList::Configure(m_List.Param, &Templates());
    cEditConfig& options = EditorContext().EditConfig();
    // Each check is bound to a settings field, so Store in OnCommand writes a click straight into
    // the settings that OnWidgetDestroyed saves.
    m_Checks.resize(3);
    m_Checks[0].Param.Set(kEditPlacedId, &options.m_bEditPlacedEvents);
    m_Checks[1].Param.Set(kEditBeforeId, &options.m_bEditBeforePlacing);
    m_Checks[2].Param.Set(kAutoNumberId, &options.m_bAutoWorldNumbers);
    m_Buttons.resize(1);
    m_Buttons[0].Param.SetId(kCountId);
}

void cEventPaletteWnd::OnInitDialog() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_List);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Buttons);
    List().SetAccelTable(kListAccelTable, kAccelIds);
    List().LoadPopupMenu(kListPopupMenu, kMenuIds);
    // The saved row is selected before UpdateSelection so that the edit state follows it; as a
    // result, opening the palette also marks the world map modified.
    List().SelectOnly(State().m_nPaletteRow, 0);
    DataToControls();
    UpdateSelection();
    // Set last, once the controls are attached and filled.
    m_bReady = 1;
}

void cEventPaletteWnd::OnWidgetDestroyed() {
    // Position and client size are recorded only while the native window exists, and the settings
    // file is written at once, so the next palette opens in the same place.
    if (m_hWnd) {
        int x = 0, y = 0;
        GetWindowPos(&x, &y);
        Placement().Set(x, y, m_ClientRect.Width(), m_ClientRect.Height());
        if (!EditorContext().EditConfig().Save(kEditConfigPath)) ReportLog("%s の保存に失敗！", kEditConfigPath);
    }
    cDialog::OnWidgetDestroyed();
}

void cEventPaletteWnd::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    cEventTemplateList& list = List();
    // Accelerator keys count as clicks, so keys and buttons take the same path.
    const bool click = code == kNotifyClick || code == kNotifyAccelerator;
    switch (id) {
        case win::IDCANCEL:  // the palette goes with its mode only
            // Returning here also skips the list commands, the clipboard hand-over and the redraw
            // after the switch.
            return;
        case cEventTemplateList::kListId:
            if (code == kNotifySelChange) {
                // The list reads its new selection first, so UpdateSelection sees the new current
                // row.
                list.ReadSelection();
                UpdateSelection();
            } else if (code == kNotifyDblClick) {
                EditTemplate();
            }
            break;
        case kEditId:
            if (click) EditTemplate();
            break;
        case kInsertId:
        case kInsertMenu:
        case kInsertKey:
            if (click) InsertTemplate();
            break;
        case kDeleteId:
            if (click) {
                list.Delete(-1, 0);
                UpdateSelection();
            }
            break;
        case kCountId:
            if (click) AskCount();
            break;
        // Store copies the check's state into its bound settings field.
        case kEditPlacedId:
        case kEditBeforeId:
        case kAutoNumberId:
            if (cCtrlEntry<cCtrlCheck<int32_t>>* check = FindCtrl(m_Checks, static_cast<uint16_t>(id)))
                check->m_Ctrl.Store();
            break;
        default:
            break;
    }
    // For commands from the accelerator table and popup menu that the list handles itself, the
    // edit state then follows the list.
    if (list.OnAccelCommand(id) || list.OnMenuCommand(id)) UpdateSelection();
    // These are the first two ids of the accelerator table and of the menu table; after them the
    // list's clipboard is offered to the world map.
    if (id == 40001 || id == 40039 || id == 40009 || id == 40038) HandOverClipboard();
    // Every command except cancel ends with a redraw.
    RedrawList();
}

void cEventPaletteWnd::UpdateSelection() {
    cWorldMapEditState& state = State();
    cEventTemplateList& list = List();
    state.m_nPaletteRow = list.GetCurSel();
    const int index = list.GetCurIndex();
    // An index counts only when it lies inside the template vector; otherwise nothing is selected
    // and the brush is 0 x 0.
    if (index != -1 && Templates().InRange(index)) {
        state.m_nSelected = index;
        state.m_SelectedTemplate = Templates()[static_cast<std::size_t>(index)];
        state.m_nBrushWidth = state.m_nBrushHeight = 1;
    } else {
        state.m_nSelected = -1;
        state.m_nBrushWidth = state.m_nBrushHeight = 0;
    }
    // Even a mere change of the row: the close then asks whether to save.
    WorldMapModified() = 1;
}

void cEventPaletteWnd::Redraw() {
    // Before OnInitDialog, or after the window is gone, there is no list to redraw.
    if (m_hWnd) List().Redraw();
}

void cEventPaletteWnd::EditTemplate() {
    cEventTemplateList& list = List();
    const int index = list.GetCurIndex();
    // With no current data row, or one outside the vector, there is nothing to edit.
    if (index == -1 || !Templates().InRange(index)) return;
    list.OpenEventDlg(*m_pEventDlgSlot, Templates()[static_cast<std::size_t>(index)], m_pWindowManager);
    // Read again after the dialog, so the edit state takes the template as edited.
    UpdateSelection();
}

// A default template before the current row, edited at once; it goes again
// unless the dialog ends with OK.
void cEventPaletteWnd::InsertTemplate() {
    cEventTemplateList& list = List();
    // Without any selected row there is nothing to open the dialog on.
    if (list.GetCurSel() == -1) return;
    // If Insert fails, no dialog opens.
    if (!list.Insert()) return;
    // The row is captured before the dialog so that the cancel path deletes exactly the inserted
    // row.
    const int row = list.m_nCurRow;
    const int index = list.GetCurIndex();
    int confirmed = 0;
    if (index != -1 && Templates().InRange(index))
        confirmed = list.OpenEventDlg(*m_pEventDlgSlot, Templates()[static_cast<std::size_t>(index)],
                                      m_pWindowManager);
    // Only OK keeps the new template and updates the edit state; any other result removes it.
    if (confirmed)
        UpdateSelection();
    else
        list.Delete(row, 1);
}

void cEventPaletteWnd::AskCount() {
    cCtrlListBase& list = List();
    // The dialog starts at the current number of data rows and accepts 1 to 99.
    int count = list.DataRows();
    cCtrlEntry<cCtrlButton>* button = FindCtrl(m_Buttons, kCountId);
    if (DoValueInputDialog(this, m_pWindowManager, &count, 1, cEventTemplateList::kMaxTemplates, "データ数",
                           button ? &button->m_Ctrl : nullptr, 1) != win::IDOK)
        return;
    // The edit state follows the list only when SetCount reports a change.
    if (list.SetCount(count)) UpdateSelection();
}

// The first template a copy or cut took is what the world map pastes.
void cEventPaletteWnd::HandOverClipboard() {
    cEventTemplateList& list = List();
    // This needs both a current data row and a non-empty list clipboard; otherwise the world map's
    // clipboard stays as it was.
    if (list.GetCurIndex() == -1 || list.m_Clipboard.empty()) return;
    cWorldMapEditState& state = State();
    state.m_ClipboardEvent = list.m_Clipboard[0];
    state.m_bClipboard = 1;
}

// Registers the built table under resource id 158 so the palette can be created from it.
void RegisterEventPaletteTemplates() { RegisterDialogTemplate(cEventPaletteWnd::kResourceId, PaletteTable()); }
