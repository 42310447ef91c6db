/*
 * Lets the hero walk a grid of chips and events in 32-pixel cells, with the 20 by 15 cell view
 * placed so the hero stays on screen cell (9, 7). Chips and event graphics are drawn into work
 * surface 67, which is rebuilt only when the view moves or the surface is lost; each frame copies
 * it and adds the hero, the lives and the world's information. Each event's current page is the
 * first one whose conditions hold: a wall page blocks the hero, and a world page leads to a
 * confirmation that loads its stage and leaves for play. The phases are fade in, walk, confirm and
 * leave, and the position and facing are kept in g_Story so the next visit resumes there.
 */
#include "game/shell/world_map_scene.h"

#include <algorithm>
#include <string>

#include "game/input/pad.h"
#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "game/loading/game_story.h"
#include "game/loading/game_story_slots.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_loop.h"
#include "game/shell/main_requests.h"
#include "game/play/ranking.h"
#include "game/scene/scene_constants.h"
#include "game/shell/scene_manager.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_font.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/ds_sound.h"
#include "game/video/menu_list.h"
#include "game/video/palette_effects.h"
#include "game/video/system_surfaces.h"
#include "lib/app_hooks.h"
#include "lib/message_box.h"
#include "lib/str_util.h"
#include "model/world_map.h"
#include "platform/text/cp932.h"

using namespace scene_constants;

namespace {

// System bitmaps of the map, loaded in this order.
constexpr int kWindowBitmap = 45;
constexpr int kAccessoryBitmap = 49;
constexpr int kChipBitmap = 52;
constexpr int kEventBitmap = 53;
constexpr int kBackBitmap = 54;
constexpr int kWorkSurface = 67;
// The load order passed with a count of 6. Enter sets the back bitmap's file name from the map
// before loading.
constexpr int kMapBitmaps[] = {kBackBitmap, kChipBitmap, kEventBitmap, kAccessoryBitmap, kWindowBitmap, kWorkSurface};

constexpr int kMusicWorldMap = 1;
constexpr int kCell = 32;
constexpr int kViewColumns = 20;
constexpr int kViewRows = 15;
// The view's top-left cell is the hero's cell minus (9, 7). A hero at column 3 gives a view x of
// -6, so the first six columns are left empty.
constexpr int kHeroColumn = 9;  // the hero's screen cell
constexpr int kHeroRow = 7;
constexpr int kHeroX = kHeroColumn * kCell;
constexpr int kHeroY = kHeroRow * kCell;
// Chip cell g sits at (g % 5 * 32, g / 5 * 32) in the chip sheet; cell 12 is at (64, 64).
constexpr int kChipsPerRow = 5;
// The ranking board's window: the column right of it (the screen's last)
// and its top.
constexpr int kBoardRight = 639;
constexpr int kBoardY = 64;
constexpr int kConfirmCentre = 304;
constexpr int kConfirmY = 260;
constexpr int kInfoCentre = 304;
// The walk counter runs from 1 to 80; frames 41 to 80 use the second step picture.
constexpr int kHeroFrames = 80;
constexpr int kFillAfterFade = 16;

// Event page kinds.
constexpr int kPageWorld = 0;
constexpr int kPageWall = 2;

// System texts.
constexpr int kTermScore = 2;
constexpr int kTermChallenge = 10;  // "ステージに挑む", then "やっぱりやめる"

DDSURFACEDATA& System(int entry) { return g_SystemSurfaces[entry]; }

// A common variable number from data reads 0 outside the variables.
int32_t CommonVariable(int n) {
    // Variable numbers outside the list read 0 instead of failing the checked access.
    if (n < 0 || n >= g_Story.m_CommonVars.Size()) return 0;
    return g_Story.m_CommonVars.At(n);
}

// The comparison codes are 0 to 5. Any other code is false, so a page using it never becomes
// current.
bool Compare(int32_t variable, int comparison, int32_t value) {
    switch (comparison) {
        case 0: return variable == value;
        case 1: return variable != value;
        case 2: return variable >= value;
        case 3: return variable <= value;
        case 4: return variable > value;
        case 5: return variable < value;
        default: return false;
    }
}

bool StoryRankingOn() { return g_System.m_Ranking.At(kGameModeStory).m_bOn != 0; }

// Counts the characters of the decimal form, sign included: -12 gives 3.
int Digits(int value) { return static_cast<int>(StrPrintf("%d", value).size()); }

// Wraps 80 back to 1, so the counter never reaches 0.
int HeroCounter(int& counter) {
    if (++counter > kHeroFrames) counter = 1;
    return counter;
}

}  // namespace

