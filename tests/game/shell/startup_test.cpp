// The Game's start-up and shutdown run in-process on a temporary program
// folder: the data folder, the drawing mode, the stage named to be played at
// once, sound, options, keys, and the scene manager's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "game/actors/graphic_cells.h"
#include "game/input/key_config.h"
#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/shell/boot_record.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_startup.h"
#include "game/shell/main_requests.h"
#include "game/scene/scene.h"
#include "game/shell/scene_manager.h"
#include "game/shell/system_ini.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "lib/frame_timer.h"
#include "lib/record.h"
#include "lib/win_types.h"
#include "model/model_context.h"
#include "model/project_files.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/text/cp932.h"
#include "tests/support/game_session.h"
#include "tests/support/null_audio.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// The start opens the sound device.
[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new NullAudioOutput);

// What the probe scenes saw, read between steps while the game thread waits.
struct Probe {
    // alive counts the ProbeScene objects in existence, so it shows when the shutdown or a scene
    // change deletes one.
    int alive = 0;
    // ticks counts Tick calls. times and buttons record, for each tick, the timer and pad 0's
    // buttons.
    int ticks = 0;
    std::vector<uint32_t> times;
    std::vector<uint16_t> buttons;
};
// The probe is global because scene factories take no arguments. The fixture's constructor and the
// throwing-scene loop reset it.
Probe g_Probe;

class ProbeScene : public cScene {
public:
    ProbeScene() { ++g_Probe.alive; }
    ~ProbeScene() override { --g_Probe.alive; }
    // Each tick records the timer and pad 0, then fills the back buffer with black. That is why
    // the last frame is all zeros when no frame rate is shown.
    int Tick() override {
        ++g_Probe.ticks;
        g_Probe.times.push_back(TimerNow());
        g_Probe.buttons.push_back(g_Pads[0].m_wButtons);
        DDFillRect(&BackBuffer, 0, 0, 640, 480, 0);
        return 0;
    }
};

// Each call of the factory makes a new probe, so a scene that is re-created adds 1 to alive.
tSceneFactory MakeProbe() {
    return [] { return std::unique_ptr<cScene>(new ProbeScene); };
}

// The fixture's members are built in declaration order, so the temporary folder exists before the
// program scope.
class StartupTest : public ::testing::Test {
protected:
    StartupTest() : m_Program(GameStartProgram()) { g_Probe = Probe(); }
    // The destructor clears the factories of every scene id, so a probe or throwing factory set by
    // one test is not used by the next.
    ~StartupTest() override {
        for (int id = 0; id < kSceneCount; ++id) SetSceneFactory(id, nullptr);
    }
    // System.ini with the given lines; the defaults ask for a full screen.
    void Ini(const std::string& lines) { folder.Write("System.ini", lines + "Exit\n"); }
    // A playable project in data\ with the window settings most tests use.
    void WindowedProject() {
        WriteGameFolder(folder, "data");
        Ini("Direct3D=1\nWindowMode=1\nBpp=0\nShowFps=0\n");
    }
    std::string ReportLog() const { return folder.ReadText("Report_Game.txt"); }

    TempFolder folder;

private:
    GameProgramScope m_Program;
};

