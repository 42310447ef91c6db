// The ranking as the play scene uses it: the registration of a ranked run.
#include "game/input/pad.h"
#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/play/play_host.h"
#include "game/play/play_scene.h"
#include "game/play/ranking.h"
#include "game/scene/scene_constants.h"
#include "game/scene/scene_route.h"
#include "game/video/dd_state.h"
#include "lib/thread.h"

using namespace scene_constants;

cThread thRanking;

namespace {
constexpr int kButtonStepCategory = 8;  // the fourth game key ("V")
constexpr int kBoardX = 184;
constexpr int kBoardY = 64;
// Registration modes whose name is the options' fixed one.
bool FixedName(int mode) { return mode == 1 || mode == 3; }
}  // namespace

void cPlayScene::RegisterRanking() {
    if (!g_SceneRoute.m_bRanking || !m_bNewRecord || m_bRegistered) return;
    if (FixedName(g_Option.m_nRankingMode)) {
        m_RegistrationName = g_Option.m_RankingName;
    } else {
        // The name-entry dialog edits m_RegistrationName while this thread
        // waits in the request.
        m_RegistrationName = g_Story.m_RankingName;
        PlayHost().enterName();
        // The Game closed the name entry as it closes: nothing is registered.
        if (PlayHost().closing()) return;
        g_Story.m_RankingName = m_RegistrationName;
    }
    PlaySystemSe(kSeRegistration);
    for (int i = 0; i < g_Ranking.m_Boards.Size() && i < m_vNewRecordRanks.Size(); ++i)
        if (m_vNewRecordRanks.At(i) != -1) g_Ranking.m_Boards.At(i).Insert(m_RegistrationName, m_vCategoryValues.At(i));
    SaveRanking(g_Ranking, g_SceneRoute.m_nGameMode, g_Story.m_StageFile);
    m_bRegistered = 1;
    RunHeldThread(thRanking, [this](cThreadLink& link) { return RankingBoardLoop(link); });
}

uint32_t cPlayScene::RankingBoardLoop(cThreadLink& link) {
    const int gameMode = g_SceneRoute.m_nGameMode;
    g_Story.StepRankingItem(gameMode, 0);
    RunHeldFrames(link, g_Pads, [this, gameMode](cPad& pad) {
        KeyPressed(pad, 0);
        KeyRepeat(pad);
        if (pad.m_wButtons & 1) {
            PlaySystemSe(kSeDecide);
            return eHeldFrame::End;
        }
        if ((pad.m_wButtons & kButtonStepCategory) && RankingCategoryCount(gameMode) >= 2) {
            PlaySystemSe(kSePage);
            g_Story.StepRankingItem(gameMode, 1);
        }
        DrawScene(0, 1, 0, 1);
        const int category = g_Story.m_nRankingItem;
        const int highlight = category >= 0 && category < m_vNewRecordRanks.Size() ? m_vNewRecordRanks.At(category) : -1;
        DrawRanking(g_Ranking, &BackBuffer, kBoardX, kBoardY, category, highlight);
        return eHeldFrame::Present;
    });
    return 1;
}

void cPlayScene::LoadRanking() { ::LoadRanking(g_Ranking, g_SceneRoute.m_nGameMode, g_Story.m_StageFile); }