// A world number outside the cleared list counts as not cleared.
bool IsWorldCleared(int world) {
    if (world < 0 || world >= g_Story.m_WorldCleared.Size()) return false;
    return g_Story.m_WorldCleared.At(world) != 0;
}

// Pages are tried in order. An after-world of 0 or less, or a variable of 0, means that condition
// is not checked, and the total score must reach the page's minimum. This gives null when no page
// holds, and such an event is neither drawn nor acted on.
cEdWorldEventEntry* CurrentPage(cEdWorldEvent& event) {
    for (cEdWorldEventEntry& page : event.m_vEntry) {
        if (page.m_nAfterWorld > 0 && !IsWorldCleared(page.m_nAfterWorld)) continue;
        if (page.m_nVar != 0 && !Compare(CommonVariable(page.m_nVar), page.m_nCompare, page.m_nVarValue)) continue;
        if (g_Story.m_nTotalScore < page.m_nTotalScore) continue;
        return &page;
    }
    return nullptr;
}

// A page can be walked past when its flag allows it before clearing, or when its world is cleared.
bool CanPass(const cEdWorldEventEntry& page) { return page.m_bPassBeforeClear || IsWorldCleared(page.m_nWorld); }

// There is one callable per phase, in the order FadeIn, Walk, Confirm, Leave.
cWorldMapScene::cWorldMapScene() : cMenuScene(15) {
    m_Phases = {[this] { return FadeIn(); }, [this] { return Walk(); }, [this] { return Confirm(); },
                [this] { return Leave(); }};
}

cWorldMapScene::~cWorldMapScene() {
    for (int entry : kMapBitmaps) DDReleaseSurface(&System(entry));
    ReleaseMenuSurfaces();
}

// The cursor's col and row hold the map cell, while x and y always hold the hero's fixed screen
// position. m_Backup holds the cell that MoveOnMap and Confirm step back to.
void cWorldMapScene::Enter() {
    SendMainRequest(kRequestMusic, kMusicWorldMap);
    g_SystemBitmaps[kBackBitmap].szFileName = g_WorldMap.m_strBackImage;
    if (!LoadSystemBitmapsOrClose(kMapBitmaps, 6, "the world map's bitmaps")) return;
    g_MenuCursor.Reset();
    sCursorState& cursor = *g_MenuCursor.Current();
    cursor.col = g_Story.m_nMapX;
    cursor.row = g_Story.m_nMapY;
    cursor.x = kHeroX;
    cursor.y = kHeroY;
    SetView();
    m_nFacing = g_Story.m_nMapDir;
    FindCurrent();
    m_Backup = cursor;
    BuildBoardSurface();
    // Without the board surface, Enter stops here and the phases stay idle.
    if (!m_bReady) return;
    const cEdWorldEventEntry* page = Page();
    if (page && page->m_nKind == kPageWorld) ShowWorldInfo();
    // Back from play: the progress goes to the slot saved last. A slot
    // number no save can have (a damaged file) saves nothing.
    if (g_Story.m_bAutoSave && g_SceneRoute.m_nPrevScene == kScenePlay && g_Story.m_nSlot >= 0 &&
        g_Story.m_nSlot < kStorySlotCount)
        g_Story.SaveSlot(g_Story.m_nSlot);
    DrawMapSurface();
    m_nSubState = 0;
}

void cWorldMapScene::SetView() {
    const sCursorState& cursor = *g_MenuCursor.Current();
    m_nViewX = cursor.col - kHeroColumn;
    m_nViewY = cursor.row - kHeroRow;
}

