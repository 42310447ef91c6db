// Replays: the suggested file names and the save dialog, F1 with nothing
// recorded, replay files written and read (old versions, damaged files
// refused through request 1027) and a recorded attempt played back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/input/pad.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/loading/replay_file.h"
#include "game/shell/game_globals.h"
#include "game/shell/replays.h"
#include "game/shell/scene_manager.h"
#include "lib/paths.h"
#include "lib/record.h"
#include "lib/win_types.h"
#include "model/command_tables.h"
#include "model/key_condition.h"
#include "platform/input/key_state.h"
#include "tests/game/play/play_fixture.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// The sound codes that the test's sounds list records for the decide and error effects.
constexpr int kSeDecide = 1;
constexpr int kSeError = 3;
const char* const kReplayPath = "user_data\\rpl4\\a.rpl4_586";

// The suggestion is the stage name's stem plus "_" and two digits, each from 0 to 8, so there are
// 81 candidates. With _00 to _08 taken the next is _10, not _09. With all 81 taken (_00–_08, then
// _10–_88) the last one, _88, is still offered.
TEST(ReplayNames, TheFirstFreeOfEightyOneSuggestions) {
    TempFolder folder;
    EXPECT_EQ(SuggestReplayName("stage1.stg4_586"), "stage1_00.rpl4_586");
    // A path with backslashes and a bare trailing dot still yields its stem after the last
    // backslash, here "boss".
    EXPECT_EQ(SuggestReplayName("data\\stg4\\boss."), "boss_00.rpl4_586");  // the progress record's form
    // An empty stem, from an empty name, a lone dot, ".." or a folder path, suggests nothing.
    for (const char* none : {"", ".", "data\\stg4\\..", "data\\"}) EXPECT_EQ(SuggestReplayName(none), "") << none;
    for (int b = 0; b <= 8; ++b) folder.Write("user_data/rpl4/stage1_0" + std::to_string(b) + ".rpl4_586", "x");
    EXPECT_EQ(SuggestReplayName("stage1.stg4_586"), "stage1_10.rpl4_586");
    for (int a = 1; a <= 8; ++a)
        for (int b = 0; b <= 8; ++b)
            folder.Write("user_data/rpl4/stage1_" + std::to_string(a) + std::to_string(b) + ".rpl4_586", "x");
    EXPECT_EQ(SuggestReplayName("stage1.stg4_586"), "stage1_88.rpl4_586");
}

TEST(ReplayNames, TheSaveDialogOffersTheSuggestionInTheReplayFolder) {
    TempFolder folder;
    uitest::ScriptedChooser chooser;
    std::string out;
    // No file is queued in the chooser, so the dialog is cancelled and the call answers 0; the
    // request is still recorded.
    EXPECT_EQ(ChooseReplaySavePath(out, "stage1.stg4_586"), 0);  // cancelled
    chooser.files.push_back({folder.Full("user_data/rpl4/mine.rpl4_586")});
    // With no stage name the dialog proposes an empty name, as the second recorded request shows.
    ASSERT_EQ(ChooseReplaySavePath(out, ""), 1);
    EXPECT_EQ(FileNameOf(out), "mine.rpl4_586");
    ASSERT_EQ(chooser.requests.size(), 2u);
    const cFileDialogRequest& first = chooser.requests[0];
    EXPECT_EQ(first.kind, cFileDialogRequest::Save);
    EXPECT_EQ(first.title, "保存先のファイル選択");
    EXPECT_EQ(first.proposedName, "stage1_00.rpl4_586");
    EXPECT_NE(first.initialFolder.find("user_data/rpl4"), std::string::npos);
    EXPECT_NE(first.filter.find("*.rpl4_586"), std::string::npos);
    EXPECT_EQ(chooser.requests[1].proposedName, "");
}

// Playback, saving and refusals are tested in-process, so the fixture registers the two request
// handlers itself so that SendMainRequest reaches them.
class Replays : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        SetRequestHandler(kRequestSaveReplay, ServeSaveReplayRequest);
        SetRequestHandler(kRequestReplayFile, ServeReplayFileRequest);
    }
    void TearDown() override {
        // Keys held by a test are released so that the next test does not start with F1 or F2
        // down.
        platform::input::SetKeyDown(win::VK_F1, false);
        platform::input::SetKeyDown(kVirtualKeyF2, false);
        PlayTest::TearDown();
    }
    // A recording of a few frames.
    static cEdReplay Recording(int32_t seed) {
        cEdReplay replay;
        replay.m_nSeed = seed;
        // Twelve frames whose direction word steps 0,0,0,0,1,1,1,1,2,2,2,2 and whose button word
        // cycles 0,1,2. This gives runs of uneven length to record.
        for (int f = 0; f < 12; ++f) replay.RecordFrame(static_cast<uint16_t>(f / 4), static_cast<uint16_t>(f % 3));
        return replay;
    }

    PlayModeScope modes{kPlayModeStageFile, kGameModeFree, 1};
    TempFolder folder;
    ScriptedMessageBox boxes;
};

