/*
 * Builds the block tab of an entry sheet: one page whose layout comes from BlockPageTable and
 * whose controls are bound, field by field, to the edit record m_EditRec. Each "継承→" box locks one
 * group of controls, listed row by row in m_InheritGroupCtrls. Handlers keyed by control id react
 * to changes. The graphic and mark controls redraw the two 32 x 32 previews, the action combo sets
 * the range and default of X from kBlockActionRanges, and the item kind fills the item combo from
 * a palette. The sheet makes this single page, and the page's template is registered under
 * kDialogId.
 */
#include "editor/database/block_data_sheet.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "editor/database/database_templates.h"
#include "editor/flow/command_dialog.h"
#include "editor/shell/object_icons.h"
#include "lib/ui/image.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/database.h"
#include "model/palette_tables.h"

using namespace blockctl;
using namespace entryctl;

// Indexed by the action combo's value: minimum, maximum and default of X. A 0..0 row disables X.
// Switching to 移動速度変更 (3) gives X the range 0..500 and sets it to 200.
const cBlockActionRange kBlockActionRanges[6] = {
    {0, 0, 0},    // なし
    {1, 20, 7},   // ジャンプ X=高さ(hbl)
    {0, 0, 0},    // ジャンプ禁止
    {0, 500, 200},  // 移動速度変更 X=％
    {1, 200, 30},   // 左移動 X=移動速度
    {1, 200, 30},   // 右移動 X=移動速度
};

namespace {

// Side length of both preview pictures, in pixels.
constexpr int kIconSize = 32;
// Highest graphic and mark number that the bindings accept; OpenRanges can raise the graphic
// number's limit.
constexpr int kLastGraphicNo = 119;

// The inheritance box kFirstBox + i comes right before the controls of group i. Group 1 is the
// condition group that AddConditionGroup adds.
cDialogTemplate BlockPageTable() {
    const char* const box = "継承→";
    cCommandTable table("1");
    AddEntryHead(table.Loose(), kPreview, kIconSize)
        .Group("ブロック名")
        .Check(kFirstBox + 0, box)
        .TextEdit(kName, "ブロック名", 20);
    AddConditionGroup(table, kFirstBox + 1, kCondMode, kLatch)
        .Group("グラフィック")
        .Check(kFirstBox + 2, box)
        .Combo(kGraphicSheet, "グラフィック")
        .Value(kGraphicNo, kGraphicNoSpin, "番号", 4)
        .ButtonBeside(kGraphicPick, "一覧")
        .Value(kCell, kCellSpin, "コマ", 4)
        .Picture(kPreviewBeside, kIconSize, kIconSize)
        .Group("表示")
        .Check(kFirstBox + 3, box)
        .Check(kInFront, "キャラより手前に表示")
        .Check(kFirstBox + 4, box)
        .Combo(kTransparent, "透明")
        .Check(kFirstBox + 5, box)
        .Combo(kMark, "マーク")
        .Value(kMarkNo, kMarkNoSpin, "番号", 4)
        .ButtonBeside(kMarkPick, "一覧")
        .Group("当たり")
        .Check(kFirstBox + 6, box)
        .Combo(kBlockType, "ブロックタイプ")
        .Check(kFirstBox + 7, box)
        .Combo(kFaction, "無効勢力")
        .Check(kFirstBox + 8, box)
        .Combo(kAction, "アクション", 24)
        .Value(kActionValue, kActionValueSpin, "X = ", 5)
        .Group("取得アイテム")
        .Check(kFirstBox + 9, box)
        .Combo(kItemKind, "取得アイテム", 18)
        .Combo(kItemEntry, "", 24)
        .Check(kFirstBox + 10, box)
        .Check(kSummonLock, "ブロック召喚を無効化（ブロック召喚による変更を許可しない）")
        .Loose()
        .Picture(kCanvas, 200, 20);
    return table.Table();
}

// The common entry and the default record offer the common set of item kinds.
bool CommonSide(int target) { return target == kEditCommonEntry || target == kEditDefaultRecord; }

}  // namespace

