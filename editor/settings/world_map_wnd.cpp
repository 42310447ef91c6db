// The world map window: layout, menu, toolbar and keys, the commands, the
// mouse (chip brush, pick and event placing), the context menu of events,
// drags beyond the view, saving and the close.
#include "editor/settings/world_map_wnd.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "editor/settings/event_palette.h"
#include "editor/settings/map_chip_palette.h"
#include "editor/settings/settings_templates.h"
#include "editor/settings/world_event_dlg.h"
#include "editor/settings/world_map_setting_dlg.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/image_sheets.h"
#include "editor/shell/main_window_host.h"
#include "editor/shell/stage_doc.h"
#include "editor/shell/view_canvas.h"
#include "editor/ui/list_resources.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "lib/save_failure.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"
#include "model/edit_config.h"
#include "model/world_map.h"

namespace {

// Pixels per map cell. CursorCell divides view coordinates by it, and the scroll page is the view
// size in cells: a 640-pixel view gives a page of 20.
constexpr int kCell = 32;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
// The constructor clamps a saved size into 192–640 by 160–480.
constexpr int kMinViewWidth = 192;
constexpr int kMinViewHeight = 160;
constexpr uint8_t kBothScrollBars = 3;
// Id of the accelerator table looked up in OnInitDialog.
constexpr uint16_t kAccelerators = 105;

cWorldMapEditState& State() { return EditorContext().WorldMapEdit(); }
cEdWorldMap& Map() { return EditorContext().WorldMap(); }
cWindowPlacement& Placement() { return EditorContext().EditConfig().m_Placements[kPlaceWorldMap]; }
// Both Save and the reload in CloseAsking use this path.
std::string MapPath() { return std::string("data\\") + kWorldMapFileName; }

const cMenuBarItem kSeparator = {};

// Does nothing when the handle has no widget.
void Focus(win::HWND window) {
    if (QWidget* widget = ToWidget(window)) {
        widget->activateWindow();
        widget->setFocus();
    }
}

// Undoes a minimise the desktop forced on the window: it has no minimise
// button, and the Editor has no other window to show while it is open.
class cMinimiseRefusal : public QObject {
public:
    using QObject::QObject;
    // Returns false so the state change still reaches the widget. The restore is posted with a
    // zero-delay timer so it runs after the minimise has finished. The QPointer and the timer's
    // widget context drop the restore if the widget is gone first.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            QPointer<QWidget> widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isMinimized())
                QTimer::singleShot(0, widget, [widget] {
                    if (widget) widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
                });
        }
        return false;
    }
};

}  // namespace

// Bitmap holding images 0 and 1 for the two mode buttons added in OnInitDialog.
const char* const cWorldMapWnd::kModeButtonFile = "e_bmp\\ToolBar_WorldPalette.bmp";

// Edits set this flag to 1. Save, a successful reload on close and the constructor set it to 0.
// CloseAsking asks about saving only while it is nonzero.
int32_t& WorldMapModified() { return EditorContext().StageDoc().m_bWorldMapModified; }

// The ids here are the ones OnCommand handles; UpdateModeChecks ticks 40073 and 40050.
std::vector<cMenuBarItem> cWorldMapWnd::Menu() {
    return {
        {0, "ファイル(&F)", {{40015, "上書き保存(&S)\tCtrl+S", {}}, {40055, "終了(&E)", {}}}},
        {0,
         "編集(&E)",
         {{40052, "元に戻す(&U)\tCtrl+Z", {}},
          {40053, "やり直し(&R)\tCtrl+Y", {}},
          kSeparator,
          {0, "パレット変更(&P)", {{40073, "マップチップ(&M)", {}}, {40050, "イベント(&E)", {}}}},
          {0,
           "配置データのクリア(&C)",
           {{40066, "全てのマップチップをクリア(&M)", {}}, {40068, "全てのイベントをクリア(&V)", {}}}}}},
        {0, "設定(&S)", {{40056, "ワールドマップの設定(&W)", {}}}},
    };
}

// Id 0 entries are separators. ContextMenu enables the other entries from the cell under the
// cursor and the clipboard.
std::vector<cMenuItem> cWorldMapWnd::ContextMenuItems() {
    return {{50059, "編集"},    {0, ""},         {40038, "切り取り"}, {40039, "コピー"},
            {40040, "貼り付け"}, {0, ""},         {40028, "新規作成"}, {40043, "削除"}};
}

