#include "tests/support/game_session.h"

#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/game_process.h"
#include "game/shell/main_requests.h"
#include "game/video/dd_state.h"
#include "lib/record.h"
#include "model/model_context.h"
#include "tools/factory_project.h"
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

sGameProgram BlankGameProgram() {
    sGameProgram p;
    p.initGame = [](const sCommandLine&) {
        if (!DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SystemSurfaces, g_SystemBitmaps, kSystemBitmapCount))
            return false;
        ShowMainWindow(false);
        return true;
    };
    p.tick = [] {
        if (!WaitForNextFrame(60)) return 1;
        if (!DDPresent()) SendMainRequest(kRequestRestoreDevice);
        return 1;
    };
    p.unInitGame = [] { DDRelease(); };
    return p;
}

std::vector<uint8_t> Bitmap8(int width, int height, const std::vector<uint32_t>& table,
                             const std::vector<uint8_t>& pixels) {
    const int stride = (width + 3) & ~3;
    const int offset = 14 + 40 + 256 * 4;
    Bytes b;
    b.raw("BM", 2).i32(offset + stride * height).i32(0).i32(offset);
    b.i32(40).i32(width).i32(height).i16(1).i16(8).i32(0).i32(stride * height).i32(2835).i32(2835).i32(256).i32(0);
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = i < static_cast<int>(table.size()) ? table[i] : 0;
        b.i8(c & 0xFF).i8((c >> 8) & 0xFF).i8((c >> 16) & 0xFF).i8(0);
    }
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < stride; ++x) b.i8(x < width ? pixels[y * width + x] : 0);
    return b.vec();
}

void WriteGameFolder(const TempFolder& folder, const std::string& projectFolder) {
    const int32_t version = g_DataVersion;
    const bool stripCR = g_StripCR;
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = false;
    {
        cModelContextScope editorRules(nullptr);  // the factory's defaults, whatever ran before
        cProjectFiles project;
        platform::SetCurrentFolder(folder.Path());
        project.SaveTo(projectFolder);
    }
    g_DataVersion = version;
    g_StripCR = stripCR;

    std::vector<uint32_t> table(256);
    for (int i = 0; i < 256; ++i) table[i] = (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t((i * 7) & 0xFF);
    table[0] = 0xFF00FF;
    std::vector<uint8_t> pixels(16 * 24, 0);
    for (int k = 0; k < 256; ++k) pixels[(8 + k / 16) * 16 + k % 16] = static_cast<uint8_t>(k);
    folder.Write("bmp/plt/Palette.bmp", Bitmap8(16, 24, table, pixels));
    folder.Write("bmp/Debug.bmp", Bitmap8(8, 8, table, std::vector<uint8_t>(64, 1)));
}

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
