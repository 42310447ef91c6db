/*
 * Builds and binds the two advanced stage pages. The first edits the frame rate, the hit level and
 * shot precision, the depth and off-screen damage switches, and the auto-removal flags and margins
 * of each side set. The second edits hit-box sizes and positions and the hero's box display.
 * Control tables are built here from constant data and registered under each page's resource id,
 * while each constructor binds the same ids to fields of the editor context's stage. The shared
 * base attaches the bindings in InitPage, and its OnCommand and OnSetActive act only once it is
 * ready.
 */
#include "editor/settings/stage_adv_pages.h"

#include "editor/settings/settings_templates.h"
#include "editor/shell/editor_context.h"
#include "lib/str_util.h"
#include "model/stage.h"

namespace {

constexpr int kPageKind = 2;
// Largest auto-removal margin the edits accept; the smallest is 0.
constexpr int kMaxMargin = 99;

cCtrlDef Value(uint16_t id, const char* label, unsigned style = 0) {
    // Number edits here are 5 wide and right-aligned.
    return cCtrlDef{kCtrlEditVal, id, label, 0, 0, 0, 5, 0, kStyleRight | style};
}
cCtrlDef Spin(uint16_t id) { return cCtrlDef{kCtrlSpin, id, "", 0, 0, 0, 0, 0, 0}; }
cCtrlDef Text(uint16_t id, const std::string& label, int group = 0, unsigned style = 0) {
    return cCtrlDef{kCtrlStatic, id, label, group, 0, 0, 0, 0, style};
}

// ---- The advanced page

const char* const kVanishClasses[kSideSetCount] = {"敵(非ブロック)", "敵(ブロック)", "アイテム", "主人公のショット",
                                                   "敵のショット"};
// Index e means the same edge in both arrays and in the side-set field arrays of the constructor:
// left, right, top, bottom.
const char* const kEdgeBefore[4] = {"画面左端＋", "画面右端＋", "画面上端＋", "画面下端＋"};
const char* const kEdgeAfter[4] = {"(bl)より左なら消滅", "(bl)より右なら消滅", "(bl)より上なら消滅",
                                   "(bl)より下なら消滅"};

cDialogTemplate AdvTable() {
    using P = cStageAdvPage;
    cDialogTemplate t;
    t.title = "高度な設定";
    t.ctrls = {
        Value(P::kFrameRateId, "フレームレート"),
        Spin(P::kFrameRateSpinId),
        Text(0, "※「60」を推奨。\n※Direct3D使用時は垂直同期が有効（System.iniで「VSync」が「0」以外）だと「60」で固定される。"),
        {kCtrlCombo, P::kHitLevelId, "当たり判定レベル", 0, 0, 0, 0, 0, 0},
        Text(0, "※「レベル10」以外での動作は無保障（詳細はヘルプを参照）"),
        {kCtrlCombo, P::kShotPrecisionId, "キャラ対ショットの当たり判定精度", 0, 0, 0, 0, 0, 0},
        Text(0, "※「最大」以外での動作は無保障（詳細はヘルプを参照）"),
        Text(0, "※精度は当たり判定レベルを超えず、当たり判定レベルを割り切れる値にして下さい。"),
        {kCtrlCheck, P::kUseDepthId,
         "キャラ・アイテム・ショット・ソードの「Z座標」を有効にする（OFFにすると実行速度が上がります）", 0, 0, 0, 0, 0, 0},
        {kCtrlCheck, P::kNoDamageOffScreenId, "画面外ではダメージを受けない（OFFにすると実行速度が大幅に落ちます）", 0,
         0, 0, 0, 0, 0},
        Text(0, "自動消滅"),
    };
    // Group numbers are k+1 so that 0 stays free for ungrouped rows. Ids are a base plus 4*k+e:
    // side set 2's bottom edge (e=3) uses offset 11 for its check, margin and spin.
    for (int k = 0; k < kSideSetCount; ++k) {
        const int group = k + 1;
        t.ctrls.push_back({kCtrlGroupBox, 0, kVanishClasses[k], group, 0, 0, 0, 0, 0});
        for (int e = 0; e < 4; ++e) {
            const int offset = 4 * k + e;
            // The check has no label; the edge text of the margin beside it serves as its caption.
            t.ctrls.push_back({kCtrlCheck, static_cast<uint16_t>(P::kVanishFlagId + offset), "", group, 0, 0, 0, 0, 0});
            cCtrlDef margin = Value(static_cast<uint16_t>(P::kMarginId + offset), kEdgeBefore[e], kStyleSameRow);
            margin.group = group;
            t.ctrls.push_back(margin);
            // Spin always returns group 0, so the group is set afterwards, as for the margin.
            cCtrlDef spin = Spin(static_cast<uint16_t>(P::kMarginSpinId + offset));
            spin.group = group;
            t.ctrls.push_back(spin);
            t.ctrls.push_back(Text(0, kEdgeAfter[e], group, kStyleSameRow));
        }
    }
    return t;
}

// ---- The second advanced page

// One hit-box row: its name, edits, position combo (0: none, centred) and
// the defaults its label shows.
struct sBoxRow {
    // One of the group values below. Rows of a group must stand together, because Adv2Table opens
    // a new group box whenever the group changes.
    int group;
    const char* name;
    uint16_t widthId, widthSpinId, heightId, heightSpinId, positionId;
    // Upper bound of both the width and height edits; the lower bound is 1.
    int max;
    int defaultWidth, defaultHeight, defaultPosition;  // position -1: none
    // Members of cEdStage, bound to the stage in the constructor; position is null exactly where
    // positionId is 0.
    int32_t cEdStage::*width;
    int32_t cEdStage::*height;
    int32_t cEdStage::*position;
};

// Starts at 1 and indexes kBoxGroups, whose entry 0 is never used.
enum { kHero = 1, kEnemy, kItem, kHeroShot, kEnemyShot, kHeroDisplay };

// Order matters: rows are grouped in table order, and row r's label gets id kRowLabelId + r.
const sBoxRow kBoxRows[cStageAdv2Page::kRowCount] = {
    {kHero, "歩行時：対ブロック", 1312, 1313, 11232, 11177, 1314, 32, 16, 24, 1, &cEdStage::m_HeroWalkVsBlockW,
     &cEdStage::m_HeroWalkVsBlockH, &cEdStage::m_HeroWalkVsBlockPos},
    {kHero, "飛行時：対ブロック", 1315, 1316, 11237, 11182, 1317, 32, 16, 16, 0, &cEdStage::m_HeroFlyVsBlockW,
     &cEdStage::m_HeroFlyVsBlockH, &cEdStage::m_HeroFlyVsBlockPos},
    {kHero, "歩行時：対キャラ", 1270, 1271, 11224, 11169, 1286, 32, 16, 24, 1, &cEdStage::m_HeroWalkVsCharaW,
     &cEdStage::m_HeroWalkVsCharaH, &cEdStage::m_HeroWalkVsCharaPos},
    {kHero, "飛行時：対キャラ", 1304, 1305, 11230, 11175, 1306, 32, 16, 16, 0, &cEdStage::m_HeroFlyVsCharaW,
     &cEdStage::m_HeroFlyVsCharaH, &cEdStage::m_HeroFlyVsCharaPos},
    {kHero, "対アイテム", 1272, 1273, 11225, 11170, 0, 32, 16, 16, -1, &cEdStage::m_HeroVsItemW,
     &cEdStage::m_HeroVsItemH, nullptr},
    {kHero, "対ショット", 1276, 1277, 11226, 11171, 0, 32, 12, 8, -1, &cEdStage::m_HeroVsShotW,
     &cEdStage::m_HeroVsShotH, nullptr},
    {kEnemy, "歩行時：対ブロック", 1320, 1321, 11238, 11183, 1322, 32, 16, 24, 1, &cEdStage::m_EnemyWalkVsBlockW,
     &cEdStage::m_EnemyWalkVsBlockH, &cEdStage::m_EnemyWalkVsBlockPos},
    {kEnemy, "飛行時：対ブロック", 1323, 1324, 11239, 11184, 1325, 32, 16, 16, 0, &cEdStage::m_EnemyFlyVsBlockW,
     &cEdStage::m_EnemyFlyVsBlockH, &cEdStage::m_EnemyFlyVsBlockPos},
    {kEnemy, "歩行時：対キャラ", 1280, 1281, 11227, 11172, 1310, 32, 12, 24, 1, &cEdStage::m_EnemyWalkVsCharaW,
     &cEdStage::m_EnemyWalkVsCharaH, &cEdStage::m_EnemyWalkVsCharaPos},
    {kEnemy, "飛行時：対キャラ", 1307, 1309, 11231, 11176, 1311, 32, 12, 16, 0, &cEdStage::m_EnemyFlyVsCharaW,
     &cEdStage::m_EnemyFlyVsCharaH, &cEdStage::m_EnemyFlyVsCharaPos},
    {kEnemy, "対ショット", 1288, 1289, 11229, 11174, 0, 32, 30, 30, -1, &cEdStage::m_EnemyVsShotW,
     &cEdStage::m_EnemyVsShotH, nullptr},
    {kItem, "対キャラ", 1282, 1283, 11228, 11173, 0, 32, 28, 28, -1, &cEdStage::m_ItemVsCharaW,
     &cEdStage::m_ItemVsCharaH, nullptr},
    {kHeroShot, "対キャラ", 1284, 1285, 11233, 11178, 0, 16, 16, 16, -1, &cEdStage::m_HeroShotVsCharaW,
     &cEdStage::m_HeroShotVsCharaH, nullptr},
    {kHeroShot, "対ショット", 1294, 1295, 11234, 11179, 0, 16, 16, 16, -1, &cEdStage::m_HeroShotVsShotW,
     &cEdStage::m_HeroShotVsShotH, nullptr},
    {kEnemyShot, "対キャラ", 1296, 1297, 11235, 11180, 0, 16, 16, 16, -1, &cEdStage::m_EnemyShotVsCharaW,
     &cEdStage::m_EnemyShotVsCharaH, nullptr},
    {kEnemyShot, "対ショット", 1298, 1299, 11236, 11181, 0, 16, 16, 16, -1, &cEdStage::m_EnemyShotVsShotW,
     &cEdStage::m_EnemyShotVsShotH, nullptr},
};

const char* const kBoxGroups[] = {"", "主人公", "敵", "アイテム", "主人公のショット", "敵のショット", "主人公の当たり判定範囲の表示"};
const char* const kDisplayRows[4] = {"対ブロック", "対キャラ", "対アイテム", "対ショット"};

cDialogTemplate Adv2Table() {
    using P = cStageAdv2Page;
    cDialogTemplate t;
    t.title = "高度な設定2";
    t.ctrls.push_back(Text(0, "当たり判定範囲"));
    t.ctrls.push_back(Text(0, "「横」x「縦」で指定します。( )内はデフォルト値です。※必ず偶数値にして下さい。"));
    t.ctrls.push_back(Text(0, "範囲の中心＝キャラの中心"));
    int group = 0;
    for (int r = 0; r < P::kRowCount; ++r) {
        const sBoxRow& row = kBoxRows[r];
        // Example: rows 0 to 5 are kHero, so one "主人公" box comes before them. Row 6 changes to
        // kEnemy and opens the next box.
        if (row.group != group) {
            group = row.group;
            t.ctrls.push_back({kCtrlGroupBox, 0, kBoxGroups[group], group, 0, 0, 0, 0, 0});
        }
        // The label ends in the row's defaults: "(w,h,pos)" or "(w,h)".
        std::string label = row.name;
        // Example: row 0 gets " (16,24,…)" with kBoxPositionShortNames[1] in the last place, while
        // the hero's item row has -1 and gets " (16,16)".
        if (row.defaultPosition >= 0)
            label += StrPrintf(" (%d,%d,%s)", row.defaultWidth, row.defaultHeight,
                               kBoxPositionShortNames[row.defaultPosition]);
        else
            label += StrPrintf(" (%d,%d)", row.defaultWidth, row.defaultHeight);
        t.ctrls.push_back(Text(static_cast<uint16_t>(P::kRowLabelId + r), label, group));
        // Value and Spin return group 0, so each of the four definitions is copied and given the
        // row's group.
        for (const cCtrlDef& def :
             {Value(row.widthId, "横", kStyleSameRow), Spin(row.widthSpinId), Value(row.heightId, "縦", kStyleSameRow),
              Spin(row.heightSpinId)}) {
            cCtrlDef grouped = def;
            grouped.group = group;
            t.ctrls.push_back(grouped);
        }
        // A row without a position combo (positionId 0) ends after the height arrows.
        if (row.positionId) t.ctrls.push_back({kCtrlCombo, row.positionId, "", group, 0, 0, 0, 0, kStyleSameRow});
    }
    t.ctrls.push_back({kCtrlGroupBox, 0, kBoxGroups[kHeroDisplay], kHeroDisplay, 0, 0, 0, 0, 0});
    // Each display combo has its colour combo beside it on the same line, in the kHeroDisplay
    // group.
    for (int i = 0; i < 4; ++i) {
        t.ctrls.push_back({kCtrlCombo, P::kDisplayIds[i], kDisplayRows[i], kHeroDisplay, 0, 0, 0, 0, 0});
        t.ctrls.push_back({kCtrlCombo, P::kColourIds[i], "", kHeroDisplay, 0, 0, 0, 0, kStyleSameRow});
    }
    return t;
}

}  // namespace

