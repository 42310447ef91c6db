// Crafted projects, as a stranger's archive may hold them, played by the
// Game in-process: links at the Game's own files that lead out of the
// program folder, a FIFO or a file of gigabytes where a file is read, flows
// that start one another before the stage, a character that summons itself
// and one that fires standing shots every frame. None of them crashes or
// hangs the Game or reaches outside.
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/actors/command_table.h"
#include "game/actors/flow_run.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/shot_commands.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/player_data.h"
#include "game/shell/boot_record.h"
#include "game/shell/game_process.h"
#include "game/shell/game_startup.h"
#include "game/shell/main_requests.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "lib/process_end.h"
#include "lib/record.h"
#include "lib/win_types.h"
#include "model/command_tables.h"
#include "model/shot_params.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/os/process.h"
#include "platform/text/cp932.h"
#include "tests/support/program_run.h"
#include "tests/support/game_session.h"
#include "tests/support/null_audio.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"
#include "tests/support/stage_builder.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new NullAudioOutput);

cPlayScene* Scene() { return dynamic_cast<cPlayScene*>(g_pPlayScene); }
int Phase() { return Scene() ? Scene()->m_nPhase : -1; }

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class HostileProject : public ::testing::Test {
protected:
    HostileProject() : m_Program(GameStartProgram()) {
        WriteWindowedProject(folder);
        WritePlayBitmaps(folder);
    }
    // The sample project in `data`, played in a window.
    static void WriteWindowedProject(const TempFolder& each) {
        WriteGameFolder(each, "data");
        each.Write("System.ini", "Direct3D=1\nWindowMode=1\nBpp=0\nShowFps=0\nExit\n");
    }
    // The stage saved in the program folder; its name for the command line.
    std::string SaveStage(cStageBuilder& stage, const std::string& relative = "data/stg4/crafted.stg4_586") {
        folder.Write(relative, "");
        EXPECT_EQ(stage.SaveFile(platform::FromNativePath(folder.Full(relative))), 1);
        return folder.Full(relative);
    }
    // Steps until the stage is being played (phase 2).
    static void StepIntoPlay(GameSession& game) {
        for (int frames = 0; Phase() != 2 && frames < 600 && !game.Ended(); ++frames) game.Step();
        ASSERT_EQ(Phase(), 2) << "the stage is not being played";
    }
    std::string Report() const { return platform::Utf8ToCp932(folder.ReadText("Report_Game.txt")); }

    TempFolder folder;

private:
    GameProgramScope m_Program;
};