// Only default exists. Answering yes to the one question copies it into data byte for byte and
// creates every listed folder. The title probe then runs.
TEST_F(StartupTest, AMissingDataFolderIsRebuiltFromTheFactoryCopy) {
    WriteGameFolder(folder, "default");
    Ini("Direct3D=1\nWindowMode=1\nShowFps=0\n");
    SetSceneFactory(kSceneTitle, MakeProbe());
    GameSession::Options options;
    options.answers = {win::IDYES};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    ASSERT_EQ(game.Boxes().size(), 1u);
    EXPECT_THAT(game.Boxes()[0].text, SjisEq("データが存在しません！デフォルトデータを作成しますか？\n"));

    const std::vector<std::string> factory = FilesBelow(folder.Full("default"));
    EXPECT_EQ(FilesBelow(folder.Full("data")), factory);
    for (const std::string& file : factory) EXPECT_EQ(folder.Read("data/" + file), folder.Read("default/" + file)) << file;
    for (const char* f : {"user_data", "user_data/story", "user_data/challenge", "user_data/free", "user_data/rpl4",
                          "data", "data/database", "data/stg4", "data/stg4/old_ver", "data/work", "data/plt4", "bmp",
                          "bmp/back", "bmp/chara_sp", "bmp/effect", "bmp/picture", "bmp/sword", "bmp/convert",
                          "bmp/plt", "bmp/hbt", "wave", "bgm"})
        EXPECT_TRUE(platform::IsDirectory(folder.Full(f))) << f;

    // Three steps mean three ticks on one probe. Closing deletes that probe, which brings alive
    // back to 0.
    game.Step(3);
    EXPECT_EQ(g_Probe.ticks, 3);
    EXPECT_EQ(g_Probe.alive, 1);
    game.Close();
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_EQ(g_Probe.alive, 0);  // the shutdown deleted the scene
}

// No data folder is created when the answer is no. The second box reports the failure, the log
// holds the same text with a CRLF line break, and the exit status is still 0.
TEST_F(StartupTest, RefusingTheRebuildIsACleanFailedStart) {
    WriteGameFolder(folder, "default");
    GameSession::Options options;
    options.answers = {win::IDNO};
    GameSession game(folder, options);
    EXPECT_FALSE(game.Started());
    const auto boxes = game.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    const char* failure = "「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。";
    EXPECT_THAT(boxes[1].text, SjisEq(failure));
    EXPECT_THAT(boxes[1].caption, SjisEq("エラー"));
    EXPECT_NE(ReportLog().find(platform::Cp932ToUtf8("「data」フォルダの作成に失敗…\r\n「default」")), std::string::npos);
    EXPECT_FALSE(folder.Exists("data"));
    EXPECT_EQ(game.ExitStatus(), 0);
}

// What saves killed midway left in the folders the Game saves to goes at
// its next start; what is not a stale temporary of its saves stays, and so
// does anything a project's link leads to outside the program folder.
TEST_F(StartupTest, StaleSaveTemporariesAreGoneAfterTheStart) {
    // The names with a leading dot, two 16-hex parts and .t4save are removed at the root and in
    // the save folders. notes.t4save does not match that form and stays. bgm becomes a link to an
    // outside folder, and its matching file is not removed.
    WindowedProject();
    SetSceneFactory(kSceneTitle, MakeProbe());
    const std::string stale = ".0123456789abcdef-fedcba9876543210.t4save";
    const std::vector<std::string> left = {stale, "user_data/" + stale, "user_data/story/" + stale,
                                           "user_data/rpl4/" + stale, "data/stg4/" + stale};
    for (const std::string& name : left) folder.Write(name, "left by a killed save");
    folder.Write("user_data/story/notes.t4save", "kept");
    t4test::OutsideFolder outside;
    const std::string outsideStale = outside.Path() + "/" + stale;
    ASSERT_TRUE(platform::WriteFileAtomic(outsideStale, "x", 1));
    std::filesystem::remove_all(folder.Full("bgm"));
    ASSERT_EQ(::symlink(outside.Path().c_str(), folder.Full("bgm").c_str()), 0);
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    for (const std::string& name : left) EXPECT_FALSE(folder.Exists(name)) << name;
    EXPECT_TRUE(folder.Exists("user_data/story/notes.t4save"));
    EXPECT_TRUE(platform::FileExists(outsideStale));
    game.Close();
}

