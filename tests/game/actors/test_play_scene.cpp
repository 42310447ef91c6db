/*
 * Puts a scripted play scene in place of the running one for a test's life. The constructor copies
 * the loaded stage and remembers the previous scene before overwriting either, builds the scratch
 * stage and the two scroll axes, sizes the block grid from them and then installs itself as
 * g_pPlayScene. The destructor puts both back. Services that would wait or reach the main thread
 * append an sCall to `calls` and return the answer the test set in a public field.
 */
#include "tests/game/actors/test_play_scene.h"

#include <algorithm>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/loading/game_records.h"
#include "model/command.h"

namespace t4test {

const uint32_t kTestTints[kInvincibleTintCount] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFF404040, 0xFFFF0000, 0xFF00FF00,
                                                   0xFF0000FF, 0xFFFFFF00, 0xFFFF00FF, 0xFF8000FF, 0xFF00FFFF};

namespace {

constexpr int kMargin = 10;  // grid cells on each side of the stage
constexpr int kCell = 32;

// Counts the bits needed to hold v, e.g. 39 (100111) gives 6; zero and negatives give 0.
int BitLength(int v) {
    int n = 0;
    for (; v > 0; v >>= 1) ++n;
    return n;
}

void SetUpAxis(cScrollAxis& a, int size, bool horizontal) {
    a.m_nMargin = kMargin;
    a.m_nStageMin = kMargin * kCell;
    // With the default 20 columns the stage ends at (20 + 10) * 32 = 960; the max with 0 keeps a
    // negative size from giving a negative bound.
    a.m_nStageMax = std::max(0, (size + kMargin) * kCell);
    a.m_nGridExtent = size * kCell + 640;
    a.m_nGridCells = size + 2 * kMargin;
    if (horizontal) {
        // Horizontal rows get a power-of-two pitch so a cell index is row << shift plus column: 20
        // columns give 40 cells, BitLength(39) = 6, pitch 64. The vertical axis keeps its exact
        // count (15 rows give 35) with no shift.
        a.m_nPitchShift = BitLength(size + 2 * kMargin - 1);
        a.m_nRowPitch = 1 << a.m_nPitchShift;
    } else {
        a.m_nPitchShift = 0;
        a.m_nRowPitch = size + 2 * kMargin;
    }
    a.m_nMin = a.m_nStageMin;
    a.m_nMax = a.m_nStageMax;
    a.m_dPos = a.m_nStageMin;
}

}  // namespace

cTestPlayScene::cTestPlayScene(const sTestStage& stage)
    : m_pPrevious(g_pPlayScene), m_pSavedStage(std::make_unique<cEdStage>(g_LoadedStage)) {
    g_LoadedStage = cEdStage();
    g_LoadedStage.m_Width = stage.columns;
    g_LoadedStage.m_Height = stage.rows;
    g_LoadedStage.m_Gravity = stage.gravity;
    g_LoadedStage.SetHitLevel(stage.steps);
    SetUpAxis(m_AxisX, stage.columns, true);
    SetUpAxis(m_AxisY, stage.rows, false);
    // One block for each row pitch times each vertical cell: 64 * 35 = 2240 for the default stage,
    // including the unused columns past 40 in each row.
    m_Grid.assign(static_cast<std::size_t>(m_AxisX.m_nRowPitch) * m_AxisY.m_nGridCells, sTestBlock());
    m_Pads.assign(2, sKeyHistory());
    // Every tint modulates by the fixed kTestTints colour of the same number.
    for (int n = 0; n < kInvincibleTintCount; ++n) m_aInvincibleTints[n] = DDCOLORPAIR{kTestTints[n], D3DTOP_MODULATE};
    g_pPlayScene = this;
}

cTestPlayScene::~cTestPlayScene() {
    g_pPlayScene = m_pPrevious;
    g_LoadedStage = *m_pSavedStage;
}

// A block that does not exist for the asking faction answers 0, as if the cell were empty.
int cTestPlayScene::BlockHitKind(int cell, int faction) {
    const sTestBlock& b = m_Grid.At(cell);
    if (b.noHitFaction == faction) return 0;
    return b.hitKind;
}

bool cTestPlayScene::IsCharaInPlay(const cChara* chara) {
    // Null is never in play; otherwise the hero or any pointer listed in npcs.
    return chara && (chara == hero || std::find(npcs.begin(), npcs.end(), chara) != npcs.end());
}

void cTestPlayScene::PutBlock(int column, int row, int hitKind, int noHitFaction) {
    sTestBlock& b = m_Grid.At(CellIndex(column, row));
    b.hitKind = static_cast<int8_t>(hitKind);
    b.noHitFaction = static_cast<int8_t>(noHitFaction);
}

cChara* cTestPlayScene::NpcById(int id) {
    for (cChara* c : npcs)
        if (c->m_nId == id) return c;
    return nullptr;
}

int cTestPlayScene::RunItemEffects(cItemObject* item, cChara* taker) {
    Record("RunItemEffects", {item ? 1 : 0, taker ? taker->m_nId : -1});
    return itemResult;
}

bool cTestPlayScene::SummonChara(double x, double y, int faction, int facing, int userFacing, const cEdShot&,
                                 const cEdChara&) {
    Record("SummonChara", {TruncToInt(x), TruncToInt(y), faction, facing, userFacing});
    // The ID counter advances even when roomForSummons refuses the summon.
    ++m_nNextCharaId;
    return roomForSummons;
}

bool cTestPlayScene::SummonItem(double x, double y, int userFacing, const cEdShot&, const cEdItem&) {
    Record("SummonItem", {TruncToInt(x), TruncToInt(y), userFacing});
    ++m_nNextItemId;
    return roomForSummons;
}

void cTestPlayScene::SummonBlock(double x, double y, int userFacing, const cEdShot&, const cEdBlock&) {
    Record("SummonBlock", {TruncToInt(x), TruncToInt(y), userFacing});
}

void cTestPlayScene::RunModalWait() {
    // The wait state is stored before the callback runs, so the callback sees it in modalWaits.
    modalWaits.push_back(m_WaitState);
    if (duringModalWait) duringModalWait();
}

int cTestPlayScene::PlaceBlocked(const cChara& chara) {
    // A flying character in pass mode is never blocked; every other case asks the character
    // itself.
    if (chara.m_bFlying && chara.m_cBlockMode == kBlockPass) return 0;
    return chara.TouchesBlock() ? 1 : 0;
}

void cTestPlayScene::SetScreenColor(const cEdCommand& command) {
    const cSafeVector<int32_t>& p = command.m_Params;
    Record("SetScreenColor", {p.At(0), p.At(1), p.At(2), p.At(3), p.At(4), p.At(5), p.At(6), p.At(7)});
}

void cTestPlayScene::Record(const char* name, std::initializer_list<int> args) { calls.push_back({name, args}); }

int cTestPlayScene::CallCount(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&name](const sCall& c) { return c.name == name; }));
}

}  // namespace t4test