// The event is stored as its index in m_vEvent, found by pointer difference, and the page as its
// index in the event; -1 means none.
void cWorldMapScene::FindCurrent() {
    const sCursorState& cursor = *g_MenuCursor.Current();
    m_nEvent = -1;
    m_nPage = -1;
    cEdWorldEvent* event = g_WorldMap.FindEvent(cursor.col, cursor.row);
    if (!event) return;
    m_nEvent = static_cast<int>(event - g_WorldMap.m_vEvent.data());
    if (cEdWorldEventEntry* page = CurrentPage(*event))
        m_nPage = static_cast<int>(page - event->m_vEntry.data());
}

// Gives null unless both an event and a current page were found.
cEdWorldEventEntry* cWorldMapScene::Page() {
    if (m_nEvent < 0 || m_nPage < 0) return nullptr;
    return &g_WorldMap.m_vEvent.At(m_nEvent).m_vEntry.At(m_nPage);
}

namespace {

// The board's surface holds its whole window.
int BoardOutset() { return g_Fonts[1].TextWindowOutset(); }
int BoardSurfaceWidth() { return kRankingBoardWidth + 2 * BoardOutset(); }
int BoardSurfaceHeight() { return kRankingBoardHeight + 2 * BoardOutset(); }

}  // namespace

void cWorldMapScene::BuildBoardSurface() {
    m_bReady = RebuildMenuSurface(BoardSurfaceWidth(), BoardSurfaceHeight());
    if (m_bReady) DrawBoard();
}

void cWorldMapScene::DrawBoard() {
    if (g_MenuSurfaces.empty()) return;
    DDSURFACEDATA* board = &g_MenuSurfaces.front();
    DDFillPal(board, 0);
    DrawRanking(g_Ranking, board, BoardOutset(), BoardOutset(), g_Story.m_nRankingItem, -1);
}

// x is clamped to the map. A negative y gives the clamped x alone, which is row 0. Otherwise the
// row is shifted by the pitch: with a shift of 6, (3, 2) gives 3 + 128 = 131.
int cWorldMapScene::MapCellIndex(int x, int y) const {
    const cEdWorldMap& map = g_WorldMap;
    x = std::clamp(x, 0, map.m_nWidth - 1);
    if (y < 0) return x;
    y = std::clamp(y, 0, map.m_nHeight - 1);
    return x + (y << map.m_nPitchShift);
}

// Gives null when the index falls outside the grid or the grid's value is no chip number.
const cEdWorldChip* cWorldMapScene::ChipAt(int x, int y) const {
    const cEdWorldMap& map = g_WorldMap;
    const int index = MapCellIndex(x, y);
    if (index < 0 || index >= map.m_vGrid.Size()) return nullptr;
    const int kind = map.m_vGrid.At(index);
    return kind >= 0 && kind < map.m_vChip.Size() ? &map.m_vChip.At(kind) : nullptr;  // a map without chips has none
}

void cWorldMapScene::DrawMapSurface() {
    cEdWorldMap& map = g_WorldMap;
    DDSURFACEDATA* work = &System(kWorkSurface);
    DDFillPal(work, static_cast<uint32_t>(map.m_nBackColor));
    if (map.m_bBackImage) {
        // Only the part of the image inside the map is copied. A view x of -6 puts source x 0 at
        // 192, while a view x of 4 takes source x 128 to 0.
        const int dx = m_nViewX < 0 ? -m_nViewX * kCell : 0;
        const int sx = m_nViewX < 0 ? 0 : m_nViewX * kCell;
        const int dy = m_nViewY < 0 ? -m_nViewY * kCell : 0;
        const int sy = m_nViewY < 0 ? 0 : m_nViewY * kCell;
        DDBlt(work, dx, dy, 640, 480, &System(kBackBitmap), sx, sy, 0);
    }
    DDBeginBatch(0);
    for (int row = 0; row < kViewRows; ++row) {
        for (int column = 0; column < kViewColumns; ++column) {
            const int x = m_nViewX + column;
            const int y = m_nViewY + row;
            // Cells outside the map keep the background colour or image.
            if (x < 0 || y < 0 || x >= map.m_nWidth || y >= map.m_nHeight) continue;
            const cEdWorldChip* chip = ChipAt(x, y);
            if (!chip) continue;
            const int g = chip->m_nCell;
            DDBlt(work, column * kCell, row * kCell, kCell, kCell, &System(kChipBitmap), g % kChipsPerRow * kCell,
                  g / kChipsPerRow * kCell, 1);
        }
    }
    DDEndBatch();
    DDBeginBatch(0);
    for (cEdWorldEvent& event : map.m_vEvent) {
        const cEdWorldEventEntry* page = CurrentPage(event);
        if (!page) continue;
        DDBlt(work, (event.m_nX - m_nViewX) * kCell, (event.m_nY - m_nViewY) * kCell, kCell, kCell,
              &System(kEventBitmap), IsWorldCleared(page->m_nWorld) ? kCell : 0, page->m_nGraphic * kCell, 1);
    }
    DDEndBatch();
    // The view that was drawn is kept, so MoveOnMap can redraw only when the view has moved.
    m_nDrawnViewX = m_nViewX;
    m_nDrawnViewY = m_nViewY;
}

