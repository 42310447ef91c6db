// The phases that end play: the stage end after a clear (4) with its tally
// and ranking, the retry-or-map menu after a miss (5) and game over (6).
// Leaving the scene (7) stays beside the fade-in in play_scene.cpp.
#include <algorithm>

#include "game/actors/chara.h"
#include "game/actors/message.h"
#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/play/play_host.h"
#include "game/play/play_scene.h"
#include "game/play/ranking.h"
#include "game/scene/scene_constants.h"
#include "game/scene/scene_route.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_font.h"
#include "game/video/dd_state.h"
#include "game/video/ds_sound.h"
#include "game/video/menu_list.h"
#include "game/video/system_surfaces.h"
#include "lib/app_hooks.h"
#include "lib/win_types.h"
#include "platform/input/key_state.h"
#include "platform/text/cp932.h"

using namespace scene_constants;

namespace {

// Upper bound for lives gained from score at a clear. The 1UP sound and mark still play for each
// crossing once lives sit at 99.
constexpr int kMaxLivesByScore = 99;
// Serves as both the mark's lifetime and the length of the modal wait, so the mark and the hold on
// play end together.
constexpr int kOneUpFrames = 30;
constexpr int kHeroAbove = 4;         // message position: above the hero
constexpr int kVirtualKeyF3 = 0x72;
constexpr int kAccessoryBitmap = 49;  // "bmp\Accessory.bmp"
constexpr int kWordBitmap = 51;       // "bmp\Word.bmp"
constexpr int kBannerWhole = 100;     // from here the clear image is drawn whole
// The banner count grows by 4 each frame. Frames 1 to 24 draw the stripe reveal at counts 4 to 96,
// and the 25th frame reaches 100 and draws the image whole.
constexpr int kBannerStep = 4;
constexpr int kRegisterHintTerm = 27;  // "F3キーでランキングへ登録"
constexpr int kRetryTerm = 22;         // "リトライ", "マップへ戻る"
constexpr int kMenuY = 272;

// The source sheet for both the clear banner and the game-over image.
DDSURFACEDATA* Word() { return &g_SystemSurfaces[kWordBitmap]; }

// Registration modes 0 and 1 register on F3; 2 and 3 when the stage end is left.
bool ManualRegistration() { return g_Option.m_nRankingMode == 0 || g_Option.m_nRankingMode == 1; }

// When set, the stage end ignores pause, hotkeys, F3 and the result window. It leaves as soon as
// the banner count is done, with no key needed.
bool SkipsClearWait() { return g_LoadedStage.m_SkipClearWait != 0; }

}  // namespace

// Runs once at a clear. It tallies the stage into the run's totals and fills the values the result
// board shows. Then, only for a ranked end of a run, it finds where each ranked category would
// enter its board. A rank of -1 means no placing.
void cPlayScene::EndStage() {
    PlaySystemSe(kSeStageClear);
    StageTally();
    // Reset before the early returns, so a clear that is not ranked leaves every rank at -1.
    // DrawStageEnd then offers no registration, and StageEndPhase does not register on leaving.
    m_bRegistered = 0;
    m_bNewRecord = 0;
    m_vNewRecordRanks.assign(kRankingCategories, -1);
    // The run's totals so far: the result board shows them after every
    // clear, also mid-series where nothing is ranked.
    const cEdStory& story = g_Story;
    m_vCategoryValues = {story.m_nPlayScore, story.m_nTimeLeftSum, story.m_nClearTimeSum, story.m_nHpLeftSum,
                         story.m_nSpLeftSum};
    // Only the end of a run is ranked: the last part of a series.
    if (!g_SingleStage && (!g_SceneRoute.m_bRanking || !IsLastStage(m_nNextStage))) return;
    if (g_FromEditor) return;  // a test play never ranks
    // Bounded by both counts. A ranking with fewer boards than categories leaves the rest at -1.
    for (int i = 0; i < kRankingCategories && i < g_Ranking.m_Boards.Size(); ++i) {
        if (!RunRankedIn(i)) continue;
        m_vNewRecordRanks.At(i) = g_Ranking.m_Boards.At(i).InsertPosition(m_vCategoryValues.At(i));
        // Any placing other than -1 sets m_bNewRecord. In registration modes 2 and 3,
        // StageEndPhase reads that flag to register when the stage end is left.
        if (m_vNewRecordRanks.At(i) != -1) m_bNewRecord = 1;
    }
}