TEST_F(Replays, F1WithNothingRecordedSoundsTheErrorOnceInSixtyCalls) {
    platform::input::SetKeyDown(win::VK_F1, true);
    // F2 is held too; the expectations below show that F1 takes precedence, since nothing is
    // saved.
    platform::input::SetKeyDown(kVirtualKeyF2, true);  // not looked at while F1 is held
    g_PrevReplay = Recording(1);
    // Holding F1 sounds the error on the first call and then once every 60 calls: calls 1, 61 and
    // 121, three in all.
    for (int call = 0; call < 121; ++call) EXPECT_EQ(ReplayHotKeys(), 0);
    EXPECT_EQ(sounds, (std::vector<int>{kSeError, kSeError, kSeError}));  // calls 1, 61 and 121

    // Nothing at all in playback or with saving off.
    sounds.clear();
    // The cooldown left by the loop is cleared, so the silence below comes from the play mode and
    // the switch, not from the cooldown.
    g_nReplayKeyCooldown = 0;
    g_SceneRoute.m_nPlayMode = kPlayModeReplay;
    EXPECT_EQ(ReplayHotKeys(), 0);
    g_SceneRoute.m_nPlayMode = kPlayModeStageFile;
    g_System.m_bReplayKeys = 0;
    EXPECT_EQ(ReplayHotKeys(), 0);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Replays, F2SavesThePreviousRecordingWithItsProgress) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    stage.Load();
    g_PrevReplay = Recording(55);
    g_PrevReplayStory.m_nScore = 321;
    uitest::ScriptedChooser chooser;
    chooser.files.push_back({folder.Full("user_data/rpl4/prev.rpl4_586")});
    platform::input::SetKeyDown(kVirtualKeyF2, true);
    // F2 alone saves through the scripted chooser and answers 1 with the decide sound.
    EXPECT_EQ(ReplayHotKeys(), 1);
    EXPECT_EQ(sounds, std::vector<int>{kSeDecide});

    cEdReplay back;
    cEdStage stageStart;
    cEdStory story;
    ASSERT_EQ(LoadReplayFile(back, "user_data\\rpl4\\prev.rpl4_586", g_LoadedStage, stageStart, story), 1);
    EXPECT_TRUE(back == g_PrevReplay);
    EXPECT_EQ(story.m_nScore, 321);
    // The global progress is reset so that later tests do not start with a score of 321.
    g_PrevReplayStory = cEdStory();
}

TEST_F(Replays, AFileReadBackWritesTheSameBytes) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    stage.Npc(6, 4);
    stage.Load();
    cEdReplay replay = Recording(99);
    cEdStory story;
    story.m_nScore = 1234;
    story.m_CommonVars.At(3) = 17;
    CreateFolders("user_data\\rpl4");
    ASSERT_EQ(SaveReplayFile(replay, kReplayPath, g_LoadedStage, g_StageSettings, story), 1);

    g_LoadedStage = cEdStage();
    cEdReplay back;
    // A playback position set before loading shows that loading keeps it rather than clearing it.
    back.m_nPosA = 4;
    cEdStage stageStart;
    cEdStory storyBack;
    ASSERT_EQ(LoadReplayFile(back, kReplayPath, g_LoadedStage, stageStart, storyBack), 1);
    EXPECT_TRUE(back == replay);
    EXPECT_EQ(back.m_nPosA, 4);  // the playback positions stay
    EXPECT_TRUE(storyBack == story);
    EXPECT_EQ(g_LoadedStage.m_FilePath, kReplayPath);
    EXPECT_EQ(g_LoadedStage.m_CharaLayer.Size(), 2);
    // The stage-start copy gets the settings but no characters, while the loaded stage has the
    // hero and the NPC.
    EXPECT_EQ(stageStart.m_CharaLayer.Size(), 0);  // the stage-start copy holds settings only

    // Saving what was read back, with the stage-start copy as the settings, must give a file byte
    // for byte equal to the first one.
    ASSERT_EQ(SaveReplayFile(back, "user_data\\rpl4\\b.rpl4_586", g_LoadedStage, stageStart, storyBack), 1);
    EXPECT_EQ(folder.Read("user_data/rpl4/b.rpl4_586"), folder.Read("user_data/rpl4/a.rpl4_586"));
}

