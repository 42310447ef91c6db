/*
 * Runs the options screen as three phases chosen by m_nPhase: fade in, the menu, and leaving.
 * Enter loads the page's system bitmaps, lists the option items the system data marks as shown,
 * and draws the page into the first menu surface. Each frame blits that page to the back buffer
 * and draws the cursor over it. The menu has two sub-states: choosing a row, or editing one of the
 * first four items through m_pEdited. That pointer points straight into g_Option, so tint and
 * volume change as soon as they are applied. Leaving fades out, restarts the music, saves the
 * options and switches to the next scene.
 */
#include "game/shell/option_scene.h"

#include <algorithm>
#include <string>

#include "game/input/pad.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_sound.h"
#include "game/shell/main_requests.h"
#include "game/scene/scene_constants.h"
#include "game/shell/scene_manager.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/ds_sound.h"
#include "game/video/palette_effects.h"
#include "game/video/system_surfaces.h"
#include "lib/save_failure.h"
#include "lib/sound/sound_manager.h"
#include "platform/text/cp932.h"

using namespace scene_constants;

namespace {

// System bitmaps of the page, loaded in this order.
constexpr int kAccessoryBitmap = 49;
constexpr int kWindowBitmap = 45;
constexpr int kPageBitmaps[] = {kAccessoryBitmap, kWindowBitmap};

constexpr int kMusicOptions = 3;
constexpr int kTitleItemOptions = 5;
constexpr int kItemY = 96;
constexpr int kRow = 16;
constexpr int kTextX = 64;
constexpr int kValueX = 208;
constexpr int kCursorX = 48;
constexpr int kValueCursorX = 192;
constexpr int kFillAfterFade = 16;
constexpr char kOptionFile[] = "user_data\\Option.dat";

// Sub-states of the menu.
enum { kStart, kChoose, kEdit };

DDSURFACEDATA& System(int entry) { return g_SystemSurfaces[entry]; }

// Text for the value column; rows whose item has no value, such as the back item, get an empty
// string.
std::string ValueText(int item) {
    const cEdOption& o = g_Option;
    switch (item) {
        case cOptionScene::kItemTint: return std::to_string(o.m_nTint);
        case cOptionScene::kItemMusic: return o.m_bBgm ? "ON" : "OFF";
        case cOptionScene::kItemVolume: return std::to_string(o.m_nSeVolume);
        case cOptionScene::kItemRankingMode: return kRankingModeNames[o.m_nRankingMode];  // kept in 0..3 by its load
        case cOptionScene::kItemRankingName: return o.m_RankingName;
        default: return std::string();
    }
}

}  // namespace

void RestartMusic() {
    // The work waits on the main thread, so unless the program is closing the release and restart
    // are over when this returns.
    RunOnMainThread([] {
        g_SoundManager.Release();
        if (g_Option.m_bBgm) StartMusic();
        return intptr_t(0);
    });
}

cOptionScene::cOptionScene() : cMenuScene(3) {
    m_Phases = {[this] { return FadeIn(); }, [this] { return Menu(); }, [this] { return Leave(); }};
}

cOptionScene::~cOptionScene() {
    for (int entry : kPageBitmaps) DDReleaseSurface(&System(entry));
    ReleaseMenuSurfaces();
}

void cOptionScene::Enter() {
    SendMainRequest(kRequestMusic, kMusicOptions);
    if (!LoadSystemBitmapsOrClose(kPageBitmaps, 2, "the option pages' bitmaps")) return;
    g_MenuCursor.Reset();
    m_Items.clear();
    // Only the first kOptionMenuCount entries are looked at; a row's position in m_Items is the
    // cursor row, and its value picks the item.
    for (int value = 0; value < std::min(g_System.m_OptionMenu.Size(), kOptionMenuCount); ++value)
        if (g_System.m_OptionMenu.At(value).m_bShow) m_Items.push_back(value);
    // A menu with every entry hidden still gets the tint row, so the cursor always has one row to
    // land on.
    if (m_Items.empty()) m_Items.push_back(kItemTint);
    BuildOptionsSurface();
    m_nSubState = kStart;
}