// ---- Shared

cStageAdvPageBase::cStageAdvPageBase(uint16_t resourceId, cWindow* owner, cWindowManager* manager)
    : cDialog(resourceId, owner, kPageKind, manager) {}

// Attaches the four binding vectors, then runs the states, the values and the states again, so the
// second pass sees the loaded check marks and combo data. Each derived OnInitDialog calls this.
void cStageAdvPageBase::InitPage() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_Values);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Statics);
    UpdateControlStates();
    DataToControls();
    UpdateControlStates();
    m_bReady = 1;
}

void cStageAdvPageBase::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // Before the page is ready, changes raised while DataToControls fills the controls neither
    // rerun the states nor mark the sheet changed.
    if (m_bReady && FindBinding(id, code)) UpdateControlStates();
    if (m_bReady) SheetChanged();
}

void cStageAdvPageBase::OnSetActive() {
    // Ignored until InitPage has run.
    if (m_bReady) UpdateControlStates();
}

// ---- The advanced page

cStageAdvPage::cStageAdvPage(cWindow* owner, cWindowManager* manager)
    : cStageAdvPageBase(kResourceId, owner, manager) {
    // Fields belong to the stage the editor context holds at construction; the bindings keep
    // pointing into that object.
    cEdStage& stage = EditorContext().Stage();
    m_Values.resize(1);
    // Frame rate from 30 to 120, with arrows.
    m_Values[0].Param.Set(kFrameRateId, &stage.m_FrameRate, 30, 120, kFrameRateSpinId, 1);
    m_Combos.resize(2);
    m_Combos[0].Param.Set(kHitLevelId, &stage.m_HitLevel, kHitLevelNames, 1);  // level = row + 1
    m_Combos[1].Param.Set(kShotPrecisionId, &stage.m_ShotPrecision, kShotPrecisionNames, 0);
    m_Checks.resize(2);
    m_Checks[0].Param.Set(kUseDepthId, &stage.m_UseDepth);
    m_Checks[1].Param.Set(kNoDamageOffScreenId, &stage.m_NoDamageOffScreen);
    // Bindings are appended after the fixed ones in the same 4*k+e order as AdvTable, so id
    // kVanishFlagId+offset binds flags[e] of side set k.
    for (int k = 0; k < kSideSetCount; ++k) {
        cEdStageSideSet& set = stage.m_AutoRemove[k];
        int32_t* flags[4] = {&set.m_OnLeft, &set.m_OnRight, &set.m_OnTop, &set.m_OnBottom};
        int32_t* margins[4] = {&set.m_Left, &set.m_Right, &set.m_Top, &set.m_Bottom};
        for (int e = 0; e < 4; ++e) {
            const int offset = 4 * k + e;
            m_Checks.resize(m_Checks.Size() + 1);
            m_Checks.back().Param.Set(static_cast<uint16_t>(kVanishFlagId + offset), flags[e]);
            m_Values.resize(m_Values.Size() + 1);
            m_Values.back().Param.Set(static_cast<uint16_t>(kMarginId + offset), margins[e], 0, kMaxMargin,
                                      static_cast<uint16_t>(kMarginSpinId + offset), 1);
        }
    }
}