void cWorldMapScene::DrawHero() {
    // Facing is clamped to the four rows, and step adds 32 to x for the second walk frame.
    static const int kCells[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};  // down, up, left, right
    const int facing = std::clamp(m_nFacing, 0, 3);
    const int step = HeroCounter(m_nHeroCounter) > kHeroFrames / 2 ? kCell : 0;
    DDBlt(&BackBuffer, kHeroX, kHeroY, kCell, kCell, &System(kAccessoryBitmap), kCells[facing][0] + step,
          kCells[facing][1], 1);
}

// The window grows to the left by 16 pixels per digit, plus the icon. For example, 12 lives gives
// x 573 and a width of 48; unlimited lives show one character.
void cWorldMapScene::DrawLives() {
    const int32_t lives = g_Story.m_nLives;
    const bool unlimited = lives == kInfiniteLives;
    const int n = unlimited ? 1 : Digits(lives);
    const int x = 605 - n * 16;
    Font& font = g_Fonts[1];
    font.DrawTextWindow(&BackBuffer, x, 19, (n + 1) * 16, 16);
    DDBlt(&BackBuffer, x, 19, 16, 16, &System(kAccessoryBitmap), 0, 48, 1);
    if (unlimited)
        font.Printf(&BackBuffer, x + 16, 19, "%s", "∞");
    else
        font.Printf(&BackBuffer, x + 16, 19, "%d", lives);
}

void cWorldMapScene::DrawWorldInformation() {
    const cEdWorldEventEntry* page = Page();
    if (!page || page->m_nKind != kPageWorld) return;
    // The board is drawn only while ranking is on for story mode and the player has it shown,
    // right-aligned so it ends at x 639.
    if (StoryRankingOn() && g_Story.m_bRankingShown && !g_MenuSurfaces.empty()) {
        DDSURFACEDATA* board = &g_MenuSurfaces.front();
        if (board->bLost) {
            DrawBoard();
            board->bLost = 0;
        }
        DDBlt(&BackBuffer, kBoardRight - board->nWidth, kBoardY, board->nWidth, board->nHeight, board, 0, 0, 1);
    }
    const bool showScore = g_System.m_bStoryHighScore && m_nBestScore > 0;
    // The name's window is placed at 204 alone, or above the score's window at y + 20 when a best
    // score is shown.
    const int y = showScore ? 184 : 204;
    Font& font = g_Fonts[1];
    if (!page->m_strWorldName.empty()) {
        // Over the score's window, the windows' margins apart.
        const int nameY = showScore ? y - 2 * kTextWindowMargin : y;
        const int length = platform::CountTextChars(page->m_strWorldName.c_str());
        font.PrintWindow(&BackBuffer, kInfoCentre - length * 8, nameY, length * 16, 16, "%s",
                         page->m_strWorldName.c_str());
    }
    if (showScore) {
        const std::string& label = g_System.m_Terms.At(kTermScore);
        // The label and the digits are counted at 16 pixels each and centred on x 304.
        const int width = (platform::CountTextChars(label.c_str()) + Digits(m_nBestScore)) * 16;
        font.PrintWindow(&BackBuffer, kInfoCentre - width / 2, y + 20, width, 16, "%s%d", label.c_str(),
                         m_nBestScore);
    }
}

