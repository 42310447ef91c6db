// The ranking as the play scene uses it: the registration of a ranked run.
#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/shell/main_requests.h"
#include "game/shell/play_scene.h"
#include "game/shell/ranking.h"
#include "game/shell/scene_manager.h"

namespace {
constexpr int kSeRegistration = 16;
// Registration modes whose name is the options' fixed one.
bool FixedName(int mode) { return mode == 1 || mode == 3; }
}  // namespace

void cPlayScene::RegisterRanking() {
    if (!g_SceneManager.m_bRanking || !m_bNewRecord || m_bRegistered) return;
    if (FixedName(g_Option.m_nRankingMode)) {
        m_RegistrationName = g_Option.m_RankingName;
    } else {
        // The name-entry dialog edits m_RegistrationName while this thread
        // waits in the request.
        m_RegistrationName = g_Story.m_RankingName;
        SendMainRequest(kRequestNameEntry);
        g_Story.m_RankingName = m_RegistrationName;
    }
    PlaySystemSe(kSeRegistration);
    for (int i = 0; i < g_Ranking.m_Boards.Size() && i < m_vNewRecordRanks.Size(); ++i)
        if (m_vNewRecordRanks.At(i) != -1) g_Ranking.m_Boards.At(i).Insert(m_RegistrationName, m_vCategoryValues.At(i));
    SaveRanking(g_Ranking, g_SceneManager.m_nGameMode, g_Story.m_StageFile);
    m_bRegistered = 1;
}

void cPlayScene::LoadRanking() { ::LoadRanking(g_Ranking, g_SceneManager.m_nGameMode, g_Story.m_StageFile); }
