// The main window itself: its layout and initialisation, its keys, wheel and
// scroll bars, the tool windows' visibility, the state of its menu items and
// buttons, the after-close steps and what it keeps when it goes.
#include "editor/app/main_wnd.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

#include "editor/shell/editor_context.h"
#include "editor/app/editor_catalogue.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/group_wnd.h"
#include "editor/app/palette_wnd.h"
#include "editor/shell/stage_doc.h"
#include "editor/app/tool_window_place.h"
#include "editor/shell/view_canvas.h"
#include "editor/ui/list_resources.h"
#include "lib/paths.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/common_palette.h"
#include "model/edit_config.h"
#include "model/item.h"
#include "model/model_context.h"
#include "model/prj_option.h"
#include "model/stage.h"

namespace {

constexpr uint16_t kMainWindowDialog = 104;
constexpr int kViewWidth = 640;  // 20 x 15 cells of the stage map
constexpr int kViewHeight = 480;
constexpr int kMinViewWidth = 384;
constexpr int kMinViewHeight = 160;
constexpr int kDefaultX = 50, kDefaultY = 50;
constexpr uint16_t kCanvasId = 1006;
constexpr uint8_t kBothScrollBars = 3;
constexpr uint16_t kMainAccelerators = 105;
constexpr int kWheelNotch = 120;

cStageDoc& Doc() { return EditorContext().StageDoc(); }
cEdStage& Stage() { return EditorContext().Stage(); }
cWindowPlacement& Placement(int index) { return EditorContext().EditConfig().m_Placements[static_cast<std::size_t>(index)]; }

// The layer a tool window belongs to: the palettes by their kind, the group window to charas.
int SlotLayer(int slot) { return slot == kGroupWindowSlot ? 1 : slot / 2; }

void GiveFocus(cWindow* window) {
    if (QWidget* widget = window ? ToWidget(window->m_hWnd) : nullptr) {
        widget->activateWindow();
        widget->setFocus();
    }
}

}  // namespace

cMainWnd::cMainWnd(cFrameWnd* frame, cWindowManager* manager)
    : cDialog(kMainWindowDialog, frame, 1, manager), m_pFrame(frame) {
    // The saved geometry of the view, kept between its limits, else the largest view at (50, 50).
    const cWindowPlacement& saved = Placement(kPlaceMain);
    const bool valid = saved.m_bValid && saved.m_nWidth > 0 && saved.m_nHeight > 0;
    const int width = valid ? std::clamp<int>(saved.m_nWidth, kMinViewWidth, kViewWidth) : kViewWidth;
    const int height = valid ? std::clamp<int>(saved.m_nHeight, kMinViewHeight, kViewHeight) : kViewHeight;
    SetLayout(width, height, kMinViewWidth, kMinViewHeight, kViewWidth, kViewHeight, 0, 1, 1, 1, kBothScrollBars);
    SetStoredPlacement(saved.m_bValid ? saved.m_nX : kDefaultX, saved.m_bValid ? saved.m_nY : kDefaultY);
    m_Canvas.Param.Set(kCanvasId, kViewWidth, kViewHeight);
}

cMainWnd::~cMainWnd() {
    if (!m_pDatabaseSheet && !m_pStageSheet && !m_pSystemSheet && !m_pPrjOptionSheet) return;
    // A sheet still open goes first, and no longer finds this window to run
    // its after-close step on.
    if (EditorContext().MainWindowHost() == this) EditorContext().SetMainWindowHost(nullptr);
    DeleteOwnedSheets();
}

void cMainWnd::DeleteOwnedSheets() {
    for (cPropertySheet** slot : {&m_pDatabaseSheet, &m_pStageSheet, &m_pSystemSheet, &m_pPrjOptionSheet}) {
        delete *slot;
        *slot = nullptr;
    }
}

