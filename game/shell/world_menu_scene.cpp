/*
 * Runs the world map's menu as a phase machine: the constructor's table holds one function per
 * phase, in the header's phase order, so m_nPhase picks which of them runs this frame. Enter loads
 * the menu bitmaps and lists the shown entries, and a confirmed entry jumps to its dialog phase.
 * Each dialog keeps a sub-state that goes from kStart to kChoose to kConfirm. Menu pushes the
 * cursor before a dialog opens and ReturnToMenu pops it, so the menu row survives the dialog. Back
 * and a confirmed Quit both end in Leave, which fades out and hands the scene route its next
 * scene.
 */
#include "game/shell/world_menu_scene.h"

#include <algorithm>
#include <string>

#include "game/input/pad.h"
#include "game/loading/game_story.h"
#include "game/loading/game_story_slots.h"
#include "game/loading/game_system.h"
#include "game/shell/game_globals.h"
#include "game/shell/main_requests.h"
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
#include "game/video/slot_list_draw.h"
#include "game/video/system_surfaces.h"
#include "lib/str_util.h"
#include "platform/text/cp932.h"

using namespace scene_constants;

namespace {

// System bitmaps of the menu, loaded in this order.
constexpr int kWindowBitmap = 45;
constexpr int kSymbolBitmap = 50;
constexpr int kAccessoryBitmap = 49;
constexpr int kMenuBitmaps[] = {kWindowBitmap, kSymbolBitmap, kAccessoryBitmap};

constexpr int kMusicWorldMap = 1;
constexpr int kMenuX = 264;
constexpr int kMenuY = 192;
constexpr int kRow = 16;
constexpr int kCentre = 320;
// Below a menu of four items, the windows' margins apart.
constexpr int kTotalScoreY = 260 + 2 * kTextWindowMargin;
constexpr int kSlotListX = 152;
constexpr int kSlotListY = 160;
constexpr int kSlotRowsShown = 10;
constexpr int kSaveConfirmY = 400;
constexpr int kAutoSaveY = 224;
constexpr int kNoticeY = 232;
constexpr int kQuitY = 224;
constexpr int kWindowFrameColour = 240;
constexpr int kFill = 16;

// Sub-states of the dialog phases.
enum { kStart, kChoose, kConfirm };

// System texts.
constexpr int kTermTotalScore = 4;
constexpr int kTermSave = 12;      // "セーブする", "やっぱりやめる"
constexpr int kTermAutoSave = 14;  // "オートセーブＯＮ", "オートセーブＯＦＦ"
constexpr int kTermNoSlot = 16;    // "保存先が不明です！…"
constexpr int kTermQuit = 17;      // "タイトルへ戻る", "やっぱりやめる"

DDSURFACEDATA& System(int entry) { return g_SystemSurfaces[entry]; }

void Fill() { DDFillPal(&BackBuffer, kFill); }

// A two-choice dialog's cursor: moved in its column at (x, y), with the cursor sound.
void MoveChoice(int x, int y) {
    const int bits = g_Pads.At(0).m_wDirections;
    g_MenuCursor.MoveGrid(bits, x, y, 0, kRow, 1, 2);
    PlayCursorSound(bits, 2, kSeCursor);
}

}  // namespace

// The lambdas must stay in the phase enum's order, because a phase number is used as an index into
// this table.
cWorldMenuScene::cWorldMenuScene() : cMenuScene(3) {
    m_Phases = {[this] { return FadeIn(); }, [this] { return Menu(); },     [this] { return Save(); },
                [this] { return AutoSave(); }, [this] { return Back(); }, [this] { return Quit(); },
                [this] { return Leave(); }};
}

// Releases the same three bitmaps that Enter loads, whether or not the load succeeded.
cWorldMenuScene::~cWorldMenuScene() {
    for (int entry : kMenuBitmaps) DDReleaseSurface(&System(entry));
}