cWorldMapWnd::cWorldMapWnd(cWindow* owner, cWindowManager* manager) : cDialog(kResourceId, owner, 1, manager) {
    // A window of its own: the main window it belongs to is hidden and
    // disabled while it is open, and a child window would be disabled with it.
    m_hParent = nullptr;
    const cWindowPlacement& saved = Placement();
    // Example: a valid saved size of 800×100 becomes 640×160. Without a valid placement the view
    // is 640×480 and is placed at the main window's position.
    const bool valid = saved.m_bValid && saved.m_nWidth > 0 && saved.m_nHeight > 0;
    const int width = valid ? std::clamp<int>(saved.m_nWidth, kMinViewWidth, kViewWidth) : kViewWidth;
    const int height = valid ? std::clamp<int>(saved.m_nHeight, kMinViewHeight, kViewHeight) : kViewHeight;
    SetLayout(width, height, kMinViewWidth, kMinViewHeight, kViewWidth, kViewHeight, 0, 1, 1, 1, kBothScrollBars);
    int x = saved.m_nX, y = saved.m_nY;
    if (!saved.m_bValid) {
        x = y = 0;
        if (cDialog* main = MainWindowOwner()) main->GetWindowPos(&x, &y);
    }
    SetStoredPlacement(x, y);
    // The canvas is made at the largest view size; OnSize fits it to the current view.
    m_Canvas.Param.Set(kCanvasId, kViewWidth, kViewHeight);
    m_pState = &State();
    WorldMapModified() = 0;
}

// Going with the main window that owns it (or with the whole editor): no
// after-close step, and nothing of the editor context is reached, which may
// be going away itself. The state outlives every window.
cWorldMapWnd::~cWorldMapWnd() {
    // Makes OnWidgetDestroyed skip saving the placement and telling the host.
    m_bQuiet = true;
    if (m_pState->View() == this) m_pState->SetView(nullptr);
}

void cWorldMapWnd::OnInitDialog() {
    cDialog::OnInitDialog();
    if (QWidget* widget = ToWidget(m_hWnd)) {
        widget->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        // The filter is parented to the widget, so it is deleted with it.
        widget->installEventFilter(new cMinimiseRefusal(widget));
    }
    SetStatusText(std::string());
    SetMenuBar(Menu());
    AddToolbarButtons({ToolbarButton(kStdFileSave, 40015, "上書き保存"), ToolbarSeparator(),
                       ToolbarButton(kStdUndo, 40052, "元に戻す"), ToolbarButton(kStdRedo, 40053, "やり直し"),
                       ToolbarSeparator()});
    AddToolbarButtonsFromFile(
        {ToolbarButton(0, 40071, "マップチップパレット", true), ToolbarButton(1, 40072, "イベントパレット", true)},
        kModeButtonFile);
    // Registering as the view lets PushWorldMapUndo update this window's undo buttons and lets the
    // destructor and OnWidgetDestroyed unregister it.
    State().SetView(this);
    UpdateModeChecks();
    UpdateUndoState();
    AttachViewCanvas(*this, m_Canvas);
    SetScrollRanges();
    OpenPalette();
    if (const cAccelTable* table = FindListAccelTable(kAccelerators)) AddAccelerators(m_hWnd, *table);
    DataToControls();
    // Set last: OnSize and the mouse handlers do nothing until the window is fully built.
    m_bReady = 1;
}

void cWorldMapWnd::OnWidgetDestroyed() {
    // Records whether a window existed, before the base cleanup. Both the placement save and the
    // host notice depend on it.
    const bool had = m_hWnd != nullptr;
    ClosePalettes();
    if (had && !m_bQuiet) {
        int x = 0, y = 0;
        GetWindowPos(&x, &y);
        // The stored view size is clamped again by the constructor the next time the window opens.
        Placement().Set(x, y, m_nViewWidth, m_nViewHeight);
        if (!EditorContext().EditConfig().Save(kEditConfigPath)) ReportLog("%s の保存に失敗！", kEditConfigPath);
    }
    if (State().View() == this) State().SetView(nullptr);
    // The undo history lives only as long as the window.
    State().ClearHistory();
    m_bWantsFrames = false;
    cDialog::OnWidgetDestroyed();
    if (!had || m_bQuiet) return;
    // The host is told only after the base cleanup, and only for a real, non-quiet close.
    if (cMainWindowHost* host = EditorContext().MainWindowHost()) host->WindowClosed(eEditorWindow::WorldMap);
}