// Links at the Game's own files that lead out of the program folder (to a
// file there, or dangling) are never written or read through: the Game
// starts, makes its log afresh as a file of its own, and its saves of the
// player's files fail rather than reach outside.
TEST_F(HostileProject, LinksAtTheGamesOwnFilesReachNothingOutside) {
    OutsideFolder outside;
    const std::vector<uint8_t> kept = {'k', 'e', 'p', 't'};
    for (const char* name : {"report.txt", "boot.dat", "option.dat"})
        ASSERT_TRUE(platform::WriteFileAtomic(outside.Path() + "/" + name, kept.data(), kept.size()));
    platform::MakeDirectories(folder.Full("user_data"));
    const struct {
        const char* inside;
        const char* outside;
    } links[] = {
        {"Report_Game.txt", "report.txt"},
        {"user_data/Boot.dat", "boot.dat"},
        {"user_data/Option.dat", "option.dat"},
        {"user_data/KeyConfig.dat", "made.dat"},  // dangling
    };
    for (const auto& l : links)
        ASSERT_EQ(::symlink((outside.Path() + "/" + l.outside).c_str(), folder.Full(l.inside).c_str()), 0);

    {
        GameSession game(folder);
        ASSERT_TRUE(game.Started());
        game.Step(2);
        EXPECT_EQ(g_Boot.Save("user_data\\Boot.dat"), 0);
        EXPECT_EQ(g_Option.Save("user_data\\Option.dat"), 0);
        game.Close();
    }
    struct stat st;
    ASSERT_EQ(::lstat(folder.Full("Report_Game.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(Report().rfind("App : ver 586", 0), 0u);
    for (const char* name : {"report.txt", "boot.dat", "option.dat"}) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(platform::ReadWholeFile(outside.Path() + "/" + name, bytes));
        EXPECT_EQ(bytes, kept) << name;
    }
    EXPECT_FALSE(platform::FileExists(outside.Path() + "/made.dat"));
}

// A FIFO (whose opening would wait for a writer) and a sparse file of 64 GB
// (which the Game once tried to hold whole) in place of System.dat or of the
// stage to be played are refused at once, with the messages of a missing or
// damaged file.
TEST_F(HostileProject, AFifoOrAHugeFileIsRefusedAtOnce) {
    auto fifo = [](const std::string& native) { ASSERT_EQ(::mkfifo(native.c_str(), 0644), 0); };
    auto huge = [](const std::string& native) {
        const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{64} << 30), 0);
        ::close(fd);
    };
    const struct {
        const char* what;
        const char* file;
        std::function<void(const std::string&)> put;
        const char* message;
    } cases[] = {
        {"a FIFO at System.dat", "data/System.dat", fifo, "data\\System.dat の読み込みに失敗…"},
        {"64 GB at System.dat", "data/System.dat", huge, "data\\System.dat の読み込みに失敗…"},
        // A FIFO is no whole stage, as a file larger than any stage is not.
        {"a FIFO as the stage", "data/stg4/f.stg4_586", fifo, "f.stg4_586 が破損しています！"},
        {"64 GB as the stage", "data/stg4/h.stg4_586", huge, "h.stg4_586 が破損しています！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder each;
        WriteWindowedProject(each);
        platform::MakeDirectories(each.Full("data/stg4"));
        ::unlink(each.Full(c.file).c_str());
        c.put(each.Full(c.file));
        GameSession::Options options;
        if (std::string(c.file).find("stg4") != std::string::npos) options.arguments = {each.Full(c.file)};
        GameSession game(each, options);
        // Without its system data, or the one stage it was to play, the Game ends.
        EXPECT_FALSE(game.Started());
        std::string said = platform::Utf8ToCp932(each.ReadText("Report_Game.txt"));
        for (const auto& box : game.Boxes()) said += box.text;
        EXPECT_THAT(said, SjisHasSubstr(c.message));
    }
}

// A flow operation "開始" (start) of the flows with the ID, run in parallel.
cEdCommand StartFlowsWithId(int id) {
    cEdCommand c;
    c.m_Kind = cmd::FlowOperation;
    c.m_Parallel = 1;
    c.m_Params.assign({0, 2, id});
    c.m_Params.resize(CommandParamCount(kCommandSetChara, cmd::FlowOperation), 0);
    return c;
}

cEdFlow StageStartFlow(int id, int starts) {
    cEdFlow f;
    f.m_Trigger = trig::BeforeStage;
    f.m_Id = static_cast<int8_t>(id);
    f.m_Commands.push_back(StartFlowsWithId(starts));
    return f;
}

// Before the stage, one character's flow starts itself, another's two flows
// start each other: each chain is cut short with one line in the report
// log, and the stage is played.
TEST_F(HostileProject, StageStartFlowsThatStartEachOtherLeaveTheStagePlaying) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    stage.Npc(10, 5, 1, {StageStartFlow(1, 1)});
    stage.Npc(14, 5, 1, {StageStartFlow(1, 2), StageStartFlow(2, 1)});
    GameSession::Options options;
    options.arguments = {SaveStage(stage)};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    StepIntoPlay(game);
    game.Step(30);
    EXPECT_EQ(Phase(), 2);
    EXPECT_EQ(g_NpcList.Size(), 2);
    EXPECT_EQ(Occurrences(Report(), "ステージ開始前のフローが互いに開始し続けるので、これ以上は開始しません"), 2);
    game.Close();
    EXPECT_TRUE(game.Ended());
}