void cStageAdvPage::OnInitDialog() { InitPage(); }

void cStageAdvPage::UpdateControlStates() {
    // Reads each check's mark from the window rather than the bound value, so a margin edit
    // follows its box at once: ticking the check at offset 5 enables the edit at kMarginId+5.
    for (int i = 0; i < 4 * kSideSetCount; ++i) {
        const bool on = GetCheckState(GetDlgItem(static_cast<uint16_t>(kVanishFlagId + i))) != 0;
        EnableCtrl(m_Values, static_cast<uint16_t>(kMarginId + i), on);
    }
}

// ---- The second advanced page

cStageAdv2Page::cStageAdv2Page(cWindow* owner, cWindowManager* manager)
    : cStageAdvPageBase(kResourceId, owner, manager) {
    cEdStage& stage = EditorContext().Stage();
    // Width and height are added as a pair, each from 1 to row.max: 1 to 32 for hero and enemy
    // rows, 1 to 16 for shot rows.
    for (const sBoxRow& row : kBoxRows) {
        m_Values.resize(m_Values.Size() + 2);
        m_Values[m_Values.Size() - 2].Param.Set(row.widthId, &(stage.*row.width), 1, row.max, row.widthSpinId, 1);
        m_Values.back().Param.Set(row.heightId, &(stage.*row.height), 1, row.max, row.heightSpinId, 1);
        // A row without a position has a null member pointer, which is never dereferenced because
        // of this skip.
        if (!row.position) continue;
        m_Combos.resize(m_Combos.Size() + 1);
        m_Combos.back().Param.Set(row.positionId, &(stage.*row.position), kBoxPositionNames, 0);
    }
    // Display and colour of the block, chara, item and shot boxes.
    int32_t* const display[8] = {&stage.m_HeroBlockBoxShow, &stage.m_HeroBlockBoxColour,
                                 &stage.m_HeroCharaBoxShow, &stage.m_HeroCharaBoxColour,
                                 &stage.m_HeroItemBoxShow,  &stage.m_HeroItemBoxColour,
                                 &stage.m_HeroShotBoxShow,  &stage.m_HeroShotBoxColour};
    // display holds pairs, so entry 2i is box i's show field and 2i+1 its colour.
    for (int i = 0; i < 4; ++i) {
        m_Combos.resize(m_Combos.Size() + 2);
        m_Combos[m_Combos.Size() - 2].Param.Set(kDisplayIds[i], display[2 * i], kBoxDisplayNames, 0);
        m_Combos.back().Param.Set(kColourIds[i], display[2 * i + 1], kBoxColourNames, 0);
    }
    // Each row label gets a static binding under kRowLabelId + r, the id Adv2Table gave it.
    for (int r = 0; r < kRowCount; ++r) {
        m_Statics.resize(m_Statics.Size() + 1);
        m_Statics.back().Param.SetId(static_cast<uint16_t>(kRowLabelId + r));
    }
}

void cStageAdv2Page::OnInitDialog() { InitPage(); }

void cStageAdv2Page::UpdateControlStates() {
    for (int i = 0; i < 4; ++i) {
        // A missing display combo counts as off, and the colour stays disabled while the display's
        // current data is 0.
        auto* display = FindCtrl(m_Combos, kDisplayIds[i]);
        EnableCtrl(m_Combos, kColourIds[i], display && display->m_Ctrl.GetCurData() != 0);
    }
}

void RegisterStageAdvPageTemplates() {
    // The tables come from constants rather than page objects, so registration needs no stage.
    RegisterDialogTemplate(cStageAdvPage::kResourceId, AdvTable());
    RegisterDialogTemplate(cStageAdv2Page::kResourceId, Adv2Table());
}