// ---- Mode, palette, state of the menu and buttons

void cWorldMapWnd::OnModeChanged() {
    // Closing then opening leaves only the palette of the current mode.
    UpdateModeChecks();
    ClosePalettes();
    OpenPalette();
}

void cWorldMapWnd::UpdateModeChecks() {
    const int mode = State().m_nMode;
    CheckMenuItem(40073, mode == 0);
    CheckMenuItem(40050, mode == 1);
    CheckToolbarButton(40071, mode == 0);
    CheckToolbarButton(40072, mode == 1);
}

void cWorldMapWnd::UpdateUndoState() {
    const cWorldMapEditState& state = State();
    EnableMenuItem(40052, state.CanUndo());
    EnableMenuItem(40053, state.CanRedo());
    EnableToolbarButton(40052, state.CanUndo());
    EnableToolbarButton(40053, state.CanRedo());
}

// The palette of the current mode.
void cWorldMapWnd::OpenPalette() {
    // Nothing opens before the window exists. Mode 0 opens the chip palette and mode 1 the event
    // palette; any other mode opens neither.
    if (!m_hWnd) return;
    if (State().m_nMode == 0 && !m_pChipPalette) {
        m_pChipPalette = std::make_unique<cMapChipPaletteWnd>(this, m_pWindowManager);
        m_pChipPalette->Create(0, true);
    } else if (State().m_nMode == 1 && !m_pEventPalette) {
        // The event palette receives the address of m_pEventDlg, which RunEventDialog fills only
        // while an event dialog is open.
        m_pEventPalette = std::make_unique<cEventPaletteWnd>(this, m_pWindowManager, &m_pEventDlg);
        m_pEventPalette->Create(0, true);
    }
}

void cWorldMapWnd::ClosePalettes() {
    if (m_pChipPalette) {
        m_pChipPalette->Destroy();
        m_pChipPalette.reset();
    }
    if (m_pEventPalette) {
        m_pEventPalette->Destroy();
        m_pEventPalette.reset();
    }
}

void cWorldMapWnd::RedrawPalette() {
    if (m_pChipPalette) m_pChipPalette->OnPaint();
    if (m_pEventPalette) m_pEventPalette->Redraw();
}

void cWorldMapWnd::ShowWithTools(bool show) {
    Show(show);
    if (m_pChipPalette) m_pChipPalette->Show(show);
    if (m_pEventPalette) m_pEventPalette->Show(show);
}

void cWorldMapWnd::TakeFocus() { Focus(m_hWnd); }

// ---- Layout and scrolling

void cWorldMapWnd::SetScrollRanges() {
    const cEdWorldMap& map = Map();
    // Positions run from 0 to the last column or row. Example: a 100-wide map in a 640-pixel view
    // gives range 0–99 with a page of 20. OnViewScrolled then re-reads the positions, which may
    // have changed.
    m_HScroll.m_Ctrl.SetRange(0, map.m_nWidth - 1, m_nViewWidth / kCell);
    m_VScroll.m_Ctrl.SetRange(0, map.m_nHeight - 1, m_nViewHeight / kCell);
    OnViewScrolled();
}

void cWorldMapWnd::OnSize() {
    cDialog::OnSize();
    if (!m_bReady) return;
    FitViewCanvas(*this, m_Canvas);
    SetScrollRanges();
}

void cWorldMapWnd::OnViewScrolled() {
    m_nScrollX = m_HScroll.m_Ctrl.GetPos();
    m_nScrollY = m_VScroll.m_Ctrl.GetPos();
}

// ---- Keys and commands

