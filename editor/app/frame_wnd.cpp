#include "editor/app/frame_wnd.h"

#include <QCoreApplication>
#include <QWidget>
#include <vector>

#include "editor/shell/editor_context.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "editor/app/test_play_link.h"
#include "editor/shell/world_map_state.h"
#include "lib/app_hooks.h"
#include "lib/menu_cursor.h"
#include "lib/message_box.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"

namespace {

void GiveFocus(cWindow& window) {
    if (QWidget* widget = ToWidget(window.m_hWnd)) {
        widget->activateWindow();
        widget->setFocus();
    }
}

bool IsUp(const cMainWnd* main) { return main && main->m_hWnd && main->m_bReady; }

// The world map window while it is open and initialised, else null.
cWorldMapView* WorldMapWindow() {
    cWorldMapView* view = EditorContext().WorldMapEdit().View();
    return view && view->IsCreated() ? view : nullptr;
}

}  // namespace

// Posted work runs only while the frame still exists: a test may end its
// editor before the tasks it posted have run.
struct cFrameWnd::sLife {
    cFrameWnd* frame;
};

cFrameWnd::cFrameWnd()
    : m_Life(std::make_shared<sLife>(sLife{this})),
      m_pTestPlayLink(new cTestPlayLink([this](const sCopyData& data) { OnCopyData(nullptr, data); },
                                        [this](int child) {
                                            if (child == m_nTestPlayChild) EndTestPlay();
                                        })) {}

// The main window goes with the frame; the editor context it was shown on,
// which outlives the frame, no longer names it.
cFrameWnd::~cFrameWnd() {
    m_Life->frame = nullptr;
    if (m_pHostContext && m_pMainWnd && m_pHostContext->MainWindowHost() == m_pMainWnd.get())
        m_pHostContext->SetMainWindowHost(nullptr);
}

void cFrameWnd::Init() { cFrameWndBase::Init(0, 0, nullptr); }

void cFrameWnd::CreateMainWnd() {
    cEditorContext& editor = EditorContext();
    if (editor.MainWindowHost() == m_pMainWnd.get()) editor.SetMainWindowHost(nullptr);
    if (m_pMainWnd) m_pMainWnd->Destroy();  // its geometry and the project options kept
    m_pMainWnd.reset();
    m_pMainWnd = std::make_unique<cMainWnd>(this, &editor.WindowManager());
    m_pMainWnd->Create(0, true);
}

void cFrameWnd::OpenMainWnd() {
    CreateMainWnd();
    m_pHostContext = &EditorContext();
    m_pHostContext->SetMainWindowHost(m_pMainWnd.get());
    m_pMainWnd->CreateToolWindows();
    GiveFocus(*m_pMainWnd);
}

void cFrameWnd::Post(void (*work)(cFrameWnd&)) {
    std::weak_ptr<sLife> life = m_Life;
    PostToMainThread([life, work] {
        if (std::shared_ptr<sLife> alive = life.lock())
            if (alive->frame) work(*alive->frame);
    });
}

void cFrameWnd::PostRebuild(int) {
    // Every sender asks for the same rebuild; the request carries nothing more.
    Post([](cFrameWnd& frame) { frame.RebuildMainWnd(1); });
}

void cFrameWnd::RebuildMainWnd(int) {
    cEditorContext& editor = EditorContext();
    cStageDoc& doc = editor.StageDoc();
    const std::string path = doc.m_strPath;
    const int32_t open = doc.m_bOpen;
    editor.SetMainWindowHost(nullptr);
    if (m_pMainWnd) m_pMainWnd->Destroy();
    m_pMainWnd.reset();
    doc.Reset();
    doc.m_strPath = path;
    doc.m_bOpen = open;
    editor.MapCursor().Reset();
    OpenMainWnd();
}