TEST_F(StartupTest, TheDrawingModeFollowsSystemIniAndTheDesktop) {
    struct Case {
        const char* name;
        std::string ini;
        bool renderer;
        int bpp;
        int vsync;
        int softLimit;
    };
    // Both cases end with VSync=2. The windowed renderer ends at vsync 1 with no soft limit, while
    // the full-screen surfaces end at 0 with a soft limit of 1.
    const Case cases[] = {
        // The dummy desktop counts 32 bits.
        {"renderer in a window", "Direct3D=1\nWindowMode=1\nBpp=0\nVSync=2\nDD_VideoStretch=1\n", true, 32, 1, 0},
        {"surfaces full screen, palette project", "Direct3D=0\nWindowMode=0\nBpp=0\nVSync=2\nDD_VideoStretch=1\n",
         false, 8, 0, 1},
    };
    for (const Case& c : cases) {
        TempFolder each;
        WriteGameFolder(each, "data");
        // hbt00.dat is written for both cases, yet only the full-screen surface case ends at 8
        // bits.
        each.Write("bmp/hbt/hbt00.dat", std::vector<uint8_t>(65536, 7));
        each.Write("System.ini", c.ini + "ShowFps=0\nExit\n");
        GameSession game(each);
        ASSERT_TRUE(game.Started()) << c.name;
        EXPECT_EQ(lpDeviceData != nullptr, c.renderer) << c.name;
        EXPECT_EQ(dwBpp, c.bpp) << c.name;
        EXPECT_EQ(g_Config.Bpp, c.bpp) << c.name;
        EXPECT_EQ(g_Config.VSync, c.vsync) << c.name;
        EXPECT_EQ(g_SoftFrameLimit, c.softLimit) << c.name;
        // At 8 bits the stretched blits of the surface path are off.
        EXPECT_EQ(g_Config.DD_VideoStretch, c.bpp == 8 ? 0 : 1) << c.name;
        EXPECT_EQ(g_VideoStretch, c.bpp != 8) << c.name;
        game.Step(1);
    }
}

// A windowed Bpp of 16 fails against the 32-bit desktop. The start stops with one box before any
// renderer or mode data exists.
TEST_F(StartupTest, AnInvalidModeIsRefusedWithItsBox) {
    WriteGameFolder(folder, "data");
    Ini("Direct3D=1\nWindowMode=1\nBpp=16\n");
    GameSession game(folder);
    EXPECT_FALSE(game.Started());
    ASSERT_EQ(game.Boxes().size(), 1u);
    EXPECT_THAT(game.Boxes()[0].text,
                SjisEq("画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"));
    EXPECT_EQ(lpDeviceData, nullptr);
    EXPECT_EQ(lpModeData, nullptr);
}

// When the renderer start fails, surfaces are used at the desktop's 32 bits. Direct3D is cleared
// in the config so later code takes the surface path, no box is shown, and frames keep running.
TEST_F(StartupTest, ARendererThatCannotStartFallsBackToSurfacesAtTheSameDepth) {
    WindowedProject();
    DDFailNextRendererStartForTest();
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(lpDeviceData, nullptr);
    EXPECT_NE(lpModeData, nullptr);
    EXPECT_EQ(dwBpp, 32);
    EXPECT_EQ(g_Config.Direct3D, 0);
    EXPECT_TRUE(game.Boxes().empty());
    game.Step(2);
    EXPECT_FALSE(game.Ended());
}

