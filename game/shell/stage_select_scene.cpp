/*
 * Runs the challenge stage list as three phases: FadeIn, List and Leave. Enter loads the two list
 * bitmaps, restores the cursor row and scroll top from g_SceneRoute, selects that row's stage file
 * and draws the whole page into the first menu surface. Each frame then only blits that page,
 * redrawing it when input changes the row or the board, or when the surface is lost. Choosing a
 * row loads the stage and writes the row and top back into the route, so a return here reopens at
 * the same place; Leave fades out and switches the route's scene.
 */
#include "game/shell/stage_select_scene.h"

#include <algorithm>

#include "game/input/pad.h"
#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/path_tables.h"
#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/main_requests.h"
#include "game/play/ranking.h"
#include "game/scene/scene_constants.h"
#include "game/shell/scene_manager.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/ds_sound.h"
#include "game/video/palette_effects.h"
#include "game/video/system_surfaces.h"
#include "lib/message_box.h"
#include "lib/str_util.h"
#include "platform/text/cp932.h"

using namespace scene_constants;

namespace {

// System bitmaps of the list, loaded in this order.
constexpr int kAccessoryBitmap = 49;
constexpr int kWindowBitmap = 45;
// Loaded with count 2 in Enter and released from the same list by the destructor.
constexpr int kListBitmaps[] = {kAccessoryBitmap, kWindowBitmap};

constexpr int kMusicChallenge = 2;
constexpr int kRowsShown = 10;
constexpr int kListY = 160;
constexpr int kRow = 32;
constexpr int kCursorX = 32;
// The total score, and under it the ranking board's cells. The board's
// window starts at x 292, clear of the cleared marks, and ends above the
// frame-rate window in the screen's corner; each stands 2 dots clear.
constexpr int kTotalScoreY = 80;
constexpr int kBoardX = 295;
constexpr int kBoardY = 100;
// The palette index the back buffer is filled with once the fade-out ends.
constexpr int kFillAfterFade = 16;

// System texts.
constexpr int kTermWorld = 0;
constexpr int kTermHighScore = 3;
constexpr int kTermTotalScore = 4;
constexpr int kTitleItemStageSelect = 2;

DDSURFACEDATA& System(int entry) { return g_SystemSurfaces[entry]; }

bool ChallengeRankingOn() { return g_System.m_Ranking.At(kGameModeChallenge).m_bOn != 0; }

// An entry of the challenge list; one outside it reads as not cleared with best score 0.
cEdStoryStage ChallengeWorld(int k) {
    if (k < 0 || k >= g_Story.m_ChallengeWorlds.Size()) return cEdStoryStage();
    return g_Story.m_ChallengeWorlds.At(k);
}

// Counts characters rather than bytes, using the platform's text counter; the centring below
// depends on this.
int Chars(const std::string& text) { return platform::CountTextChars(text.c_str()); }

}  // namespace

cStageSelectScene::cStageSelectScene() : cMenuScene(15) {
    // Listed in the order of the phase enum (kFadeIn, kList, kLeave), the values m_nPhase is set
    // to.
    m_Phases = {[this] { return FadeIn(); }, [this] { return List(); }, [this] { return Leave(); }};
}

cStageSelectScene::~cStageSelectScene() {
    for (int entry : kListBitmaps) DDReleaseSurface(&System(entry));
    ReleaseMenuSurfaces();
}

void cStageSelectScene::Enter() {
    SendMainRequest(kRequestMusic, kMusicChallenge);
    // On failure this returns with m_bReady still false, so FadeIn and List do nothing on every
    // frame.
    if (!LoadSystemBitmapsOrClose(kListBitmaps, 2, "the stage list's bitmaps")) return;
    g_MenuCursor.Reset();
    g_MenuCursor.Current()->row = g_SceneRoute.m_nStageSelRow;
    m_nTop = g_SceneRoute.m_nStageSelTop;
    // Rows count from 0 and stage numbers from 1: row 0 selects StageSelectFile(1).
    PrepareStage(g_MenuCursor.Current()->row + 1);
    BuildStageSelectSurface();
    m_nSubState = 0;
}

void cStageSelectScene::PrepareStage(int n) {
    g_Story.SetStageFile(StageSelectFile(n).c_str());
    const sSceneRoute& m = g_SceneRoute;
    // The ranking is read only when the route has rankings on.
    if (m.m_bRanking) LoadRanking(g_Ranking, m.m_nGameMode, g_Story.m_StageFile);
}