void cFrameWnd::RestoreToolWindows() {
    // The frame has no window to restore: the desktop restores the main
    // window, which carries the taskbar entry.
    m_bFocusRestore = 1;
    if (m_bWorldMapOpen == 0) {
        cMainWnd* main = m_pMainWnd.get();
        if (IsUp(main) && main->m_bMinimised) {
            main->ShowToolWindows();
            main->m_bMinimised = 0;
        }
    } else if (cWorldMapView* world = WorldMapWindow()) {
        if (world->MinimisedFlag()) {
            world->ShowWithTools(true);
            world->MinimisedFlag() = 0;
        }
    }
}

void cFrameWnd::OnActivateApp(int active) {
    m_bAppActive = active;
    cMainWnd* main = m_pMainWnd.get();
    if (!main || !main->m_hWnd) return;
    if (active) {
        RestoreToolWindows();
        return;
    }
    if (m_bWorldMapOpen == 0 && IsUp(main) && main->m_bMinimised) {
        main->HideAllWindows();
        main->m_bMinimised = 1;
        // The main window stands in for the minimised frame: it keeps the
        // taskbar entry through which the author brings the Editor back.
        if (QWidget* widget = ToWidget(main->m_hWnd)) widget->showMinimized();
    }
    // The world map window refuses to be minimised, so its flag stays 0 and
    // this branch only keeps the rule whole.
    cWorldMapView* world = m_bWorldMapOpen ? WorldMapWindow() : nullptr;
    if (world && world->MinimisedFlag()) {
        world->ShowWithTools(false);
        world->MinimisedFlag() = 1;
    }
}

void cFrameWnd::OnMainWindowRestored() { RestoreToolWindows(); }

void cFrameWnd::OnMainWindowMinimised() {
    if (m_pMainWnd) m_pMainWnd->Minimise();
}

void cFrameWnd::RequestClose() {
    Post([](cFrameWnd& frame) { frame.OnClose(); });
}

bool cFrameWnd::ConfirmExit() {
    return ShowMessageBox(nullptr, "終了しますか？\n", "終了確認", win::MB_YESNO) == win::IDYES;
}

bool cFrameWnd::OnClose() { return CloseAsking(true); }

void cFrameWnd::RequestMainClose() {
    Post([](cFrameWnd& frame) { frame.CloseAsking(false); });
}

bool cFrameWnd::CloseAsking(bool exitQuestion) {
    // One question at a time: the box's own loop may bring further requests.
    if (m_bEnded || m_bAsking) return false;
    m_bAsking = true;
    const bool ends = (!exitQuestion || ConfirmExit()) && (!m_pMainWnd || m_pMainWnd->ConfirmSave());
    m_bAsking = false;
    if (ends) Destroy();
    return ends;
}

void cFrameWnd::Destroy() {
    if (m_bEnded) return;
    m_bEnded = true;  // from now on LoadPump stops a stage load
    if (m_pMainWnd) m_pMainWnd->Destroy();
    if (m_LoopEnd) m_LoopEnd(0);
}

bool cFrameWnd::LoadPump() {
    QCoreApplication::processEvents();
    return !m_bEnded;
}

int cFrameWnd::IdleStep() {
    cEditorContext& editor = EditorContext();
    if (!EditorMainWnd()) return 1;
    if (m_bFocusRestore) {
        m_bFocusRestore = 0;
        if (m_bWorldMapOpen == 0)
            GiveFocus(*EditorMainWnd());
        else if (cWorldMapView* world = WorldMapWindow())
            world->TakeFocus();
    }
    // A window's update may open or close another: walk a copy.
    cWindowManager& manager = editor.WindowManager();
    const std::vector<cDialog*> windows = manager.m_Dialogs;
    for (cDialog* window : windows)
        if (manager.HasDialog(window)) window->Update();
    cMainWnd* main = EditorMainWnd();
    if (!main) return 1;
    main->RedrawOpenDataSheets();
    if (cDatabaseIdle* database = editor.DatabaseIdle()) database->OnIdle(1);
    main->RepaintPaletteWindows();
    return 1;
}
