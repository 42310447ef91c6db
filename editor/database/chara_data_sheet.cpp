/*
 * Edits one character record across three entry pages and a flow page. Each page's layout is a
 * command table registered under its dialog id, and the inheritance groups are numbered 0 to 35
 * across the pages: 0 to 8 on page 1, 9 to 22 on page 2 and 23 to 35 on page 3. Pages 2 and 3 fill
 * their box and control lists with zero or empty entries for the groups of earlier pages, so that
 * an index is always a group number. Page 1 owns the working palette copy, which the other two
 * pages share. An edit on one page reaches the other pages and the flow page through PassToSheet
 * and SyncPages.
 */
#include "editor/database/chara_data_sheet.h"

#include <algorithm>
#include <new>

#include "editor/database/database_templates.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/flow_page.h"
#include "lib/ui/image.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/database.h"
#include "model/palette_tables.h"

using namespace charactl;
using namespace entryctl;

namespace {

// Width and height of both preview pictures, in the templates and in the picture parameters alike.
constexpr int kIconSize = 32;
// Upper bound of the graphic number and the mark number when they are bound; OpenRanges may later
// raise the graphic number's bound.
constexpr int kLastGraphicNo = 119;
// When the action range combo holds this value, OnActionArea clears and disables the group
// controls.
constexpr int kActionAreaAll = 3;  // "全範囲"
const char* const kBox = "継承→";

// Groups 9 to 22 (page 2) and 23 to 35 (page 3): boxes 1024 on, 11036 for
// the thirteenth, and 1041 for page 2's fourteenth.
uint16_t LaterPageBox(int position) {
    // Page 2 passes positions 0 to 13 and page 3 passes 0 to 12. For example, position 5 gives
    // kFirstBox + 5, and only page 2's position 13 reaches kSightBox.
    if (position < 12) return static_cast<uint16_t>(kFirstBox + position);
    return position == 12 ? kLastBox : kSightBox;
}

// Group boxes kFirstBox + 0 to + 8 here are the same ids that the page 1 constructor puts in
// m_InheritBoxIds, so a box and its group line up by group number.
cDialogTemplate Page1Table() {
    cCommandTable table("1");
    AddEntryHead(table.Loose(), kPreview, kIconSize)
        .Group("キャラ名")
        .Check(kFirstBox + 0, kBox)
        .TextEdit(kName, "キャラ名", 20)
        .Group("操作")
        .Check(kFirstBox + 1, kBox)
        .Combo(kControl, "操作")
        .Combo(kPlayerNo, "プレイヤー番号")
        .Check(kFirstBox + 2, kBox)
        .Value(kFaction, kFactionSpin, "勢力", 3)
        .Check(kFirstBox + 3, kBox)
        .Value(kCharaId, kCharaIdSpin, "キャラID", 3);
    // Group 4 is the condition list, whose controls include kCondMode and kLatch; it continues the
    // same builder chain.
    AddConditionGroup(table, kFirstBox + 4, kCondMode, kLatch)
        .Group("配置")
        .Check(kFirstBox + 5, kBox)
        .Check(kFacesRight, "右向き")
        .Check(kFirstBox + 6, kBox)
        .Value(kClones, kClonesSpin, "分身数", 3)
        .Check(kFirstBox + 7, kBox)
        .Value(kOffsetX, kOffsetXSpin, "初期位置のズレX(dot)", 5)
        .Value(kStepX, kStepXSpin, "＋分身値×", 5)
        .Check(kMirrorX, "右向き配置なら反転")
        .Check(kFirstBox + 8, kBox)
        .Value(kOffsetY, kOffsetYSpin, "初期位置のズレY(dot)", 5)
        .Value(kStepY, kStepYSpin, "＋分身値×", 5)
        .Check(kMirrorY, "右向き配置なら反転");
    // Returns the finished template; RegisterCharaSheetTemplates stores it under page 1's dialog
    // id.
    return table.Table();
}

// Each LaterPageBox(i) here belongs to group 9 + i, matching the order in which the page 2
// constructor fills its box list.
cDialogTemplate Page2Table() {
    cCommandTable table("2");
    table.Loose()
        .Picture(kPreview, kIconSize, kIconSize)
        .Button(kPrevEntry, "←")
        .TextBeside(kEntryNo, "No.999")
        .ButtonBeside(kNextEntry, "→")
        .Group("グラフィック")
        .Check(LaterPageBox(0), kBox)
        .Combo(kGraphicSheet, "グラフィック")
        .Value(kGraphicNo, kGraphicNoSpin, "番号", 4)
        .ButtonBeside(kGraphicPick, "一覧")
        .Value(kShift, kShiftSpin, "ズレ", 4)
        .Picture(kPreviewBeside, kIconSize, kIconSize)
        .Check(LaterPageBox(1), kBox)
        .Combo(kAnimeSet, "アニメセット", 24)
        .Group("表示")
        .Check(LaterPageBox(2), kBox)
        .Value(kDepth, kDepthSpin, "Z座標", 2)
        .Text(cmdctl::kLabel, "※値が大きいほど手前に表示されます")
        .Check(LaterPageBox(3), kBox)
        .Combo(kTransparent, "透明")
        .Check(LaterPageBox(4), kBox)
        .Combo(kStartEffect, "初期のキャラエフェクト", 24)
        .Combo(kStartEffectMode, "実行タイプ")
        .Check(kStartEffectLoop, "ループ実行")
        .Check(LaterPageBox(5), kBox)
        .Combo(kDeathEffect, "死亡時のキャラエフェクト", 24)
        .Combo(kDeathEffectMode, "実行タイプ")
        .Check(LaterPageBox(6), kBox)
        .Combo(kMark, "マーク")
        .Value(kMarkNo, kMarkNoSpin, "番号", 4)
        .ButtonBeside(kMarkPick, "一覧")
        .Check(LaterPageBox(7), kBox)
        .Check(kFixedFacing, "向き固定（自動で進行方向へ向かない）")
        .Group("特性")
        .Check(LaterPageBox(8), kBox)
        .Combo(kFlight, "飛行", 24)
        .Check(LaterPageBox(9), kBox)
        .Combo(kInvincible, "無敵", 24)
        .Combo(kInvincibleColour, "無敵エフェクト")
        .Text(cmdctl::kLabel, "↑※Direct3D使用時のみ有効")
        .Check(LaterPageBox(10), kBox)
        .Combo(kBlock, "ブロック")
        .Check(LaterPageBox(11), kBox)
        .Combo(kSize, "巨大化")
        .Check(LaterPageBox(12), kBox)
        .Check(kScrollSync, "オートスクロールとシンクロ（飛行の主人公か飛行で誘導移動する敵なら推奨）")
        .Check(LaterPageBox(13), kBox)
        .Combo(kSight, "視界", 24)
        .Value(kSightRange, kSightRangeSpin, "範囲(hbl)", 3);
    // Registered under page 2's dialog id.
    return table.Table();
}

// LaterPageBox(i) here belongs to group 23 + i, from HP at 23 to item carrying at 35.
cDialogTemplate Page3Table() {
    cCommandTable table("3");
    table.Loose()
        .Picture(kPreview, kIconSize, kIconSize)
        .Button(kPrevEntry, "←")
        .TextBeside(kEntryNo, "No.999")
        .ButtonBeside(kNextEntry, "→")
        .Group("ステータス")
        .Check(LaterPageBox(0), kBox)
        .Value(kHp, kHpSpin, "HP", 7)
        .Check(LaterPageBox(1), kBox)
        .Value(kSp, kSpSpin, "SP", 7)
        .Group("体当たり")
        .Check(LaterPageBox(2), kBox)
        .Combo(kBodyHitBox, "体当たりの当たり判定範囲", 30)
        .Check(LaterPageBox(3), kBox)
        .Value(kPower, kPowerSpin, "体当たりの威力", 7)
        .Check(LaterPageBox(4), kBox)
        .Value(kKnockback, kKnockbackSpin, "体当たりの衝撃(hbl)", 3)
        .Check(LaterPageBox(5), kBox)
        .Combo(kBodyEffect, "体当たりのエフェクト", 24)
        .Group("防御")
        .Check(LaterPageBox(6), kBox)
        .Value(kDefence, kDefenceSpin, "防御力", 7)
        .Check(LaterPageBox(7), kBox)
        .Value(kResist, kResistSpin, "衝撃耐性", 3)
        .Check(LaterPageBox(8), kBox)
        .Value(kBrake, kBrakeSpin, "慣性移動時の止まりやすさ", 4)
        .Group("行動条件")
        .Check(LaterPageBox(9), kBox)
        .Combo(kActionRange, "範囲", 18)
        .Combo(kActionRule, "判定タイプ", 40)
        .Check(LaterPageBox(10), kBox)
        .Check(kHasGroup, "グループあり")
        .Value(kGroupNo, kGroupNoSpin, "グループ番号", 3)
        .Group("その他")
        .Check(LaterPageBox(11), kBox)
        .Value(kScore, kScoreSpin, "スコア", 7)
        .Check(LaterPageBox(12), kBox)
        .Check(kCarriesItem, "キャラと同位置のアイテムを所持");
    // Registered under page 3's dialog id.
    return table.Table();
}

// Used by KeepsControlType: a placed character and the project default record may not change their
// control type.
bool IsPlacedOrDefault(int target) { return target == kEditPlacedObject || target == kEditDefaultRecord; }

}  // namespace