// A character that summons its own palette entry doubles the cast every few
// frames; the live characters stop at the cap with one line in the report
// log, play goes on, and the close is served.
TEST_F(HostileProject, ASelfSummoningCharacterStopsAtTheCapAndTheGameStillCloses) {
    cEdFlow summonItself;
    summonItself.m_Trigger = trig::Always;
    cEdCommand summon;
    summon.m_Kind = cmd::SummonChara;
    summon.m_Time = 1;
    summon.m_Shot = std::make_shared<cEdShot>();
    summon.m_Shot->m_Count = 1;
    summon.m_Shot->m_SummonPalette = 1;  // the stage palette
    summon.m_Shot->m_SummonEntry = 1;
    summonItself.m_Commands.push_back(summon);

    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    cEdChara& placed = stage.Npc(10, 5, 1, {summonItself});
    placed.m_Flight = 1;  // stays where it is summoned: none falls out of the stage
    stage.Stage().m_PaletteCharas.resize(2);
    stage.Stage().m_PaletteCharas[1] = placed;
    GameSession::Options options;
    options.arguments = {SaveStage(stage)};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    StepIntoPlay(game);
    constexpr int kCap = 2048;
    for (int frames = 0; g_NpcList.Size() < kCap && frames < 400; ++frames) game.Step();
    EXPECT_EQ(g_NpcList.Size(), kCap);
    game.Step(20);
    EXPECT_EQ(g_NpcList.Size(), kCap);
    EXPECT_EQ(Phase(), 2);
    EXPECT_EQ(Occurrences(Report(), "生存キャラが 2048 体に達したので、これ以上キャラ召喚しません"), 1);
    game.Close();
    EXPECT_TRUE(game.Ended());
}

// A character command of the kind with its parameters all zero and a shot
// record of 127 positions, which takes one step: the flow runs it again
// every frame.
cEdCommand EveryFrameShotCommand(int8_t kind) {
    cEdCommand command;
    command.m_Kind = kind;
    command.m_Time = 0;
    command.m_Params.resize(CommandParamCount(kCommandSetChara, kind), 0);
    command.m_Shot = std::make_shared<cEdShot>();
    command.m_Shot->m_Count = 127;
    return command;
}

// An item summon of a lightning of 127 positions in 50 rows (6,350 items,
// the largest launch the Editor builds) that runs again every frame, of
// stage palette item 1, which is never taken and has no life.
cEdCommand ItemLightningEveryFrame() {
    cEdCommand summon = EveryFrameShotCommand(cmd::SummonItem);
    cEdShot& shot = *summon.m_Shot;
    shot.m_Formation = 3;  // "落雷", from the edge of the view toward the target (the hero)
    shot.m_FormationParam[1] = 50;
    shot.m_SummonPalette = 1;
    shot.m_SummonEntry = 1;
    return summon;
}

// The summon, every frame, on a stage that places more items than the
// bound: every placed item is placed, the first launch lands whole (the
// bound refuses none of its positions that fall inside the stage), later
// ones stop at the bound's 8,192 on top of the placed items, with one line
// in the report log, and play goes on.
TEST_F(HostileProject, ItemsSummonedEveryFrameStopAtTheBoundAboveThePlacedOnes) {
    constexpr int kPlaced = 9000;
    constexpr std::size_t kBound = 8192;
    cStageBuilder stage(100, 100);
    stage.Stage().m_HitLevel = 1;  // one sub-step a frame keeps the test short
    stage.Hero(2, 2, true);
    cEdFlow summon;
    summon.m_Trigger = trig::Always;
    summon.m_Commands.push_back(ItemLightningEveryFrame());
    stage.Npc(10, 5, 1, {summon}).m_Flight = 1;
    for (int i = 0; i < kPlaced; ++i) stage.Item(i % 100, 10 + i / 100);
    cEdItem neverTaken;
    neverTaken.m_GraphicNo = 1;
    neverTaken.m_TakeRule = 2;
    stage.Stage().m_PaletteItems.resize(2);
    stage.Stage().m_PaletteItems[1] = neverTaken;
    GameSession::Options options;
    options.arguments = {SaveStage(stage)};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    StepIntoPlay(game);
    EXPECT_EQ(g_ItemList.size(), std::size_t{kPlaced});
    const std::string refused = "アイテムがステージの配置分より 8192 個多くなったので";
    bool firstLaunchSeen = false;
    for (int frames = 0; frames < 20 && !game.Ended(); ++frames) {
        game.Step();
        ASSERT_LE(g_ItemList.size(), kPlaced + kBound) << "at frame " << game.Frame();
        if (!firstLaunchSeen && g_ItemList.size() > std::size_t{kPlaced}) {
            firstLaunchSeen = true;
            EXPECT_LT(g_ItemList.size(), kPlaced + kBound);
            EXPECT_EQ(Occurrences(Report(), refused), 0) << "the first launch was cut";
        }
    }
    EXPECT_TRUE(firstLaunchSeen);
    EXPECT_EQ(g_ItemList.size(), kPlaced + kBound);
    EXPECT_EQ(Phase(), 2);
    EXPECT_EQ(Occurrences(Report(), refused), 1);
    game.Close();
    EXPECT_TRUE(game.Ended());
}

