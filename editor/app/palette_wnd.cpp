// The palette window itself: its layout fitted to the entries, its
// initialisation (menu, toolbar, status bar, keys), the drawing of the icon
// grid with the selection and the clipboard frames, the clicks, the keys it
// hands to the main window and the geometry it keeps.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "editor/app/main_wnd.h"
#include "editor/app/editor_catalogue.h"
#include "editor/shell/object_icons.h"
#include "editor/app/palette_wnd_lists.h"
#include "editor/shell/view_canvas.h"
#include "editor/ui/list_resources.h"
#include "lib/str_util.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/image.h"
#include "lib/ui/ui_codes.h"
#include "model/edit_config.h"

namespace {

using palette_wnd::BrushOf;

// The canvas is always this wide; the layout calls below pass it for the view's width and its
// width limits alike, so only the height of a palette window ever varies.
constexpr int kViewWidth = cPaletteWnd::kColumns * cPaletteWnd::kCell;  // 256
constexpr int kMaxViewHeight = cPaletteWnd::kMaxRows * cPaletteWnd::kCell;  // 960
constexpr uint8_t kVerticalStrip = 2;
// The accelerator table looked up in OnInitDialog; when the list holds no table of this number the
// window gets no accelerators.
constexpr uint16_t kAccelerators = 105;
// FitHeight puts a window whose top lies above the work area at this y.
constexpr int kGap = 8;  // from the top of the screen
constexpr win::COLORREF kBlack = win::Rgb(0, 0, 0);
constexpr win::COLORREF kWhite = win::Rgb(255, 255, 255);

// The drawing tools' buttons in tool order, then the right-click modes'.
const uint16_t kToolIds[5] = {40044, 40045, 40046, 40047, 40087};
// Indexed by the right-click mode: OnCommand turns the pressed id back into the mode as id -
// 40139.
const uint16_t kRightClickIds[2] = {40139, 40140};

// Indexed [isStage][kind], the same order the constructor normalises its arguments into.
const char* const kTitles[2][3] = {
    {"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
    {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"},
};

cStageDoc& Doc() { return EditorContext().StageDoc(); }

// The common and the stage palette of one kind sit next to each other, e.g. the stage chara window
// (isStage 1, kind 1) uses entry kPlaceCommonBlocks + 3.
cWindowPlacement& PlacementOf(int isStage, int kind) {
    return EditorContext().EditConfig().m_Placements[static_cast<std::size_t>(kPlaceCommonBlocks + kind * 2 + isStage)];
}

// The canvas, as large as the largest view; its title is the instance's.
cDialogTemplate PaletteTemplate(const char* title) {
    // A single picture control; the canvas is made as tall as the tallest view so any view height
    // up to 30 rows fits inside it.
    cDialogTemplate table;
    table.title = title;
    cCtrlDef canvas;
    canvas.kind = kCtrlPicture;
    canvas.id = cPaletteWnd::kCanvasId;
    canvas.width = kViewWidth;
    canvas.height = kMaxViewHeight;
    table.ctrls.push_back(canvas);
    return table;
}

// The work area of the screen a point lies on (the primary one otherwise).
QRect WorkArea(int x, int y) {
    // screenAt gives null for a point on no screen, so a stored position off every screen falls
    // back to the primary one, and to a 640 x 480 area when there is no screen at all.
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

// The overload is chosen by the element type of the list that WithList hands to OnPaint's generic
// lambda.
void DrawIcon(cImage& canvas, int x, int y, const cEdBlock& block) { DrawBlockIcon(canvas, x, y, block, 0); }
void DrawIcon(cImage& canvas, int x, int y, const cEdChara& chara) { DrawCharaIcon(canvas, x, y, chara, 0); }
void DrawIcon(cImage& canvas, int x, int y, const cEdItem& item) { DrawItemIcon(canvas, x, y, item, 0); }

// The palette windows' buttons are all check-group buttons.
cToolbarButton Button(int image, uint16_t id, const char* tooltip) { return ToolbarButton(image, id, tooltip, true); }

}  // namespace

const char* const cPaletteWnd::kPenButtonFile = "e_bmp\\ToolBar_Pen.bmp";
const char* const cPaletteWnd::kPaletteEditButtonFile = "e_bmp\\ToolBar_PltEdit.bmp";

// isStage is reduced to 0 or 1 and kind clamped to 0..2, which keeps the kTitles and PlacementOf
// indexes in range.
cPaletteWnd::cPaletteWnd(cMainWnd* main, cWindowManager* manager, int isStage, int kind)
    : cDialog(kResourceId, main, 1, manager), m_pMain(main), m_IsStage(isStage ? 1 : 0), m_Kind(std::clamp(kind, 0, 2)) {
    // Registered with the first title; each palette window shows its own.
    SetTemplate(PaletteTemplate(kTitles[m_IsStage][m_Kind]));
    // With a stored place the window starts there, and FitHeight limits the view to the room below
    // that place.
    const cWindowPlacement& placement = PlacementOf(m_IsStage, m_Kind);
    if (placement.m_bValid) {
        SetStoredPlacement(placement.m_nX, placement.m_nY);
        FitHeight();
    } else {
        m_nMaxViewHeight = WholeViewHeight();  // until its first place is found (OnInitDialog)
    }
    // A stored height of 0 or less means the tallest view; either way it is clamped between one
    // row and m_nMaxViewHeight, e.g. 960 becomes 160 for a list of 40 entries.
    const int viewHeight = placement.m_bValid && placement.m_nHeight > 0 ? placement.m_nHeight : kMaxViewHeight;
    SetLayout(kViewWidth, std::clamp(viewHeight, kCell, m_nMaxViewHeight), kViewWidth, kCell, kViewWidth,
              m_nMaxViewHeight, 0, 1, 1, 1, kVerticalStrip);
    m_Canvas.Param.Set(kCanvasId, kViewWidth, kMaxViewHeight);
}

// The sheet is owned here: DataSheet() hands out this pointer by reference so the sheet's closing
// can null it.
cPaletteWnd::~cPaletteWnd() {
    // A data sheet still open goes with the window that opened it.
    delete m_pDataSheet;
    m_pDataSheet = nullptr;
}

// ---- Layout

int cPaletteWnd::Rows() const { return std::max(GetCount() - 1, 0) / kColumns + 1; }

// Rows() is (count - 1) / 8 + 1, at least one: 17 entries give 3 rows, so 96 dots; 300 entries
// give 38 rows, clamped to 960.
int cPaletteWnd::WholeViewHeight() const { return std::clamp(Rows() * kCell, kCell, kMaxViewHeight); }

// Needs the widget, since the surroundings are measured from its real window and client
// rectangles.
void cPaletteWnd::TakeFirstPlace() {
    if (!m_pMain || !m_hWnd) return;
    // Around the view: the frame, the menu bar, the toolbar and the status bar.
    const int around = m_WindowRect.Height() - m_ClientRect.Height() + MenuBarHeight() + g_ToolbarHeight +
                       g_StatusBarHeight;
    // The place's height, less the surroundings, becomes the view height, kept between one row and
    // m_nMaxViewHeight.
    const cRect place = m_pMain->GiveFirstPlace(*this, WholeViewHeight() + around, kCell + around);
    SetLayout(kViewWidth, std::clamp(place.Height() - around, kCell, m_nMaxViewHeight), kViewWidth, kCell, kViewWidth,
              m_nMaxViewHeight, 0, 1, 1, 1, kVerticalStrip);
}

void cPaletteWnd::FitHeight() {
    // Before the widget exists the stored position stands in for the window's.
    int x = m_nStoredX, y = m_nStoredY;
    if (m_hWnd) GetWindowPos(&x, &y);
    const QRect area = WorkArea(x, y);
    // A window whose top lies above the screen comes down.
    if (y < area.top()) {
        y = kGap;
        SetStoredPlacement(x, y);
        if (m_hWnd) MoveTo(x, y);
    }
    // The whole window, from its top down to its status bar, stays on the work area.
    const int frame = std::max(m_WindowRect.Height() - m_ClientRect.Height(), 0);
    const int bars = MenuBarHeight() + g_ToolbarHeight + g_StatusBarHeight;
    const int room = area.top() + area.height() - y - frame - bars;
    // Example: work area top 0, height 1040, y 100, frame 30, bars 80 give room 830; 40 rows want
    // min(1280, 960) = 960, clamped to 830. When the room is under one row the view still keeps
    // one row.
    m_nMaxViewHeight = std::clamp(std::min(Rows() * kCell, kMaxViewHeight), kCell, std::max(room, kCell));
}

// Called after the number of entries changed: FitHeight first, so the current view height is
// clamped to a limit that fits the new rows.
void cPaletteWnd::UpdateLayout() {
    FitHeight();
    const int viewHeight = std::clamp(m_nViewHeight, kCell, m_nMaxViewHeight);
    SetLayout(kViewWidth, viewHeight, kViewWidth, kCell, kViewWidth, m_nMaxViewHeight, 0, 1, 1, 1, kVerticalStrip);
    if (m_hWnd) {
        int x = 0, y = 0;
        GetWindowPos(&x, &y);
        // The client size is set again from the new layout, then the window is put back at its old
        // position.
        SetClientSize(m_ClientRect.Width(), m_ClientRect.Height());
        MoveTo(x, y);
        LayoutBars();
        cDialog::OnSize();
    }
    // The range is in rows, with a page of whole visible rows: a 160-dot view pages 5 rows.
    m_VScroll.m_Ctrl.SetRange(0, Rows() - 1, m_nViewHeight / kCell);
}

void cPaletteWnd::SetScrollPage() {
    m_VScroll.m_Ctrl.SetRange(0, Rows() - 1, m_nViewHeight / kCell);
    m_VScroll.m_Ctrl.SetPos(m_TopRow);
}

// Nothing until OnInitDialog has finished (m_bReady), since the canvas and scroll bar are attached
// there.
void cPaletteWnd::OnSize() {
    cDialog::OnSize();
    if (!m_bReady) return;
    FitViewCanvas(*this, m_Canvas);
    // Pulls the top row back so the view's bottom stays within m_nMaxViewHeight, e.g. max 960,
    // view 320, top row 25: 800 + 320 >= 960 gives top row 640 / 32 = 20; the next line keeps it
    // from going below 0.
    if (m_TopRow * kCell + m_nViewHeight >= m_nMaxViewHeight) {
        m_TopRow = (m_nMaxViewHeight - m_nViewHeight) / kCell;
        if (m_TopRow < 1) m_TopRow = 0;
    }
    SetScrollPage();
}

// OnPaint draws from this row, so the scroll bar position is the first visible row.
void cPaletteWnd::OnViewScrolled() { m_TopRow = m_VScroll.m_Ctrl.GetPos(); }

// ---- Initialisation

void cPaletteWnd::OnInitDialog() {
    cDialog::OnInitDialog();
    SetText(kTitles[m_IsStage][m_Kind]);
    SetStatusText("DLG_PLT");
    SetMenuBar({{0, "編集(&E)", {{40088, "データ数の変更(&C)", {}}, {40089, "データの移動(&M)", {}}}}});
    // The first argument is the image's index in the strip file.
    AddToolbarButtonsFromFile({Button(0, 40044, "普通"), Button(1, 40045, "直線"), Button(2, 40046, "矩形"),
                               Button(3, 40047, "塗り潰し"), Button(4, 40087, "パラメーターの編集")},
                              kPenButtonFile);
    AddToolbarButtonsFromFile({ToolbarSeparator(), Button(0, 40139, "右クリックでパレットデータの編集"),
                               Button(1, 40140, "右クリックでメニュー")},
                              kPaletteEditButtonFile);
    const cStageDoc& doc = Doc();
    // The buttons follow the document, which all six palette windows share.
    ShowToolButton(doc.m_nTool);
    ShowRightClickButton(doc.m_RightClickMode);
    // Only a window without a stored place looks for one; UpdateLayout then fits the height to
    // that place.
    if (!PlacementOf(m_IsStage, m_Kind).m_bValid) TakeFirstPlace();
    UpdateLayout();
    // The palette acts on presses and drags only.
    AttachViewCanvas(*this, m_Canvas, false);
    if (const cAccelTable* table = FindListAccelTable(kAccelerators)) AddAccelerators(m_hWnd, *table);
    // Set after the layout and canvas exist, so OnSize and OnPaint calls made before this point do
    // nothing.
    m_bReady = 1;
    SetScrollPage();
}

// ---- Buttons

void cPaletteWnd::ShowToolButton(int tool) {
    // Every tool button is enabled first; a tool outside 0..4 leaves no button newly checked.
    for (int i = 0; i < 5; ++i) EnableToolbarButton(kToolIds[i], true);
    if (tool >= 0 && tool < 5) CheckToolbarButton(kToolIds[tool], true);
}

void cPaletteWnd::ShowRightClickButton(int mode) {
    for (uint16_t id : kRightClickIds) EnableToolbarButton(id, true);
    if (mode == 0 || mode == 1) CheckToolbarButton(kRightClickIds[mode], true);
}

// The other layer's palette of the same kind, found in the main window's slot; null without a main
// window or when the slot holds no palette window.
cPaletteWnd* cPaletteWnd::Counterpart() const {
    return m_pMain ? dynamic_cast<cPaletteWnd*>(m_pMain->ToolWindow(cMainWnd::PaletteSlot(m_Kind, 1 - m_IsStage)))
                   : nullptr;
}

void cPaletteWnd::CheckToolButton(int tool) {
    if (cPaletteWnd* other = Counterpart()) other->ShowToolButton(tool);
}

void cPaletteWnd::CheckRightClickButton(int mode) {
    if (cPaletteWnd* other = Counterpart()) other->ShowRightClickButton(mode);
}

// ---- Drawing

void cPaletteWnd::OnPaint() {
    // The idle step repaints every palette window: a hidden one composes nothing.
    QWidget* widget = ToWidget(m_hWnd);
    // The idle step calls this for every palette window, so hidden ones return here.
    if (!m_bReady || !widget || !widget->isVisible()) return;
    cImage& canvas = m_Canvas.m_Ctrl.m_Canvas;
    if (canvas.IsNull()) return;
    canvas.Fill(kBlack);
    const int count = GetCount();
    // The return leaves the lambda and so ends both loops at the first index past the list.
    WithList([&](auto& list) {
        for (int r = 0; r < kMaxRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                // Example: top row 2, r 1, c 3 give entry 3 + 3 * 8 = 27.
                const int i = c + (m_TopRow + r) * kColumns;
                if (i >= count) return;
                DrawIcon(canvas, c * kCell, r * kCell, list[static_cast<std::size_t>(i)]);
            }
    });
    const cStageDoc& doc = Doc();
    const int selected = EditorContext().EntryEdit().entryNo;
    // The selection frame is drawn only in the window of the layer that owns the selection.
    const bool ownsSelection = doc.m_bSelStage == m_IsStage && selected != -1;
    auto frameAt = [&](int index) {
        // Entry 27 with top row 2 is framed at x 96, y (3 - 2) * 32 = 32.
        canvas.FrameRect(index % kColumns * kCell, (index / kColumns - m_TopRow) * kCell, kCell, kCell);
    };
    if (ownsSelection) {
        canvas.SetPen(win::PS_SOLID, 2, kWhite);
        frameAt(selected);
        canvas.DeletePen();
    }
    // The clipboard's source entry gets a dotted frame in the window of its own layer.
    if (doc.m_bPalClip && doc.m_bPalClipStage == m_IsStage) {
        canvas.SetPen(win::PS_DOT, 1, kWhite);
        frameAt(doc.m_nPalClipIndex);
        canvas.DeletePen();
    }
    m_Canvas.m_Ctrl.Present();
    std::string status;
    if (ownsSelection && selected >= 0 && selected < count)
        WithList([&](auto& list) { status = StrPrintf("%d : %s", selected, list.At(selected).m_Name.c_str()); });
    SetStatusText(status);
}

// ---- Clicks

int cPaletteWnd::GetCount() const {
    return WithList([](auto& list) { return list.Size(); });
}

int cPaletteWnd::EntryAtCursor() const {
    const int x = m_Cursor.x, y = m_Cursor.y;
    // View dots to an entry: x 100, y 40, top row 2 give 3 + (1 + 2) * 8 = 27. The number may lie
    // past the list; callers check it against GetCount.
    if (x < 0 || y < 0 || x >= kViewWidth || y >= m_nViewHeight) return -1;
    return x / kCell + (y / kCell + m_TopRow) * kColumns;
}

void cPaletteWnd::SelectAtCursor() {
    const int i = EntryAtCursor();
    if (i < 0 || i >= GetCount()) return;
    Doc().m_bSelStage = m_IsStage;
    EditorContext().EntryEdit().entryNo = i;
    SetBrushFromSelection();
}

void cPaletteWnd::SetBrushFromSelection() {
    cStageDoc& doc = Doc();
    int& selected = EditorContext().EntryEdit().entryNo;
    // -1 means nothing is selected, and the brush is left as it is.
    if (selected == -1) return;
    // The selection belongs to the other palette of this kind: its list makes the brush.
    if (doc.m_bSelStage != m_IsStage)
        if (cPaletteWnd* other = Counterpart()) return other->SetBrushFromSelection();
    WithList([&](auto& list) {
        auto& brush = BrushOf(doc, list);
        // A selection past the list is reset to entry 0, and the brush gets at least one element.
        if (!list.InRange(selected)) {
            selected = 0;
            if (brush.empty()) brush.resize(1);
            if (!list.empty()) brush[0] = list[0];
        } else {
            EntryToBrush(brush, list, selected,
                         doc.m_bSelStage ? eInheritUse::PlacedFromStage : eInheritUse::PlacedFromCommon);
        }
    });
    // A palette pick always makes a 1 x 1 brush.
    doc.m_nBrushW = doc.m_nBrushH = 1;
}

void cPaletteWnd::OnLButtonDown(unsigned, int x, int y) {
    // Window coordinates become view dots by subtracting the view's origin.
    m_Cursor.x = x - m_nViewX;
    m_Cursor.y = y - m_nViewY;
    SelectAtCursor();
    OnPaint();
}

void cPaletteWnd::OnRButtonDown(unsigned, int x, int y) {
    m_Cursor.x = x - m_nViewX;
    m_Cursor.y = y - m_nViewY;
    cStageDoc& doc = Doc();
    // Sheet mode: any index except 0 is passed on, and OpenEntrySheet itself ignores indexes
    // outside the list.
    if (doc.m_RightClickMode == 0) {
        const int i = EntryAtCursor();
        if (i != 0) {
            OpenEntrySheet(i);
            doc.m_bModified = 1;
        }
    } else if (m_IsStage) {
        doc.m_bModified = 1;
    } else {
        doc.m_bPaletteModified = 1;
    }
    OnPaint();
}

void cPaletteWnd::OnRButtonUp(unsigned, int x, int y) {
    // The release acts only in menu mode; in sheet mode the press has done the work.
    if (Doc().m_RightClickMode != 1) return;
    m_Cursor.x = x - m_nViewX;
    m_Cursor.y = y - m_nViewY;
    SelectAtCursor();
    OnPaint();
    const int i = EntryAtCursor();
    // The popup opens only over an existing entry.
    if (i >= 0 && i < GetCount()) PopupMenu(PopupItems(i));
}

std::vector<cMenuItem> cPaletteWnd::PopupItems(int index) const {
    const cStageDoc& doc = Doc();
    // Entry 0 disables every item except the two append ones.
    const bool entry = index != 0;
    const bool clip = doc.m_bPalClip != 0;
    auto item = [](uint16_t id, const char* text, bool enabled) {
        cMenuItem menuItem;
        menuItem.id = id;
        menuItem.text = text;
        menuItem.disabled = !enabled;
        return menuItem;
    };
    return {item(40141, "編集", entry),
            cMenuItem(),
            item(40142, "切り取り", entry),
            item(40143, "コピー", entry),
            item(40144, "貼り付け", entry && clip && !doc.m_bPalClipCut),
            cMenuItem(),
            item(40147, "コピーしたデータを挿入", entry && clip),
            item(40146, "新規挿入", entry),
            item(40145, "削除", entry),
            item(40151, "末尾へコピーしたデータを作成", clip),
            item(40152, "末尾へ新規作成", true)};
}

// ---- Keys

void cPaletteWnd::OnKeyMessage(unsigned message, int vk, unsigned flags) {
    cDialog::OnKeyMessage(message, vk, flags);
    // Only key presses and hooked keys are handled; key releases end here.
    if (message != kMsgKeyDown && message != kMsgHookKey) return;
    // The keys of table 105 arrive as commands; only those it lacks, and
    // Space or F5 with Shift or Ctrl, come here.
    if (vk == win::VK_SPACE) ForwardSpace();
    if (vk == win::VK_F1 + 4) ForwardCommand(40006);  // F5: test play
    if (vk == win::VK_F1 + 6) ForwardCommand(40133);  // F7: the whole game
    // Repaints after every key, since the forwarded command may have changed the selection or the
    // lists.
    OnPaint();
}

void cPaletteWnd::ForwardCommand(int id) {
    // The command reaches the main window as if its button had been clicked.
    if (m_pMain) m_pMain->SendCommand(id, kNotifyClick);
}

void cPaletteWnd::ForwardSpace() {
    if (m_pMain) m_pMain->OnKeyMessage(kMsgKeyDown, win::VK_SPACE, 0);
}

// ---- Geometry

void cPaletteWnd::StoreGeometry() {
    // Without a widget there is no position to read, and the stored placement stays.
    if (!m_hWnd) return;
    int x = 0, y = 0;
    GetWindowPos(&x, &y);
    // The view's size, which is what the next start lays the window out with.
    PlacementOf(m_IsStage, m_Kind).Set(x, y, m_nViewWidth, m_nViewHeight);
    // The settings file is written each time a palette window stores its geometry.
    EditorContext().EditConfig().Save(kEditConfigPath);
}

void cPaletteWnd::OnWidgetDestroyed() {
    // Stored before the base class's handling, while the position can still be read.
    StoreGeometry();
    cDialog::OnWidgetDestroyed();
}

// One template for all six windows, registered with the common block title; each constructor
// replaces it with its own title.
void RegisterPaletteTemplates() { RegisterDialogTemplate(cPaletteWnd::kResourceId, PaletteTemplate(kTitles[0][0])); }