void cMainWnd::OnInitDialog() {
    cDialog::OnInitDialog();
    UpdateTitle();
    SetStatusText(std::string());
    BuildMenuAndToolbar();
    UpdateMenuState();
    UpdateToolbarState();
    UpdateViewChecks();
    UpdateLayerChecks();
    UpdateLayerButtons();
    UpdateUndoMenu();
    UpdateUndoButtons();
    AttachCanvas();
    SetScrollRanges();
    // The view opens on the player: ten cells to its left, seven above it.
    const cEdStage& stage = Stage();
    const std::pair<int, int> player = stage.FindHero();
    if (player.first >= 0) {
        m_nScrollX = std::clamp(player.first - 10, 0, std::max(0, stage.m_Width - 20));
        m_nScrollY = std::clamp(player.second - 7, 0, std::max(0, stage.m_Height - 15));
        m_HScroll.m_Ctrl.SetPos(m_nScrollX);
        m_VScroll.m_Ctrl.SetPos(m_nScrollY);
    }
    if (const cAccelTable* table = FindListAccelTable(kMainAccelerators)) AddAccelerators(m_hWnd, *table);
    // The bars' measured heights lay out the next start's windows.
    cEditConfig& config = EditorContext().EditConfig();
    if (QWidget* status = ToWidget(m_hStatusBar)) config.m_nStatusBarHeight = status->sizeHint().height();
    if (QWidget* toolbar = ToWidget(m_hToolbar)) config.m_nToolBarHeight = toolbar->sizeHint().height();
    DataToControls();
    m_bReady = 1;
}

void cMainWnd::OnWidgetDestroyed() {
    if (m_hWnd) {
        // The tool windows go first, each storing its geometry, as windows
        // owned by this one always went before it.
        for (std::unique_ptr<cDialog>& window : m_pToolWindows)
            if (window) window->Destroy();
        int x = 0, y = 0;
        GetWindowPos(&x, &y);
        Placement(kPlaceMain).Set(x, y, m_nViewWidth, m_nViewHeight);
        // A failed save is in the report log; nothing else depends on it.
        EditorContext().PrjOption().Save(std::string("data\\") + kPrjOptionFileName);
    }
    cDialog::OnWidgetDestroyed();
    if (EditorContext().MainWindowHost() == this) EditorContext().SetMainWindowHost(nullptr);
    // A sheet still open goes with this window's widget; the object goes
    // too, and finds no main window to run its after-close step on.
    DeleteOwnedSheets();
}

void cMainWnd::UpdateTitle() {
    const std::string& path = Doc().m_strPath;
    SetText(path.empty() ? std::string("Torvex4") : "Torvex4  " + PathAsTyped(path));
}

// ---- Keys, wheel, scroll bars

void cMainWnd::OnKeyMessage(unsigned message, int vk, unsigned flags) {
    cDialog::OnKeyMessage(message, vk, flags);
    if (message != kMsgKeyDown && message != kMsgHookKey) return;
    // Keys that an accelerator of table 105 takes arrive as its command
    // instead: plain Space and plain F5 never come here.
    switch (vk) {
        case win::VK_SPACE:
            Doc().NextLayer();
            TakeFocus();
            break;
        case win::VK_F1 + 4:  // F5
            SendCommand(40006, kNotifyClick);
            break;
        case win::VK_F1 + 6:  // F7
            SendCommand(40133, kNotifyClick);
            break;
        default:
            SelectionKey(vk);
            break;
    }
    OnPaint();
}

void cMainWnd::OnMouseWheel(int delta, unsigned, int, int) {
    // Towards the start by as many cells as notches, towards the end by one.
    const int notches = delta / kWheelNotch;
    const int step = delta > 0 ? -notches : delta < 0 ? 1 : 0;
    const int32_t direction = Stage().m_WheelDirection;
    cCtrlScroll* bar = direction == 0 ? &m_HScroll.m_Ctrl : direction == 1 ? &m_VScroll.m_Ctrl : nullptr;
    if (bar && step != 0) {
        bar->SetPos(bar->GetPos() + step);
        OnViewScrolled();
    }
    OnPaint();
}

void cMainWnd::OnViewScrolled() {
    m_nScrollX = m_HScroll.m_Ctrl.GetPos();
    m_nScrollY = m_VScroll.m_Ctrl.GetPos();
}

// ---- Tool windows