void cWorldMapWnd::OnKeyMessage(unsigned message, int vk, unsigned flags) {
    cDialog::OnKeyMessage(message, vk, flags);
    // Only key-down and hooked keys go further.
    if (message != kMsgKeyDown && message != kMsgHookKey) return;
    // A plain Space is the accelerator's command 40163, which does nothing
    // here; with Shift or Ctrl held the key arrives and changes the mode.
    if (vk == win::VK_SPACE) {
        State().ToggleMode();
        TakeFocus();
    }
    // The view is repainted after every such key.
    OnPaint();
}

void cWorldMapWnd::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    switch (id) {
        // Returns without painting, since CloseAsking may have destroyed the window.
        case win::IDCANCEL:  // the close box
        case 40055:
            CloseAsking();
            return;
        case 40015:
        // Each group of cases maps several ids to one action, so the menu and the toolbar buttons
        // share the code.
        case 40005:
            Save();
            break;
        case 40052:
        case 40011:
            UndoCommand(false);
            break;
        case 40053:
        case 40010:
            UndoCommand(true);
            break;
        case 40073:
        case 40071:
            State().SetMode(0);
            TakeFocus();
            break;
        case 40050:
        case 40072:
            State().SetMode(1);
            TakeFocus();
            break;
        case 40066:
        case 40068:
            ClearCommand(id);
            break;
        case 40056:
            SettingsCommand();
            break;
        case 50059:
        case 40038:
        case 40039:
        case 40040:
        case 40028:
        case 40043:
            EventCommand(id);
            break;
        default:
            break;
    }
    OnPaint();
}

// On failure a message box is shown and the modified flag stays set.
bool cWorldMapWnd::Save() {
    const std::string path = MapPath();
    if (!Map().Save(path)) {
        SaveFailedBox(path);
        return false;
    }
    WorldMapModified() = 0;
    return true;
}

// Yes saves, No discards, and Cancel or a failed save keep the window open (returns false). Either
// way the map is then reloaded from the file, so after No the in-memory map matches the disk again
// and the background follows the reloaded path.
bool cWorldMapWnd::CloseAsking() {
    if (WorldMapModified()) {
        const int answer = ShowMessageBox(m_hWnd, "ワールドマップが変更された可能性があります。\n保存しますか？",
                                          "保存確認", win::MB_YESNOCANCEL);
        if (answer == win::IDCANCEL) return false;
        // A failed save keeps the window open with its edits.
        if (answer == win::IDYES && !Save()) return false;
    }
    const std::string path = MapPath();
    cEdWorldMap& map = Map();
    if (LoadRecordFile(map, path)) {
        WorldMapModified() = 0;
        FollowWorldBackground(map.m_strBackImage);
    } else {
        // The edits stay in memory, still marked as changed.
        ErrorBoxF("%s が読み込めません！", path.c_str());
    }
    // Cleared because the reload replaced the events it could point into.
    State().m_pMenuEvent = nullptr;
    Destroy();
    return true;
}

void cWorldMapWnd::PushUndo() { PushWorldMapUndo(); }

// Other code can call this to snapshot the map before an edit. Any new snapshot empties the redo
// stacks, because redo steps no longer follow from the edited map.
void PushWorldMapUndo() {
    cWorldMapEditState& state = State();
    cEdWorldMap& map = Map();
    state.PushUndo(state.m_UndoGrids, state.m_UndoEvents, map.m_vGrid, map.m_vEvent);
    state.m_RedoGrids.clear();
    state.m_RedoEvents.clear();
    if (auto* window = dynamic_cast<cWorldMapWnd*>(state.View())) window->UpdateUndoState();
}

void cWorldMapWnd::UndoCommand(bool redo) {
    cWorldMapEditState& state = State();
    cEdWorldMap& map = Map();
    // The pointer would otherwise refer into the event list that undo and redo replace.
    state.m_pMenuEvent = nullptr;  // the events are replaced
    if (redo)
        state.Redo(map.m_vGrid, map.m_vEvent);
    else
        state.Undo(map.m_vGrid, map.m_vEvent);
    UpdateUndoState();
    WorldMapModified() = 1;
}