// For its scope SIGTERM is caught as the program catches it; the handling
// before comes back at its end.
class TerminateRequestsCaught {
public:
    TerminateRequestsCaught() {
        sigaction(SIGTERM, nullptr, &m_Previous);
        platform::CatchTerminateRequests();
    }
    ~TerminateRequestsCaught() { sigaction(SIGTERM, &m_Previous, nullptr); }
    TerminateRequestsCaught(const TerminateRequestsCaught&) = delete;
    TerminateRequestsCaught& operator=(const TerminateRequestsCaught&) = delete;

private:
    struct sigaction m_Previous {};
};

// For its scope the flow operation's handler counts its calls and, at the
// given one, has the Game receive a stop request (SIGTERM, caught as the
// program catches it) and returns only once the main thread has taken it
// and begun the close: two round trips through the main thread's queue
// (the close is posted when the request is taken, before the second).
class StopRequestInFlows {
public:
    explicit StopRequestInFlows(int signalAt) {
        s_Calls = 0;
        s_SignalAt = signalAt;
        for (int k = 0; k < kCommandKindSlots; ++k) m_Table[k] = kCommandHandlers[k];
        m_Table[cmd::FlowOperation] = &Handle;
        g_pCommandHandlers = m_Table.data();
    }
    ~StopRequestInFlows() { g_pCommandHandlers = kCommandHandlers; }
    StopRequestInFlows(const StopRequestInFlows&) = delete;
    StopRequestInFlows& operator=(const StopRequestInFlows&) = delete;
    static int Calls() { return s_Calls; }

private:
    static void Handle(cChara& chara, cCommandRun& run) {
        if (++s_Calls == s_SignalAt) {
            std::raise(SIGTERM);
            RunOnMainThread([] { return intptr_t(0); });
            RunOnMainThread([] { return intptr_t(0); });
        }
        CmdFlowOperation(chara, run);
    }
    static inline int s_Calls = 0;
    static inline int s_SignalAt = 0;
    std::array<tCommandHandler, kCommandKindSlots> m_Table{};
    TerminateRequestsCaught m_Caught;
};

// A stop request in the middle of the flows before a stage whose every
// character starts its own flow over and over (about 5,000 starts in all):
// the chain that runs finishes (a chain holds 256 starts at most), no other
// flow starts, and the Game ends without leaving a temporary file behind.
TEST_F(HostileProject, AStopRequestDuringTheFlowsBeforeTheStageEndsTheGameAtOnce) {
    constexpr int kChainStarts = 256;
    cStageBuilder stage(20, 15);
    stage.Hero(0, 0, true);
    for (int i = 1; i < 20 * 15; ++i) stage.Npc(i % 20, i / 20, 1, {StageStartFlow(1, 1)}).m_Flight = 1;
    GameSession::Options options;
    options.arguments = {SaveStage(stage)};
    const int signalAt = 40;
    StopRequestInFlows stop(signalAt);
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    for (int frames = 0; frames < 20 && !game.Ended(); ++frames) game.Step();
    EXPECT_TRUE(game.Ended());
    EXPECT_EQ(game.ExitStatus(), 0);
    EXPECT_GE(StopRequestInFlows::Calls(), signalAt);
    EXPECT_LE(StopRequestInFlows::Calls(), signalAt + kChainStarts);
    for (const std::string& file : FilesBelow(folder.Path()))
        EXPECT_EQ(file.find(".t4save"), std::string::npos) << file;
}