void cStageSelectScene::CountStages() {
    // With all worlds open, every world in the system data is listed; otherwise only the story's
    // open ones are listed, and a negative count becomes 0.
    m_nListed = std::max(0, g_System.m_bAllWorldsOpen ? g_System.m_nWorldCount : g_Story.m_nWorldsOpen);
    // With 14 listed and m_nTop 8 this gives min(6, 10) = 6 visible rows; a top past the end of
    // the list gives 0.
    m_nVisible = std::max(0, std::min(m_nListed - m_nTop, kRowsShown));
}

void cStageSelectScene::BuildStageSelectSurface() {
    // The page is drawn only when the 640x480 menu surface was rebuilt.
    m_bReady = RebuildMenuSurface(640, 480);
    if (m_bReady) DrawStageSelectPage();
}

void cStageSelectScene::DrawStageSelectPage() {
    if (g_MenuSurfaces.empty()) return;
    DDSURFACEDATA* page = &g_MenuSurfaces.front();
    Font& large = g_Fonts[2];
    large.DrawWindow(page, 1, 1, 638, 478);
    const std::string& title = g_System.m_TitleMenu.At(kTitleItemStageSelect).m_Text;
    // Centred at 16 dots per character: a title of 6 characters starts at 320 - 96 = 224.
    large.Printf(page, 320 - Chars(title) * 16, 32, "%s", title.c_str());
    const int32_t total = g_Story.m_nTotalScore;
    if (g_System.m_bChallengeTotalScore && total > 0) {
        const std::string& label = g_System.m_Terms.At(kTermTotalScore);
        // A 4-character label with 12345 gives (4 + 5) * 16 = 144, and 320 - 72 = 248.
        const int width = (Chars(label) + static_cast<int>(StrPrintf("%d", total).size())) * 16;
        g_Fonts[1].Printf(page, 320 - width / 2, kTotalScoreY, "%s%d", label.c_str(), total);
    }
    // The high-score heading appears only while the board is hidden.
    if (!g_Story.m_bRankingShown && g_System.m_bChallengeHighScore)
        large.Printf(page, 32, 128, "         %s", g_System.m_Terms.At(kTermHighScore).c_str());
    CountStages();
    const std::string& label = g_System.m_Terms.At(kTermWorld);
    const int g = Chars(label);
    for (int i = 0; i < m_nVisible; ++i) {
        const int k = m_nTop + i;
        const int y = kListY + kRow * i;
        large.Printf(page, 64, y, "%s%d", label.c_str(), k + 1);
        const cEdStoryStage world = ChallengeWorld(k);
        // With a 2-character label, the cleared mark sits at (2 + 4) * 32 = 192 and the best score
        // at 2 * 32 + 192 = 256.
        if (world.m_bCleared) DDBlt(page, (g + 4) * 32, y, 32, 32, &System(kAccessoryBitmap), 96, 0, 1);
        if (g_System.m_bChallengeHighScore) large.Printf(page, g * 32 + 192, y, "%d", world.m_nBestScore);
    }
    if (ChallengeRankingOn() && g_Story.m_bRankingShown)
        DrawRanking(g_Ranking, page, kBoardX, kBoardY, g_Story.m_nRankingItem, -1);
}

void cStageSelectScene::DrawStageSelect() {
    if (g_MenuSurfaces.empty()) return;
    DDSURFACEDATA* page = &g_MenuSurfaces.front();
    // A lost menu surface is redrawn from the data before the blit, then marked not lost.
    if (page->bLost) {
        DrawStageSelectPage();
        page->bLost = 0;
    }
    DDBlt(&BackBuffer, 0, 0, 640, 480, page, 0, 0, 0);
    AnimatePalette();
}