// ---- What the three pages share

cCharaPageBase::cCharaPageBase(uint16_t dialogId, cWindow* owner, cWindowManager* manager, bool writesBack)
    : cEntryPage<cEdChara>(dialogId, owner, manager, writesBack) {
    // The main preview gets its control id and a 32 by 32 size before the page window exists.
    m_Preview.Param.Set(kPreview, kIconSize, kIconSize);
    // The step buttons and the entry number label appear on all three page templates, so the
    // shared base binds them.
    for (uint16_t id : {kPrevEntry, kNextEntry}) BindButton(id);
    BindStatic(kEntryNo);
}

// The base attaches first, then the previews. Only page 2 sets m_bHasPreviewBeside, so only page 2
// attaches its second picture.
void cCharaPageBase::AttachFirst() {
    cEntryPage<cEdChara>::AttachFirst();
    AttachCtrls(m_Preview);
    if (m_bHasPreviewBeside) AttachCtrls(m_PreviewBeside);
}

void cCharaPageBase::PassToSheet() {
    // Sends the edited record to the other pages. Nothing happens when no character sheet is
    // registered in the edit state.
    if (cCharaSheetPages* sheet = EditorContext().EntryEdit().charaSheetPages) sheet->SyncPages(m_EditRec, PageIndex());
}