// Adds the stage score to the run's score and sums time left, clear time, HP and SP. Then it
// awards one life for each multiple of the 1UP step that the run's score crossed during this
// stage.
void cPlayScene::StageTally() {
    cEdStory& story = g_Story;
    const int32_t before = story.m_nPlayScore;
    story.m_nPlayScore += story.m_nScore;
    // Time left is only summed when the stage has a time limit.
    if (g_LoadedStage.m_UseTimeLimit) story.m_nTimeLeftSum += TimeLeft();
    story.m_nClearTimeSum += m_nPlayTime;
    cChara* hero = Hero();
    // Without a hero, the HP and SP sums stay as they were.
    if (hero) {
        story.m_nHpLeftSum += hero->m_nHp;
        story.m_nSpLeftSum += hero->m_nSp;
    }
    const int32_t step = g_System.m_n1UpScore;
    // A step of 0 is turned away here, before it could divide. Infinite lives or a disabled
    // 1UP-on-clear option also skip the awards.
    if (story.m_nLives == kInfiniteLives || !g_System.m_b1UpOnClear || step == 0) return;
    // Counts crossed multiples, not score gained. Example: step 10000, score before 9500, stage
    // score 1200. The total becomes 10700, and 10700/10000 − 9500/10000 = 1 − 0 gives 1 life.
    const int64_t gained = int64_t{story.m_nPlayScore} / step - int64_t{before} / step;
    for (int64_t n = 0; n < gained; ++n) {
        story.m_nLives = std::min(story.m_nLives + 1, kMaxLivesByScore);
        PlaySystemSe(kSeOneUp);
        ShowOneUp(hero);
        // A quit raised during the modal wait asks the main window to close and gives no further
        // lives.
        if (m_bQuit) {
            RequestMainWindowClose("closing during the stage-end tally");
            return;
        }
    }
}

// The 1UP mark rises over the hero while play is held for 30 frames.
void cPlayScene::ShowOneUp(cChara* hero) {
    // The mark follows the hero, uses the 30-frame lifetime, and keeps counting while play is
    // paused. Without that, its time would stand still during the modal wait below.
    sMessageArgs args;
    args.kind = kMessageMark;
    args.positionMode = kHeroAbove;
    args.target = hero;
    args.showUntil = kShowForTime;
    args.frames = kOneUpFrames;
    args.countsWhilePaused = 1;
    m_lstMessages.emplace_back(args);
    // The address only identifies this mark afterwards. The search compares addresses and never
    // reads through the pointer, so an early removal is harmless.
    const cMessage* mark = &m_lstMessages.back();
    // Holds play for the mark's 30 frames. RunModalWait returns once the wait is done.
    m_WaitState.SetGameWait(kWaitTally, 0, kOneUpFrames, 0);
    RunModalWait();
    // The drawing may have taken it out already when its time ran out.
    for (auto it = m_lstMessages.begin(); it != m_lstMessages.end(); ++it) {
        if (&*it == mark) {
            m_lstMessages.erase(it);
            break;
        }
    }
}

// Sub state 0 starts the banner at 0, and sub state 1 runs the phase. Any other sub state does
// nothing. Pausing jumps to phase 3 with the sub state reset.
int cPlayScene::StageEndPhase() {
    const bool skipWait = SkipsClearWait();
    if (!skipWait) {
        if (PauseRequested()) {
            m_nSubState = 0;
            m_nPhase = 3;
            return 0;
        }
        PlayHost().replayHotKeys();  // a save does not end this frame
        // In modes 0 and 1, registration happens here while F3 is down, at any point of the stage
        // end.
        if (ManualRegistration() && platform::input::IsKeyDown(kVirtualKeyF3)) RegisterRanking();
    }
    if (m_nSubState == 0) {
        m_nBannerCount = 0;
        m_nSubState = 1;
    } else if (m_nSubState != 1) {
        return 0;
    }
    cPad& pad = g_Pads.At(0);
    // The pad is refreshed before its buttons are read below.
    KeyPressed(pad, 0);
    KeyRepeat(pad);
    const bool keyLeaves = skipWait || (pad.m_wButtons & 1) != 0;
    // Leaving needs the banner done. With skipWait and no clear image, the first frame sets the
    // count to done in DrawStageEnd and the second frame leaves.
    if (keyLeaves && m_nBannerCount >= kStageEndBannerDone) {
        if (m_bNewRecord && !ManualRegistration())
            RegisterRanking();
        else
            PlaySystemSe(kSeDecide);
        // SaveOnClear decides the next scene. Phase 7 then leaves the scene, and the banner and
        // sub state are cleared for the next use.
        g_SceneRoute.m_nNextScene = SaveOnClear();
        m_nBannerCount = 0;
        m_nSubState = 0;
        m_nPhase = 7;
        return 0;
    }
    DrawStageEnd(skipWait);
    return 0;
}