void cWorldMapWnd::ClearCommand(int id) {
    const bool chips = id == 40066;
    const char* question = chips ? "全てのマップチップをクリアしますか？" : "全てのイベントをクリアしますか？";
    // The snapshot is pushed only after Yes, so refusing the question leaves the history
    // untouched.
    if (ShowMessageBox(m_hWnd, question, "データクリアの確認", win::MB_YESNO) != win::IDYES) return;
    PushUndo();
    if (chips) {
        Map().ClearGrid();
    } else {
        State().m_pMenuEvent = nullptr;
        Map().m_vEvent.clear();
    }
    WorldMapModified() = 1;
}

void cWorldMapWnd::SettingsCommand() {
    // The window and its palettes are hidden and disabled while the modal dialog runs, and both
    // are restored whatever the result.
    ShowWithTools(false);
    Enable(false);
    if (m_pChipPalette) m_pChipPalette->Enable(false);
    if (m_pEventPalette) m_pEventPalette->Enable(false);
    cWorldMapSettingDlg dialog(this, m_pWindowManager);
    // Only a dialog closed with 1 (its OK) counts. The map is then validated, the ranges refitted
    // and the history cleared, so no undo step reaches back across the settings change.
    if (dialog.DoModal(0) == 1) {
        Map().Validate();
        SetScrollRanges();
        RedrawPalette();
        State().ClearHistory();
        UpdateUndoState();
        WorldMapModified() = 1;
    }
    Enable(true);
    if (m_pChipPalette) m_pChipPalette->Enable(true);
    if (m_pEventPalette) m_pEventPalette->Enable(true);
    ShowWithTools(true);
}

// ---- The mouse

// Mouse messages arrive in client coordinates; the map works in the view's.
void cWorldMapWnd::OnMouseMove(unsigned keys, int x, int y) {
    // Example: a click at client (50, 70) with the view at (10, 30) becomes view (40, 40), which
    // is cell (1, 1) past the scroll position.
    OnMouse(eWorldMouse::Move, x - m_nViewX, y - m_nViewY, keys);
}
void cWorldMapWnd::OnLButtonDown(unsigned keys, int x, int y) {
    OnMouse(eWorldMouse::LeftDown, x - m_nViewX, y - m_nViewY, keys);
}
void cWorldMapWnd::OnLButtonUp(unsigned keys, int x, int y) {
    OnMouse(eWorldMouse::LeftUp, x - m_nViewX, y - m_nViewY, keys);
}
void cWorldMapWnd::OnRButtonDown(unsigned keys, int x, int y) {
    OnMouse(eWorldMouse::RightDown, x - m_nViewX, y - m_nViewY, keys);
}
void cWorldMapWnd::OnRButtonUp(unsigned keys, int x, int y) {
    OnMouse(eWorldMouse::RightUp, x - m_nViewX, y - m_nViewY, keys);
}

void cWorldMapWnd::CursorCell(int x, int y) {
    // Clamping keeps the cursor on a visible cell: x = 700 in a 640-pixel view becomes 639, column
    // 19 plus the scroll. max(0, …) keeps the clamp range valid for an empty view.
    x = std::clamp(x, 0, std::max(0, m_nViewWidth - 1));
    y = std::clamp(y, 0, std::max(0, m_nViewHeight - 1));
    m_nCursorX = m_nScrollX + x / kCell;
    m_nCursorY = m_nScrollY + y / kCell;
}

void cWorldMapWnd::OnMouse(eWorldMouse message, int x, int y, unsigned keys) {
    if (!m_bReady) return;
    CursorCell(x, y);
    const bool press = message == eWorldMouse::LeftDown || message == eWorldMouse::RightDown;
    // Any press marks the map changed before the tool runs, even if the tool changes nothing.
    if (press) WorldMapModified() = 1;
    PaintTool(message, keys);
    // Picking is only for chip mode. In event mode, right clicks open the context menu through
    // OnFrame.
    if (State().m_nMode == 0) PickTool(message);
    if (press) TakeFocus();
    OnPaint();
}