// Controls of the computer-only rows are enabled only when the control type is not 0. For example,
// on page 1 with control type 0, group 6's clone count is disabled. A group whose inheritance box
// is checked is skipped, and an out-of-range group is never used as an index.
void cCharaPageBase::ApplyControlTypeRule() {
    const bool computer = ControlType() != 0;
    for (const cComputerRow& row : m_ComputerRows) {
        const std::size_t group = static_cast<std::size_t>(row.group);
        if (group < m_InheritBoxIds.size() && IsChecked(m_InheritBoxIds[group])) continue;  // the box decides
        for (uint16_t id : row.ids) EnableId(id, computer);
    }
}

// Boxes can be used only while the record inherits from a palette. Zero entries, which pad for
// groups on earlier pages, are not touched.
void cCharaPageBase::ApplyBoxRule() {
    const bool inherits = m_EditRec.m_PaletteKind != kPaletteNone;
    for (uint16_t id : m_InheritBoxIds)
        if (id != 0) EnableId(id, inherits);
}

// Draws nothing until the page is ready, because the preview reads live control values.
void cCharaPageBase::OnPaint() {
    if (m_bReady) DrawPreviews();
}

// PreviewRecord merges current control values into a copy of the record, so the icon shows unsaved
// edits. Each picture that has a canvas is cleared to black, the icon is drawn at 0,0, and the
// result is presented.
void cCharaPageBase::DrawPreviews() {
    if (!m_bReady) return;
    const cEdChara shown = PreviewRecord();
    for (cCtrlEntry<cCtrlPicture>* picture : {&m_Preview, &m_PreviewBeside}) {
        cImage& canvas = picture->m_Ctrl.m_Canvas;
        if (canvas.IsNull()) continue;
        canvas.Fill(win::Rgb(0, 0, 0));
        EditorContext().DrawCharaIcon(canvas, 0, 0, shown, 0);
        picture->m_Ctrl.Present();
    }
}

// ---- Page 1