void cOptionScene::BuildOptionsSurface() {
    m_bReady = RebuildMenuSurface(640, 480);
    if (m_bReady) DrawOptionsPage();
}

void cOptionScene::DrawOptionsPage() {
    if (g_MenuSurfaces.empty()) return;
    DDSURFACEDATA* page = &g_MenuSurfaces.front();
    g_Fonts[2].DrawWindow(page, 1, 1, 638, 478);
    const std::string& title = g_System.m_TitleMenu.At(kTitleItemOptions).m_Text;
    // Centres the title on x 320: a title of 5 characters starts at x 240.
    g_Fonts[2].Printf(page, 320 - platform::CountTextChars(title.c_str()) * 16, 32, "%s", title.c_str());
    for (std::size_t row = 0; row < m_Items.size(); ++row) {
        // Rows run down from y 96 in steps of 16: the third row sits at y 128.
        const int y = kItemY + kRow * static_cast<int>(row);
        g_Fonts[1].DrawText(page, kTextX, y, g_System.m_OptionMenu.At(m_Items[row]).m_Text);
        g_Fonts[1].DrawText(page, kValueX, y, ValueText(m_Items[row]));
    }
}

void cOptionScene::DrawOptions() {
    if (g_MenuSurfaces.empty()) return;
    DDSURFACEDATA* page = &g_MenuSurfaces.front();
    // A lost surface has lost its drawing, so the page is drawn again before it is copied.
    if (page->bLost) {
        DrawOptionsPage();
        page->bLost = 0;
    }
    DDBlt(&BackBuffer, 0, 0, 640, 480, page, 0, 0, 0);
    AnimatePalette();
}

void cOptionScene::DrawCursor() {
    const sCursorState& cursor = *g_MenuCursor.Current();
    DDBlt(&BackBuffer, cursor.x, cursor.y, 16, 16, &System(kAccessoryBitmap), 64, 0, 1);
}