// For its scope the Game's rules for its records hold the first read of a
// character off the main thread (the stage load's worker): the Game receives
// a stop request there (SIGTERM, caught as the program catches it), and the
// worker goes on only once its read is told to stop (a read never told
// would hold the start for good: after 10 s the hold lets go, and the test
// fails on what the read then did). The request is taken at the end, should
// the Game not have taken it.
class StopRequestInStageRead : public cGameModelContext {
public:
    StopRequestInStageRead() : m_Scope(this) {}
    ~StopRequestInStageRead() override { platform::TakeTerminateRequest(); }
    StopRequestInStageRead(const StopRequestInStageRead&) = delete;
    StopRequestInStageRead& operator=(const StopRequestInStageRead&) = delete;
    bool KeepTestPlayFlows() const override {
        if (!IsMainThread() && !m_bRaised.exchange(true)) {
            std::raise(SIGTERM);
            const auto letGo = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!ReadStopRequested() && std::chrono::steady_clock::now() < letGo) std::this_thread::yield();
        }
        return cGameModelContext::KeepTestPlayFlows();
    }

private:
    cModelContextScope m_Scope;
    mutable std::atomic<bool> m_bRaised{false};
    TerminateRequestsCaught m_Caught;
};

// A stop request while the start reads the stage named on the command line
// (three windows of the reader, the request comes in the first) stops the
// read at the next window: the Game ends without playing, without a box,
// and its worker stops within the stop bound.
TEST_F(HostileProject, AStopRequestDuringTheStageReadAtTheStartEndsTheGameAtOnce) {
    static const std::string kLongCode = "S1 = 1" + std::string(200, ' ');
    cStageBuilder stage(60, 50);
    stage.Hero(0, 0, true);
    for (int i = 1; i < 60 * 50; ++i)
        stage.Npc(i % 60, i / 60, 1, {cStageBuilder::CodeFlow(trig::None, {kLongCode.c_str()})}).m_Flight = 1;
    GameSession::Options options;
    options.arguments = {SaveStage(stage)};
    ASSERT_GT(folder.Read("data/stg4/crafted.stg4_586").size(), 3u * 256 * 1024);
    StopRequestInStageRead stop;
    GameSession game(folder, options);
    EXPECT_FALSE(game.Started());
    EXPECT_TRUE(game.Boxes().empty());
    EXPECT_EQ(Occurrences(Report(), "crafted.stg4_586: the read was stopped at byte "), 1) << Report();
    EXPECT_EQ(Occurrences(Report(), "did not stop within"), 0) << Report();
    for (const std::string& file : FilesBelow(folder.Path()))
        EXPECT_EQ(file.find(".t4save"), std::string::npos) << file;
}

// The shutdown of a Game whose process ends with it (the program's own
// main) leaves the stage being played to the process's end rather than
// freeing its characters, items, cells and layers one by one (a quarter
// million characters took seconds); the lists are empty afterwards. A run
// that does not end the process (these tests) frees them all.
TEST_F(HostileProject, TheShutdownOfTheProcessLeavesTheStageToItsEnd) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    for (int i = 0; i < 40; ++i) stage.Npc(5 + i % 10, 5 + i / 10, 1).m_Flight = 1;
    for (int i = 0; i < 10; ++i) stage.Item(i, 12);
    GameSession::Options options;
    options.arguments = {SaveStage(stage)};
    // The faction lists, the characters, the items, the block cells and the three layers.
    constexpr std::size_t kLeftLists = 7;
    for (const bool endsProcess : {false, true}) {
        options.endsProcess = endsProcess;
        const std::size_t leftBefore = ValuesLeftToProcessEnd();
        {
            GameSession game(folder, options);
            ASSERT_TRUE(game.Started());
            StepIntoPlay(game);
            EXPECT_EQ(g_NpcList.size(), 40u);
            game.Close();
            EXPECT_EQ(game.ExitStatus(), 0);
        }
        EXPECT_EQ(ValuesLeftToProcessEnd() - leftBefore, endsProcess ? kLeftLists : 0u) << endsProcess;
        EXPECT_TRUE(g_NpcList.empty());
        EXPECT_TRUE(g_ItemList.empty());
        EXPECT_TRUE(g_LoadedStage.m_CharaLayer.empty() == endsProcess) << endsProcess;
    }
}

