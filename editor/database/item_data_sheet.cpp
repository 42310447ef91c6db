/*
 * Builds the two-page item data sheet from three parts: the dialog templates for both pages, the
 * bindings of each page's controls to fields of one shared edit record, and the sheet that creates
 * the pages. cItemPageBase draws the icon previews from PreviewRecord. Through PassToSheet it
 * hands the record to cItemDataSheet::SyncPages, so the other page's copy follows it. Page 1 owns
 * inheritance groups 0 to 7 and page 2 owns groups 8 to 12; page 2 pads its first eight slots with
 * zero ids so that a group's index means the same on both pages. Page 2 publishes itself and its
 * command list in the editor's entry-edit state while it exists.
 */
#include "editor/database/item_data_sheet.h"

#include <algorithm>
#include <new>

#include "editor/database/database_templates.h"
#include "editor/flow/command_catalog.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/command_select.h"
#include "editor/shell/flow_clipboards.h"
#include "editor/shell/object_icons.h"
#include "lib/ui/image.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/database.h"
#include "model/palette_tables.h"

using namespace itemctl;
using namespace entryctl;

namespace {

// Side in pixels of both preview pictures, used by the templates and by the pictures' parameters
// alike.
constexpr int kIconSize = 32;
// Upper bound of the graphic and mark number edits; OpenRanges may widen the graphic bound.
constexpr int kLastGraphicNo = 119;
// Index of the graphic group in m_InheritBoxIds, whose box is kFirstBox + 4.
constexpr int kGraphicGroup = 4;
// Page 1 holds eight inheritance groups, so page 2's groups start at this index.
constexpr int kFirstPage2Group = 8;
const char* const kBox = "継承→";

// The check box placed before each group's fields is that group's inherit box; the box kFirstBox +
// 1 handed to AddConditionGroup is group 1, the appearance conditions.
cDialogTemplate Page1Table() {
    cCommandTable table("1");
    AddEntryHead(table.Loose(), kPreview, kIconSize)
        .Group("アイテム名")
        .Check(kFirstBox + 0, kBox)
        .TextEdit(kName, "アイテム名", 20);
    AddConditionGroup(table, kFirstBox + 1, kCondMode, kLatch)
        .Group("配置")
        .Check(kFirstBox + 2, kBox)
        .Value(kOffsetX, kOffsetXSpin, "初期位置のズレX(dot)", 5)
        .Check(kFirstBox + 3, kBox)
        .Value(kOffsetY, kOffsetYSpin, "初期位置のズレY(dot)", 5)
        .Group("グラフィック")
        .Check(kFirstBox + 4, kBox)
        .Combo(kGraphicSheet, "グラフィック")
        .Value(kGraphicNo, kGraphicNoSpin, "番号", 4)
        .ButtonBeside(kGraphicPick, "一覧")
        .Value(kFrame, kFrameSpin, "コマ", 4)
        .Picture(kPreviewBeside, kIconSize, kIconSize)
        .Group("表示")
        .Check(kFirstBox + 5, kBox)
        .Value(kDepth, kDepthSpin, "Z座標", 2)
        .Text(cmdctl::kLabel, "※値が大きいほど手前に表示されます")
        .Check(kFirstBox + 6, kBox)
        .Combo(kTransparent, "透明")
        .Check(kFirstBox + 7, kBox)
        .Combo(kMark, "マーク")
        .Value(kMarkNo, kMarkNoSpin, "番号", 4)
        .ButtonBeside(kMarkPick, "一覧");
    return table.Table();
}

// Page 2's box ids restart at kFirstBox + 0 within its own dialog; the constructor maps them to
// groups 8 to 12.
cDialogTemplate Page2Table() {
    cCommandTable table("2");
    table.Loose()
        .Picture(kPreview, kIconSize, kIconSize)
        .Button(kPrevEntry, "←")
        .TextBeside(kEntryNo, "No.999")
        .ButtonBeside(kNextEntry, "→")
        .Group("取得時")
        .Check(kFirstBox + 0, kBox)
        .Combo(kSize, "巨大化")
        .Check(kFirstBox + 1, kBox)
        .Combo(kTakeRule, "取得タイプ")
        .Check(kFirstBox + 2, kBox)
        .Check(kShowOnTaker, "取得時、キャラの頭上にアイテムを表示")
        .Check(kFirstBox + 3, kBox)
        .Combo(kSound, "効果音", 24)
        .Group("効果")
        .Check(kFirstBox + 4, "継承↓")
        .List(kCommands, 8)
        .Button(kCmdInsert, "挿入")
        .ButtonBeside(kCmdEdit, "編集")
        .ButtonBeside(kCmdDelete, "削除");
    return table.Table();
}

}  // namespace