std::unique_ptr<cDialog> cMainWnd::MakeToolWindow(int slot) {
    cWindowManager* manager = &EditorContext().WindowManager();
    if (slot == kGroupWindowSlot) return std::make_unique<cGroupWnd>(this, manager);
    if (slot >= 0 && slot < kGroupWindowSlot) return std::make_unique<cPaletteWnd>(this, manager, slot % 2, slot / 2);
    return nullptr;
}

cDialog* cMainWnd::ToolWindow(int slot) const {
    return slot >= 0 && slot < kToolWindowCount ? m_pToolWindows[slot].get() : nullptr;
}

cRect cMainWnd::GiveFirstPlace(cDialog& window, int height, int smallest) const {
    // The screen, this window and the tool windows of the layer that stand already.
    cToolWindowSpace space;
    space.main = ScreenRectOf(*this);
    QWidget* widget = ToWidget(m_hWnd);
    space.mainBarsBottom = widget ? widget->mapToGlobal(QPoint(0, m_nViewY)).y() : space.main.top;
    QScreen* screen = QGuiApplication::screenAt(QPoint(space.main.left, space.main.top));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        space.workArea = {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    }
    int layer = -1;
    for (int slot = 0; slot < kToolWindowCount; ++slot)
        if (ToolWindow(slot) == &window) layer = SlotLayer(slot);
    for (int slot = 0; slot < kToolWindowCount; ++slot) {
        const cDialog* other = ToolWindow(slot);
        if (other && other != &window && other->m_hWnd && SlotLayer(slot) == layer)
            space.taken.push_back(ScreenRectOf(*other));
    }
    const cRect place = FirstToolWindowPlace(space, window.m_WindowRect.Width(), height, smallest);
    window.SetStoredPlacement(place.left, place.top);
    window.MoveTo(place.left, place.top);
    return place;
}

void cMainWnd::ShowToolWindow(int slot, bool show) {
    if (cDialog* window = ToolWindow(slot)) window->Show(show);
}

void cMainWnd::CreateToolWindows() {
    static const int kOrder[kToolWindowCount] = {0, 1, 2, 3, kGroupWindowSlot, 4, 5};
    for (int slot : kOrder) {
        if (m_pToolWindows[slot]) m_pToolWindows[slot]->Destroy();  // its geometry kept
        m_pToolWindows[slot].reset();
        m_pToolWindows[slot] = MakeToolWindow(slot);
        cDialog* window = m_pToolWindows[slot].get();
        if (!window) continue;
        window->Create(0, false);
        // Shown with its layer, a tool window leaves the activation and the
        // focus where they are.
        if (QWidget* widget = ToWidget(window->m_hWnd)) widget->setAttribute(Qt::WA_ShowWithoutActivating);
        window->Show(Doc().m_bOpen && SlotLayer(slot) == Doc().m_nLayer && Placement(slot + 1).m_bShow);
    }
}

void cMainWnd::ShowLayerTools(int layer) {
    if (!Doc().m_bOpen) return;
    for (int slot = 0; slot < kToolWindowCount; ++slot)
        ShowToolWindow(slot, SlotLayer(slot) == layer && Placement(slot + 1).m_bShow);
}

void cMainWnd::ShowToolWindows() {
    Show(true);
    if (!Doc().m_bOpen) {
        HideAllWindows();
        return;
    }
    ShowLayerTools(Doc().m_nLayer);
}

void cMainWnd::HideAllWindows() {
    for (int slot = 0; slot < kToolWindowCount; ++slot) ShowToolWindow(slot, false);
}

void cMainWnd::TakeFocus() { GiveFocus(this); }

void cMainWnd::Minimise() {
    m_bMinimised = 1;
    HideAllWindows();
}

void cMainWnd::RedrawToolWindows() {
    const int layer = Doc().m_nLayer;
    for (int slot = 0; slot < kToolWindowCount; ++slot)
        if (SlotLayer(slot) == layer)
            if (cDialog* window = ToolWindow(slot)) window->OnPaint();
}