void cWorldMapWnd::PaintTool(eWorldMouse message, unsigned keys) {
    cWorldMapEditState& state = State();
    const cEditConfig& options = EditorContext().EditConfig();
    // A stroke pushes one snapshot on its press. Moves with the left button held keep stamping
    // without pushing more.
    if (message == eWorldMouse::LeftDown) {
        // The event dialog takes its own snapshot on OK when it opens for the click.
        const bool dialogSnapshot =
            state.m_nMode == 1 && ((options.m_bEditPlacedEvents && Map().HasEventAt(m_nCursorX, m_nCursorY)) ||
                                   options.m_bEditBeforePlacing);
        if (!dialogSnapshot) PushUndo();
    }
    const bool leftHeld = (keys & win::MK_LBUTTON) != 0;
    if (message != eWorldMouse::LeftDown && !(message == eWorldMouse::Move && leftHeld)) return;
    if (state.m_nMode == 0)
        StampBrush();
    else
        PlaceEvents();
    RedrawPalette();
}

// The brush is clipped to the stored brush size limits and to the map's right and bottom edges.
// Example: cursor column 98 and brush width 3 on a 100-wide map visits columns 98 and 99 only.
void cWorldMapWnd::ForEachBrushCell(const std::function<void(int dx, int dy, int x, int y)>& visit) {
    const cWorldMapEditState& state = State();
    const cEdWorldMap& map = Map();
    const int width = std::min(state.m_nBrushWidth, int(cWorldMapEditState::kBrushWidth));
    const int height = std::min(state.m_nBrushHeight, int(cWorldMapEditState::kBrushHeight));
    for (int dy = 0; dy < height; ++dy) {
        const int y = m_nCursorY + dy;
        if (y >= map.m_nHeight) break;
        for (int dx = 0; dx < width; ++dx) {
            const int x = m_nCursorX + dx;
            if (x >= map.m_nWidth) break;
            visit(dx, dy, x, y);
        }
    }
}

void cWorldMapWnd::StampBrush() {
    cWorldMapEditState& state = State();
    cEdWorldMap& map = Map();
    const int chipKinds = map.m_vChip.Size();
    ForEachBrushCell([&](int dx, int dy, int x, int y) {
        const int32_t chip = state.Brush(dx, dy);
        // Brush entries outside 0 to the number of chip kinds minus one leave the cell as it was.
        if (chip >= 0 && chip < chipKinds) map.Cell(x, y) = chip;
    });
}

void cWorldMapWnd::PlaceEvents() {
    const cWorldMapEditState& state = State();
    cEdWorldMap& map = Map();
    const cEditConfig& options = EditorContext().EditConfig();
    // Nothing happens while no event template is selected (-1).
    if (state.m_nSelected == -1) return;
    ForEachBrushCell([&](int, int, int x, int y) {
        // With that option, a cell that already holds an event opens the dialog on it instead of
        // placing a new one.
        if (options.m_bEditPlacedEvents && map.HasEventAt(x, y)) {
            RunEventDialog(map.FindEvent(x, y));
            return;
        }
        m_NewEvent = state.m_SelectedTemplate;
        NumberForCell(m_NewEvent, x, y);
        // With m_bEditBeforePlacing the copy is placed only if its dialog returns nonzero.
        if (!options.m_bEditBeforePlacing || RunEventDialog(&m_NewEvent)) map.PlaceEvent(m_NewEvent, x, y);
    });
}

void cWorldMapWnd::NumberForCell(cEdWorldEvent& event, int x, int y) {
    if (!EditorContext().EditConfig().m_bAutoWorldNumbers) return;
    cEdWorldMap& map = Map();
    // The event already on the cell, which may be null, is passed along for the numbering.
    map.AssignWorldNumbers(event, map.FindEvent(x, y));
}

int cWorldMapWnd::RunEventDialog(cEdWorldEvent* event) {
    // A null event opens no dialog and counts as 0.
    if (!event) return 0;
    cWorldEventDlg dialog(this, m_pWindowManager, event);
    m_pEventDlg = &dialog;
    const int result = dialog.DoModal(4);
    // m_pEventDlg points at this stack dialog only while it runs, so the palette never sees it
    // after it is gone.
    m_pEventDlg = nullptr;
    return result;
}

// ---- The context menu of events