int cOptionScene::FadeIn() {
    if (!m_bReady) return 0;
    if (lpModeData && dwBpp == 8) DrawOptionsPage();  // the palette may have changed
    DrawOptions();
    // The menu starts only once the fade reports it is complete; until then each frame draws the
    // page at the next fade step.
    if (DDFadeIn(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) {
        m_nPhase = kMenu;
        m_nSubState = kStart;
    }
    return 0;
}

int cOptionScene::Menu() {
    if (!m_bReady) return 0;
    if (m_nSubState == kStart) {
        *g_MenuCursor.Current() = sCursorState();
        m_nSubState = kChoose;
    }
    return m_nSubState == kChoose ? ChooseItem() : EditValue();
}

void cOptionScene::StartEdit(int item) {
    cEdOption& o = g_Option;
    // Maximums and fields follow the item order 0 to 3, so the item indexes both; ChooseItem calls
    // this only for items up to kItemRankingMode.
    static constexpr int32_t kMax[] = {23, 1, 10, kRankingModeCount - 1};
    int32_t* const fields[] = {&o.m_nTint, &o.m_bBgm, &o.m_nSeVolume, &o.m_nRankingMode};
    m_nItem = item;
    m_pEdited = fields[item];
    m_nMax = kMax[item];
    m_nBefore = *m_pEdited;
    // A new cursor level is pushed, so the row's cursor stays as the previous one while the value
    // is edited.
    g_MenuCursor.Push(0);
    m_nSubState = kEdit;
}

int cOptionScene::ChooseItem() {
    const cPad& pad = g_Pads.At(0);
    g_MenuCursor.MoveGrid(pad.m_wDirections, kCursorX, kItemY, 0, kRow, 1, static_cast<int>(m_Items.size()));
    PlayCursorSound(pad.m_wDirections, 2, kSeCursor);
    if (pad.m_wButtons & kButton1) {
        PlaySystemSe(kSeDecide);
        const int item = m_Items[static_cast<std::size_t>(g_MenuCursor.Current()->row)];
        // The first four items edit a number in place and the back item leaves; any other item
        // sends the name entry below.
        if (item <= kItemRankingMode) {
            StartEdit(item);
            return 0;
        }
        if (item == kItemBack) {
            g_SceneRoute.m_nNextScene = kSceneTitle;
            m_nSubState = kStart;
            m_nPhase = kLeave;
            return 0;
        }
        // The name entry edits the option's ranking name, the play mode being the options'.
        SendMainRequest(kRequestNameEntry);
        // The name request has returned, so the page is redrawn to show whatever name it left.
        DrawOptionsPage();
    } else if (pad.m_wButtons & kButton2) {
        PlaySystemSe(kSeCancel);
        g_SceneRoute.m_nNextScene = kSceneTitle;
        m_nSubState = kStart;
        m_nPhase = kLeave;
        return 0;
    }
    DrawOptions();
    DrawCursor();
    return 0;
}

int cOptionScene::EditValue() {
    const cPad& pad = g_Pads.At(0);
    const int bits = pad.m_wDirections;
    int32_t& value = *m_pEdited;
    if (bits & kCursorUp) {
        // Values wrap: with a tint of 23, up gives 0, and down from 0 gives 23.
        value = value + 1 > m_nMax ? 0 : value + 1;
        ApplyEditedValue();
        DrawOptionsPage();
    }
    if (bits & kCursorDown) {
        value = value - 1 < 0 ? m_nMax : value - 1;
        ApplyEditedValue();
        DrawOptionsPage();
    }
    PlayCursorSound(bits, 2, kSeCursor);
    if (pad.m_wButtons & kButton1) {
        PlaySystemSe(kSeDecide);
        // Leaving the edit keeps the changed value in g_Option.
        g_MenuCursor.Pop(1);
        m_nSubState = kChoose;
        return 0;
    }
    if (pad.m_wButtons & kButton2) {
        PlaySystemSe(kSeCancel);
        // Cancel restores the value and applies it again, so tint and volume return to what they
        // were.
        value = m_nBefore;
        ApplyEditedValue();
        g_MenuCursor.Pop(1);
        m_nSubState = kChoose;
        DrawOptionsPage();
        return 0;
    }
    DrawOptions();
    // The item's row from the level below gets a marker at its place, and the value column gets
    // the cursor at x 192.
    const sCursorState& item = *g_MenuCursor.Previous();
    DDBlt(&BackBuffer, item.x, item.y, 16, 16, &System(kAccessoryBitmap), 80, 0, 1);
    DDBlt(&BackBuffer, kValueCursorX, item.y, 16, 16, &System(kAccessoryBitmap), 64, 0, 1);
    return 0;
}

void cOptionScene::ApplyEditedValue() {
    if (m_nItem == kItemTint) {
        ApplyTint(g_Option.m_nTint);  // its failures have said why
    } else if (m_nItem == kItemVolume) {
        // Only the first voice of each sound: the others keep theirs until they start again.
        const int volume = SoundVolumeOfStep(g_Option.m_nSeVolume);
        for (DSSOUNDDATA& sound : g_SoundList) DS_SetVolume(&sound, 0, volume, 0);
    }
}

int cOptionScene::Leave() {
    // Nothing else happens until the fade-out finishes; later frames come back here until it does.
    if (!DDFadeOut(m_FadePalette, 0, 255, 0, 0, 0, g_SceneRoute.m_nFadeStep, PalCurrent)) return 0;
    DDFillPal(&BackBuffer, kFillAfterFade);
    RestartMusic();
    // A failed save keeps the values for this run; the save has logged why.
    if (!g_Option.Save(kOptionFile)) SaveFailedBox(kOptionFile);
    g_MenuCursor.Reset();
    g_SceneRoute.m_nPrevScene = kSceneOptions;
    g_SceneRoute.m_nScene = g_SceneRoute.m_nNextScene;
    return 0;
}
