/*
 * Runs the Game in-process for tests and writes the program folders it starts on. GameSession
 * saves the system bitmap table and the single-stage and from-editor globals, then starts
 * cGameProcess in stepped mode with the headless driver. It advances the process through the frame
 * gate. Its destructor closes and finishes the process, restores those globals and reopens the
 * gate. The folder writers save the factory project with fixed data-version and line-end settings,
 * then write palette, debug and title bitmaps from one colour table; WritePlayBitmaps adds the
 * remaining factory bitmaps.
 */
#include "tests/support/game_session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "game/loading/game_context.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/game_process.h"
#include "game/shell/main_requests.h"
#include "game/video/dd_state.h"
#include "lib/record.h"
#include "model/model_context.h"
#include "tests/game/video/video_fixture.h"
#include "model/project_files.h"
#include "model/stage.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/ui/game_event_loop.h"
#include "tests/support/test_support.h"
#include "tools/make_resources/resource_set.h"

namespace t4test {

// Static because Qt requires argc and argv to stay valid for the whole life of the application
// object; the list is one program name and its null terminator.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "game_session";
    static char* argv[] = {name, nullptr};
    platform::ui::EnsureGuiApplication(argc, argv);
}

sGameProgram BlankGameProgram() {
    sGameProgram p;
    // The start fails when DDInit fails; on success the window stays hidden.
    p.initGame = [](const sCommandLine&) {
        if (!DDInit(1, nullptr, 640, 480, 32, 0, 1, 1, 60, 0, g_SystemSurfaces, g_SystemBitmaps, kSystemBitmapCount))
            return false;
        ShowMainWindow(false);
        return true;
    };
    // Every path returns 1; a failed present asks the main loop to restore the device instead of
    // returning anything else.
    p.tick = [] {
        if (!WaitForNextFrame(60)) return 1;
        if (!DDPresent()) SendMainRequest(kRequestRestoreDevice);
        return 1;
    };
    p.unInitGame = [] { DDRelease(); };
    return p;
}

// Entry 0 is fixed; every other entry puts i in red, 255 - i in green and i * 7 mod 256 in blue,
// so i = 2 gives 0x02FD0E.
uint32_t GameFolderColour(int i) {
    if (i == 0) return 0xFF00FF;
    return (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t((i * 7) & 0xFF);
}

void WriteGameFolder(const TempFolder& folder, const std::string& projectFolder,
                     const std::function<void(cProjectFiles&)>& change) {
    // Data version and strip-CR are process globals, forced while saving so the project does not
    // depend on earlier tests, and restored after the block ends the model scope; the current
    // folder changed inside the block stays changed.
    const int32_t version = g_DataVersion;
    const bool stripCR = g_StripCR;
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = false;
    {
        cModelContextScope editorRules(nullptr);  // the factory's defaults, whatever ran before
        cProjectFiles project;
        if (change) change(project);
        platform::SetCurrentFolder(folder.Path());
        project.SaveTo(projectFolder);
    }
    g_DataVersion = version;
    g_StripCR = stripCR;

    std::vector<uint32_t> table(256);
    for (int i = 0; i < 256; ++i) table[i] = GameFolderColour(i);
    // Rows 0 to 7 are index 0 and entry k sits at row 8 + k / 16, column k % 16: k = 37 lands at
    // byte 10 * 16 + 5 = 165.
    std::vector<uint8_t> pixels(16 * 24, 0);
    for (int k = 0; k < 256; ++k) pixels[(8 + k / 16) * 16 + k % 16] = static_cast<uint8_t>(k);
    folder.Write("bmp/plt/Palette.bmp", Bmp8(16, 24, table, pixels));
    folder.Write("bmp/Debug.bmp", Bmp8(8, 8, table, std::vector<uint8_t>(64, 1)));
    WriteTitleBitmaps(folder, table);
}

// Saved under the factory model context with strip-CR off; strip-CR is set back at the end. The
// hero goes in cell (2, 2) of a 10 x 5 stage, and the stage file's parent folders are made before
// saving.
void WriteTestStage(const TempFolder& folder, const std::string& relative, const std::string& name) {
    cModelContextScope editor(nullptr);
    const bool stripCR = g_StripCR;
    g_StripCR = false;
    cEdStage stage;
    stage.SetSize(10, 5, 0, 0);
    stage.m_Name = name;
    cEdChara hero;
    hero.m_GraphicNo = 1;
    hero.m_Control = 0;
    stage.m_CharaLayer[static_cast<std::size_t>(stage.CellIndex(2, 2))] = hero;
    platform::MakeDirectories(std::filesystem::path(folder.Full(relative)).parent_path().string());
    EXPECT_EQ(stage.Save(platform::FromNativePath(folder.Full(relative))), 1) << relative;
    g_StripCR = stripCR;
}

// Diagonal bands every 40 columns and 30 rows, indices 16 to 207: (85, 65) gives 16 + (2 + 2) %
// 192 = 20.
int TitlePictureIndex(int x, int y) { return 16 + (x / 40 + y / 30) % 192; }

// With y / 32 as the value, GameMode.bmp's 224 rows make seven bands, indices 100 to 106.
int GameModeRowIndex(int value) { return 100 + value; }

// A diamond of Manhattan radius 12 around (15, 15).
bool CursorPixel(int x, int y) { return std::abs(x - 15) + std::abs(y - 15) <= 12; }

void WriteTitleBitmaps(const TempFolder& folder, const std::vector<uint32_t>& table) {
    std::vector<uint8_t> title(640 * 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) title[y * 640 + x] = static_cast<uint8_t>(TitlePictureIndex(x, y));
    folder.Write("bmp/Title.bmp", Bmp8(640, 480, table, title));
    std::vector<uint8_t> rows(256 * 224);
    for (int y = 0; y < 224; ++y)
        for (int x = 0; x < 256; ++x) rows[y * 256 + x] = static_cast<uint8_t>(GameModeRowIndex(y / 32));
    folder.Write("bmp/GameMode.bmp", Bmp8(256, 224, table, rows));
    // Index 0 everywhere else, the transparent colour; the 32-dot cursor is drawn only where
    // CursorPixel holds, while the 16 x 16 block at columns 64 to 79 is solid.
    std::vector<uint8_t> accessory(128 * 208, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (CursorPixel(x, y)) accessory[y * 128 + x] = kCursorIndex;
    for (int y = 0; y < 16; ++y)
        for (int x = 64; x < 80; ++x) accessory[y * 128 + x] = kCursorIndex;
    folder.Write("bmp/Accessory.bmp", Bmp8(128, 208, table, accessory));
    folder.Write("bmp/Window.bmp", Bmp8(640, 480, table, std::vector<uint8_t>(640 * 480, 200)));
}

void WritePlayBitmaps(const TempFolder& folder) {
    // Built once per process; the palette and debug bitmaps are dropped because WriteGameFolder
    // writes its own.
    static const std::vector<resources::cResourceFile> bitmaps = [] {
        std::vector<resources::cResourceFile> files = resources::BuildBitmaps(resources::cMenuTexts());
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [](const resources::cResourceFile& f) {
                                       return f.path == "bmp/plt/Palette.bmp" || f.path == "bmp/Debug.bmp";
                                   }),
                    files.end());
        return files;
    }();
    // Only names the folder lacks are written, so bitmaps already there, such as the title ones,
    // are kept.
    std::vector<resources::cResourceFile> missing;
    for (const resources::cResourceFile& f : bitmaps)
        if (!folder.Exists(f.path)) missing.push_back(f);
    resources::WriteResources(folder.Path(), missing);
}