void cWorldMapScene::DrawMapFrame(bool withInformation) {
    DDSURFACEDATA* work = &System(kWorkSurface);
    // The work surface is rebuilt before copying when it was lost. The map comes first, then the
    // hero, lives and information on top, and the palette animation last.
    if (work->bLost) {
        work->bLost = 0;
        DrawMapSurface();
    }
    DDBlt(&BackBuffer, 0, 0, 640, 480, work, 0, 0, 0);
    DrawHero();
    if (g_System.m_bMapShowsLives) DrawLives();
    if (withInformation) DrawWorldInformation();
    AnimatePalette();
}

void cWorldMapScene::ShowWorldInfo() {
    const cEdWorldEventEntry* page = Page();
    if (!page) return;
    g_Story.SetStageFile(page->m_strStageFile.c_str());
    m_nBestScore = g_Story.GetBestScore(g_Story.m_StageFile);
    const sSceneRoute& m = g_SceneRoute;
    // The best score is always set, but the ranking loads only when this route's mode has ranking
    // on.
    if (!m.m_bRanking) return;
    LoadRanking(g_Ranking, m.m_nGameMode, g_Story.m_StageFile);
    g_Story.StepRankingItem(m.m_nGameMode, 0);
    DrawBoard();
}

void cWorldMapScene::EnterWorld() {
    // Needs a current page, and the stage already loaded, since the stage file is taken from the
    // loaded stage's path.
    const cEdWorldEventEntry& page = *Page();
    g_Story.SetStageFile(g_LoadedStage.m_FilePath.c_str());
    g_Story.m_nWorld = page.m_nWorld;
    g_Story.m_nPart = 1;
    // With shared lives, the world starts with the current lives plus one (or unlimited);
    // otherwise it starts with the mode's initial lives.
    if (g_System.m_bSharedLives)
        g_Story.m_nStartLives =
            g_System.m_InfiniteLives.At(kGameModeStory) ? kInfiniteLives : g_Story.m_nLives + 1;
    else
        g_Story.m_nStartLives = g_System.m_InitialLives.At(kGameModeStory);
    g_Story.m_nMapEvent = m_nEvent;
    g_Story.m_nMapEventPage = m_nPage;
}

