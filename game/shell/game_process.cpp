#include "game/shell/game_process.h"

#include <mutex>
#include <string>

#include "game/loading/game_context.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/shell/editor_link.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/game_program.h"
#include "game/shell/headless_driver.h"
#include "game/shell/main_requests.h"
#include "game/shell/play_host_install.h"
#include "game/shell/single_instance.h"
#include "game/video/dd_state.h"
#include "lib/app_hooks.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "lib/sound/sound_manager.h"
#include "lib/thread.h"
#include "lib/ui/qt_japanese.h"
#include "platform/input/joysticks.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/os/process.h"
#include "platform/text/cp932.h"
#include "platform/ui/game_event_loop.h"
#include "platform/video/presenter.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Boxes asked by any thread are shown by the main thread: another thread's
// box waits in the request queue for its answer (0 once the program closes).
class cMainThreadBoxes : public cMessageBoxSeam {
public:
    explicit cMainThreadBoxes(cMessageBoxSeam* inner) : m_Inner(inner) {}
    int Show(win::HWND owner, const std::string& text, const std::string& caption, unsigned type) override {
        if (IsMainThread()) return m_Inner->Show(owner, text, caption, type);
        cMessageBoxSeam* inner = m_Inner;
        return static_cast<int>(RunOnMainThread(
            [inner, owner, text, caption, type] { return intptr_t(inner->Show(owner, text, caption, type)); }));
    }
    void Beep() override { m_Inner->Beep(); }

private:
    cMessageBoxSeam* m_Inner;
};

std::function<void()>& PauseQuitHook() {
    static std::function<void()> hook;
    return hook;
}

// The first argument, made absolute against the folder the program was
// started from, in the CP932 form of paths.
sCommandLine CommandLineOf(const sGameStart& start) {
    sCommandLine line;
    if (start.arguments.empty() || start.arguments[0].empty()) return line;
    std::string path = start.arguments[0];
    if (path[0] != '/') path = start.startFolder + "/" + path;
    std::string ignored;
    line.lossless = platform::Utf8ToCp932(path, ignored);
    line.text = platform::FromNativePath(path);
    return line;
}

}  // namespace

struct cGameProcess::sImpl {
    sGameStart start;
    platform::video::cSdlWindowPresenter window;
    std::unique_ptr<platform::ui::cGameEventLoop> loop;
    std::unique_ptr<cInstanceOs> ownInstanceOs;
    cInstanceOs* instanceOs = nullptr;
    std::unique_ptr<cMainThreadBoxes> boxes;
    std::unique_ptr<cQtJapanese> qtJapanese;
    cMessageBoxSeam* previousBoxes = nullptr;
    std::function<void()> previousCloseHook;
    std::function<void(std::function<void()>)> previousPoster;
    bool hooked = false;
    bool unInitPending = false;
    bool closed = false;
    bool ended = false;
    // The first close asked because of bad data, and whether its caller has
    // said why in a box already; the close hook runs on whichever thread
    // asked. Once the player or the system has asked the Game to close,
    // what fails after (a load given up because the program closes) is no
    // bad data.
    std::mutex badDataMutex;
    std::string badDataReason;
    bool badData = false;
    bool badDataTold = false;
    bool plainCloseAsked = false;

    bool Begin();
    void InstallHooks();
    void RestoreHooks();
    bool CreateMainWindow();
    void DestroyMainWindow();
    bool StartGame();
    void OnClose();
    void NoteBadData(const std::string& reason, bool shown);
    void NotePlainClose();
    void TellBadData();
};

namespace {
cGameProcess::sImpl* g_Running = nullptr;  // the process of this run (main thread)
}  // namespace

cGameProcess::cGameProcess() : m(new sImpl) {}

cGameProcess::~cGameProcess() {
    if (g_Running == m.get()) Finish();
}

bool cGameProcess::Start(const sGameStart& start) {
    g_Running = m.get();
    m->start = start;
    return m->Begin() && m->StartGame();
}

// Program folder, logs and the main thread's hooks: everything a box needs.
bool cGameProcess::sImpl::Begin() {
    if (!start.programFolder.empty()) platform::SetCurrentFolder(start.programFolder);
    InitErrorLog(0, "EC_Game.txt");
    if (!StartReportLog("Report_Game.txt")) return false;  // ends without a word
    qtJapanese.reset(new cQtJapanese);
    g_FromEditor = !start.editorSocket.empty();
    SetEditorSocket(start.editorSocket);
    g_AppActive = 0;
    g_GameRunning = false;
    g_SingleStage = 0;
    loop.reset(new platform::ui::cGameEventLoop(&window));
    InstallHooks();
    return true;
}