void cWorldMenuScene::Enter() {
    SendMainRequest(kRequestMusic, kMusicWorldMap);
    // On a failed load this returns before m_bReady is set, so FadeIn and Menu draw nothing and
    // wait.
    if (!LoadSystemBitmapsOrClose(kMenuBitmaps, 3, "the world menu's bitmaps")) return;
    m_Items.clear();
    // Only the four entries have a phase.
    for (int value = 0; value < std::min(g_System.m_MapMenu.Size(), kMapMenuCount); ++value)
        if (g_System.m_MapMenu.At(value).m_bShow) m_Items.push_back(value);
    // Keeps Menu's row index valid when no entry is shown; value 0 opens the save dialog.
    if (m_Items.empty()) m_Items.push_back(0);
    g_MenuCursor.Reset();
    m_bReady = true;
}

void cWorldMenuScene::DrawWorldMenuWindow() {
    // The window is sized from the widest entry plus one 16-dot column for the cursor, since text
    // starts at kMenuX + kRow. For example, a longest entry of 6 characters and 3 rows gives a box
    // of 112 by 48 dots.
    int longest = 0;
    for (int value : m_Items)
        longest = std::max(longest, platform::CountTextChars(g_System.m_MapMenu.At(value).m_Text.c_str()));
    const int count = static_cast<int>(m_Items.size());
    DDTextWindowBox(&BackBuffer, kMenuX, kMenuY, (longest + 1) * kRow, count * kRow, &System(kWindowBitmap), 1,
                    kWindowFrameColour);
    for (int row = 0; row < count; ++row)
        g_Fonts[1].DrawText(&BackBuffer, kMenuX + kRow, kMenuY + kRow * row, g_System.m_MapMenu.At(m_Items[row]).m_Text);
}

void cWorldMenuScene::DrawTotalScore() {
    const int32_t score = g_Story.m_nTotalScore;
    // Nothing is drawn when the system setting is off or the total is zero or negative.
    if (!g_System.m_bStoryTotalScore || score <= 0) return;
    const std::string& label = g_System.m_Terms.At(kTermTotalScore);
    // The width counts the label's characters plus the score's digits at 16 dots each, centred on
    // x 320. For example, a 4-character label with a score of 12345 gives 9 characters, 144 dots,
    // so x is 248.
    const int digits = static_cast<int>(StrPrintf("%d", score).size());
    const int width = (platform::CountTextChars(label.c_str()) + digits) * kRow;
    const int x = kCentre - width / 2;
    g_Fonts[1].DrawTextWindow(&BackBuffer, x, kTotalScoreY, width, kRow);
    g_Fonts[1].Printf(&BackBuffer, x, kTotalScoreY, "%s%d", label.c_str(), score);
}

void cWorldMenuScene::DrawWorldMenu() {
    Fill();
    DrawWorldMenuWindow();
    DrawTotalScore();
    AnimatePalette();
}

void cWorldMenuScene::DrawCursor() {
    const sCursorState& cursor = *g_MenuCursor.Current();
    DDBlt(&BackBuffer, cursor.x, cursor.y, 16, 16, &System(kAccessoryBitmap), 64, 0, 1);
}

void cWorldMenuScene::DrawSlots() {
    DrawStorySlotList(g_Fonts[1], &BackBuffer, kSlotListX, kSlotListY, g_StorySlots, m_nSlotTop, m_nSlotRows);
}

// Pops the cursor level that Menu pushed, which restores the menu row that was chosen.
void cWorldMenuScene::ReturnToMenu() {
    g_MenuCursor.Pop(1);
    m_nSubState = kStart;
    m_nPhase = kMenu;
}