// Looks the formatter up in the item command set's table by the command's kind; a null command, a
// kind out of the table's range or an empty slot leaves the text empty.
void DescribeItemCommandRow(std::string& text, int, const cEdCommand* command) {
    text.clear();
    if (!command) return;
    const cFormatterTable table = CommandFormatters(kCommandSetItem);
    const int kind = command->m_Kind;
    if (kind < 0 || kind >= table.count || !table.entries[kind]) return;
    table.entries[kind](text, *command);
}

void BuildSeList(cTextList& texts) { MakeDbNameList(texts, EditorContext().Database().m_vSound, "なし", 0, 2, 0); }

// ---- What both pages share

cItemPageBase::cItemPageBase(uint16_t dialogId, cWindow* owner, cWindowManager* manager, bool writesBack)
    : cEntryPage<cEdItem>(dialogId, owner, manager, writesBack) {
    // Page 2 never sets up or attaches m_PreviewBeside; DrawPreviews skips any picture whose
    // canvas is null.
    m_Preview.Param.Set(kPreview, kIconSize, kIconSize);
    for (uint16_t id : {kPrevEntry, kNextEntry}) BindButton(id);
    BindStatic(kEntryNo);
}

void cItemPageBase::PassToSheet() {
    // Only inside a cItemDataSheet does this sync anything; PageIndex tells SyncPages which page's
    // copy to leave alone.
    if (auto* sheet = dynamic_cast<cItemDataSheet*>(m_pSheet)) sheet->SyncPages(PageIndex(), m_EditRec);
}

void cItemPageBase::OnPaint() {
    if (m_bReady) DrawPreviews();
}

void cItemPageBase::DrawPreviews() {
    // Handlers call this directly, so it repeats OnPaint's readiness check.
    if (!m_bReady) return;
    // On page 1 the preview follows the live control values, so unsaved edits show at once.
    const cEdItem shown = PreviewRecord();
    for (cCtrlEntry<cCtrlPicture>* picture : {&m_Preview, &m_PreviewBeside}) {
        cImage& canvas = picture->m_Ctrl.m_Canvas;
        if (canvas.IsNull()) continue;
        // The black fill clears the previous icon before the new one is drawn at the origin.
        canvas.Fill(win::Rgb(0, 0, 0));
        DrawItemIcon(canvas, 0, 0, shown, 0);
        picture->m_Ctrl.Present();
    }
}

// ---- Page 1

