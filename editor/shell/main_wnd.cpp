#include "editor/shell/main_wnd.h"

#include "editor/shell/editor_context.h"
#include "editor/shell/frame_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/ui_codes.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"

namespace {

constexpr uint16_t kMainWindowDialog = 104;
constexpr int kViewWidth = 640;  // 20 x 15 cells of the stage map
constexpr int kViewHeight = 480;
constexpr uint16_t kCanvasId = 1006;
constexpr uint8_t kBothScrollBars = 3;

// The canvas the map is drawn into, as large as the largest view.
cDialogTemplate MainWindowTemplate() {
    cDialogTemplate table;
    cCtrlDef canvas;
    canvas.kind = kCtrlPicture;
    canvas.id = kCanvasId;
    canvas.width = kViewWidth;
    canvas.height = kViewHeight;
    table.ctrls.push_back(canvas);
    return table;
}

}  // namespace

cMainWnd::cMainWnd(cFrameWnd* frame, cWindowManager* manager)
    : cDialog(kMainWindowDialog, frame, 1, manager), m_pFrame(frame) {
    SetLayout(kViewWidth, kViewHeight, kViewWidth, kViewHeight, kViewWidth, kViewHeight, 0, 0, 0, 0, kBothScrollBars);
    SetTemplate(MainWindowTemplate());
    m_Canvas.Param.Set(kCanvasId, kViewWidth, kViewHeight);
}

cMainWnd::~cMainWnd() = default;

void cMainWnd::OnInitDialog() {
    cDialog::OnInitDialog();
    UpdateTitle();
    AttachCanvas();
    SetScrollRanges();
    m_bReady = 1;
}

void cMainWnd::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    if (id == win::IDCANCEL) m_pFrame->RequestClose();  // the close box
}

void cMainWnd::OnWidgetDestroyed() {
    cDialog::OnWidgetDestroyed();
    if (EditorContext().MainWindow() == this) EditorContext().SetMainWindow(nullptr);
}

void cMainWnd::UpdateTitle() {
    const std::string& path = EditorContext().StageDoc().m_strPath;
    SetText(path.empty() ? std::string("Torvex4") : "Torvex4  " + path);
}

// The tool windows join with the palette windows and the group window.
void cMainWnd::CreateToolWindows() {}
void cMainWnd::ShowToolWindows() {}
void cMainWnd::HideAllWindows() {}
void cMainWnd::RedrawOpenDataSheets() {}
void cMainWnd::RepaintPaletteWindows() {}

// The stage's save questions join with the stage file commands.
int cMainWnd::ConfirmSave() { return 1; }