int cStageSelectScene::FadeIn() {
    if (!m_bReady) return 0;
    if (lpModeData && dwBpp == 8) DrawStageSelectPage();  // the palette may have changed
    DrawStageSelect();
    // Until DDFadeIn reports the fade finished, each frame draws the page at the current step; the
    // list phase starts after that.
    if (DDFadeIn(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) {
        m_nPhase = kList;
        m_nSubState = 0;
    }
    return 0;
}

void cStageSelectScene::StartStage() {
    const int row = g_MenuCursor.Current()->row;
    const std::string name = StageSelectFile(row + 1);
    // A failed load keeps the list on screen with the error sound and box, and the phase stays
    // kList.
    if (!LoadStageFile(name, true, &g_StageSettings, GameThreadPump)) {
        PlaySystemSe(kSeError);
        ErrorBoxF("ステージファイル %s が読み込めません！", name.c_str());
        return;
    }
    PlaySystemSe(kSeDecide);
    cEdStory& story = g_Story;
    // The story keeps the path that was loaded rather than the name that was asked for.
    story.SetStageFile(g_LoadedStage.m_FilePath.c_str());
    story.m_nWorld = row + 1;
    story.m_nPart = 1;
    if (g_System.m_InfiniteLives.At(kGameModeChallenge)) {
        story.m_nStartLives = story.m_nLives = kInfiniteLives;
    } else {
        story.m_nStartLives = g_System.m_InitialLives.At(kGameModeChallenge);
        // Otherwise one of the initial lives is in play: 3 initial lives leave m_nLives at 2.
        story.m_nLives = story.m_nStartLives - 1;
    }
    story.m_bStageSelected = 1;
    sSceneRoute& m = g_SceneRoute;
    // Saved to the route so that Enter reopens the list at this row and scroll position.
    m.m_nStageSelRow = row;
    m.m_nStageSelTop = m_nTop;
    m.m_nNextScene = kScenePlay;
    m.m_nPrevScene = kSceneStageSelect;
    m_nPhase = kLeave;
}

int cStageSelectScene::List() {
    if (!m_bReady) return 0;
    CountStages();
    const cPad& pad = g_Pads.At(0);
    const int bits = pad.m_wDirections;
    g_MenuCursor.MoveList(bits, true, m_nTop, kListY, kRow, kCursorX, m_nVisible, m_nListed, true);
    PlayCursorSound(bits, 3, kSeCursor);
    // Any direction bit reselects the stage and redraws the page, even when the cursor did not
    // move.
    if (bits & (kCursorLeft | kCursorRight | kCursorUp | kCursorDown)) {
        PrepareStage(g_MenuCursor.Current()->row + 1);
        DrawStageSelectPage();
    }
    if (pad.m_wButtons & kButton1) {
        // Whether or not the load succeeds, this frame ends without drawing the list.
        StartStage();
        return 0;
    }
    if (pad.m_wButtons & kButton2) {
        PlaySystemSe(kSeCancel);
        g_SceneRoute.m_nNextScene = kSceneTitle;
        g_SceneRoute.m_nPrevScene = kSceneStageSelect;
        m_nPhase = kLeave;
        return 0;
    }
    // Button 3 toggles the board when the challenge ranking is on and otherwise forces it hidden;
    // button 4 is checked only when button 3 is not pressed.
    if (pad.m_wButtons & kButton3) {
        if (ChallengeRankingOn()) {
            PlaySystemSe(kSePage);
            g_Story.m_bRankingShown = g_Story.m_bRankingShown ? 0 : 1;
            DrawStageSelectPage();
        } else {
            g_Story.m_bRankingShown = 0;
        }
    } else if ((pad.m_wButtons & kButton4) && ChallengeRankingOn()) {
        const int mode = g_SceneRoute.m_nGameMode;
        // Stepping needs at least two ranking items; the page is redrawn either way.
        if (CountRankingItems(g_System, mode) >= 2) {
            PlaySystemSe(kSePage);
            g_Story.StepRankingItem(mode, 1);
        }
        DrawStageSelectPage();
    }
    DrawStageSelect();
    const sCursorState& cursor = *g_MenuCursor.Current();
    // Drawn after the page blit, so the cursor appears on top of the list.
    DDBlt(&BackBuffer, cursor.x, cursor.y, 32, 32, &System(kAccessoryBitmap), 0, 0, 1);
    return 0;
}

int cStageSelectScene::Leave() {
    // Returns here on each frame until the fade-out finishes; then the current scene becomes the
    // route's next one, which SwitchScene acts on at the next tick.
    if (!DDFadeOut(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) return 0;
    DDFillPal(&BackBuffer, kFillAfterFade);
    g_MenuCursor.Reset();
    g_SceneRoute.m_nPrevScene = kSceneStageSelect;
    g_SceneRoute.m_nScene = g_SceneRoute.m_nNextScene;
    return 0;
}