cItemDataPage1::cItemDataPage1(cWindow* owner, cWindowManager* manager)
    : cItemPageBase(kDialogId, owner, manager, true) {
    m_bHasPreviewBeside = true;
    m_PreviewBeside.Param.Set(kPreviewBeside, kIconSize, kIconSize);
    // Group i's box id sits at index i: groups 0 to 7 get boxes kFirstBox + 0 to + 7, and
    // m_InheritGroupCtrls[i] lists the controls that box governs.
    for (uint16_t i = 0; i < kFirstPage2Group; ++i) m_InheritBoxIds.push_back(static_cast<uint16_t>(kFirstBox + i));
    m_InheritGroupCtrls = {
        {kName},
        {kConditions, kCondInsert, kCondEdit, kCondDelete, kCondMode, kLatch},
        {kOffsetX},
        {kOffsetY},
        {kGraphicSheet, kGraphicNo, kGraphicPick, kFrame},
        {kDepth},
        {kTransparent},
        {kMark, kMarkNo, kMarkPick},
    };
    cEdItem& r = m_EditRec;
    // Only page 1 binds the palette reference, so palette kind and entry changes arrive only
    // through this page's handlers.
    BindPaletteReference();
    BindInheritBoxes();
    BindText(kName, &r.m_Name, 20, 1);
    UseConditionList();
    BindCombo(kCondMode, &r.m_CondMode, kCondModeNames);
    BindCheck(kLatch, &r.m_CondLatch);
    // Offsets range from -640 to 640 dots in each axis.
    BindEdit(kOffsetX, &r.m_StartX, -640, 640, kOffsetXSpin);
    BindEdit(kOffsetY, &r.m_StartY, -640, 640, kOffsetYSpin);
    BindCombo(kGraphicSheet, &r.m_GraphicSource, kGraphicSourceNames);
    // Starts at 1 to kLastGraphicNo; OpenRanges can raise the upper bound later.
    BindEdit(kGraphicNo, &r.m_GraphicNo, 1, kLastGraphicNo, kGraphicNoSpin);
    BindEdit(kFrame, &r.m_Frames, 0, 999, kFrameSpin);
    BindEdit(kDepth, &r.m_Depth, 0, 7, kDepthSpin);
    BindCombo(kTransparent, &r.m_Transparent, kSwitchNames);
    BindCombo(kMark, &r.m_MarkDisplay, kMarkDisplayNames);
    BindEdit(kMarkNo, &r.m_MarkNo, 0, kLastGraphicNo, kMarkNoSpin);
    for (uint16_t id : {kGraphicPick, kMarkPick}) BindButton(id);
    BindStatic(cmdctl::kLabel);

    // An entry change re-inherits; edits of the graphic number, frame or mark number only redraw
    // the previews.
    m_Handlers.push_back({kCtrlCombo, kPaletteKind, [this] { OnPaletteKind(); }});
    m_Handlers.push_back({kCtrlCombo, kPaletteEntry, [this] { ReInherit(); }});
    m_Handlers.push_back({kCtrlCombo, kGraphicSheet, [this] { OnGraphicSheet(); }});
    m_Handlers.push_back({kCtrlEditVal, kGraphicNo, [this] { DrawPreviews(); }});
    m_Handlers.push_back({kCtrlButton, kGraphicPick, [this] { OnPickGraphic(); }});
    m_Handlers.push_back({kCtrlEditVal, kFrame, [this] { DrawPreviews(); }});
    m_Handlers.push_back({kCtrlCombo, kMark, [this] { OnMarkMode(); }});
    m_Handlers.push_back({kCtrlEditVal, kMarkNo, [this] { DrawPreviews(); }});
    m_Handlers.push_back({kCtrlButton, kMarkPick, [this] { OnPickMark(); }});
    // Loading comes after every binding and handler, so the load fills each bound control.
    LoadEditTarget();
}

void cItemDataPage1::AttachFirst() {
    cItemPageBase::AttachFirst();
    AttachCtrls(m_Preview);
    AttachCtrls(m_PreviewBeside);
}

void cItemDataPage1::OpenRanges() {
    // The bound is the larger of the two: if LastSpecialBitmap returns 150 the range is 1 to 150,
    // and if it returns 50 it stays 1 to 119.
    SetEditRange(kGraphicNo, 1, std::max(kLastGraphicNo, LastSpecialBitmap()));
    SetEditRange(kFrame, 0, 999);
}

cEdItem cItemDataPage1::PreviewRecord() {
    // Only the five fields below come from the controls; every other field keeps cEdItem's default
    // value.
    cEdItem shown;
    shown.m_GraphicSource = static_cast<int8_t>(ComboData(kGraphicSheet));
    shown.m_GraphicNo = static_cast<int16_t>(EditValue(kGraphicNo));
    shown.m_Frames = static_cast<int16_t>(EditValue(kFrame));
    shown.m_MarkDisplay = static_cast<int8_t>(ComboData(kMark));
    shown.m_MarkNo = static_cast<int16_t>(EditValue(kMarkNo));
    return shown;
}

void cItemDataPage1::OnPaletteKind() {
    OnPaletteKindChanged();
    if (m_EditRec.m_PaletteKind == kPaletteNone) {
        // "継承しない": page 2's flags go too.
        std::fill(m_EditRec.m_bbInherit.begin(), m_EditRec.m_bbInherit.end(), 0);
        std::fill(std::begin(m_InheritFlags), std::end(m_InheritFlags), 0);
    }
}

void cItemDataPage1::OnGraphicSheet() {
    // A disabled combo changes nothing.
    if (!IsIdEnabled(kGraphicSheet)) return;
    // The sheet's limits are applied only when the graphic group is not inherited, and then both
    // affected edits are checked again against the new limits; the previews are redrawn in either
    // case.
    if (!IsChecked(m_InheritBoxIds[kGraphicGroup])) {
        ApplyGraphicSheet(kFrame, 0, 39, 0, 239);
        for (uint16_t id : {kFrame, kGraphicNo}) RecheckEdit(id);
    }
    DrawPreviews();
}

void cItemDataPage1::OnPickGraphic() {
    // Redraws only when the picker reports that a choice was made.
    if (PickGraphicInto(kGraphicSheet, kGraphicNo, kGraphicPick)) DrawPreviews();
}