cCharaDataPage1::cCharaDataPage1(cWindow* owner, cWindowManager* manager)
    : cCharaPageBase(kDialogId, owner, manager, true) {
    // Every character edited here has a flow: the real record gets one
    // before it is copied, whether or not the sheet is applied.
    cEntryEditState& edit = EditorContext().EntryEdit();
    if (edit.chara && edit.chara->m_Flows.empty()) edit.chara->m_Flows.PushBack(cEdFlow());
    // The working palette's entry at the edited number gets the same treatment, but only when that
    // number lies inside the palette.
    if (m_WorkPalette.InRange(edit.entryNo) && m_WorkPalette[edit.entryNo].m_Flows.empty())
        m_WorkPalette[edit.entryNo].m_Flows.PushBack(cEdFlow());

    // Groups 0 to 8 map to boxes kFirstBox to kFirstBox + 8, the ids that Page1Table places.
    for (uint16_t i = 0; i <= 8; ++i) m_InheritBoxIds.push_back(static_cast<uint16_t>(kFirstBox + i));
    // The controls of groups 0 to 8, indexed by group number in the same order as the boxes.
    m_InheritGroupCtrls = {
        {kName},
        {kControl, kPlayerNo},
        {kFaction},
        {kCharaId},
        {kConditions, kCondInsert, kCondEdit, kCondDelete, kCondMode, kLatch},
        {kFacesRight},
        {kClones},
        {kOffsetX, kStepX, kMirrorX},
        {kOffsetY, kStepY, kMirrorY},
    };
    // Each row pairs a group number with controls that the control-type rule enables only for
    // computer-controlled characters: the condition list (group 4) and the clone count (group 6).
    m_ComputerRows = {{4, {kConditions, kCondInsert, kCondEdit, kCondDelete, kCondMode, kLatch}}, {6, {kClones}}};
    cEdChara& r = m_EditRec;
    BindPaletteReference();
    BindInheritBoxes();
    BindText(kName, &r.m_Name, 20, 1);
    BindCombo(kControl, &r.m_Control, kControlNames);
    BindCombo(kPlayerNo, &r.m_PlayerNo, kPlayerNoNames);
    // Each numeric edit gets its range and spin partner here; for example, the faction is held to
    // 0 to 7.
    BindEdit(kFaction, &r.m_Faction, 0, 7, kFactionSpin);
    BindEdit(kCharaId, &r.m_CharaId, 0, 99, kCharaIdSpin);
    UseConditionList();
    BindCombo(kCondMode, &r.m_CondMode, kCondModeNames);
    BindCheck(kLatch, &r.m_CondLatch);
    BindCheck(kFacesRight, &r.m_FacesRight);
    BindEdit(kClones, &r.m_CloneCount, 0, 32, kClonesSpin);
    // Start offsets and clone steps all use -640 to 640 dots.
    BindEdit(kOffsetX, &r.m_StartX, -640, 640, kOffsetXSpin);
    BindEdit(kStepX, &r.m_CloneStepX, -640, 640, kStepXSpin);
    BindCheck(kMirrorX, &r.m_MirrorX);
    BindEdit(kOffsetY, &r.m_StartY, -640, 640, kOffsetYSpin);
    BindEdit(kStepY, &r.m_CloneStepY, -640, 640, kStepYSpin);
    BindCheck(kMirrorY, &r.m_MirrorY);

    // Changing the palette kind or the palette entry changes what is inherited, so both rerun the
    // enable rules.
    m_Handlers.push_back({kCtrlCombo, kPaletteKind, [this] { OnPaletteKind(); }});
    m_Handlers.push_back({kCtrlCombo, kPaletteEntry, [this] { OnPaletteEntry(); }});
    m_Handlers.push_back({kCtrlCombo, kControl, [this] { OnControlType(); }});
    m_Handlers.push_back({kCtrlCheck, kFacesRight, [this] { DrawPreviews(); }});
    m_Handlers.push_back({kCtrlEditVal, kClones, nullptr});
    // Loads the record after every binding and handler exists, so the loaded values land in bound
    // controls.
    LoadEditTarget();
}

void cCharaDataPage1::AfterDataShown() {
    // The player number has only player 1 to offer: it stays out of sight.
    ShowId(kPlayerNo, false);
    cCharaPageBase::AfterDataShown();
}

bool cCharaDataPage1::KeepsControlType() const { return IsPlacedOrDefault(EditTarget()); }

// Before the window is ready there is no combo to read, so the stored record value is used. This
// lets the control-type rule run at any time.
int cCharaDataPage1::ControlType() { return m_bReady ? ComboData(kControl) : m_EditRec.m_Control; }

// Page 1 only feeds the facing check into the preview; every other field comes from the stored
// record.
cEdChara cCharaDataPage1::PreviewRecord() {
    cEdChara shown = m_EditRec;
    shown.m_FacesRight = static_cast<int8_t>(IsChecked(kFacesRight));
    return shown;
}

// The base handles the kind change first. The enable rules are then reapplied for the new kind
// through OnControlType.
void cCharaDataPage1::OnPaletteKind() {
    OnPaletteKindChanged();
    if (m_EditRec.m_PaletteKind == kPaletteNone) {
        // "継承しない": the flags of every page and of the flows go too.
        std::fill(m_EditRec.m_bbInherit.begin(), m_EditRec.m_bbInherit.end(), 0);
        // The page's own flag array is cleared as well as the record's, so no stale inherit flag
        // survives.
        std::fill(std::begin(m_InheritFlags), std::end(m_InheritFlags), 0);
    }
    OnControlType();
}