// Both suffixed files match x.stg4, and the one with the higher suffix, _586, is loaded. The route
// goes straight to play with title as the previous scene. The stage file is folder-relative with a
// backslash, while FreeStage holds the full path of the file that was chosen.
TEST_F(StartupTest, AStageNamedOnTheCommandLineIsPlayedAtOnce) {
    WindowedProject();
    WriteTestStage(folder, "x.stg4_120", "older");
    WriteTestStage(folder, "x.stg4_586", "newest");
    GameSession::Options options;
    options.arguments = {"x.stg4"};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(g_LoadedStage.m_Name, "newest");
    const sSceneRoute& m = g_SceneRoute;
    EXPECT_EQ(m.m_nScene, kScenePlay);
    EXPECT_EQ(m.m_nPrevScene, kSceneTitle);
    EXPECT_EQ(m.m_nGameMode, 2);
    EXPECT_EQ(m.m_bRanking, 1);
    EXPECT_EQ(m.m_nPlayMode, 3);
    EXPECT_EQ(m.m_nFps, 60);
    EXPECT_EQ(m.m_nFadeStep, 10);
    EXPECT_EQ(g_SingleStage, 1);
    EXPECT_EQ(g_Story.m_nLives, 999999);
    EXPECT_EQ(g_Story.m_nStartLives, 999999);
    EXPECT_EQ(g_Story.m_nWorld, 1);
    EXPECT_EQ(g_Story.m_nPart, 1);
    EXPECT_EQ(g_Story.m_StageFile, ".\\x.");
    EXPECT_EQ(g_Config.FreeStage, platform::FromNativePath(folder.Full("x.stg4_586")));
}

// A missing name and a 300-character name both fall back to the title with no box. The failure is
// only written to the log.
TEST_F(StartupTest, AStageNameThatFindsNoFileStartsTheTitle) {
    WindowedProject();
    const std::string tooLong(300, 'a');
    for (const std::string& argument : {std::string("missing.stg4"), tooLong}) {
        GameSession::Options options;
        options.arguments = {argument};
        GameSession game(folder, options);
        ASSERT_TRUE(game.Started()) << argument.size();
        EXPECT_EQ(g_SceneRoute.m_nScene, kSceneTitle);
        EXPECT_EQ(g_SingleStage, 0);
        EXPECT_TRUE(g_Config.FreeStage.empty());
        EXPECT_TRUE(game.Boxes().empty());
        EXPECT_NE(ReportLog().find(platform::Cp932ToUtf8("の読み込みに失敗しました！")), std::string::npos)
            << argument.size();
    }
    // The log names the missing file as it is typed on this system.
    GameSession::Options options;
    options.arguments = {"missing.stg4"};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    // The logged path is the full path on this system, written between the corner brackets and
    // followed by CRLF.
    const std::string line = platform::Cp932ToUtf8("「") + folder.Full("missing.stg4") +
                             platform::Cp932ToUtf8("」の読み込みに失敗しました！\r\n");
    EXPECT_NE(ReportLog().find(line), std::string::npos) << ReportLog();
}

// The 17 system sounds come first. With 4 database sounds the table holds 20 entries, and database
// entry n sits at 16 + n, so s3 is at 19.
TEST_F(StartupTest, TheSoundTableHoldsTheSystemSoundsThenTheDatabase) {
    for (int count : {0, 4}) {
        TempFolder each;
        WriteGameFolder(each, "data", [count](cProjectFiles& p) {
            p.m_Database.m_vSound.assign(static_cast<std::size_t>(count), cEdSound());
            for (int n = 1; n < count; ++n) p.m_Database.m_vSound[n].m_strPath = "wave\\s" + std::to_string(n) + ".wav";
            p.m_System.m_SeFiles.assign(17, "wave\\system.wav");
        });
        each.Write("wave/system.wav", Wave8(400));
        each.Write("wave/s3.wav", Wave8(400));
        each.Write("System.ini", "Direct3D=1\nWindowMode=1\nShowFps=0\nExit\n");
        GameSession game(each);
        ASSERT_TRUE(game.Started()) << count;
        const int size = count == 0 ? 17 : 20;
        ASSERT_EQ(g_SoundList.Size(), size) << count;
        ASSERT_EQ(g_WaveFiles.Size(), size) << count;
        EXPECT_EQ(g_WaveFiles[16].szFileName, "wave\\system.wav");
        if (count == 4) {
            EXPECT_EQ(g_WaveFiles[19].szFileName, "wave\\s3.wav");
        }
        // Served on the main thread as the game thread's requests are.
        SendMainRequest(kRequestSoundEffect, 16);
        if (count == 4) PlayUserSe(3);
        EXPECT_EQ(g_SoundList[16].nCount, 1);
        if (count == 4) {
            EXPECT_EQ(g_SoundList[19].szName, "wave\\s3.wav");
            EXPECT_EQ(g_SoundList[19].nCount, 1);
        }
        EXPECT_EQ(ReportLog().find("err V"), std::string::npos) << count;
        game.Step(1);
        EXPECT_FALSE(game.Ended()) << count;
    }
}