TEST_F(Replays, AFileOfVersion172HasNoProgress) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    stage.Load();
    const cEdReplay replay = Recording(7);
    // The stage and the recording as version 172 wrote them: no trailer, no progress.
    const int32_t current = g_DataVersion;
    // The global version is switched only while the two parts are written. It is restored before
    // any assertion can return early and leave it changed.
    g_DataVersion = 172;
    cRecordWriter stagePart;
    g_LoadedStage.SaveDense(stagePart, g_StageSettings);
    cRecordWriter replayPart;
    cEdReplay(replay).Save(replayPart);
    g_DataVersion = current;
    // An old file is the version word 172, then the stage part without its last four bytes, then
    // the replay part.
    std::vector<uint8_t> bytes = Bytes().i32(172).vec();
    bytes.insert(bytes.end(), stagePart.Bytes().begin(), stagePart.Bytes().end() - 4);
    bytes.insert(bytes.end(), replayPart.Bytes().begin(), replayPart.Bytes().end());
    folder.Write("user_data/rpl4/old.rpl4_172", bytes);

    cEdStory story;
    story.m_nScore = 888;
    cEdReplay back;
    cEdStage stageStart;
    ASSERT_EQ(LoadReplayFile(back, "user_data\\rpl4\\old.rpl4_172", g_LoadedStage, stageStart, story), 1);
    EXPECT_TRUE(back == replay);
    // The file carries no progress, so the story passed in keeps its score, and no message box is
    // shown.
    EXPECT_EQ(story.m_nScore, 888);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Replays, ADamagedFileIsRefusedThroughRequest1027WithNothingChanged) {
    cStageBuilder stage(20, 15);
    stage.Hero(2, 2, true);
    stage.Load();
    cEdStory story;
    CreateFolders("user_data\\rpl4");
    cEdReplay replay = Recording(5);
    ASSERT_EQ(SaveReplayFile(replay, kReplayPath, g_LoadedStage, g_StageSettings, story), 1);
    const std::vector<uint8_t> whole = folder.Read("user_data/rpl4/a.rpl4_586");
    cRecordWriter stagePart;
    g_LoadedStage.SaveDense(stagePart, g_StageSettings);
    // The trailer offset is the 4-byte version word plus the stage part's size, minus the
    // trailer's own 4 bytes. A 100-byte stage part puts the trailer at byte 100.
    const std::size_t trailerAt = 4 + stagePart.Bytes().size() - 4;

    std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged;
    damaged.emplace_back("truncated", std::vector<uint8_t>(whole.begin(), whole.end() - 6));
    // Cut 20 bytes before the trailer, so that reading fails inside the stage data.
    damaged.emplace_back("cut in its stage", std::vector<uint8_t>(whole.begin(), whole.begin() + trailerAt - 20));
    std::vector<uint8_t> noTrailer = whole;
    noTrailer[trailerAt] ^= 0xFF;
    damaged.emplace_back("without its trailer", noTrailer);
    cEdReplay shortRuns = replay;
    // One run removed makes the run vectors disagree in length when read back.
    shortRuns.m_RunsA.pop_back();
    ASSERT_EQ(SaveReplayFile(shortRuns, kReplayPath, g_LoadedStage, g_StageSettings, story), 1);
    damaged.emplace_back("a run vector one short", folder.Read("user_data/rpl4/a.rpl4_586"));
    cStageBuilder noHero(20, 15);
    // This Load replaces the loaded stage with one without a hero, which the next save writes out.
    noHero.Load();
    ASSERT_EQ(SaveReplayFile(replay, kReplayPath, g_LoadedStage, g_StageSettings, story), 1);
    damaged.emplace_back("a stage without a hero", folder.Read("user_data/rpl4/a.rpl4_586"));

    uitest::ScriptedChooser chooser;
    // The stage with its single hero is loaded again, and the markers below must survive each
    // refusal untouched.
    stage.Load();
    g_LoadedStage.m_FilePath = "before";
    g_Replay = Recording(77);
    g_Story.m_nScore = 4242;
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        folder.Write("user_data/rpl4/bad.rpl4_586", bytes);
        chooser.files.push_back({folder.Full("user_data/rpl4/bad.rpl4_586")});
        boxes.shown.clear();
        // Each damaged file makes the request answer 0 and show exactly one box, with the stage,
        // recording and score unchanged.
        EXPECT_EQ(SendMainRequest(kRequestReplayFile), 0);
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(g_LoadedStage.m_FilePath, "before");
        EXPECT_EQ(g_LoadedStage.m_CharaLayer.Size(), 1);
        EXPECT_TRUE(g_Replay == Recording(77));
        EXPECT_EQ(g_Story.m_nScore, 4242);
    }
    EXPECT_EQ(chooser.requests.back().title, "リプレイファイルの選択");
    EXPECT_NE(chooser.requests.back().filter.find("*.rpl4_*"), std::string::npos);
    g_Story.m_nScore = 0;
}