int cWorldMenuScene::FadeIn() {
    if (!m_bReady) return 0;
    DrawWorldMenu();
    // The cursor is drawn at the first row, where Enter's Reset put it.
    DDBlt(&BackBuffer, kMenuX, kMenuY, 16, 16, &System(kAccessoryBitmap), 64, 0, 1);
    // The phase advances only on the frame in which the fade reports that it has finished.
    if (DDFadeIn(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) m_nPhase = kMenu;
    return 0;
}

int cWorldMenuScene::Menu() {
    if (!m_bReady) return 0;
    const cPad& pad = g_Pads.At(0);
    g_MenuCursor.MoveGrid(pad.m_wDirections, kMenuX, kMenuY, 0, kRow, 1, static_cast<int>(m_Items.size()));
    PlayCursorSound(pad.m_wDirections, 2, kSeCursor);
    if (pad.m_wButtons & kButton1) {
        PlaySystemSe(kSeDecide);
        // A shown value maps to its phase by an offset from kSave. Values 0 to 3 give kSave,
        // kAutoSave, kBack and kQuit, so a row that holds value 2 goes to kBack.
        m_nPhase = m_Items[static_cast<std::size_t>(g_MenuCursor.Current()->row)] + kSave;
        m_nSubState = kStart;
        // Gives the dialog its own cursor level above the menu's, which ReturnToMenu later pops.
        g_MenuCursor.Push(0);
        return 0;
    }
    if (pad.m_wButtons & kButton2) {
        PlaySystemSe(kSeCancel);
        m_nPhase = kBack;
        m_nSubState = kStart;
        return 0;
    }
    DrawWorldMenu();
    DrawCursor();
    return 0;
}

int cWorldMenuScene::Save() {
    const cPad& pad = g_Pads.At(0);
    if (m_nSubState == kStart) {
        *g_MenuCursor.Current() = sCursorState();
        g_MenuCursor.Current()->row = g_Story.m_nSlot;
        m_nSubState = kChoose;
        ScanStorySlots(g_StorySlots);
        m_nSlotRows = std::min(g_StorySlots.Size(), kSlotRowsShown);
        m_nSlotTop = g_Story.m_nSlot;
    }
    if (m_nSubState == kChoose) {
        g_MenuCursor.MoveList(pad.m_wDirections, true, m_nSlotTop, kSlotListY, kRow, kSlotListX, m_nSlotRows,
                              g_StorySlots.Size(), true);
        PlayCursorSound(pad.m_wDirections, 3, kSeCursor);
        if (pad.m_wButtons & kButton1) {
            // Pushes a level for the yes/no choice, so Previous() still holds the chosen slot row.
            // Row 1, the cancel choice, is preselected.
            PlaySystemSe(kSeDecide);
            g_MenuCursor.Push(0);
            m_nSubState = kConfirm;
            g_MenuCursor.Current()->row = 1;
            return 0;
        }
        if (pad.m_wButtons & kButton2) {
            PlaySystemSe(kSeCancel);
            ReturnToMenu();
            return 0;
        }
        Fill();
        DrawSlots();
        DrawCursor();
        return 0;
    }
    const int x = MenuLeftX(kCentre, kTermSave, 2, 1);
    MoveChoice(x, kSaveConfirmY);
    // Either button ends the confirmation. Only button 1 on row 0 saves, and it saves to the slot
    // row under the pushed choice. Every branch pops back to the slot list.
    if (pad.m_wButtons & (kButton1 | kButton2)) {
        if (!(pad.m_wButtons & kButton1)) {
            PlaySystemSe(kSeCancel);
        } else if (g_MenuCursor.Current()->row == 0) {
            PlaySystemSe(kSeSave);
            // The story's slot is updated before saving, so later automatic saves write to this
            // slot as well.
            g_Story.m_nSlot = g_MenuCursor.Previous()->row;
            g_Story.SaveSlot(g_Story.m_nSlot);  // a failure has shown its box
        } else {
            PlaySystemSe(kSeDecide);
        }
        g_MenuCursor.Pop(1);
        m_nSubState = kChoose;
        return 0;
    }
    Fill();
    DrawSlots();
    DrawMenuList(x, kSaveConfirmY, kTermSave, 2, 1);
    const sCursorState& chosen = *g_MenuCursor.Previous();
    // The chosen slot keeps a marker beside it while the yes/no cursor moves.
    DDBlt(&BackBuffer, chosen.x, chosen.y, 16, 16, &System(kAccessoryBitmap), 80, 0, 1);
    DrawCursor();
    return 0;
}

int cWorldMenuScene::AutoSave() {
    const cPad& pad = g_Pads.At(0);
    if (m_nSubState == kStart) {
        *g_MenuCursor.Current() = sCursorState();
        // The cursor opens on the setting that is in effect now: row 0 when automatic saving is
        // on, row 1 when it is off.
        g_MenuCursor.Current()->row = g_Story.m_bAutoSave ? 0 : 1;
        m_nSubState = g_Story.m_nSlot == -1 ? kConfirm : kChoose;  // nothing saved yet: the notice
    }
    if (m_nSubState == kChoose) {
        const int x = MenuLeftX(kCentre, kTermAutoSave, 2, 1);
        MoveChoice(x, kAutoSaveY);
        if (pad.m_wButtons & kButton1) {
            PlaySystemSe(kSeDecide);
            if (g_MenuCursor.Current()->row == 0) {
                // Switching on also saves to the current slot at once.
                g_Story.SaveSlot(g_Story.m_nSlot);
                g_Story.m_bAutoSave = 1;
            } else {
                g_Story.m_bAutoSave = 0;
            }
            ReturnToMenu();
            return 0;
        }
        if (pad.m_wButtons & kButton2) {
            PlaySystemSe(kSeCancel);
            ReturnToMenu();
            return 0;
        }
        Fill();
        DrawMenuList(x, kAutoSaveY, kTermAutoSave, 2, 1);
        DrawCursor();
        return 0;
    }
    // The notice only waits for either button and then returns to the menu.
    if (pad.m_wButtons & (kButton1 | kButton2)) {
        PlaySystemSe(pad.m_wButtons & kButton1 ? kSeDecide : kSeCancel);
        ReturnToMenu();
        return 0;
    }
    Fill();
    DrawMenuList(MenuLeftX(kCentre, kTermNoSlot, 1, 0), kNoticeY, kTermNoSlot, 1, 0);
    return 0;
}

int cWorldMenuScene::Back() {
    m_nSubState = kStart;
    // Leave does the fade itself; this phase only chooses the map as the next scene.
    m_nPhase = kLeave;
    g_SceneRoute.m_nNextScene = kSceneWorldMap;
    return 0;
}

int cWorldMenuScene::Quit() {
    const cPad& pad = g_Pads.At(0);
    if (m_nSubState == kStart) {
        *g_MenuCursor.Current() = sCursorState();
        // Opens on the cancel choice, so a single press of button 1 does not quit.
        g_MenuCursor.Current()->row = 1;  // "やっぱりやめる" first
        m_nSubState = kChoose;
    }
    const int x = MenuLeftX(kCentre, kTermQuit, 2, 1);
    MoveChoice(x, kQuitY);
    if (pad.m_wButtons & kButton1) {
        PlaySystemSe(kSeDecide);
        if (g_MenuCursor.Current()->row == 0) {
            m_nPhase = kLeave;
            g_SceneRoute.m_nNextScene = kSceneTitle;
        } else {
            ReturnToMenu();
        }
        return 0;
    }
    if (pad.m_wButtons & kButton2) {
        PlaySystemSe(kSeCancel);
        ReturnToMenu();
        return 0;
    }
    Fill();
    DrawMenuList(x, kQuitY, kTermQuit, 2, 1);
    DrawCursor();
    return 0;
}

int cWorldMenuScene::Leave() {
    // Returns until the fade-out finishes. After that, phase -1 falls outside the phase table, and
    // the route switches to the scene that Back or Quit chose.
    if (!DDFadeOut(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) return 0;
    Fill();
    g_SceneRoute.m_nPrevScene = kSceneWorldMenu;
    g_SceneRoute.m_nScene = g_SceneRoute.m_nNextScene;
    m_nPhase = -1;
    return 0;
}