// The out-of-range values saved are replaced on loading: 42 becomes 10, 99 becomes 23 and −3
// becomes 0.
TEST_F(StartupTest, OptionsAreBroughtIntoTheirTables) {
    WindowedProject();
    cEdOption option;
    option.m_nSeVolume = 42;
    option.m_nTint = 99;
    option.m_nRankingMode = -3;
    platform::MakeDirectories(folder.Full("user_data"));
    ASSERT_EQ(option.Save("user_data\\Option.dat"), 1);
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(g_Option.m_nSeVolume, 10);
    EXPECT_EQ(g_Option.m_nTint, 23);
    EXPECT_EQ(g_Option.m_nRankingMode, 0);
}

TEST_F(StartupTest, TheKeyConfigurationReachesPadZeroThroughTheWindow) {
    WindowedProject();
    Bytes keys;
    const int codes[12] = {37, 39, 38, 40, 32, 88, 67, 86, 65, 83, 68, 70};  // button 1 on Space
    // Each key is written as an i32 of 8 followed by two i16 values, the code and 0. The trailing
    // three i32 values follow after the twelve keys.
    for (int code : codes) keys.i32(8).i16(code).i16(0);
    keys.i32(12).i32(1).i32(1);
    folder.Write("user_data/KeyConfig.dat", keys.vec());
    SetSceneFactory(kSceneTitle, MakeProbe());
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    // Space is held for two frames and gives button 1 twice. Z is in no slot, so the next two
    // frames show 0.
    game.Key(true, 0x20);
    game.Step(2);
    game.Key(false, 0x20);
    game.Key(true, 'Z');
    game.Step(2);
    EXPECT_EQ(g_Probe.buttons, (std::vector<uint16_t>{1, 1, 0, 0}));
}

// The timer advances 16 ms between consecutive ticks.
TEST_F(StartupTest, FramesAre16MsApartAndOnlyTheCurrentSceneRuns) {
    WindowedProject();
    SetSceneFactory(kSceneTitle, MakeProbe());
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    game.Step(4);
    ASSERT_EQ(g_Probe.times.size(), 4u);
    for (std::size_t i = 1; i < g_Probe.times.size(); ++i) EXPECT_EQ(g_Probe.times[i] - g_Probe.times[i - 1], 16u);
    // ShowFps 0 draws nothing over the scene's black frame.
    EXPECT_EQ(game.LastFrame(), std::vector<uint32_t>(640 * 480, 0));

    // An id outside the six runs none.
    for (int id : {7, -1}) {
        // Ids 7 and −1 delete the probe and run no scene, yet the game goes on. Setting the title
        // again makes a new probe whose first tick is the fifth overall.
        g_SceneRoute.m_nScene = id;
        game.Step(2);
        EXPECT_EQ(g_Probe.alive, 0) << id;
        EXPECT_EQ(g_Probe.ticks, 4) << id;
        EXPECT_FALSE(game.Ended()) << id;
    }
    g_SceneRoute.m_nScene = kSceneTitle;
    game.Step(1);
    EXPECT_EQ(g_Probe.alive, 1);
    EXPECT_EQ(g_Probe.ticks, 5);
}