// Re-inherits from the newly chosen palette entry, then reapplies the rules and redraws.
void cCharaDataPage1::OnPaletteEntry() {
    ReInherit();
    OnControlType();
}

// The fixed-type case disables these controls first; ApplyControlTypeRule runs after that and
// touches only its computer rows, which do not include these controls.
void cCharaDataPage1::OnControlType() {
    if (KeepsControlType()) {
        // A placed character and the default character keep their control type.
        EnableId(kControl, false);
        EnableId(kPlayerNo, false);
        // The box of the control group is disabled too, so the control type cannot be changed by
        // inheriting it.
        EnableId(m_InheritBoxIds[cEdChara::kControlGroup], false);
    }
    ApplyControlTypeRule();
    DrawPreviews();
}

// ---- Page 2

cCharaDataPage2::cCharaDataPage2(cWindow* owner, cWindowManager* manager)
    : cCharaPageBase(kDialogId, owner, manager, false) {
    // Only page 2 has the second preview, which sits beside the graphic number.
    m_bHasPreviewBeside = true;
    m_PreviewBeside.Param.Set(kPreviewBeside, kIconSize, kIconSize);
    // Groups 9 to 22; the boxes of the groups before are on page 1.
    m_InheritBoxIds.assign(9, 0);
    for (int i = 0; i < 14; ++i) m_InheritBoxIds.push_back(LaterPageBox(i));
    m_InheritGroupCtrls.assign(9, {});
    m_InheritGroupCtrls.insert(m_InheritGroupCtrls.end(),
                               {{kGraphicSheet, kGraphicNo, kGraphicPick, kShift},
                                {kAnimeSet},
                                {kDepth},
                                {kTransparent},
                                {kStartEffect, kStartEffectMode, kStartEffectLoop},
                                {kDeathEffect, kDeathEffectMode},
                                {kMark, kMarkNo, kMarkPick},
                                {kFixedFacing},
                                {kFlight},
                                {kInvincible, kInvincibleColour},
                                {kBlock},
                                {kSize},
                                {kScrollSync},
                                {kSight, kSightRange}});
    // Index 10 of the list above is kBlock, so group 19 is the one computer-only row here.
    m_ComputerRows = {{19, {kBlock}}};
    cEdChara& r = m_EditRec;
    BindInheritBoxes();
    BindCombo(kGraphicSheet, &r.m_GraphicSource, kGraphicSourceNames);
    // Graphic numbers start at 1, while mark numbers below start at 0.
    BindEdit(kGraphicNo, &r.m_GraphicNo, 1, kLastGraphicNo, kGraphicNoSpin);
    BindEdit(kShift, &r.m_GraphicShift, -999, 999, kShiftSpin);
    BindCombo(kAnimeSet, &r.m_AnimeSet, &m_AnimeSetNames);
    BindEdit(kDepth, &r.m_Depth, 0, 7, kDepthSpin);
    BindCombo(kTransparent, &r.m_Transparent, kSwitchNames);
    BindCombo(kStartEffect, &r.m_StartEffect, &m_CharaEffectNames);
    BindCombo(kStartEffectMode, &r.m_StartEffectMode, kEffectRunNames);
    BindCheck(kStartEffectLoop, &r.m_StartEffectLoop);
    BindCombo(kDeathEffect, &r.m_DeathEffect, &m_CharaEffectNames);
    BindCombo(kDeathEffectMode, &r.m_DeathEffectMode, kEffectRunNames);
    BindCombo(kMark, &r.m_MarkDisplay, kMarkDisplayNames);
    BindEdit(kMarkNo, &r.m_MarkNo, 0, kLastGraphicNo, kMarkNoSpin);
    BindCheck(kFixedFacing, &r.m_FixedFacing);
    BindCombo(kFlight, &r.m_Flight, kFlightNames);
    BindCombo(kInvincible, &r.m_Invincible, kInvincibleNames);
    BindCombo(kInvincibleColour, &r.m_InvincibleColour, kInvincibleColourNames);
    BindCombo(kBlock, &r.m_BlockFlag, kSwitchNames);
    BindCombo(kSize, &r.m_Size, kEnlargeNames, 1);
    BindCheck(kScrollSync, &r.m_ScrollSync);
    BindCombo(kSight, &r.m_SightShape, kSightShapeNames);
    BindEdit(kSightRange, &r.m_SightRange, 0, 40, kSightRangeSpin);
    // The two list buttons open pickers that write into the graphic and mark number edits.
    for (uint16_t id : {kGraphicPick, kMarkPick}) BindButton(id);
    BindStatic(cmdctl::kLabel);

    // The rules first: the handlers below narrow what they enable.
    m_Handlers.push_back({kCtrlStatic, 0, [this] {
                              ApplyControlTypeRule();
                              ApplyBoxRule();
                          }});
    m_Handlers.push_back({kCtrlCombo, kGraphicSheet, [this] { OnGraphicSheet(); }});
    // Any value that changes the icon redraws the previews as it is edited.
    for (uint16_t id : {kGraphicNo, kShift, kMarkNo})
        m_Handlers.push_back({kCtrlEditVal, id, [this] { DrawPreviews(); }});
    for (uint16_t id : {kFlight, kInvincible, kBlock})
        m_Handlers.push_back({kCtrlCombo, id, [this] { DrawPreviews(); }});
    m_Handlers.push_back({kCtrlButton, kGraphicPick, [this] { OnPickGraphic(); }});
    m_Handlers.push_back({kCtrlCombo, kMark, [this] { OnMarkDisplay(); }});
    m_Handlers.push_back({kCtrlButton, kMarkPick, [this] { OnPickMark(); }});
    m_Handlers.push_back({kCtrlCombo, kSight, [this] { OnSight(); }});
    // The name lists are filled before the record loads, so the combos bound to them have entries
    // to select.
    FillNameLists();
    LoadEditTarget();
}