cBlockDataPage::cBlockDataPage(cWindow* owner, cWindowManager* manager)
    : cEntryPage<cEdBlock>(kDialogId, owner, manager, true) {
    // One inheritance box per group, with consecutive ids. Row i of the table below lists the
    // controls that box i locks.
    for (uint16_t i = 0; i < cEdBlock::kGroupCount; ++i) m_InheritBoxIds.push_back(static_cast<uint16_t>(kFirstBox + i));
    m_InheritGroupCtrls = {
        {kName},
        {kConditions, kCondInsert, kCondEdit, kCondDelete, kCondMode, kLatch},
        {kGraphicSheet, kGraphicNo, kGraphicPick, kCell},
        {kInFront},
        {kTransparent},
        {kMark, kMarkNo, kMarkPick},
        {kBlockType},
        {kFaction},
        {kAction, kActionValue},
        {kItemKind, kItemEntry},
        {kSummonLock},
    };
    cEdBlock& r = m_EditRec;
    BindPaletteReference();
    BindInheritBoxes();
    BindText(kName, &r.m_Name, 20, 1);
    UseConditionList();
    BindCombo(kCondMode, &r.m_CondMode, kCondModeNames);
    BindCheck(kLatch, &r.m_CondLatch);
    BindCombo(kGraphicSheet, &r.m_GraphicSource, kGraphicSourceNames);
    BindEdit(kGraphicNo, &r.m_GraphicNo, 1, kLastGraphicNo, kGraphicNoSpin);
    BindEdit(kCell, &r.m_Frames, 0, 999, kCellSpin);
    BindCheck(kInFront, &r.m_InFront);
    BindCombo(kTransparent, &r.m_Transparent, kSwitchNames);
    BindCombo(kMark, &r.m_MarkDisplay, kMarkDisplayNames);
    BindEdit(kMarkNo, &r.m_MarkNo, 0, kLastGraphicNo, kMarkNoSpin);
    BindCombo(kBlockType, &r.m_BlockType, kBlockTypeNames);
    // "なし" is faction -1, stored as 255.
    BindCombo(kFaction, reinterpret_cast<int8_t*>(&r.m_PassFaction), kPassFactionNames, -1);
    BindCombo(kAction, &r.m_Action, kBlockActionNames);
    BindEdit(kActionValue, &r.m_ActionValue, -999, 999, kActionValueSpin);
    // The item kind names are chosen once, here, from the edit target.
    BindCombo(kItemKind, &r.m_ItemKind, CommonSide(EditTarget()) ? kItemKindCommonNames : kItemKindNames);
    // The item combo's names come from m_ItemNames, which is filled only once a palette kind is
    // known.
    BindCombo(kItemEntry, &r.m_ItemIndex, &m_ItemNames, 1);
    BindCheck(kSummonLock, &r.m_SummonLock);
    // Buttons and the entry-number label get no record field.
    for (uint16_t id : {kGraphicPick, kMarkPick, kPrevEntry, kNextEntry}) BindButton(id);
    BindStatic(kEntryNo);
    m_Preview.Param.Set(kPreview, kIconSize, kIconSize);
    m_PreviewBeside.Param.Set(kPreviewBeside, kIconSize, kIconSize);

    AddPaletteHandlers();
    m_Handlers.push_back({kCtrlCombo, kGraphicSheet, [this] { OnGraphicSheet(); }});
    m_Handlers.push_back({kCtrlEditVal, kGraphicNo, [this] { DrawPreview(); }});
    m_Handlers.push_back({kCtrlButton, kGraphicPick, [this] { OnPickGraphic(); }});
    m_Handlers.push_back({kCtrlEditVal, kCell, [this] { DrawPreview(); }});
    m_Handlers.push_back({kCtrlCombo, kMark, [this] { OnMarkDisplay(); }});
    m_Handlers.push_back({kCtrlEditVal, kMarkNo, [this] { DrawPreview(); }});
    m_Handlers.push_back({kCtrlButton, kMarkPick, [this] { OnPickMark(); }});
    m_Handlers.push_back({kCtrlCombo, kAction, [this] { OnAction(); }});
    m_Handlers.push_back({kCtrlCombo, kItemKind, [this] { OnItemKind(); }});
    m_Handlers.push_back({kCtrlCombo, kItemEntry, nullptr});
    // Loads the record only after every binding and handler is in place.
    LoadEditTarget();
}

void cBlockDataPage::AttachFirst() {
    // The base controls are attached first, then the two previews.
    cEntryPage<cEdBlock>::AttachFirst();
    AttachCtrls(m_Preview);
    AttachCtrls(m_PreviewBeside);
}

void cBlockDataPage::OnRecordLoaded() {
    const int kind = m_EditRec.m_ItemKind;
    // Fills the item names on load, so a palette-sourced item shows its name and not an empty
    // combo.
    if (kind == kPaletteCommon || kind == kPaletteStage) FillItemNames(kind);
}

void cBlockDataPage::FillItemNames(int kind) {
    // A kind with no item table leaves the combo as it was.
    if (const cSafeVector<cEdItem>* items = EditorContext().Model().PaletteItems(kind))
        FillItemCombo(m_Combos16, kItemEntry, m_ItemNames, *items);
}