// A shot command that fires, every time it runs, an explosion of 127 shots
// in each of 128 clones that stand where they are fired and never end (a
// count of clones only a file edited by hand holds).
cEdCommand StandingShotFlood(int sizeMultiplier) {
    cEdCommand fire = EveryFrameShotCommand(cmd::Shot);
    cEdShot& shot = *fire.m_Shot;
    shot.m_Formation = 4;  // "爆発"
    shot.m_Clones = 127;
    shot.m_Speed = 0;
    shot.m_Graphic = 1;
    shot.m_Power = 1;
    shot.m_Enlarge = static_cast<int8_t>(sizeMultiplier);
    return fire;
}

// The flood, every frame from the first: the shots in play stop at the
// bound, which counts a shot of size multiplier k as k x k plain ones, with
// one line in the report log, and play goes on to frame 300 with the frames
// of a few thousand shots.
TEST_F(HostileProject, StandingShotsFiredEveryFrameStopAtTheBound) {
    const struct {
        int sizeMultiplier;
        std::size_t shotsAtTheBound;  // ceil(8192 / (k x k)): the last shot added reaches it
    } cases[] = {{1, 8192}, {10, 82}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeMultiplier);
        cStageBuilder stage(20, 15);
        stage.Stage().m_HitLevel = 1;  // one sub-step a frame keeps the test short
        stage.Hero(2, 2, true);
        cEdFlow fire;
        fire.m_Trigger = trig::Always;
        fire.m_Commands.push_back(StandingShotFlood(c.sizeMultiplier));
        stage.Npc(10, 5, 1, {fire}).m_Flight = 1;
        GameSession::Options options;
        options.arguments = {SaveStage(stage)};
        GameSession game(folder, options);
        ASSERT_TRUE(game.Started());
        StepIntoPlay(game);
        while (game.Frame() < 300 && !game.Ended()) {
            game.Step();
            ASSERT_LE(g_pPlayScene->m_lstShots.size(), c.shotsAtTheBound) << "at frame " << game.Frame();
        }
        EXPECT_EQ(g_pPlayScene->m_lstShots.size(), c.shotsAtTheBound);
        EXPECT_EQ(Phase(), 2);
        EXPECT_EQ(Occurrences(Report(), "ショットとソードの大きさの合計が 16 ドット四方 8192 個分に達したので"), 1);
        game.Close();
        EXPECT_TRUE(game.Ended());
    }
}

// A hero whose player number is not 0 (the Editor stores 0 alone, a file
// may hold any byte) plays on the Game's one pad: its set-up and its flows
// read pad 0, Right held moves it right, and nothing closes the Game.
TEST_F(HostileProject, AHeroOfAnyPlayerNumberPlaysOnTheOnePad) {
    for (const int number : {1, 7, 127, 255}) {
        SCOPED_TRACE(number);
        cStageBuilder stage(20, 15);
        stage.Hero(2, 2, true, {MoveByInput()}).m_PlayerNo = static_cast<int8_t>(number);
        GameSession::Options options;
        options.arguments = {SaveStage(stage)};
        GameSession game(folder, options);
        ASSERT_TRUE(game.Started());
        StepIntoPlay(game);
        ASSERT_FALSE(g_PlayerList.empty());
        const double startX = g_PlayerList.front().m_dX;
        game.Key(true, win::VK_RIGHT);
        game.Step(10);
        game.Key(false, win::VK_RIGHT);
        game.Step();
        EXPECT_GT(g_PlayerList.front().m_dX, startX);
        EXPECT_EQ(Phase(), 2);
        EXPECT_TRUE(game.Boxes().empty());
        EXPECT_EQ(Occurrences(Report(), "err V["), 0) << Report();
        game.Close();
        EXPECT_EQ(game.ExitStatus(), 0);
    }
}

// A number of a stage that indexes outside a checked list (a character's
// group number past the 60 groups; the Editor keeps it to 0..59) ends the
// Game with a box that says why and a failure status, not in silence.
cStageBuilder StageWithGroupNumber(int groupNumber) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    cEdChara& npc = stage.Npc(5, 5, 1);
    npc.m_Flight = 1;
    npc.m_HasGroup = 1;
    npc.m_GroupNo = static_cast<int16_t>(groupNumber);
    return stage;
}