void cCharaDataPage2::FillNameLists() {
    const cEdDatabase& database = EditorContext().Database();
    MakeDbNameList(m_AnimeSetNames, database.m_vAnimeSet, nullptr, 0, 2, 1);
    MakeDbNameList(m_CharaEffectNames, database.m_vCharaEffect, "なし", 0, 3, 0);
}

void cCharaDataPage2::OnRecordLoaded() {
    // Before the window exists there are no combos to refill; the constructor has already filled
    // the lists.
    if (!m_hWnd) return;
    // The database may have changed since the lists were made.
    FillNameLists();
    // The three combos bound to the rebuilt lists are refilled to show them.
    for (uint16_t id : {kAnimeSet, kStartEffect, kDeathEffect}) RefillCombo(id);
}

void cCharaDataPage2::OpenRanges() {
    // The graphic bound becomes the larger of 119 and the last special bitmap. If that bitmap is
    // 150, the range is 1 to 150; if it is 80, the range stays 1 to 119.
    SetEditRange(kGraphicNo, 1, std::max(kLastGraphicNo, LastSpecialBitmap()));
    SetEditRange(kShift, -999, 999);
}

// Every control that changes the icon is read live. The casts narrow the values to the record's
// field widths.
cEdChara cCharaDataPage2::PreviewRecord() {
    cEdChara shown = m_EditRec;
    shown.m_GraphicSource = static_cast<int8_t>(ComboData(kGraphicSheet));
    shown.m_GraphicNo = static_cast<int16_t>(EditValue(kGraphicNo));
    shown.m_GraphicShift = static_cast<int16_t>(EditValue(kShift));
    shown.m_AnimeSet = static_cast<int16_t>(ComboData(kAnimeSet));
    shown.m_Flight = static_cast<int8_t>(ComboData(kFlight));
    shown.m_Invincible = static_cast<int8_t>(ComboData(kInvincible));
    shown.m_BlockFlag = static_cast<int8_t>(ComboData(kBlock));
    shown.m_MarkDisplay = static_cast<int8_t>(ComboData(kMark));
    shown.m_MarkNo = static_cast<int16_t>(EditValue(kMarkNo));
    return shown;
}

// Returns when the combo is disabled. The shift ranges are adjusted only when the graphic group
// (9) is not inherited.
void cCharaDataPage2::OnGraphicSheet() {
    if (!IsIdEnabled(kGraphicSheet)) return;
    if (!IsChecked(m_InheritBoxIds[9])) {
        ApplyGraphicSheet(kShift, -19, 19, -239, 239);
    }
    DrawPreviews();
}

// Redraws only when the picker reports that it wrote a value.
void cCharaDataPage2::OnPickGraphic() {
    if (PickGraphicInto(kGraphicSheet, kGraphicNo, kGraphicPick)) DrawPreviews();
}

// The mark display mode decides the state of the mark number and its button; a redraw follows only
// on a true result.
void cCharaDataPage2::OnMarkDisplay() {
    if (ApplyMarkDisplay(kMark, kMarkNo, kMarkPick)) DrawPreviews();
}