void cBlockDataPage::OpenRanges() {
    // The graphic number may reach the larger of 119 and the last special bitmap. With 150 special
    // bitmaps, the range is 1..150.
    SetEditRange(kGraphicNo, 1, std::max(kLastGraphicNo, LastSpecialBitmap()));
    SetEditRange(kCell, 0, 999);
    SetEditRange(kActionValue, -999, 999);
}

void cBlockDataPage::OnGraphicSheet() {
    // A graphic sheet locked by its box is left alone.
    if (!IsIdEnabled(kGraphicSheet)) return;
    ApplyGraphicSheet(kCell, 0, 39, 0, 239);
    DrawPreview();
}

void cBlockDataPage::OnPickGraphic() {
    // Redraws only when a graphic was picked.
    if (PickGraphicInto(kGraphicSheet, kGraphicNo, kGraphicPick)) DrawPreview();
}

void cBlockDataPage::OnMarkDisplay() {
    if (ApplyMarkDisplay(kMark, kMarkNo, kMarkPick)) DrawPreview();
}

void cBlockDataPage::OnPickMark() {
    if (PickMarkInto(kMarkNo, kMarkPick)) DrawPreview();
}

void cBlockDataPage::OnAction() {
    const int action = ComboData(kAction);
    // An out-of-table action changes nothing.
    if (action < 0 || action >= static_cast<int>(std::size(kBlockActionRanges))) return;
    const cBlockActionRange& range = kBlockActionRanges[action];
    // The range follows the action even while it is locked.
    SetEditRange(kActionValue, range.min, range.max);
    if (!IsIdEnabled(kAction)) {
        // Locked by its box: the action shown is still the one X belongs to,
        // so unlocking it later keeps X.
        m_RememberedAction = static_cast<uint8_t>(action);
        return;
    }
    // X is enabled only for actions with a nonzero range. For ジャンプ禁止 (2), X is disabled.
    EnableId(kActionValue, range.min != 0 || range.max != 0);
    // The default is written only when the action changes from a known one. Going from 左移動 (4) to
    // ジャンプ (1) sets the range to 1..20 and X to 7, while the first call after loading keeps the
    // stored X.
    if (m_RememberedAction != kNoAction && m_RememberedAction != action)
        SetIdText(kActionValue, std::to_string(range.defaultValue));
    m_RememberedAction = static_cast<uint8_t>(action);
}

void cBlockDataPage::OnItemKind() {
    // A locked item kind leaves the item combo untouched.
    if (!IsIdEnabled(kItemKind)) return;
    const int kind = ComboData(kItemKind);
    const bool fromPalette = kind == kPaletteCommon || kind == kPaletteStage;
    // Only palette kinds offer a specific item entry.
    EnableId(kItemEntry, fromPalette);
    if (fromPalette) FillItemNames(kind);
}

void cBlockDataPage::OnPaint() {
    // Paints the previews only once the page is ready.
    if (m_bReady) DrawPreview();
}

void cBlockDataPage::DrawPreview() {
    // Skips drawing only when the page is neither ready nor has a window yet.
    if (!m_bReady && !m_hWnd) return;
    for (cCtrlEntry<cCtrlPicture>* picture : {&m_Preview, &m_PreviewBeside}) {
        cImage& canvas = picture->m_Ctrl.m_Canvas;
        // Pictures without a canvas yet are skipped.
        if (canvas.IsNull()) continue;
        canvas.Fill(win::Rgb(0, 0, 0));
        // Draws from the values the controls show, not from the record, so unsaved edits appear at
        // once.
        DrawObjectIcon(canvas, 0, 0, kIconBlock, ComboData(kGraphicSheet), EditValue(kGraphicNo), EditValue(kCell),
                       nullptr, ComboData(kMark), EditValue(kMarkNo), 0);
        picture->m_Ctrl.Present();
    }
}

// ---- The sheet

cBlockDataSheet::cBlockDataSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cEntrySheet(eEntrySheet::Block, owner, manager, slot) {}

std::vector<std::unique_ptr<cDialog>> cBlockDataSheet::MakePages() {
    std::vector<std::unique_ptr<cDialog>> pages;
    // With nothrow new, a failed allocation puts a null pointer in the list instead of throwing.
    pages.emplace_back(new (std::nothrow) cBlockDataPage(m_pOwner, m_pWindowManager));
    return pages;
}

void OpenBlockDataSheet() { MakeEntrySheet<cBlockDataSheet>(); }

// Registers the layout under the same id the page constructor opens with.
void RegisterBlockSheetTemplates() { RegisterDialogTemplate(cBlockDataPage::kDialogId, BlockPageTable()); }
