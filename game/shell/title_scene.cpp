/*
 * Runs the title screen as four phases held in m_Phases: fade in, the item menu, the save-slot
 * list of "continue", and a fade out that switches the scene. Enter loads four system bitmaps and
 * builds the menu surface from the title items whose show flag is set, drawn either as rows of a
 * picture or as texts in a window. Choose sets the game mode in g_SceneRoute and either opens the
 * slot list or stores the next scene and moves to the leaving phase. The stage-file chooser below
 * runs on the main thread when a request asks for it.
 */
#include "game/shell/title_scene.h"

#include <algorithm>
#include <string>

#include "game/input/pad.h"
#include "game/loading/game_story.h"
#include "game/loading/game_story_slots.h"
#include "game/loading/game_system.h"
#include "game/shell/game_globals.h"
#include "game/shell/main_requests.h"
#include "game/shell/replays.h"
#include "game/scene/scene_constants.h"
#include "game/shell/scene_manager.h"
#include "game/shell/story_resets.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_font.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/ds_sound.h"
#include "game/video/palette_effects.h"
#include "game/video/slot_list_draw.h"
#include "game/video/system_surfaces.h"
#include "lib/app_hooks.h"
#include "lib/gfx_state.h"
#include "lib/ui/file_dialogs.h"
#include "platform/text/cp932.h"

using namespace scene_constants;

namespace {

// System bitmaps of the title, loaded in this order.
constexpr int kTitleBitmap = 47;
constexpr int kGameModeBitmap = 48;
constexpr int kAccessoryBitmap = 49;
constexpr int kWindowBitmap = 45;
// The load order passed to LoadSystemBitmapsOrClose with a count of 4; the destructor releases the
// same entries.
constexpr int kTitleBitmaps[] = {kTitleBitmap, kGameModeBitmap, kAccessoryBitmap, kWindowBitmap};

constexpr int kMusicTitle = 0;
constexpr int kMenuY = 240;
constexpr int kMenuRow = 32;
// A picture menu is centred on this x: m_nMenuX = 288 - width / 2, so a 160-pixel-wide bitmap
// starts at 208.
constexpr int kPictureMenuCentre = 288;
constexpr int kSlotListX = 152;
constexpr int kSlotListY = 160;
constexpr int kSlotRow = 16;
constexpr int kSlotRowsShown = 10;
constexpr int kWindowFrameColour = 240;
constexpr int kFillAfterFade = 16;

// Title items.
enum { kItemNewGame, kItemContinue, kItemStageSelect, kItemStageFile, kItemReplay, kItemOptions, kItemQuit };

// Gives a reference into g_SystemSurfaces by system bitmap entry number.
DDSURFACEDATA& System(int entry) { return g_SystemSurfaces[entry]; }

bool PictureMenu() { return g_System.m_bTitleImage != 0; }

// Where the menu's cells (the cursor's column, then the items) start in its
// surface: a text menu's surface holds the window around them.
int MenuCellsInset() { return PictureMenu() ? 0 : DDTextWindowOutset(1); }

// Stores the mode together with that mode's ranking flag, read through the checked access of
// m_Ranking.
void StartGameMode(int mode) {
    g_SceneRoute.m_nGameMode = mode;
    g_SceneRoute.m_bRanking = g_System.m_Ranking.At(mode).m_bOn;
}

}  // namespace

// There is one callable per phase, in the order FadeIn, Menu, SlotList, Leave, matching the phase
// enum, so m_nPhase selects the step run each frame.
cTitleScene::cTitleScene() : cMenuScene(3) {
    m_Phases = {[this] { return FadeIn(); }, [this] { return Menu(); }, [this] { return SlotList(); },
                [this] { return Leave(); }};
}

cTitleScene::~cTitleScene() {
    for (int entry : kTitleBitmaps) DDReleaseSurface(&System(entry));
    ReleaseMenuSurfaces();
}

