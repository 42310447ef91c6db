// The pause menu (phase 3): a small menu over the held stage that leaves,
// continues or retries the stage. It is opened by Space from the play, the
// stage-end and the to-title phases, and continue returns to the phase it
// was opened from.
#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/play/play_host.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_constants.h"
#include "game/scene/scene_route.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_state.h"
#include "game/video/ds_sound.h"
#include "game/video/menu_list.h"
#include "game/video/system_surfaces.h"
#include "lib/app_hooks.h"

using namespace scene_constants;

namespace {

constexpr int kAccessoryBitmap = 49;  // "bmp\Accessory.bmp": the 16-dot cursor at (64, 0)
constexpr int kFirstText = 19;        // "しゅうりょう", "つづける", "リトライ"
constexpr int kMenuCentreX = 320;
constexpr int kMenuY = 272;
constexpr int kRow = 16;
enum { kItemLeave, kItemContinue, kItemRetry };

// A flag of a list at an index from the data; outside the list it is not set.
bool FlagAt(const cSafeVector<int32_t>& list, int index) {
    return index >= 0 && index < list.Size() && list[static_cast<std::size_t>(index)] != 0;
}

bool ChallengeWorldCleared(int index) {
    const cSafeVector<cEdStoryStage>& worlds = g_Story.m_ChallengeWorlds;
    return index >= 0 && index < worlds.Size() && worlds[static_cast<std::size_t>(index)].m_bCleared != 0;
}

}  // namespace

int cPlayScene::PauseMenuItems() const {
    switch (g_SceneRoute.m_nGameMode) {
        case kGameModeFree:
            return 3;
        case kGameModeStory:
            return g_System.m_bStoryRetry && FlagAt(g_Story.m_WorldCleared, g_Story.m_nWorld) ? 3 : 2;
        case kGameModeChallenge:
            return g_System.m_bChallengeRetry && ChallengeWorldCleared(g_Story.m_nWorld - 1) ? 3 : 2;
        default:
            return 2;  // replay playback
    }
}

int cPlayScene::PauseMenuPhase() {
    if (PlayHost().replayHotKeys()) return 0;
    const int items = PauseMenuItems();
    cPad& pad = g_Pads.At(0);
    if (m_nSubState == 0) {
        g_MenuCursor.Current()->row = kItemContinue;
        m_nSubState = 1;
        // A button held in play when Space opened the menu chooses nothing:
        // an item takes a fresh press.
        pad.m_bLatch = pad.m_wButtons != 0 ? 1 : 0;
    }
    KeyPressed(pad, 0);
    KeyRepeat(pad);
    const int x = MenuLeftX(kMenuCentreX, kFirstText, items, 1);
    g_MenuCursor.MoveGrid(pad.m_wDirections, x, kMenuY, 0, kRow, 1, items);
    PlayCursorSound(pad.m_wDirections, 2, kSeCursor);
    const sCursorState& cursor = *g_MenuCursor.Current();

    if (pad.m_wButtons & 1) {
        PlaySystemSe(kSeDecide);
        switch (cursor.row) {
            case kItemLeave:
                m_nPhase = 7;
                if (g_SingleStage) {
                    RequestMainWindowClose("leave from the pause menu");
                    break;
                }
                g_SceneRoute.m_nNextScene = kSceneTitle;
                // The title opens on the item that started this play.
                g_MenuCursor.Current()->row = g_SceneRoute.m_nPlayMode;
                m_nSubState = 0;
                break;
            case kItemContinue:
                m_bButtonLatch = 1;
                m_nPhase = m_nSavedPhase;
                m_nSubState = m_nSavedPhaseCounter;
                break;
            default:
                m_bButtonLatch = 1;
                g_Story.RestoreStageStart(1, g_SceneRoute.m_nGameMode, g_FromEditor && g_SingleStage);
                SetStage(1, 0);
                m_nSubState = 0;
                m_nPhase = 1;
                break;
        }
        return 0;
    }
    if (pad.m_wButtons & 2) {
        PlaySystemSe(kSeCancel);
        m_bButtonLatch = 1;
        m_nPhase = m_nSavedPhase;
        m_nSubState = items == 3 ? m_nSavedPhaseCounter : 0;
        return 0;
    }
    DrawScene(0, 1, 0, 1);
    DrawMenuList(x, kMenuY, kFirstText, items, 1);
    DDBlt(&BackBuffer, cursor.x, cursor.y, 16, 16, &g_SystemSurfaces[kAccessoryBitmap], 64, 0, 1);
    return 0;
}