void cCharaDataPage2::OnPickMark() {
    if (PickMarkInto(kMarkNo, kMarkPick)) DrawPreviews();
}

// Returns when sight is disabled or its group box (group 22) is checked. Sight is enabled only for
// control type 0, and its range only when a sight shape other than 0 is chosen. The control type
// comes from the record, not from page 1's combo.
void cCharaDataPage2::OnSight() {
    if (!IsIdEnabled(kSight) || IsChecked(kSightBox)) return;
    const bool player = m_EditRec.m_Control == 0;
    EnableId(kSight, player);
    EnableId(kSightRange, player && ComboData(kSight) != 0);
}

// ---- Page 3

cCharaDataPage3::cCharaDataPage3(cWindow* owner, cWindowManager* manager)
    : cCharaPageBase(kDialogId, owner, manager, false) {
    // Groups 23 to 35; the boxes of the groups before are on pages 1 and 2.
    m_InheritBoxIds.assign(23, 0);
    // Twenty-three zero entries stand for groups 0 to 22, so that HP's box sits at index 23; the
    // list ends with 36 entries.
    for (int i = 0; i < 13; ++i) m_InheritBoxIds.push_back(LaterPageBox(i));
    m_InheritGroupCtrls.assign(23, {});
    m_InheritGroupCtrls.insert(m_InheritGroupCtrls.end(), {{kHp},
                                                           {kSp},
                                                           {kBodyHitBox},
                                                           {kPower},
                                                           {kKnockback},
                                                           {kBodyEffect},
                                                           {kDefence},
                                                           {kResist},
                                                           {kBrake},
                                                           {kActionRange, kActionRule},
                                                           {kHasGroup, kGroupNo},
                                                           {kScore},
                                                           {kCarriesItem}});
    // Groups 32 to 35 (action conditions, group, score, item carrying) apply only to
    // computer-controlled characters.
    m_ComputerRows = {{32, {kActionRange, kActionRule}}, {33, {kHasGroup, kGroupNo}}, {34, {kScore}}, {35, {kCarriesItem}}};
    cEdChara& r = m_EditRec;
    BindInheritBoxes();
    // HP cannot be below 1, while SP and defence may be 0.
    BindEdit(kHp, &r.m_HP, 1, 999999, kHpSpin);
    BindEdit(kSp, &r.m_SP, 0, 999999, kSpSpin);
    BindCombo(kBodyHitBox, &r.m_BodyHitBox, kBodyHitBoxNames);
    BindEdit(kPower, &r.m_BodyPower, -999999, 999999, kPowerSpin);
    BindEdit(kKnockback, &r.m_BodyKnockback, -20, 20, kKnockbackSpin);
    BindCombo(kBodyEffect, &r.m_BodyEffect, &m_EffectNames);
    BindEdit(kDefence, &r.m_Defence, 0, 999999, kDefenceSpin);
    BindEdit(kResist, &r.m_KnockbackResist, 0, 20, kResistSpin);
    BindEdit(kBrake, &r.m_InertiaBrake, 0, 200, kBrakeSpin);
    BindCombo(kActionRange, &r.m_ActionRange, kActionRangeNames);
    BindCombo(kActionRule, &r.m_ActionRule, kActionRuleNames);
    BindCheck(kHasGroup, &r.m_HasGroup);
    BindEdit(kGroupNo, &r.m_GroupNo, 0, 59, kGroupNoSpin);
    BindEdit(kScore, &r.m_Score, -999999, 999999, kScoreSpin);
    BindCheck(kCarriesItem, &r.m_CarriesItem);

    m_Handlers.push_back({kCtrlStatic, 0, [this] {
                              ApplyControlTypeRule();
                              ApplyBoxRule();
                          }});
    m_Handlers.push_back({kCtrlCombo, kActionRange, [this] { OnActionArea(); }});
    m_Handlers.push_back({kCtrlCheck, kHasGroup, [this] { OnGroupFlag(); }});
    m_Handlers.push_back({kCtrlCheck, kCarriesItem, nullptr});
    // The effect list starts with "なし", so a body effect of none can be chosen.
    MakeDbNameList(m_EffectNames, EditorContext().Database().m_vEffect, "なし", 0, 2, 0);
    LoadEditTarget();
}

void cCharaDataPage3::OnRecordLoaded() {
    if (!m_hWnd) return;
    // Rebuilt on each load because the database's effects may have changed since the page was
    // made.
    MakeDbNameList(m_EffectNames, EditorContext().Database().m_vEffect, "なし", 0, 2, 0);
    RefillCombo(kBodyEffect);
}