void cGameProcess::sImpl::InstallHooks() {
    platform::ui::cGameEventLoop* events = loop.get();
    main_queue::Open([events] { events->Wake(); });
    frame_gate::Open([events] { events->Wake(); }, start.driver);
    if (start.stepped) frame_gate::HoldAfter(0);
    ResetRequestHandlers();
    InstallPlayHost();
    if (start.driver) start.driver->Begin();
    cMessageBoxSeam* inner = start.driver ? start.driver : start.boxes ? start.boxes : &MessageBoxSeam();
    previousBoxes = &MessageBoxSeam();
    boxes.reset(new cMainThreadBoxes(inner));
    SetMessageBoxSeam(boxes.get());
    sImpl* self = this;
    previousCloseHook = SetMainWindowCloseHook([self] {
        if (CloseRequestIsForBadData())
            self->NoteBadData(CloseRequestReason(), CloseRequestBadDataShown());
        else
            self->NotePlainClose();
        PostToMainThreadQueue([self] { self->OnClose(); });
    });
    previousPoster = SetMainThreadPoster([](std::function<void()> task) { PostToMainThreadQueue(std::move(task)); });
    events->SetEventHandler([](const platform::ui::sGameWindowEvent& event) { g_MainWnd.OnWindowEvent(event); });
    events->SetPumpWork([] {
        if (platform::TakeTerminateRequest()) RequestMainWindowClose();
        platform::input::RefreshJoysticks();
        main_queue::Serve();
    });
    hooked = true;
}

void cGameProcess::sImpl::RestoreHooks() {
    if (!hooked) return;
    SetMessageBoxSeam(previousBoxes);
    SetMainWindowCloseHook(previousCloseHook);
    SetMainThreadPoster(previousPoster);
    if (start.driver) start.driver->End();
    hooked = false;
}

// The single instance, the window, the Editor's notice, the start-up and the
// game thread.
bool cGameProcess::sImpl::StartGame() {
    if (!start.instanceOs) ownInstanceOs = MakeInstanceOs(start.runtimeFolder);
    instanceOs = start.instanceOs ? start.instanceOs : ownInstanceOs.get();
    if (!AcquireGameInstance(*instanceOs)) return false;
    if (!CreateMainWindow()) {
        ErrorBox("ウインドウが生成出来ません！");
        return false;
    }
    if (g_FromEditor) NotifyEditorStart();
    unInitPending = true;
    if (!GameProgram().initGame(CommandLineOf(start))) {
        GameProgram().unInitGame();
        unInitPending = false;
        if (g_FromEditor) NotifyEditorExit(0);
        return false;
    }
    g_GameRunning = true;
    if (!thGame.Start(GameLoop)) {
        // No game thread, no game: said, cleaned up and ended.
        ReportLog("ゲームスレッドを開始できません！");
        ErrorBox("ゲームスレッドを開始できません！");
        GameProgram().unInitGame();
        unInitPending = false;
        if (g_FromEditor) NotifyEditorExit(0);
        return false;
    }
    return true;
}

bool cGameProcess::sImpl::CreateMainWindow() {
    platform::video::sWindowOptions options;
    options.hidden = true;  // the start-up shows it
    options.resizable = false;
    options.windowClass = "Torvex4";
    if (!window.Open("", kScreenWidth, kScreenHeight, options)) return false;
    g_MainWnd.m_nWindowId = window.WindowId();
    window.GetPosition(&g_MainWnd.m_nPosX, &g_MainWnd.m_nPosY);
    g_MainWnd.m_nStartX = g_MainWnd.m_nPosX;
    g_MainWnd.m_nStartY = g_MainWnd.m_nPosY;
    // Work the window must do on the main thread (leaving full screen for a
    // box) goes through the request queue.
    window.SetMainThreadInvoker([](const std::function<void()>& call) {
        RunOnMainThread([&call] {
            call();
            return intptr_t(0);
        });
    });
    platform::ui::cGameEventLoop* events = loop.get();
    window.SetFrameListener([events] { events->Wake(); });
    DDSetPresenter(start.driver ? start.driver->Presenter(&window) : &window);
    return true;
}