const char kBadDataBox[] = "データに誤りがあるので、ゲームを終了します！";

TEST_F(HostileProject, AnIndexOutsideACheckedListEndsTheGameWithABoxAndAFailureStatus) {
    cStageBuilder stage = StageWithGroupNumber(200);
    GameSession::Options options;
    options.arguments = {SaveStage(stage)};
    GameSession game(folder, options);
    ASSERT_TRUE(game.Started());
    for (int frames = 0; frames < 600 && !game.Ended(); ++frames) game.Step();
    ASSERT_TRUE(game.Ended());
    EXPECT_EQ(game.ExitStatus(), kExitBadData);
    EXPECT_THAT(Report(), SjisHasSubstr("err V[200] ( 60 , 1 )"));
    const std::vector<cHeadlessDriver::sBox> boxes = game.Boxes();
    ASSERT_EQ(boxes.size(), 1u);  // told once, however often the list was missed
    EXPECT_THAT(boxes[0].caption, SjisEq("エラー"));
    EXPECT_THAT(boxes[0].text, SjisHasSubstr(kBadDataBox));
    EXPECT_THAT(boxes[0].text, SjisHasSubstr("err V[200] ( 60 , 1 )"));
}

// A file the Game cannot go on without, damaged in the project: its load
// says which file in a box of its own, and the Game ends with the failure
// status without a second box, whether the start-up or a scene met it.
TEST_F(HostileProject, ADamagedFileEndsTheGameWithItsOwnBoxAndAFailureStatus) {
    const struct {
        const char* what;
        const char* file;
        bool asStage;  // played from the command line
        const char* message;
    } cases[] = {
        {"the title's picture", "bmp/Title.bmp", false, "bmp\\Title.bmp の読み込みに失敗！"},
        {"the stage to play", "data/stg4/damaged.stg4_586", true, "damaged.stg4_586 が破損しています！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder each;
        WriteWindowedProject(each);
        each.Write(c.file, "not what the file should hold");
        GameSession::Options options;
        if (c.asStage) options.arguments = {each.Full(c.file)};
        GameSession game(each, options);
        for (int frames = 0; frames < 600 && !game.Ended(); ++frames) game.Step();
        ASSERT_TRUE(game.Ended());
        EXPECT_EQ(game.ExitStatus(), kExitBadData);
        const std::vector<cHeadlessDriver::sBox> boxes = game.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_THAT(boxes[0].text, SjisHasSubstr(c.message));
    }
}

#ifdef T4_GAME_PROGRAM
// The built Game on such a stage (System.ini plays it) says why and exits
// with the failure status.
TEST_F(HostileProject, TheGameProgramExitsWithAFailureStatusOnAnIndexOutsideACheckedList) {
    cStageBuilder stage = StageWithGroupNumber(200);
    SaveStage(stage);
    folder.Write("System.ini",
                 "Direct3D=1\nWindowMode=1\nBpp=0\nShowFps=0\nFreeStage=data\\stg4\\crafted.stg4_586\nExit\n");
    ASSERT_TRUE(platform::CopyFileBytes(T4_GAME_PROGRAM, folder.Full("Game")));
    ::chmod(folder.Full("Game").c_str(), 0700);
    platform::MakeDirectory(folder.Full("run"));
    ::chmod(folder.Full("run").c_str(), 0700);
    folder.Write("script.txt", "key 600 down 27\n");  // Escape, should the Game play on
    GameProgramRun game(folder.Full("Game"), folder.Full("run"), folder.Full("script.txt"), folder.Full("err.txt"));
    // The bound only keeps a hanging Game from holding the test up.
    EXPECT_EQ(game.WaitAtMost(60000), kExitBadData) << folder.ReadText("err.txt");
    const std::string said = platform::Utf8ToCp932(folder.ReadText("err.txt"));
    EXPECT_THAT(said, SjisHasSubstr(kBadDataBox));
    EXPECT_THAT(said, SjisHasSubstr("err V[200] ( 60 , 1 )"));
}
#endif

}  // namespace
}  // namespace t4test