void cWorldMapWnd::ContextMenu() {
    cWorldMapEditState& state = State();
    // The commands chosen from the menu use this cell and m_pMenuEvent, not the cursor, which may
    // move.
    m_nMenuX = m_nCursorX;
    m_nMenuY = m_nCursorY;
    state.m_pMenuEvent = Map().FindEvent(m_nMenuX, m_nMenuY);
    const bool onEvent = state.m_pMenuEvent != nullptr;
    std::vector<cMenuItem> items = ContextMenuItems();
    for (cMenuItem& item : items) {
        // Edit, cut, copy and delete need an event on the cell; paste needs a clipboard entry.
        if (item.id == 50059 || item.id == 40038 || item.id == 40039 || item.id == 40043) item.disabled = !onEvent;
        if (item.id == 40040) item.disabled = !state.m_bClipboard;
    }
    PopupMenu(items);
    state.m_pMenuEvent = nullptr;  // the placed events may have moved since
}

void cWorldMapWnd::EventCommand(int id) {
    cWorldMapEditState& state = State();
    cEdWorldMap& map = Map();
    cEdWorldEvent* event = state.m_pMenuEvent;
    switch (id) {
        case 50059:  // "編集": the dialog takes the snapshot on its OK
            RunEventDialog(event);
            break;
        case 40038:  // "切り取り"
        case 40039:  // "コピー"
            state.m_bClipboard = 1;
            if (!event) break;
            // A cut pushes its snapshot before the event is copied and removed; a copy pushes
            // none.
            if (id == 40038) PushUndo();
            state.m_ClipboardEvent = *event;
            if (m_pEventPalette) {
                m_pEventPalette->List().m_Clipboard.clear();
                m_pEventPalette->List().m_Clipboard.PushBack(*event);
            }
            if (id == 40038) {
                // Cleared before RemoveEvent, which removes the event the pointer refers to.
                state.m_pMenuEvent = nullptr;
                map.RemoveEvent(event);
                WorldMapModified() = 1;
            }
            break;
        case 40040:  // "貼り付け"
            if (!state.m_bClipboard) break;
            PushUndo();
            m_NewEvent = state.m_ClipboardEvent;
            NumberForCell(m_NewEvent, m_nMenuX, m_nMenuY);
            map.PlaceEvent(m_NewEvent, m_nMenuX, m_nMenuY);
            WorldMapModified() = 1;
            break;
        case 40028:  // "新規作成"
            // The new event starts from defaults at the menu cell and is placed only if its dialog
            // returns nonzero.
            m_NewEvent.SetDefault();
            m_NewEvent.m_nX = m_nMenuX;
            m_NewEvent.m_nY = m_nMenuY;
            NumberForCell(m_NewEvent, m_nMenuX, m_nMenuY);
            if (RunEventDialog(&m_NewEvent)) map.PlaceEvent(m_NewEvent, m_nMenuX, m_nMenuY);
            WorldMapModified() = 1;
            break;
        case 40043:  // "削除"
            if (!event) break;
            PushUndo();
            state.m_pMenuEvent = nullptr;
            // All events at the menu cell are removed, not just the one the menu found.
            map.RemoveEventsAt(m_nMenuX, m_nMenuY);
            WorldMapModified() = 1;
            break;
        default:
            break;
    }
}

void cWorldMapWnd::PickTool(eWorldMouse message) {
    cWorldMapEditState& state = State();
    if (message == eWorldMouse::RightDown) {
        // A right press anchors the pick rectangle, starts picking and deselects the event
        // template.
        state.m_nAnchorX = m_nCursorX;
        state.m_nAnchorY = m_nCursorY;
        state.m_bPicking = 1;
        state.m_nSelected = -1;
        state.m_bRightDrag = 1;
        RedrawPalette();
    } else if (message == eWorldMouse::RightUp && state.m_bRightDrag) {
        EndPick();
    }
}

void cWorldMapWnd::EndPick() {
    cWorldMapEditState& state = State();
    cEdWorldMap& map = Map();
    // The rectangle spans anchor and cursor in either direction. Example: anchor (5, 8) and cursor
    // (3, 10) give left 3, top 8, width 3 and height 3, capped at the brush size limits.
    const int left = std::min(state.m_nAnchorX, m_nCursorX), top = std::min(state.m_nAnchorY, m_nCursorY);
    const int width = std::min(std::abs(m_nCursorX - state.m_nAnchorX) + 1, int(cWorldMapEditState::kBrushWidth));
    const int height = std::min(std::abs(m_nCursorY - state.m_nAnchorY) + 1, int(cWorldMapEditState::kBrushHeight));
    state.m_nBrushWidth = width;
    state.m_nBrushHeight = height;
    for (int dy = 0; dy < height && top + dy < map.m_nHeight; ++dy)
        for (int dx = 0; dx < width && left + dx < map.m_nWidth; ++dx)
            if (left + dx >= 0 && top + dy >= 0) state.Brush(dx, dy) = map.Cell(left + dx, top + dy);
    state.m_bPicking = 0;
    state.m_bRightDrag = 0;
    RedrawPalette();
}