// ---- an attempt recorded, saved with F1, loaded and played back ----

struct sFrameInput {
    uint16_t directions;
    uint16_t buttons;
};

// Forty frames of input: direction bits 2 for frames 0–14, 8 for 15–24, 1|4 for 25–31, then none.
// Button 1 is held on frames 20–22.
std::vector<sFrameInput> Attempt() {
    std::vector<sFrameInput> input;
    for (int f = 0; f < 40; ++f) {
        const uint16_t directions = f < 15 ? 2 : f < 25 ? 8 : f < 32 ? (1 | 4) : 0;
        input.push_back({directions, static_cast<uint16_t>(f >= 20 && f < 23 ? 1 : 0)});
    }
    return input;
}

TEST_F(Replays, ARecordedAttemptPlaysBackWithTheHeroWhereItWasEveryFrame) {
    cStageBuilder stage(30, 20);
    stage.Hero(4, 4, true, {MoveByInput()});
    cPlayScene& s = Start(stage);
    s.m_nPhase = 2;
    const double startX = Hero().m_dX, startY = Hero().m_dY;
    std::vector<std::pair<double, double>> path;
    cPad& pad = g_Pads.At(0);
    for (const sFrameInput& in : Attempt()) {
        pad.m_wDirections = in.directions;
        pad.m_wButtons = in.buttons;
        // The direction code is derived from the same bits, so that the pad state agrees with
        // itself.
        pad.m_nDirectionCode = DirectionFromBits(in.directions);
        s.PlayPhase();
        path.emplace_back(Hero().m_dX, Hero().m_dY);
    }
    // This guard keeps the playback comparison from passing trivially with a hero that never
    // moved.
    ASSERT_NE(path.back(), std::make_pair(startX, startY)) << "the hero did not move";

    uitest::ScriptedChooser chooser;
    chooser.files.push_back({folder.Full("user_data/rpl4/attempt.rpl4_586")});
    // F1 is held for exactly one frame, so that the attempt is saved once and the later frames do
    // not save again.
    platform::input::SetKeyDown(win::VK_F1, true);
    s.PlayPhase();  // saves; the frame moves nothing
    platform::input::SetKeyDown(win::VK_F1, false);
    ASSERT_TRUE(folder.Exists("user_data/rpl4/attempt.rpl4_586"));
    // The seed is kept to check that playback takes its seed from the file.
    const int32_t seed = g_Replay.m_nSeed;

    // The title's replay item: request 1027, then the play scene in playback.
    g_SceneRoute.m_nPlayMode = kPlayModeReplay;
    g_SceneRoute.m_nGameMode = kGameModeReplay;
    g_LoadedStage = cEdStage();
    g_Replay.Reset();
    chooser.files.push_back({folder.Full("user_data/rpl4/attempt.rpl4_586")});
    ASSERT_TRUE(RequestReplayFile());
    EndScene();
    scene = std::make_unique<cPlayScene>();
    g_pPlayScene = scene.get();
    scene->SetStage(0, 1);
    cPlayScene& playback = *scene;
    EXPECT_EQ(playback.m_nRandomSeed, seed);
    playback.m_nPhase = 2;
    for (std::size_t f = 0; f < path.size(); ++f) {
        // The pad is emptied on every frame, so that any movement can only come from the replayed
        // input.
        pad.m_wDirections = 0;
        pad.m_wButtons = 0;
        playback.PlayPhase();
        // The hero must be at the recorded position on every frame; ASSERT stops at the first
        // frame that differs.
        ASSERT_EQ(std::make_pair(Hero().m_dX, Hero().m_dY), path[f]) << "frame " << f;
    }
    // At its end the stage starts again at the ready banner, from the file.
    g_Replay.m_nSeed = 1;
    playback.PlayPhase();
    EXPECT_EQ(playback.m_nPhase, 1);
    EXPECT_EQ(g_Replay.m_nSeed, seed);
    EXPECT_EQ(std::make_pair(Hero().m_dX, Hero().m_dY), std::make_pair(startX, startY));
    EXPECT_EQ(g_Replay.m_nPosA, 0);
}

}  // namespace
}  // namespace t4test
