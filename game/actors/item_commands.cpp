#include "game/actors/item_commands.h"

#include <bitset>

#include "game/actors/code_exec.h"
#include "game/actors/graphic_commands.h"
#include "game/actors/hero.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/stage_commands.h"
#include "game/actors/status_ops.h"
#include "lib/report_log.h"
#include "model/command.h"

namespace {

int ItemCmdNone(cHero&, const cEdCommand&) { return 0; }

int ItemCmdChangeFlow(cHero& taker, const cEdCommand& command) {
    ItemChangeFlow(taker, command, 0);
    return 0;
}

// Each message of one item's effects after the first opens without its zoom-in.
int ItemCmdMessage(cHero& taker, const cEdCommand& command) {
    cPlaySceneBase& scene = *g_pPlayScene;
    const int hold = scene.m_nItemMessageHold;
    DoMessage(taker, command, hold);
    scene.m_nItemMessageHold = 1;
    return 0;
}

// An item's animation belongs to no flow run.
int ItemCmdRunAnime(cHero& taker, const cEdCommand& command) { return DoRunAnime(taker, command, kNoFlowSerial); }

// The routines shared with the flow commands, called with the hero.
template <int (*Routine)(cChara&, const cEdCommand&)>
int Shared(cHero& taker, const cEdCommand& command) {
    return Routine(taker, command);
}
// The same for a routine that never ends the stage.
template <void (*Routine)(cChara&, const cEdCommand&)>
int SharedGoOn(cHero& taker, const cEdCommand& command) {
    Routine(taker, command);
    return 0;
}

std::bitset<256> g_ReportedKinds;

}  // namespace

const tItemCommand kItemCommands[kItemCommandSlots] = {
    ItemCmdNone,                      // 0
    ItemCmdChangeFlow,                // 1 "フローの変更"
    Shared<DoStageClear>,             // 2 "ステージクリア"
    Shared<DoGameWait>,               // 3 "ゲームウエイト"
    ItemCmdMessage,                   // 4 "メッセージ"
    Shared<DoWarp>,                   // 5 "ワープ"
    Shared<DoSetTarget>,              // 6 "ターゲットの設定"
    SharedGoOn<DoStatusOperation>,    // 7 "ステータスの操作"
    SharedGoOn<DoStatusOperation2>,   // 8 "ステータスの操作2"
    Shared<DoGetItem>,                // 9 "アイテムの取得"
    Shared<DoChangeGraphic>,          // 10 "グラフィックの変更"
    Shared<DoChangeBaseAnimeSet>,     // 11 "基本アニメセットの変更"
    ItemCmdRunAnime,                  // 12 "アニメの実行"
    Shared<DoRunEffect>,              // 13 "エフェクトの実行"
    Shared<DoRunCharaEffect>,         // 14 "キャラエフェクトの実行"
    Shared<DoRunScreenEffect>,        // 15 "画面エフェクトの実行"
    Shared<DoShowPicture>,            // 16 "ピクチャーの表示"
    Shared<DoChangeScreenColor>,      // 17 "画面の色を変更"
    Shared<DoChangeBackground>,       // 18 "背景の変更"
    Shared<DoPlaySe>,                 // 19 "効果音の再生"
    Shared<DoPlayBgm>,                // 20 "BGMの再生"
    SharedGoOn<DoRunCode>,            // 21 "コードの実行"
};

int RunItemCommand(cHero& taker, const cEdCommand& command) {
    const int kind = command.m_Kind;
    if (kind >= 0 && kind < kItemCommandSlots) return kItemCommands[kind](taker, command);
    const std::size_t bit = static_cast<uint8_t>(kind);
    if (!g_ReportedKinds.test(bit)) {
        g_ReportedKinds.set(bit);
        ReportLog("アイテムのコマンドの種類 %d は不明なので実行しません", kind);
    }
    return 0;
}

void ForgetReportedItemCommandKinds() { g_ReportedKinds.reset(); }

void ItemChangeFlow(cHero& taker, const cEdCommand& command, int direct) {
    cPlaySceneBase& scene = *g_pPlayScene;
    // The hero's flow runs must not change while its own pass iterates them.
    if (!direct && scene.m_pCurChara != nullptr && scene.m_pCurChara == scene.Hero()) {
        taker.m_vPendingItemCommands.push_back(command);
        return;
    }
    const int facing = taker.m_Def.m_FacesRight;
    switch (command.m_Params.At(0)) {
        case 0:
            taker.SetFlows(command.m_Flows, facing, 1, -1);
            break;
        case 1: {
            const int at = taker.RemoveFlowsById(command.m_Params.At(1));
            taker.SetFlows(command.m_Flows, facing, 1, at);
            break;
        }
        case 2:
            taker.RemoveFlowsById(command.m_Params.At(1));
            break;
        default:
            break;
    }
}