void cItemDataPage1::OnMarkMode() {
    if (ApplyMarkDisplay(kMark, kMarkNo, kMarkPick)) DrawPreviews();
}

void cItemDataPage1::OnPickMark() {
    if (PickMarkInto(kMarkNo, kMarkPick)) DrawPreviews();
}

// ---- Page 2

cItemDataPage2::cItemDataPage2(cWindow* owner, cWindowManager* manager)
    : cItemPageBase(kDialogId, owner, manager, false) {
    // Groups 8 to 12; the boxes of the groups before are on page 1.
    m_InheritBoxIds.assign(kFirstPage2Group, 0);
    // Boxes kFirstBox + 0 to + 4 land at indices 8 to 12; the zero ids before them are skipped by
    // UpdateInheritBoxes.
    for (uint16_t i = 0; i < 5; ++i) m_InheritBoxIds.push_back(static_cast<uint16_t>(kFirstBox + i));
    m_InheritGroupCtrls.assign(kFirstPage2Group, {});
    m_InheritGroupCtrls.insert(m_InheritGroupCtrls.end(), {{kSize},
                                                           {kTakeRule},
                                                           {kShowOnTaker},
                                                           {kSound},
                                                           {kCmdInsert, kCmdEdit, kCmdDelete, kCommands}});
    cEdItem& r = m_EditRec;
    BindInheritBoxes();
    BindCombo(kSize, &r.m_Size, kEnlargeNames, 1);
    BindCombo(kTakeRule, &r.m_TakeRule, kTakeRuleNames);
    BindCheck(kShowOnTaker, &r.m_ShowOnTaker);
    // The names must exist before the combo that points at m_SoundNames is bound.
    BuildSeList(m_SoundNames);
    BindCombo(kSound, &r.m_Sound, &m_SoundNames);
    for (uint16_t id : {kCmdInsert, kCmdEdit, kCmdDelete}) BindButton(id);

    cCommandList& list = m_CommandList.m_Ctrl;
    // The list edits m_Commands directly, and DescribeItemCommandRow produces each row's text.
    cCommandList::Configure(m_CommandList.Param, &r.m_Commands, DescribeItemCommandRow);
    // Inserting or editing a row opens the item command selection dialog on that command; isNew is
    // passed through unchanged.
    list.SetItemOpener([this](cEdCommand& command, int isNew) {
        return OpenCommandSelectDlg(kCommandSetItem, this, {&command, isNew});
    });
    // Other editor code reaches this page and its list through the shared entry-edit state; the
    // destructor clears the entries only if they still point here.
    cEntryEditState& edit = EditorContext().EntryEdit();
    edit.itemCommandPage = this;
    edit.itemCommandList = &list;

    // The boxes' rule on every load; the sound plays only when the user
    // chooses one (HandleCommandList), never when the data is shown.
    m_Handlers.push_back({kCtrlStatic, 0, [this] { UpdateInheritBoxes(); }});
    m_Handlers.push_back({kCtrlCombo, kSound, nullptr});
    LoadEditTarget();
}

cItemDataPage2::~cItemDataPage2() {
    cEntryEditState& edit = EditorContext().EntryEdit();
    if (edit.itemCommandPage == this) edit.itemCommandPage = nullptr;
    if (edit.itemCommandList == &m_CommandList.m_Ctrl) edit.itemCommandList = nullptr;
}

// Page 2 attaches only the main preview, never the beside one.
void cItemDataPage2::AttachFirst() {
    cItemPageBase::AttachFirst();
    AttachCtrls(m_CommandList);
    AttachCtrls(m_Preview);
}

void cItemDataPage2::AfterDataShown() {
    cCommandList& list = Commands();
    // The list works on a copy of the shared item clipboard; OnWidgetDestroyed copies it back, so
    // cuts and copies outlive the page.
    list.m_Clipboard = EditorContext().FlowClipboards().itemCommands;
    SetListKeys(list, kItemPageCommandKeys);
    list.SelectOnly(0, 0);
    cItemPageBase::AfterDataShown();
}

void cItemDataPage2::OnWidgetDestroyed() {
    // Only a ready page writes back, so a page whose data was never shown leaves the shared
    // clipboard as it was.
    if (m_bReady) EditorContext().FlowClipboards().itemCommands = Commands().m_Clipboard;
    cItemPageBase::OnWidgetDestroyed();
}

// Stepping to another entry resets the selection to the first row.
void cItemDataPage2::OnEntryStepped() { Commands().SelectOnly(0, 0); }