// The data sheets of the palette windows redraw their current page here
// once the sheets exist.
void cMainWnd::RedrawOpenDataSheets() {
    // The stage palettes' sheets first, then the common palettes', each by kind.
    for (int stage : {1, 0})
        for (int layer = 0; layer < 3; ++layer)
            if (auto* palette = dynamic_cast<cPaletteWnd*>(ToolWindow(PaletteSlot(layer, stage))))
                if (cPropertySheet* sheet = palette->DataSheet()) sheet->RepaintCurrentPage();
}

void cMainWnd::RepaintPaletteWindows() {
    static const int kOrder[6] = {1, 0, 3, 2, 5, 4};  // per kind, the stage palette first
    for (int slot : kOrder)
        if (cDialog* window = ToolWindow(slot)) window->OnPaint();
}

// ---- Menu and toolbar state

void cMainWnd::UpdateMenuState() {
    static const uint16_t kAlways[] = {40079, 40074, 40129, 40063, 40064, 40122, 40062, 40131, 40061};
    static const uint16_t kWithStage[] = {40130, 40076, 40077, 40052, 40053, 40054, 40055, 40056, 40057,
                                          40058, 40059, 40013, 40083, 40084, 40085, 40060};
    for (uint16_t id : kAlways) EnableMenuItem(id, true);
    for (uint16_t id : kWithStage) EnableMenuItem(id, Doc().m_bOpen != 0);
}

void cMainWnd::UpdateToolbarState() {
    static const uint16_t kAlways[] = {40079, 40074, 40134};
    static const uint16_t kWithStage[] = {40077, 40052, 40053, 40048, 40049, 40050, 40081};
    for (uint16_t id : kAlways) EnableToolbarButton(id, true);
    for (uint16_t id : kWithStage) EnableToolbarButton(id, Doc().m_bOpen != 0);
}

void cMainWnd::UpdateViewChecks() {
    CheckMenuItem(40148, Placement(kPlaceCommonBlocks).m_bShow != 0);
    CheckMenuItem(40149, Placement(kPlaceStageBlocks).m_bShow != 0);
    CheckMenuItem(40150, Placement(kPlaceCharaGroups).m_bShow != 0);
}

void cMainWnd::UpdateLayerChecks() {
    for (int layer = 0; layer < 3; ++layer) CheckMenuItem(static_cast<uint16_t>(40054 + layer), Doc().m_nLayer == layer);
}

void cMainWnd::UpdateLayerButtons() {
    const bool open = Doc().m_bOpen != 0;
    for (int layer = 0; layer < 3; ++layer) {
        const uint16_t id = static_cast<uint16_t>(40048 + layer);
        EnableToolbarButton(id, open);
        if (open && Doc().m_nLayer == layer) CheckToolbarButton(id, true);
    }
}

void cMainWnd::UpdateUndoMenu() {
    EnableMenuItem(40052, Doc().m_nUndo > 0);
    EnableMenuItem(40053, Doc().m_nRedo > 0);
}

void cMainWnd::UpdateUndoButtons() {
    EnableToolbarButton(40052, Doc().m_nUndo > 0);
    EnableToolbarButton(40053, Doc().m_nRedo > 0);
}

// ---- After-close steps

void cMainWnd::OnEntrySheetClosed(int layer) {
    cEditorContext& editor = EditorContext();
    cStageDoc& doc = Doc();
    editor.WindowManager().EnableAll(true);
    const cEntryEditState& edit = editor.EntryEdit();
    if (edit.editTarget != kEditDefaultRecord) {
        ShowToolWindows();
        RedrawToolWindows();
    }
    if (edit.editTarget == kEditPlacedObject) {
        TakeFocus();
    } else if (edit.editTarget == kEditStageEntry || edit.editTarget == kEditCommonEntry) {
        // The entry just edited becomes the brush, as a pick in its palette window would make it.
        const bool stage = edit.editTarget == kEditStageEntry;
        GiveFocus(ToolWindow(PaletteSlot(layer, stage ? 1 : 0)));
        const eInheritUse use = stage ? eInheritUse::PlacedFromStage : eInheritUse::PlacedFromCommon;
        cEdStage& st = Stage();
        cEdCommonPalette& common = editor.CommonPalette();
        const int entry = edit.entryNo;
        if (layer == 0) EntryToBrush(doc.m_Brush.blocks, stage ? st.m_PaletteBlocks : common.m_Blocks, entry, use);
        if (layer == 1) EntryToBrush(doc.m_Brush.charas, stage ? st.m_PaletteCharas : common.m_Charas, entry, use);
        if (layer == 2) EntryToBrush(doc.m_Brush.items, stage ? st.m_PaletteItems : common.m_Items, entry, use);
    }
    if (doc.m_nReturnLayer != doc.m_nLayer) doc.SelectLayer(doc.m_nReturnLayer);
}