void cGameProcess::sImpl::DestroyMainWindow() {
    platform::ui::CloseOpenDialogs();  // the windows it owns go with it
    window.SetFrameListener(nullptr);
    window.Close();
    g_MainWnd.m_nWindowId = 0;
}

// The close: a running pause first gets the quit (play posts the close again
// once it has ended); otherwise the music stops, the queue and the frame
// gate close (no thread waits on the main thread or on a frame any more, and
// the stage loader's pump answers "quit"), the pause, ranking and game
// threads stop, the window goes, a close for bad data is told in a box and
// the Editor hears of it.
void cGameProcess::sImpl::OnClose() {
    if (closed) return;
    if (thPause.IsRunning() && !thPause.HasEnded()) {
        if (PauseQuitHook()) PauseQuitHook()();
        thPause.PostMessage(win::WM_QUIT);
        return;
    }
    closed = true;
    g_SoundManager.StopBgm();
    frame_gate::Close();
    main_queue::Close();
    thPause.Exit();
    thRanking.Exit();
    thGame.Exit();
    // A thread still in its frame (a slow one, past the stop bound) is waited
    // for before the window, the loop and the drawing library it uses go:
    // with the queue and the frame gate closed nothing holds it any more.
    JoinLingeringThreads();
    DestroyMainWindow();
    TellBadData();
    if (g_FromEditor) NotifyEditorExit(1);
    ended = true;
    loop->Stop();
}

void cGameProcess::sImpl::NoteBadData(const std::string& reason, bool shown) {
    std::lock_guard<std::mutex> lock(badDataMutex);
    if (badData || plainCloseAsked) return;
    badData = true;
    badDataTold = shown;
    badDataReason = reason;
}

void cGameProcess::sImpl::NotePlainClose() {
    std::lock_guard<std::mutex> lock(badDataMutex);
    plainCloseAsked = true;
}

// Once, on the main thread, with nothing of the Game running any more: the
// reason is the line the report log has too.
void cGameProcess::sImpl::TellBadData() {
    std::string reason;
    {
        std::lock_guard<std::mutex> lock(badDataMutex);
        if (!badData || badDataTold) return;
        badDataTold = true;
        reason = badDataReason;
    }
    ErrorBoxF("データに誤りがあるので、ゲームを終了します！\n(バグかデータファイルが破損しているかどちらか)\n\n%s",
              reason.c_str());
}

void cGameProcess::RunUntil(const std::function<bool()>& done) {
    if (m->ended || !m->loop) return;
    sImpl* self = m.get();
    m->loop->RunUntil([self, &done] { return self->ended || done(); });
}

bool cGameProcess::Ended() const { return m->ended; }

void cGameProcess::CloseAndWait() {
    if (m->ended || !m->loop) return;
    RequestMainWindowClose();
    RunUntil([] { return false; });
}

int cGameProcess::Finish() {
    if (g_Running != m.get()) return 0;
    if (m->window.IsOpen()) m->DestroyMainWindow();  // a start that failed after the window
    m->TellBadData();                                // asked where no close was served
    main_queue::Close();
    frame_gate::Close();
    // The close stopped the threads; after a failed start none ran.
    thPause.Exit();
    thRanking.Exit();
    thGame.Exit();
    if (m->unInitPending) {
        if (m->start.endsProcess) LeavePlayToProcessEnd();
        GameProgram().unInitGame();
    }
    m->unInitPending = false;
    if (m->instanceOs) m->instanceOs->Unlock();
    m->RestoreHooks();
    DDSetPresenter(nullptr);
    m->loop.reset();
    g_AppActive = 0;
    g_GameRunning = false;
    g_FromEditor = false;
    SetEditorSocket(std::string());
    JoinLingeringThreads();
    g_Running = nullptr;
    return m->badData ? kExitBadData : 0;
}

void ShowMainWindow(bool fullScreen) {
    if (!g_Running) return;
    g_Running->window.Show(fullScreen);
    SetAppActive(true);  // a shown window is the active one
}

void SetMainWindowTitle(const std::string& title) {
    if (g_Running) g_Running->window.SetTitle(platform::Cp932ToUtf8(title));
}

void SetPauseQuitHook(std::function<void()> hook) { PauseQuitHook() = std::move(hook); }
