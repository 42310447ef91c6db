#include "tests/support/game_session.h"

#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/video/dd_state.h"
#include "platform/os/files.h"
#include "platform/ui/game_event_loop.h"
#include "tests/support/test_support.h"

namespace t4test {

namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "game_session";
    static char* argv[] = {name, nullptr};
    platform::ui::EnsureGuiApplication(argc, argv);
}

}  // namespace

GameSession::GameSession(const TempFolder& folder) { Start(folder, Options()); }

GameSession::GameSession(const TempFolder& folder, const Options& options) { Start(folder, options); }

GameSession::~GameSession() {
    if (m_Started && !m_Process.Ended()) Close();
    ExitStatus();
}

void GameSession::Start(const TempFolder& folder, const Options& options) {
    EnsureApplication();
    sGameStart start;
    start.programFolder = folder.Path();
    start.startFolder = folder.Path();
    start.arguments = options.arguments;
    start.editorSocket = options.editorSocket;
    start.runtimeFolder = options.runtimeFolder;
    if (start.runtimeFolder.empty()) {
        start.runtimeFolder = folder.Full("run");
        platform::MakeDirectory(start.runtimeFolder);
    }
    start.instanceOs = options.instanceOs;
    start.driver = &m_Driver;
    start.stepped = true;
    m_Started = m_Process.Start(start);
}

void GameSession::Step(int frames) {
    if (Ended()) return;
    const int target = frame_gate::Frames() + frames;
    frame_gate::HoldAfter(target);
    m_Process.RunUntil([target] { return frame_gate::Frames() >= target && frame_gate::IsHeld(); });
}

int GameSession::Frame() const { return frame_gate::Frames(); }

void GameSession::Key(bool down, int virtualKey) { m_Driver.AddKey(Frame() + 1, down, virtualKey); }

void GameSession::Answer(int answer) { m_Driver.AddBoxAnswer(answer); }

std::vector<uint32_t> GameSession::BackBuffer() const {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    DDReadBackBuffer(pixels, width, height);
    return pixels;
}

std::vector<uint32_t> GameSession::LastFrame() const {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    m_Driver.LastFrame(pixels, width, height);
    return pixels;
}

void GameSession::Close() {
    if (!Ended()) m_Process.CloseAndWait();
}

int GameSession::ExitStatus() {
    if (!m_Finished) {
        m_Status = m_Process.Finish();
        m_Finished = true;
    }
    return m_Status;
}

void PressOnWindow(int virtualKey) {
    platform::ui::sGameWindowEvent event;
    event.kind = platform::ui::sGameWindowEvent::KeyDown;
    event.virtualKey = virtualKey;
    g_MainWnd.OnWindowEvent(event);
}

}  // namespace t4test