int cWorldMapScene::FadeIn() {
    if (!m_bReady) return 0;
    if (lpModeData && dwBpp == 8) DrawBoard();  // the palette may have changed
    // The world's information is hidden while coming back from a stage that was left.
    DrawMapFrame(!g_Story.m_bLeftStage);
    if (!DDFadeIn(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) return 0;
    cEdWorldEventEntry* page = Page();
    const bool world = page && page->m_nKind == kPageWorld;
    // The stage-left flag is used once. An uncleared world sends the hero back to the cell
    // recorded before entering it.
    if (world && g_Story.m_bLeftStage) {
        g_Story.m_bLeftStage = 0;
        if (!IsWorldCleared(page->m_nWorld)) {
            // The hero steps off the world it failed.
            sCursorState& cursor = *g_MenuCursor.Current();
            cursor.col = g_Story.m_nPrevMapX;
            cursor.row = g_Story.m_nPrevMapY;
            SetView();
            FindCurrent();
            DrawMapSurface();
        }
    } else if (world && g_SceneRoute.m_nPrevScene != kSceneWorldMenu && !CanPass(*page)) {
        // Standing on a world that must be cleared: its stage starts at once.
        if (!LoadStageFile(page->m_strStageFile, true, &g_StageSettings, GameThreadPump)) {
            ErrorBoxF("ステージファイル %s が読み込めません！", page->m_strStageFile.c_str());
            RequestCloseForBadData("the world's stage file", eBadDataBox::Shown);
            return 0;
        }
        EnterWorld();
        const sCursorState& cursor = *g_MenuCursor.Current();
        // The previous cell recorded is the world's own cell.
        g_Story.m_nPrevMapX = cursor.col;
        g_Story.m_nPrevMapY = cursor.row;
        m_nSubState = 0;
        m_nPhase = kLeave;
        g_SceneRoute.m_nNextScene = kScenePlay;
        return 0;
    }
    m_nPhase = kWalk;
    m_nSubState = 0;
    return 0;
}

void cWorldMapScene::MoveOnMap() {
    const int bits = g_Pads.At(0).m_wDirections;
    sCursorState& cursor = *g_MenuCursor.Current();
    // The position is recorded before any move, so a blocked step can return to it.
    if (bits & (kCursorLeft | kCursorRight | kCursorUp | kCursorDown)) {
        g_Story.m_nPrevMapX = cursor.col;
        g_Story.m_nPrevMapY = cursor.row;
        m_Backup = cursor;
    }
    const cEdWorldMap& map = g_WorldMap;
    // Only one direction is taken per frame, in the order left, right, up, down, and each is
    // clamped to the map's edges.
    if (bits & kCursorLeft) {
        m_nFacing = kFaceLeft;
        cursor.col = std::max(cursor.col - 1, 0);
    } else if (bits & kCursorRight) {
        m_nFacing = kFaceRight;
        cursor.col = std::min(cursor.col + 1, map.m_nWidth - 1);
    } else if (bits & kCursorUp) {
        m_nFacing = kFaceUp;
        cursor.row = std::max(cursor.row - 1, 0);
    } else if (bits & kCursorDown) {
        m_nFacing = kFaceDown;
        cursor.row = std::min(cursor.row + 1, map.m_nHeight - 1);
    }
    FindCurrent();
    const cEdWorldEventEntry* page = Page();
    const cEdWorldChip* chip = ChipAt(cursor.col, cursor.row);
    const bool impassable = chip && chip->m_bImpassable;
    // An impassable chip blocks only where no page is current, while a wall page always blocks.
    if ((!page && impassable) || (page && page->m_nKind == kPageWall)) {
        cursor = m_Backup;
        FindCurrent();
    } else {
        SetView();
        g_Story.m_nMapDir = m_nFacing;
        // The work surface is redrawn only when the view moved.
        if (m_nViewX != m_nDrawnViewX || m_nViewY != m_nDrawnViewY) DrawMapSurface();
    }
    cursor.x = kHeroX;
    cursor.y = kHeroY;
}

void cWorldMapScene::GoToConfirmation() {
    const sCursorState& cursor = *g_MenuCursor.Current();
    g_Story.m_nMapX = cursor.col;
    g_Story.m_nMapY = cursor.row;
    // Adds a cursor level for the confirmation's two rows; Confirm removes it with Pop(1) when the
    // world can be passed.
    g_MenuCursor.Push(0);
    m_nSubState = 0;
    m_nPhase = kConfirm;
}

void cWorldMapScene::RankingButtons() {
    const int buttons = g_Pads.At(0).m_wButtons;
    // Button 3 toggles the board while ranking is on; with ranking off, it can only hide a board
    // left shown.
    if (buttons & kButton3) {
        if (StoryRankingOn()) {
            PlaySystemSe(kSePage);
            g_Story.m_bRankingShown = g_Story.m_bRankingShown ? 0 : 1;
            DrawBoard();
        } else if (g_Story.m_bRankingShown) {
            g_Story.m_bRankingShown = 0;
            DrawBoard();
        }
    } else if ((buttons & kButton4) && StoryRankingOn()) {
        // The ranking item steps only when there are at least two items, but the board is redrawn
        // either way.
        if (CountRankingItems(g_System, kGameModeStory) >= 2) {
            PlaySystemSe(kSePage);
            g_Story.StepRankingItem(kGameModeStory, 1);
        }
        DrawBoard();
    }
}

int cWorldMapScene::Walk() {
    if (!m_bReady) return 0;
    MoveOnMap();
    const cPad& pad = g_Pads.At(0);
    PlayCursorSound(pad.m_wDirections, 3, kSeCursor);
    FindCurrent();
    const cEdWorldEventEntry* page = Page();
    if (page && page->m_nKind == kPageWorld) {
        const sCursorState& cursor = *g_MenuCursor.Current();
        // The information reloads only when the hero reaches a new cell, not on every frame spent
        // on a world.
        if (cursor.col != m_LastInfo.col || cursor.row != m_LastInfo.row) {
            ShowWorldInfo();
            m_LastInfo = cursor;
        }
        if (!CanPass(*page)) {
            GoToConfirmation();  // a world that must be cleared asks at once
            return 0;
        }
        if (pad.m_wButtons & kButton1) {
            // On a cleared world that cannot be replayed, button 1 does nothing. The ranking
            // buttons are read only on frames without button 1.
            if (page->m_bReplayAfterClear || !IsWorldCleared(page->m_nWorld)) {
                GoToConfirmation();
                return 0;
            }
        } else {
            RankingButtons();
        }
    }
    // Button 2 opens the world menu from any cell, after saving the position.
    if (pad.m_wButtons & kButton2) {
        PlaySystemSe(kSeMenu);
        const sCursorState& cursor = *g_MenuCursor.Current();
        g_Story.m_nMapX = cursor.col;
        g_Story.m_nMapY = cursor.row;
        m_nSubState = 0;
        m_nPhase = kLeave;
        g_SceneRoute.m_nNextScene = kSceneWorldMenu;
        return 0;
    }
    DrawMapFrame(true);
    return 0;
}

int cWorldMapScene::Confirm() {
    cEdWorldEventEntry* page = Page();
    if (!page) {  // cannot happen: the confirmation opens on a world
        m_nPhase = kWalk;
        return 0;
    }
    // On the first frame the stage loads and the cursor starts on row 1, the second item. A failed
    // load still opens the menu, after the error box.
    if (m_nSubState == 0) {
        PlaySystemSe(kSeDecide);
        m_bStageLoaded = LoadStageFile(page->m_strStageFile, true, &g_StageSettings, GameThreadPump) != 0;
        if (!m_bStageLoaded) ErrorBoxF("ステージファイル %s が読み込めません！", page->m_strStageFile.c_str());
        g_MenuCursor.Current()->row = 1;
        m_nSubState = 1;
    }
    const cPad& pad = g_Pads.At(0);
    m_nMenuX = MenuLeftX(kConfirmCentre, kTermChallenge, 2, 1);
    g_MenuCursor.MoveGrid(pad.m_wDirections, m_nMenuX, kConfirmY, 0, 16, 1, 2);
    PlayCursorSound(pad.m_wDirections, 2, kSeCursor);
    const sCursorState& cursor = *g_MenuCursor.Current();
    bool cancel = false;
    if (pad.m_wButtons & kButton1) {
        PlaySystemSe(kSeDecide);
        // Row 0 starts play only when the stage loaded; otherwise the choice is handled as a
        // cancel.
        if (cursor.row == 0 && m_bStageLoaded) {
            g_Story.m_nMapDir = m_nFacing;
            EnterWorld();
            m_nSubState = 0;
            m_nPhase = kLeave;
            g_SceneRoute.m_nNextScene = kScenePlay;
            return 0;
        }
        cancel = true;
    } else if (pad.m_wButtons & kButton2) {
        PlaySystemSe(kSeCancel);
        cancel = true;
    }
    if (!cancel) {
        RankingButtons();
        DrawMapFrame(true);
        DrawMenuList(m_nMenuX, kConfirmY, kTermChallenge, 2, 1);
        DDBlt(&BackBuffer, cursor.x, cursor.y, 16, 16, &System(kAccessoryBitmap), 64, 0, 1);
        return 0;
    }
    // A world that must be cleared cannot be stood on after a cancel, so the hero is put back on
    // the cell before the step.
    if (CanPass(*page)) {
        g_MenuCursor.Pop(1);  // back to the map position
    } else {
        // The hero steps back off the world; the pushed state stays until the cursor is reset.
        *g_MenuCursor.Current() = m_Backup;
        FindCurrent();
    }
    m_nSubState = 0;
    m_nPhase = kWalk;
    return 0;
}

int cWorldMapScene::Leave() {
    // While fading out, the map keeps being drawn as long as its surfaces exist.
    if (m_bReady) DrawMapFrame(true);
    if (!DDFadeOut(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) return 0;
    DDFillPal(&BackBuffer, kFillAfterFade);
    g_MenuCursor.Reset();
    g_SceneRoute.m_nPrevScene = kSceneWorldMap;
    g_SceneRoute.m_nScene = g_SceneRoute.m_nNextScene;
    return 0;
}