// If the bitmaps fail to load, this returns before the menu is built, so m_bReady stays false and
// every phase does nothing.
void cTitleScene::Enter() {
    SendMainRequest(kRequestMusic, kMusicTitle);
    if (!LoadSystemBitmapsOrClose(kTitleBitmaps, 4, "the title's bitmaps")) return;
    g_MenuCursor.Reset();
    m_Items.clear();
    // The items are kept as values (positions in the system data's title list), not as rows. For
    // example, if only items 0, 1 and 3 are shown, m_Items is {0, 1, 3}.
    for (int value = 0; value < g_System.m_TitleMenu.Size(); ++value)
        if (g_System.m_TitleMenu.At(value).m_bShow) m_Items.push_back(value);
    // The fallback keeps m_Items non-empty, so the menu always has a row for the cursor.
    if (m_Items.empty()) m_Items.push_back(kItemNewGame);
    // The item chosen last; a value no item has stays a row number.
    int row = g_SceneRoute.m_nPlayMode;
    // Turns the stored value back into a list row. With m_Items {0, 2, 5} and a play mode of 5,
    // the cursor starts on row 2.
    const auto at = std::find(m_Items.begin(), m_Items.end(), row);
    if (at != m_Items.end()) row = static_cast<int>(at - m_Items.begin());
    g_MenuCursor.Current()->row = row;
    if (PictureMenu()) m_nMenuX = kPictureMenuCentre - System(kGameModeBitmap).nWidth / 2;
    BuildTitleMenu();
    m_nSubState = 0;
}

// The menu surface is the first of g_MenuSurfaces; this returns null while none has been built.
DDSURFACEDATA* cTitleScene::MenuSurface() { return g_MenuSurfaces.empty() ? nullptr : &g_MenuSurfaces.front(); }

// A picture menu is the bitmap's width plus a 32-pixel cursor column, and 32 pixels per item plus
// 2. A text menu allows 32 pixels per character, plus one more cell for the cursor, inside the
// window outset. For example, with 4 items, 6 characters at most and an inset of 8, it is 240 by
// 144.
void cTitleScene::BuildTitleMenu() {
    const int rows = static_cast<int>(m_Items.size()) * kMenuRow;
    int width, height;
    if (PictureMenu()) {
        width = System(kGameModeBitmap).nWidth + 32;
        height = rows + 2;
    } else {
        int longest = 0;
        for (int value : m_Items)
            longest = std::max(longest, platform::CountTextChars(g_System.m_TitleMenu.At(value).m_Text.c_str()));
        width = (longest + 1) * 32 + 2 * MenuCellsInset();
        height = rows + 2 * MenuCellsInset();
    }
    // When the surface cannot be made, the phases stay idle.
    m_bReady = RebuildMenuSurface(width, height);
    if (m_bReady) DrawTitleMenu();
}

void cTitleScene::DrawTitleMenu() {
    DDSURFACEDATA* menu = MenuSurface();
    if (!menu) return;
    // Item value v is the 32-pixel row v of GameMode.bmp, copied to list row i from x 32. Value 3,
    // for example, comes from source y 96.
    if (PictureMenu()) {
        DDSURFACEDATA& rows = System(kGameModeBitmap);
        DDFillPal(menu, 0);
        for (std::size_t i = 0; i < m_Items.size(); ++i)
            DDBlt(menu, 32, static_cast<int>(i) * kMenuRow, rows.nWidth, kMenuRow, &rows, 0, m_Items[i] * kMenuRow, 0);
        return;
    }
    const int inset = MenuCellsInset();
    DDTextWindowBox(menu, inset, inset, menu->nWidth - 2 * inset, menu->nHeight - 2 * inset, &System(kWindowBitmap), 1,
                    kWindowFrameColour);
    for (std::size_t i = 0; i < m_Items.size(); ++i)
        g_Fonts[2].DrawText(menu, inset + 32, inset + static_cast<int>(i) * kMenuRow,
                            g_System.m_TitleMenu.At(m_Items[i]).m_Text);
}