// Handles what mouse messages cannot: the context menu and right drags that leave the view.
// m_bWantsFrames is cleared first and re-armed only while such a drag goes on.
void cWorldMapWnd::OnFrame() {
    m_bWantsFrames = false;
    if (!m_hWnd || !m_bReady) return;
    // A right click completed in event mode asks for the context menu. Its
    // release was sampled with the release message itself, so it is looked
    // at before this pass samples again (which would lose it), and used up.
    if (State().m_nMode == 1 && IsRightClick()) {
        m_Cursor.buttons.rightReleased = 0;
        ContextMenu();
        // A command from the menu may have closed the window.
        if (!m_hWnd) return;
    }
    UpdateCursorPos(1, 7);
    const int x = m_Cursor.x, y = m_Cursor.y;
    const bool inside = x >= 0 && y >= 0 && x < m_nViewWidth && y < m_nViewHeight;
    cWorldMapEditState& state = State();
    // Inside the view the mouse messages already do the work; outside it, only a right drag needs
    // this step.
    if (inside || !state.m_bRightDrag) return;
    CursorCell(x, y);
    const cMouseState& buttons = m_Cursor.buttons;
    if (state.m_bPicking) {
        // A new right press outside the view cancels the pick without taking any cells.
        if (buttons.rightPressed) {
            state.m_bPicking = 0;
            state.m_bRightDrag = 0;
        } else if (!buttons.right && buttons.rightReleased) {
            EndPick();
        }
    }
    // While the button stays down outside the view, the map scrolls toward the pointer.
    if (buttons.right && state.m_bRightDrag) AutoScroll(&m_nScrollX, &m_nScrollY);
    // Resting outside the view, the pointer raises no event: the idle step
    // then runs on every frame until the pick ends.
    m_bWantsFrames = state.m_bRightDrag && buttons.right;
    OnPaint();
}

// ---- Opening

void FollowWorldBackground(const std::string& path) {
    cImageSheets& sheets = EditorContext().Sheets();
    cImage& image = sheets.images[kSheetWorldBack];
    cImageLoadDesc& desc = sheets.descs[kSheetWorldBack];
    if (path.empty()) {
        image.Release();
        return;
    }
    if (path == desc.file && !image.IsNull()) return;
    LoadWorldBackground(path);
}

void LoadWorldBackground(const std::string& path) {
    cImageSheets& sheets = EditorContext().Sheets();
    // The file name goes into the description first, because LoadBmp reads it from there.
    sheets.descs[kSheetWorldBack].file = path;
    // The loader names a file it cannot read.
    sheets.images[kSheetWorldBack].LoadBmp(sheets.descs[kSheetWorldBack]);
}

void OpenWorldMapEditor() {
    cEditorContext& editor = EditorContext();
    cMainWindowHost* host = editor.MainWindowHost();
    // Without a main window host nothing opens.
    if (!host) return;
    editor.WorldMapEdit().Reset(editor.WorldMap());
    // The old window is destroyed before the new one exists, so its destructor's unregistering
    // runs before the new window registers itself as the view in OnInitDialog.
    host->WorldMapSlot().reset();
    auto window = std::make_unique<cWorldMapWnd>(&host->Owner(), &editor.WindowManager());
    cWorldMapWnd* opened = window.get();
    host->WorldMapSlot() = std::move(window);
    opened->Create(6, true);
    opened->TakeFocus();
}

// Registers the canvas layout under the resource id the constructor passes to cDialog.
void RegisterWorldMapWindowTemplates() {
    RegisterDialogTemplate(cWorldMapWnd::kResourceId,
                           CanvasTemplate("ワールドマップ", cWorldMapWnd::kCanvasId, kViewWidth, kViewHeight));
}