void cMainWnd::OnStageSheetClosed() {
    cEditorContext& editor = EditorContext();
    Stage().Validate();
    OnSize();  // the scroll ranges of the new size
    for (int slot = 0; slot < kGroupWindowSlot; ++slot)
        if (auto* palette = dynamic_cast<cPaletteWnd*>(ToolWindow(slot))) palette->UpdateLayout();
    RedrawToolWindows();
    Doc().AllocHistory(Stage(), editor.FreePhysicalMemory());
    UpdateUndoMenu();
    UpdateUndoButtons();
    m_pFrame->m_bWorldMapOpen = 0;
    ShowToolWindows();
    editor.WindowManager().EnableAll(true);
}

void cMainWnd::OnWorldMapClosed() {
    m_pFrame->m_bWorldMapOpen = 0;
    ShowToolWindows();
    EditorContext().WindowManager().EnableAll(true);
}

void cMainWnd::OnDatabaseClosed() {
    EditorContext().CommonPalette().Validate();
    OnPrjOptionClosed();
}

void cMainWnd::OnSystemSheetClosed() { OnDatabaseClosed(); }

void cMainWnd::OnPrjOptionClosed() {
    Stage().Validate();
    ShowToolWindows();
    EditorContext().WindowManager().EnableAll(true);
    RedrawToolWindows();
}

// ---- The host of the windows its commands open

cPropertySheet** cMainWnd::SheetSlot(eEditorWindow window) {
    switch (window) {
        case eEditorWindow::Database: return &m_pDatabaseSheet;
        case eEditorWindow::StageSettings: return &m_pStageSheet;
        case eEditorWindow::SystemSettings: return &m_pSystemSheet;
        case eEditorWindow::ProjectOptions: return &m_pPrjOptionSheet;
        default: return nullptr;
    }
}

void cMainWnd::RedrawUndoState() {
    UpdateUndoMenu();
    UpdateUndoButtons();
}

void cMainWnd::WindowClosed(eEditorWindow window) {
    switch (window) {
        case eEditorWindow::Database: return OnDatabaseClosed();
        case eEditorWindow::StageSettings: return OnStageSheetClosed();
        case eEditorWindow::SystemSettings: return OnSystemSheetClosed();
        case eEditorWindow::ProjectOptions: return OnPrjOptionClosed();
        case eEditorWindow::WorldMap: return OnWorldMapClosed();
        case eEditorWindow::BlockSheet: return OnBlockSheetClosed();
        case eEditorWindow::CharaSheet: return OnCharaSheetClosed();
        case eEditorWindow::ItemSheet: return OnItemSheetClosed();
        default: return;
    }
}

void cMainWnd::ShowLayer(int layer) {
    UpdateLayerChecks();
    UpdateLayerButtons();
    ShowLayerTools(layer);
}

void cMainWnd::ShowToolButton(int layer, int tool) {
    for (int stage = 0; stage < 2; ++stage)
        if (auto* palette = dynamic_cast<cPaletteWnd*>(ToolWindow(PaletteSlot(layer, stage))))
            palette->ShowToolButton(tool);
}

cMainWnd* EditorMainWnd() { return dynamic_cast<cMainWnd*>(EditorContext().MainWindowHost()); }

void cMainWnd::SaveEditConfig() { EditorContext().EditConfig().Save(kEditConfigPath); }

void RegisterMainWindowTemplates() {
    RegisterDialogTemplate(kMainWindowDialog, CanvasTemplate(std::string(), kCanvasId, kViewWidth, kViewHeight));
}