void cTitleScene::DrawTitle() {
    DDBlt(&BackBuffer, 0, 0, 640, 480, &System(kTitleBitmap), 0, 0, 0);
    if (DDSURFACEDATA* menu = MenuSurface()) {
        // A lost surface has its items drawn again, and its flag cleared, before it is copied.
        if (menu->bLost) {
            DrawTitleMenu();
            menu->bLost = 0;
        }
        // Subtracting the inset lines the menu's cells up with the cursor positions at m_nMenuX
        // and kMenuY.
        DDBlt(&BackBuffer, m_nMenuX - MenuCellsInset(), kMenuY - MenuCellsInset(), menu->nWidth, menu->nHeight, menu,
              0, 0, 1);
    }
    AnimatePalette();
}

int cTitleScene::FadeIn() {
    if (!m_bReady) return 0;
    if (lpModeData && dwBpp == 8) DrawTitleMenu();  // the palette may have changed
    DrawTitle();
    // The picture is drawn every frame until the fade reports it has finished, and only then does
    // the menu take input.
    if (DDFadeIn(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) {
        m_nPhase = kMenu;
        m_nSubState = 0;
    }
    return 0;
}

int cTitleScene::Menu() {
    if (!m_bReady) return 0;
    const cPad& pad = g_Pads.At(0);
    const int bits = pad.m_wDirections;
    g_MenuCursor.MoveGrid(bits, m_nMenuX, kMenuY, 0, kMenuRow, 1, static_cast<int>(m_Items.size()));
    PlayCursorSound(bits, 2, kSeCursor);
    const sCursorState& cursor = *g_MenuCursor.Current();
    // Without button bit 1, the frame only draws the title and the 32-pixel cursor; with it, the
    // chosen item is acted on and nothing is drawn this frame.
    if (!(pad.m_wButtons & 1)) {
        DrawTitle();
        DDBlt(&BackBuffer, cursor.x, cursor.y, 32, 32, &System(kAccessoryBitmap), 0, 0, 1);
        return 0;
    }
    PlaySystemSe(kSeDecide);
    Choose(m_Items[static_cast<std::size_t>(cursor.row)]);  // MoveGrid keeps the row inside the items
    return 0;
}

void cTitleScene::Choose(int value) {
    sSceneRoute& m = g_SceneRoute;
    // The value is kept so that the next Enter can put the cursor back on this item.
    m.m_nPlayMode = value;
    auto leaveTo = [this, &m](int scene) {
        m.m_nNextScene = scene;
        m_nPhase = kLeave;
        m_nSubState = 0;
    };
    switch (value) {
        case kItemNewGame:
            StartGameMode(kGameModeStory);
            StartNewGame();
            leaveTo(kSceneWorldMap);
            break;
        case kItemContinue:
            StartGameMode(kGameModeStory);
            // Adds a cursor level for the slot list; SlotList's cancel removes it with Pop(1).
            g_MenuCursor.Push(0);
            m_nPhase = kSlotList;
            m_nSubState = 0;
            break;
        case kItemStageSelect:
            StartGameMode(kGameModeChallenge);
            // When the challenge progress does not load, the story is reset and one empty stage
            // record is made per world. A negative world count gives none.
            if (!g_Story.LoadChallenge()) {
                g_Story.Reset();
                g_Story.m_ChallengeWorlds.assign(static_cast<std::size_t>(std::max(0, g_System.m_nWorldCount)),
                                                 cEdStoryStage());
            }
            leaveTo(kSceneStageSelect);
            break;
        case kItemStageFile:
            StartGameMode(kGameModeFree);
            // A cancelled or failed choice leaves the title in its menu phase.
            if (RequestStageFile()) leaveTo(kScenePlay);
            break;
        case kItemReplay:
            StartGameMode(kGameModeReplay);
            if (RequestReplayFile()) leaveTo(kScenePlay);
            break;
        case kItemOptions:
            leaveTo(kSceneOptions);
            break;
        case kItemQuit:
            RequestMainWindowClose();  // the title runs on until the window closes
            break;
        default:
            break;
    }
}

int cTitleScene::SlotList() {
    // On the first frame of the list, the cursor and scroll are reset and the slots are scanned
    // again, so saves made since the last visit show.
    if (m_nSubState == 0) {
        *g_MenuCursor.Current() = sCursorState();
        m_nSlotTop = 0;
        m_nSubState = 1;
        ScanStorySlots(g_StorySlots);
    }
    const int total = g_StorySlots.Size();
    // At most ten rows are shown: 25 slots show 10, and 3 show 3.
    m_nSlotRows = std::min(total, kSlotRowsShown);
    const cPad& pad = g_Pads.At(0);
    const int bits = pad.m_wDirections;
    g_MenuCursor.MoveList(bits, true, m_nSlotTop, kSlotListY, kSlotRow, kSlotListX, m_nSlotRows, total, true);
    PlayCursorSound(bits, 3, kSeCursor);
    const sCursorState& cursor = *g_MenuCursor.Current();
    if (pad.m_wButtons & 1) {
        // An unused slot only sounds an error; the list stays open.
        if (!g_StorySlots.At(cursor.row).m_bUsed) {
            PlaySystemSe(kSeError);
            return 0;
        }
        PlaySystemSe(kSeDecide);
        // A slot that cannot be read (the load has said why) keeps the list
        // open: the world map would start from whatever progress came before.
        if (!g_Story.LoadSlot(cursor.row)) {
            PlaySystemSe(kSeError);
            return 0;
        }
        g_SceneRoute.m_nNextScene = kSceneWorldMap;
        m_nPhase = kLeave;
        m_nSubState = 0;
        return 0;
    }
    if (pad.m_wButtons & 2) {
        PlaySystemSe(kSeCancel);
        g_MenuCursor.Pop(1);  // back on the menu's own row
        m_nPhase = kMenu;
        m_nSubState = 0;
        return 0;
    }
    // Drawing happens only on frames with no decision or cancel; the 16-pixel cursor is taken from
    // x 64 of the accessory bitmap.
    DDBlt(&BackBuffer, 0, 0, 640, 480, &System(kTitleBitmap), 0, 0, 0);
    AnimatePalette();
    DrawStorySlotList(g_Fonts[1], &BackBuffer, kSlotListX, kSlotListY, g_StorySlots, m_nSlotTop, m_nSlotRows);
    DDBlt(&BackBuffer, cursor.x, cursor.y, 16, 16, &System(kAccessoryBitmap), 64, 0, 1);
    return 0;
}

int cTitleScene::Leave() {
    // Each frame returns until the fade-out finishes. The scene change is made by writing m_nScene
    // from the next scene stored by Choose or SlotList.
    if (!DDFadeOut(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) return 0;
    DDFillPal(&BackBuffer, kFillAfterFade);
    g_MenuCursor.Reset();
    g_SceneRoute.m_nPrevScene = kSceneTitle;
    g_SceneRoute.m_nScene = g_SceneRoute.m_nNextScene;
    return 0;
}

bool RequestStageFile() { return SendMainRequest(kRequestStageFile) != 0; }

// The display is put in dialog mode only for the length of the dialog, and is switched back
// whether or not a file was chosen.
bool ChooseFileToOpen(std::string& path, const char* folder, const char* title, const char* filter) {
    DDSetGDIMode(true);
    const bool chosen = OpenFileDialog(nullptr, path, folder, title, filter, "", false, nullptr);
    DDSetGDIMode(false);
    return chosen;
}

intptr_t ServeStageFileRequest(uintptr_t, intptr_t) {
    std::string path;
    if (!ChooseFileToOpen(path, "data\\stg4\\", "ステージファイルの選択",
                          "StageFile ( *.stg4_*;*.rpl4_* )|*.stg4_*;*.rpl4_*||"))
        return 0;
    // A file that does not load leaves the player at the title: the loader
    // has shown its message, and a badly chosen file is no reason to close.
    if (!ResetProgressAndLoadStage(path, 0)) return 0;
    // The path is stored only after a successful load.
    g_MainWnd.m_StageFilePath = path;
    return 1;
}