TEST_F(StartupTest, TheFrameRateIsShownWhenSystemIniAsks) {
    WriteGameFolder(folder, "data");
    Ini("Direct3D=1\nWindowMode=1\nShowFps=1\n");
    SetSceneFactory(kSceneTitle, MakeProbe());
    GameSession game(folder);
    ASSERT_TRUE(game.Started());
    game.Step(2);
    const std::vector<uint32_t> frame = game.LastFrame();
    // The window around "FPS..(..)", nine cells from (493, 461), has its
    // frame on the screen's last column and row; the rest of the frame stays
    // black.
    int minX = 640, minY = 480, maxX = -1, maxY = -1;
    // The box of non-black pixels starts 3 pixels up and left of (493, 461) and reaches the last
    // column and row.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (frame[y * 640 + x] != 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 493 - 3);
    EXPECT_EQ(minY, 461 - 3);
    EXPECT_EQ(maxX, 639);
    EXPECT_EQ(maxY, 479);
}

// The average is recomputed every 16 adds. Adds 1 to 15 return 0, and the 16th returns 136 >> 4 =
// 8. Fifteen adds of 100 keep 8, and the next returns 1600 >> 4 = 100.
TEST(FrameTimeRing, TheAverageChangesOnceEvery16Frames) {
    sFrameTimeRing ring;
    for (int ms = 1; ms <= 15; ++ms) EXPECT_EQ(ring.Add(ms), 0) << ms;
    EXPECT_EQ(ring.Add(16), 8);  // (1 + ... + 16) >> 4
    for (int i = 0; i < 15; ++i) EXPECT_EQ(ring.Add(100), 8);
    EXPECT_EQ(ring.Add(100), 100);
}

class ThrowingScene : public cMenuScene {
public:
    // The menu scene has a single phase that counts ticks, and its Enter always throws.
    ThrowingScene() : cMenuScene(3) {
        m_Phases = {[] {
            ++g_Probe.ticks;
            return 0;
        }};
    }
    void Enter() override { throw std::runtime_error("enter failed"); }
};

TEST_F(StartupTest, ASceneThatThrowsClosesTheGameWithItsText) {
    struct Case {
        const char* name;
        tSceneFactory factory;
        const char* logged;
        const char* box;
    };
    // A factory that throws runtime_error logs its text, and one that throws bad_alloc shows the
    // memory box. A throwing Enter logs its text. In every case the game has ended within three
    // steps.
    const Case cases[] = {
        {"made", [] () -> std::unique_ptr<cScene> { throw std::runtime_error("cannot make"); }, "cannot make",
         nullptr},
        {"no memory", [] () -> std::unique_ptr<cScene> { throw std::bad_alloc(); }, nullptr,
         "メモリが不足しています！"},
        {"entered", [] { return std::unique_ptr<cScene>(new ThrowingScene); }, "enter failed", nullptr},
    };
    for (const Case& c : cases) {
        TempFolder each;
        WriteGameFolder(each, "data");
        each.Write("System.ini", "Direct3D=1\nWindowMode=1\nShowFps=0\nExit\n");
        // The probe is reset for each case, so the final tick count comes only from the last case,
        // the throwing Enter.
        g_Probe = Probe();
        SetSceneFactory(kSceneTitle, c.factory);
        GameSession game(each);
        ASSERT_TRUE(game.Started()) << c.name;
        game.Step(3);
        EXPECT_TRUE(game.Ended()) << c.name;
        const std::string log = each.ReadText("Report_Game.txt");
        if (c.logged) {
            EXPECT_NE(log.find(platform::Cp932ToUtf8(c.logged)), std::string::npos) << c.name;
        }
        if (c.box) {
            ASSERT_FALSE(game.Boxes().empty()) << c.name;
            EXPECT_THAT(game.Boxes()[0].text, SjisEq(c.box)) << c.name;
        }
    }
    // A menu scene whose Enter failed still runs its first phase.
    EXPECT_GE(g_Probe.ticks, 1);
}

}  // namespace
}  // namespace t4test