void cItemDataPage2::OnRecordLoaded() {
    // Without a window there is no combo to refill.
    if (!m_hWnd) return;
    // The database may have changed since the list was made.
    BuildSeList(m_SoundNames);
    RefillCombo(kSound);
}

void cItemDataPage2::UpdateInheritBoxes() {
    // Every nonzero box is enabled exactly when the record has a palette reference.
    const bool inherits = m_EditRec.m_PaletteKind != kPaletteNone;
    for (uint16_t id : m_InheritBoxIds)
        if (id != 0) EnableId(id, inherits);
}

void cItemDataPage2::OnCommand(int id, int code) {
    cItemPageBase::OnCommand(id, code);
    // Only commands that HandleCommandList claims redraw the list and mark the sheet changed; a
    // sound selection returns false, so it never marks the sheet changed.
    if (!m_bReady || !m_hWnd) return;
    if (!HandleCommandList(id, code)) return;
    RedrawList();
    SheetChanged();
}

bool cItemDataPage2::HandleCommandList(int id, int code) {
    cCommandList& list = Commands();
    const bool click = code == kNotifyClick;
    switch (id) {
        case kSound:
            if (code == kNotifySelChange) PlaySoundPreview(this, m_Combos16, kSound);
            return false;
        case kCommands:
            if (code == kNotifySelChange) list.ReadSelection();
            if (code == kNotifyDblClick) list.OpenItemSelectDlg(0);
            return true;
        case kCmdEdit:
            if (click) list.OpenItemSelectDlg(0);
            return true;
        case kCmdInsert:
        case kCmdInsertMenu:
        case kCmdInsertKey:
            // The insert button needs a click, while the menu and key ids act on any code; all
            // three need a current selection.
            if ((id != kCmdInsert || click) && list.GetCurSel() != -1) list.InsertItemCommand();
            return true;
        case kCmdDelete:
            // Deletion needs both a click and a current index.
            if (click && list.GetCurIndex() != -1) list.Delete(-1, 0);
            return true;
        default:
            break;
    }
    // The selection is read before the paste, because the paste goes in at that row: with at = 3
    // and two clipboard commands, rows 3 and 4 are checked, and rows past the list's end are
    // skipped.
    const int at = list.GetCurSel();
    // An id that is neither an accelerator nor a menu command is not the list's, so nothing is
    // redrawn.
    if (!list.OnAccelCommand(id) && !list.OnMenuCommand(id)) return false;
    if (id == kCmdPasteMenu || id == kCmdPasteKey) {
        // Every pasted command loses references past the palettes and the
        // database it now lives with.
        for (int i = at; i < at + list.m_Clipboard.Size(); ++i)
            if (m_EditRec.m_Commands.InRange(i)) m_EditRec.m_Commands[i].CheckRefs();
    }
    list.Redraw();
    return true;
}

// ---- The sheet

cItemDataSheet::cItemDataSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cEntrySheet(eEntrySheet::Item, owner, manager, slot) {}

std::vector<std::unique_ptr<cDialog>> cItemDataSheet::MakePages() {
    std::vector<std::unique_ptr<cDialog>> pages;
    // With nothrow a failed allocation yields null, and the vector then holds an empty pointer;
    // the palette is shared only when both pages exist. The vector owns the pages, while m_pPage1
    // and m_pPage2 only point at them.
    m_pPage1 = new (std::nothrow) cItemDataPage1(m_pOwner, m_pWindowManager);
    pages.emplace_back(m_pPage1);
    m_pPage2 = new (std::nothrow) cItemDataPage2(m_pOwner, m_pWindowManager);
    pages.emplace_back(m_pPage2);
    if (m_pPage1 && m_pPage2) m_pPage2->UseWorkPaletteOf(*m_pPage1);
    return pages;
}

void cItemDataSheet::SyncPages(int leftPage, const cEdItem& item) {
    // Every page other than the one left gets the record: leaving page 0 updates only page 2, and
    // leaving page 1 updates only page 1.
    if (leftPage != 0 && m_pPage1) m_pPage1->SetRecord(&item);
    if (leftPage != 1 && m_pPage2) m_pPage2->SetRecord(&item);
}

void OpenItemDataSheet() { MakeEntrySheet<cItemDataSheet>(); }

void RegisterItemSheetTemplates() {
    // Each template is registered under its page's kDialogId.
    RegisterDialogTemplate(cItemDataPage1::kDialogId, Page1Table());
    RegisterDialogTemplate(cItemDataPage2::kDialogId, Page2Table());
}