void cPlayScene::DrawStageEnd(bool skipWait) {
    // The hint shows only if some category placed, nothing is registered yet, and F3 is the way to
    // register.
    const bool offerRegistration =
        !skipWait && !m_bRegistered && ManualRegistration() &&
        std::any_of(m_vNewRecordRanks.begin(), m_vNewRecordRanks.end(), [](int32_t rank) { return rank != -1; });
    if (offerRegistration) {
        DrawScene(0, 1, 0, 0);
        const std::string& hint = g_System.m_Terms.At(kRegisterHintTerm);
        // Centres the hint at 16 dots per character. For example, 10 characters start at 320 − 80
        // = 240.
        const int x = 320 - platform::CountTextChars(hint.c_str()) * 16 / 2;
        g_Fonts[1].Printf(&BackBuffer, x, 456, "%s", hint.c_str());
    } else {
        DrawScene(0, 1, 0, 1);
    }
    if (g_LoadedStage.m_ShowClear) {
        m_nBannerCount += kBannerStep;
        if (m_nBannerCount < kBannerWhole)
            DDStripeBlt(&BackBuffer, 256, 192, 128, 32, 4, kBannerWhole - m_nBannerCount, Word(), 0, 64, 1, 0);
        else
            DDBlt(&BackBuffer, 256, 192, 128, 32, Word(), 0, 64, 1);
    } else {
        // Without a clear image the count jumps straight to done, so the result window and leaving
        // need not wait for the banner.
        m_nBannerCount = kStageEndBannerDone;
    }
    // The result window's frame right under the banner.
    if (m_nBannerCount >= kStageEndBannerDone && g_SceneRoute.m_bRanking && !skipWait)
        DrawRankingResult(&BackBuffer, 336, 224 + kTextWindowMargin, m_vNewRecordRanks, m_vCategoryValues);
}

// The menu after a miss. Row 0 retries the stage and row 1 returns to the world map. Sub states
// work as in StageEndPhase.
int cPlayScene::ToWorldMapPhase() {
    // Unlike the stage end, a hotkey that reports true ends this frame here.
    if (PlayHost().replayHotKeys()) return 0;
    if (m_nSubState == 0) {
        g_MenuCursor.Current()->row = 0;
        m_nSubState = 1;
    } else if (m_nSubState != 1) {
        return 0;
    }
    cPad& pad = g_Pads.At(0);
    KeyPressed(pad, 0);
    KeyRepeat(pad);
    const int x = MenuLeftX(320, kRetryTerm, 2, 1);
    g_MenuCursor.MoveGrid(pad.m_wDirections, x, kMenuY, 0, 16, 1, 2);
    PlayCursorSound(pad.m_wDirections, 2, kSeCursor);
    const sCursorState& cursor = *g_MenuCursor.Current();
    if (pad.m_wButtons & 1) {
        PlaySystemSe(kSeDecide);
        if (cursor.row == 0) {
            // A restart with restartMusic 0. SetStage reloads the stage settings, and the music
            // changes only if the stage's music differs from what the story is playing.
            SetStage(1, 0);
            m_nPhase = 1;
        } else {
            // Marks the stage as left, then leaves the scene through phase 7 towards the world
            // map.
            g_Story.m_bLeftStage = 1;
            g_SceneRoute.m_nNextScene = kSceneWorldMap;
            g_MenuCursor.Current()->row = g_SceneRoute.m_nPlayMode;
            m_nSubState = 0;
            m_nPhase = 7;
        }
        return 0;
    }
    DrawScene(0, 1, 0, 1);
    DrawMenuList(x, kMenuY, kRetryTerm, 2, 1);
    // The cursor mark is drawn at the position MoveGrid gave the current cursor.
    DDBlt(&BackBuffer, cursor.x, cursor.y, 16, 16, &g_SystemSurfaces[kAccessoryBitmap], 64, 0, 1);
    return 0;
}

// Game over. Pause is still allowed, and the decide button leaves for the title through phase 7.
int cPlayScene::ToTitlePhase() {
    if (PauseRequested()) {
        m_nSubState = 0;
        m_nPhase = 3;
        return 0;
    }
    if (PlayHost().replayHotKeys()) return 0;
    if (g_Pads.At(0).m_wButtons & 1) {
        PlaySystemSe(kSeDecide);
        g_SceneRoute.m_nNextScene = kSceneTitle;
        m_nPhase = 7;
        return 0;
    }
    DrawScene(0, 1, 0, 1);
    // The game-over image is drawn only if the stage asks for it.
    if (g_LoadedStage.m_ShowGameOver) DDBlt(&BackBuffer, 248, 224, 144, 32, Word(), 0, 96, 1);
    return 0;
}