GameSession::GameSession(const TempFolder& folder) { Start(folder, Options()); }

GameSession::GameSession(const TempFolder& folder, const Options& options) { Start(folder, options); }

// Close only when the start succeeded and the program still runs; ExitStatus still finishes the
// process once, even after a failed start, before the saved globals go back.
GameSession::~GameSession() {
    if (m_Started && !m_Process.Ended()) Close();
    ExitStatus();
    std::copy(m_SavedSystemBitmaps.begin(), m_SavedSystemBitmaps.end(), g_SystemBitmaps);
    g_SingleStage = m_SavedSingleStage;
    g_FromEditor = m_SavedFromEditor;
    // The close left the frame gate closed, as for a program that ends; the
    // frames later tests run themselves must not read as a close.
    frame_gate::Open({}, nullptr);
}

void GameSession::Start(const TempFolder& folder, const Options& options) {
    // Saved before the start, which may change them.
    m_SavedSystemBitmaps.assign(g_SystemBitmaps, g_SystemBitmaps + kSystemBitmapCount);
    m_SavedSingleStage = g_SingleStage;
    m_SavedFromEditor = g_FromEditor;
    EnsureApplication();
    sGameStart start;
    start.programFolder = folder.Path();
    start.startFolder = folder.Path();
    start.arguments = options.arguments;
    start.editorSocket = options.editorSocket;
    start.runtimeFolder = options.runtimeFolder;
    // With no folder given, the single-instance lock lives in "run" under the session's folder.
    if (start.runtimeFolder.empty()) {
        start.runtimeFolder = folder.Full("run");
        platform::MakeDirectory(start.runtimeFolder);
    }
    start.instanceOs = options.instanceOs;
    start.endsProcess = options.endsProcess;
    // Answers are queued before the start so that boxes asked during start-up find them in order.
    for (int answer : options.answers) m_Driver.AddBoxAnswer(answer);
    start.driver = &m_Driver;
    start.stepped = true;
    m_Started = m_Process.Start(start);
}

void GameSession::Step(int frames) {
    if (Ended()) return;
    // The target is absolute: at frame 10, Step(3) holds the gate after frame 13, and RunUntil
    // returns once 13 is reached and the game thread waits at the gate.
    const int target = frame_gate::Frames() + frames;
    frame_gate::HoldAfter(target);
    m_Process.RunUntil([target] { return frame_gate::Frames() >= target && frame_gate::IsHeld(); });
}

int GameSession::Frame() const { return frame_gate::Frames(); }

// Scheduled for frame Frame() + 1, the frame after the current one.
void GameSession::Key(bool down, int virtualKey) { m_Driver.AddKey(Frame() + 1, down, virtualKey); }

void GameSession::Answer(int answer) { m_Driver.AddBoxAnswer(answer); }

std::vector<uint32_t> GameSession::BackBuffer() const {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    // The size is read but dropped; the header fixes it at 640 x 480.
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
    // Finish runs only on the first call; later calls, the destructor's among them, return the
    // kept status.
    if (!m_Finished) {
        m_Status = m_Process.Finish();
        m_Finished = true;
    }
    return m_Status;
}

// The event goes straight to the main window's handler on the calling thread, without any event
// queue.
void PressOnWindow(int virtualKey) {
    platform::ui::sGameWindowEvent event;
    event.kind = platform::ui::sGameWindowEvent::KeyDown;
    event.virtualKey = virtualKey;
    g_MainWnd.OnWindowEvent(event);
}

}  // namespace t4test