// Returns when disabled or when group 32 is inherited. When the range is all areas (3), the group
// check is cleared and both group controls are disabled. For any other range the check is enabled,
// and the number follows it.
void cCharaDataPage3::OnActionArea() {
    if (!IsIdEnabled(kActionRange) || IsChecked(m_InheritBoxIds[32])) return;
    if (ComboData(kActionRange) == kActionAreaAll) {
        SetIdCheck(kHasGroup, 0);
        EnableId(kHasGroup, false);
        EnableId(kGroupNo, false);
        return;
    }
    EnableId(kHasGroup, true);
    EnableId(kGroupNo, IsChecked(kHasGroup));
}

void cCharaDataPage3::OnGroupFlag() {
    // The group number follows the check, unless group 33 is inherited or the check is disabled.
    if (!IsIdEnabled(kHasGroup) || IsChecked(m_InheritBoxIds[33])) return;
    EnableId(kGroupNo, IsChecked(kHasGroup));
}

// ---- The sheet

cCharaDataSheet::cCharaDataSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cEntrySheet(eEntrySheet::Chara, owner, manager, slot) {
    // Registers the sheet so that each page's PassToSheet can reach SyncPages.
    EditorContext().EntryEdit().charaSheetPages = this;
}

cCharaDataSheet::~cCharaDataSheet() {
    cEntryEditState& edit = EditorContext().EntryEdit();
    // Clears the pointer only when it still names this sheet, so a newer sheet's registration is
    // kept.
    if (edit.charaSheetPages == this) edit.charaSheetPages = nullptr;
    // The palette pointer is dropped only when it is this sheet's copy, so the edit state keeps no
    // pointer into a sheet that has gone.
    if (m_pPage1 && edit.charaPalette == m_pPage1->WorkPaletteCopy()) edit.charaPalette = nullptr;
}

std::vector<std::unique_ptr<cDialog>> cCharaDataSheet::MakePages() {
    std::vector<std::unique_ptr<cDialog>> pages;
    // A failed allocation gives a null page; that null still takes its slot, and later code checks
    // each pointer before use.
    m_pPage1 = new (std::nothrow) cCharaDataPage1(m_pOwner, m_pWindowManager);
    pages.emplace_back(m_pPage1);
    m_pPage2 = new (std::nothrow) cCharaDataPage2(m_pOwner, m_pWindowManager);
    pages.emplace_back(m_pPage2);
    m_pPage3 = new (std::nothrow) cCharaDataPage3(m_pOwner, m_pWindowManager);
    pages.emplace_back(m_pPage3);
    // Pages 2 and 3 share page 1's working palette, so stepping entries on any page walks the same
    // copy.
    if (m_pPage1) {
        for (cEntryPage<cEdChara>* page : {static_cast<cEntryPage<cEdChara>*>(m_pPage2),
                                           static_cast<cEntryPage<cEdChara>*>(m_pPage3)})
            if (page) page->UseWorkPaletteOf(*m_pPage1);
        // The flow page's arrows step through the same copy of the palette.
        EditorContext().EntryEdit().charaPalette = m_pPage1->WorkPaletteCopy();
    }
    // The flow page is added last, as the fourth page.
    m_pFlowPage = new (std::nothrow) cFlowPage(m_pOwner, m_pWindowManager);
    pages.emplace_back(m_pFlowPage);
    return pages;
}

// Every character page except the sender receives the record. For example, when leftPage is 1
// (page 2), pages 1 and 3 are updated. The flow page loads from a local copy unless the change
// came from the flow page itself.
void cCharaDataSheet::SyncPages(const cEdChara& chara, int leftPage) {
    cEntryPage<cEdChara>* pages[] = {m_pPage1, m_pPage2, m_pPage3};
    for (int i = 0; i < 3; ++i)
        if (i != leftPage && pages[i]) pages[i]->SetRecord(&chara);
    if (leftPage != cFlowPage::kSheetPageIndex && m_pFlowPage) {
        cEdChara copy = chara;
        m_pFlowPage->Load(&copy);
    }
}

// MakeEntrySheet creates the character sheet through its shared entry-sheet helper.
void OpenCharaDataSheet() { MakeEntrySheet<cCharaDataSheet>(); }

// Each page's template goes under that page's dialog id, which the page constructor passes to the
// base.
void RegisterCharaSheetTemplates() {
    RegisterDialogTemplate(cCharaDataPage1::kDialogId, Page1Table());
    RegisterDialogTemplate(cCharaDataPage2::kDialogId, Page2Table());
    RegisterDialogTemplate(cCharaDataPage3::kDialogId, Page3Table());
}
