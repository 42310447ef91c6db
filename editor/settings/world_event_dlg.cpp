/*
 * Defines the event dialog's control template and runs the dialog on a working copy of one world
 * map event. The constructor copies the event, builds the graphic and variable lists, and binds
 * the name control to the copy and every page control to m_Edit. The page list moves pages between
 * the copy's page table, its working table and m_Edit. OnInitDialog attaches the controls and
 * loads the first page. Each command then updates enabling, stores bound changes through the list
 * and redraws the preview. Ok records an undo step, writes the copy back, marks the map modified
 * and closes.
 */
#include "editor/settings/world_event_dlg.h"

#include <algorithm>

#include "editor/settings/settings_templates.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/image_sheets.h"
#include "editor/shell/variable_names.h"
#include "lib/paths.h"
#include "lib/str_util.h"
#include "lib/ui/file_dialogs.h"
#include "model/condition_tables.h"
#include "model/gval_info.h"

namespace {

constexpr int kDialogKind = 1;
constexpr int kCell = 32;
constexpr int kNameChars = 20;
constexpr int kPathChars = 260;
constexpr int32_t kValueLimit = 999999;
constexpr int kListAccelTable = 108;
constexpr int kListPopupMenu = 115;
constexpr int kPageGroup = 1;
constexpr int kConditionGroup = 2;

// The fourth field puts a row in the page-data group (P) or the condition group (C); rows with 0
// belong to neither.
cDialogTemplate EventTable() {
    using D = cWorldEventDlg;
    constexpr int P = kPageGroup, C = kConditionGroup;
    cDialogTemplate t;
    t.title = "イベント";
    t.ctrls = {
        {kCtrlEditStr, D::kNameId, "イベント名", 0, 0, 0, 2 * kNameChars, 0, 0},
        {kCtrlList, cEventPageList::kListId, "", 0, 0, 0, 0, 8, kStyleExtendedSel},
        {kCtrlButton, D::kInsertId, "挿入", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, D::kDeleteId, "削除", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlGroupBox, 0, "出現条件", C, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kAfterWorldId, "ワールド", C, 0, 0, 5, 0, kStyleRight},
        {kCtrlSpin, D::kAfterWorldSpinId, "", C, 0, 0, 0, 0, 0},
        {kCtrlStatic, 0, "をクリアする　※「0」なら常に出現", C, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlCombo, D::kVarId, "", C, 0, 0, 24, 0, 0},
        {kCtrlButton, D::kRenameId, "_", C, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlStatic, 0, "が", C, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditVal, D::kVarValueId, "", C, 0, 0, 8, 0, kStyleSameRow | kStyleRight},
        {kCtrlSpin, D::kVarValueSpinId, "", C, 0, 0, 0, 0, 0},
        {kCtrlCombo, D::kCompareId, "", C, 0, 0, 8, 0, kStyleSameRow},
        {kCtrlEditVal, D::kTotalScoreId, "トータルスコアが", C, 0, 0, 8, 0, kStyleRight},
        {kCtrlSpin, D::kTotalScoreSpinId, "", C, 0, 0, 0, 0, 0},
        {kCtrlStatic, 0, "以上", C, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlGroupBox, 0, "ページデータ", P, 0, 0, 0, 0, 0},
        {kCtrlCombo, D::kGraphicId, "グラフィック", P, 0, 0, 6, 0, 0},
        {kCtrlPicture, D::kPreviewId, "", P, 0, 0, kCell, kCell, kStyleSameRow},
        {kCtrlCombo, D::kKindId, "イベントタイプ", P, 0, 0, 10, 0, 0},
        {kCtrlEditVal, D::kWorldId, "ワールド番号", P, 0, 0, 5, 0, kStyleRight},
        {kCtrlSpin, D::kWorldSpinId, "", P, 0, 0, 0, 0, 0},
        {kCtrlStatic, 0, "※「0」なら番号なし（最初からクリアされた状態）", P, 0, 0, 0, 0, 0},
        {kCtrlEditStr, D::kWorldNameId, "ワールド名", P, 0, 0, 2 * kNameChars, 0, 0},
        {kCtrlEditStr, D::kStageFileId, "開始ステージ", P, 0, 0, 40, 0, kStylePath},
        {kCtrlButton, D::kBrowseId, "参照", P, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlCheck, D::kPassId, "クリアしなくても通行可能", P, 0, 0, 0, 0, 0},
        {kCtrlCheck, D::kReplayId, "クリア後も再プレイ可能", P, 0, 0, 0, 0, 0},
        {kCtrlCombo, D::kOnClearId, "ゲームクリア", P, 0, 0, 14, 0, 0},
        {kCtrlButton, D::kOkId, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, D::kCancelId, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

}  // namespace

void DescribeEventPageRow(std::string& out, int, const cEdWorldEventEntry* page) {
    // A null page reads as world 0.
    out = StrPrintf("ワールド番号 %d", page ? page->m_nWorld : 0);
}

void cEventPageList::Configure(Param& param, Table* bound, Table* working, cEdWorldEventEntry* edit) {
    // Hands the list the event's page table, the working table and the edit buffer, with the row
    // describer and a limit of kMaxPages pages.
    param.Set(kListId, bound, working, edit, 1, DescribeEventPageRow, 1, 1, kMaxPages, 0, 1, 0);
}

cWorldEventDlg::cWorldEventDlg(cWindow* owner, cWindowManager* manager, cEdWorldEvent* event)
    : cDialog(kResourceId, owner, kDialogKind, manager), m_pEvent(event) {
    // Every other window is disabled while it runs: a child of one would be too.
    m_hParent = nullptr;
    // With no event (null) the copy keeps its default contents and Ok writes nothing back.
    if (m_pEvent) m_Work = *m_pEvent;
    // Built before the combos below are given the lists' addresses.
    MakeGraphicList();
    MakeVarList();
    cEventPageList::Configure(m_PageList.Param, &m_Work.m_vEntry, &m_Pages, &m_Edit);
    // World numbers range from 0 to kMaxWorldNumber; the variable value and total score range from
    // -999999 to 999999.
    m_Values.resize(4);
    m_Values[0].Param.Set(kAfterWorldId, &m_Edit.m_nAfterWorld, 0, kMaxWorldNumber, kAfterWorldSpinId, 1);
    m_Values[1].Param.Set(kVarValueId, &m_Edit.m_nVarValue, -kValueLimit, kValueLimit, kVarValueSpinId, 1);
    m_Values[2].Param.Set(kTotalScoreId, &m_Edit.m_nTotalScore, -kValueLimit, kValueLimit, kTotalScoreSpinId, 1);
    m_Values[3].Param.Set(kWorldId, &m_Edit.m_nWorld, 0, kMaxWorldNumber, kWorldSpinId, 1);
    m_Combos.resize(5);
    // Entry 0 of the variable list is the no-condition text, so data 0 means no variable condition
    // in UpdateCtrlStates.
    m_Combos[0].Param.Set(kVarId, &m_Edit.m_nVar, &m_VarTexts, 0);
    m_Combos[1].Param.Set(kCompareId, &m_Edit.m_nCompare, kCompareNames, 0);
    m_Combos[2].Param.Set(kGraphicId, &m_Edit.m_nGraphic, &m_GraphicTexts, 0);
    m_Combos[3].Param.Set(kKindId, &m_Edit.m_nKind, kWorldEventKindNames, 0);
    m_Combos[4].Param.Set(kOnClearId, &m_Edit.m_nOnClear, kWorldClearActionNames, 0);
    m_Checks.resize(2);
    m_Checks[0].Param.Set(kPassId, &m_Edit.m_bPassBeforeClear);
    m_Checks[1].Param.Set(kReplayId, &m_Edit.m_bReplayAfterClear);
    m_Texts.resize(3);
    // The name binds to the copy itself, not to m_Edit, so it belongs to the event and stays the
    // same on every page.
    m_Texts[0].Param.Set(kNameId, &m_Work.m_strName, kNameChars, 1);
    m_Texts[1].Param.Set(kWorldNameId, &m_Edit.m_strWorldName, kNameChars, 1);
    m_Texts[2].Param.Set(kStageFileId, &m_Edit.m_strStageFile, kPathChars, 1);
    m_Buttons.resize(4);
    m_Buttons[0].Param.SetId(kInsertId);
    m_Buttons[1].Param.SetId(kDeleteId);
    m_Buttons[2].Param.SetId(kRenameId);
    m_Buttons[3].Param.SetId(kBrowseId);
    m_Preview.Param.Set(kPreviewId, kCell, kCell);
}

void cWorldEventDlg::MakeGraphicList() {
    const cImage& sheet = EditorContext().Sheets().images[kSheetWorldEvents];
    // One graphic per full 32-dot row of the sheet: a height of 100 gives 3 rows, "1" to "3"; a
    // null sheet gives an empty list.
    const int rows = sheet.IsNull() ? 0 : sheet.Height() / kCell;
    m_GraphicTexts.clear();
    for (int i = 0; i < rows; ++i) m_GraphicTexts.PushBack(StrPrintf("%d", i + 1));
}

void cWorldEventDlg::MakeVarList() {
    std::vector<std::string> names;
    MakeVarNameList(names, EditorContext().CommonVars());
    m_VarTexts.clear();
    // Comes first, so each common variable's entry sits one above its position in names.
    m_VarTexts.PushBack("変数条件なし");
    for (const std::string& name : names) m_VarTexts.PushBack(name);
}

void cWorldEventDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    // The dialog's own canvas is hidden; the picture control draws the preview.
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_PageList);
    AttachCtrls(m_Values);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Preview);
    AttachCtrls(m_Buttons);
    PageList().SetAccelAndPopup(kListAccelTable, kListPopupMenu, 1, 1);
    // The first page is selected before DataToControls, so the controls show that page.
    PageList().SelectOnly(0, 1);
    DataToControls();
    UpdateCtrlStates();
    // Set only after the controls are filled, so commands raised while filling neither update
    // states nor store changes.
    m_bReady = 1;
    DrawPreview();
}

void cWorldEventDlg::OnCommand(int id, int code) {
    // The base handling runs before this dialog's own handling of every command.
    cDialog::OnCommand(id, code);
    cEventPageList& list = PageList();
    const bool click = code == kNotifyClick;
    switch (id) {
        case kOkId:
            if (click) Ok();
            return;
        case kCancelId:
        // Closes without writing back, so the event keeps its former values; a variable renamed
        // meanwhile stays renamed.
        case win::IDCANCEL:  // the close box
            if (click) Close(0);
            return;
        case kInsertId:
            // The controls reload from the new current page, except the list itself.
            if (click && list.Insert()) RefreshPage();
            break;
        case kDeleteId:
            if (click && list.Delete(-1, 0)) RefreshPage();
            break;
        case kBrowseId:
            if (click) Browse();
            break;
        case kRenameId:
            if (click) Rename();
            break;
        case cEventPageList::kListId:
            if (code == kNotifySelChange) {
                // The list takes the new selection into m_Edit before the controls reload from it.
                list.ReadSelection();
                RefreshPage();
            }
            break;
        default:
            break;
    }
    // Typing a world number leaves the controls as they are, so a road's
    // number can be typed before its type is changed.
    if (m_bReady && id != kWorldId) UpdateCtrlStates();
    // The list's keys and popup menu can change the current page, so the controls reload
    // afterwards.
    if (list.OnAccelCommand(id) || list.OnMenuCommand(id)) RefreshPage();
    // Only a command that FindBinding matches to a bound control stores, and never before the
    // dialog is ready.
    if (m_bReady && FindBinding(id, code)) StoreChange();
    // The list's row texts and the preview are redrawn after every command, so a changed world
    // number or graphic shows at once.
    RedrawList();
    DrawPreview();
}

// Every control but the list into the name and the edit buffer, then the
// buffer into the current page, so the row text follows the world number.
void cWorldEventDlg::StoreChange() {
    for (cCtrl* control : m_Ctrls)
        if (control != &m_PageList.m_Ctrl) control->Store();
    PageList().ApplyEdit();
}

void cWorldEventDlg::UpdateCtrlStates() {
    // Variable data 0 is the no-condition entry.
    const bool withVar = FindCtrl(m_Combos, kVarId)->m_Ctrl.GetCurData() != 0;
    EnableCtrl(m_Values, kVarValueId, withVar);
    EnableCtrl(m_Combos, kCompareId, withVar);
    const int32_t kind = FindCtrl(m_Combos, kKindId)->m_Ctrl.GetCurData();
    // A kind outside 0 to 2 leaves the world controls and the world number as they are.
    if (kind < 0 || kind > 2) return;
    // Only the world type enables the number, name, stage, passage, replay and clear controls;
    // other types disable them.
    const bool world = kind == kWorldEventWorld;
    EnableCtrl(m_Values, kWorldId, world);
    EnableCtrl(m_Texts, kWorldNameId, world);
    EnableCtrl(m_Texts, kStageFileId, world);
    EnableCtrl(m_Checks, kPassId, world);
    EnableCtrl(m_Checks, kReplayId, world);
    EnableCtrl(m_Combos, kOnClearId, world);
    // Roads and walls have no number; the page takes the 0 at its next store.
    if (!world) FindCtrl(m_Values, kWorldId)->m_Ctrl.SetValue(0);
}

void cWorldEventDlg::DrawPreview() {
    if (!m_bReady) return;
    cImage& preview = m_Preview.m_Ctrl.m_Canvas;
    if (preview.IsNull()) return;
    preview.Fill(win::Rgb(0, 0, 0));
    // The typed text is parsed and clamped, so a number past kMaxWorldNumber draws as the maximum;
    // only zero or nonzero changes the picture.
    const int32_t world = std::clamp<int32_t>(FindCtrl(m_Values, kWorldId)->m_Ctrl.ParseText(), 0, kMaxWorldNumber);
    const int32_t graphic = FindCtrl(m_Combos, kGraphicId)->m_Ctrl.GetCurData();
    const cImage& sheet = EditorContext().Sheets().images[kSheetWorldEvents];
    // A graphic past the sheet (a damaged or foreign file) stays black.
    if (!sheet.IsNull() && graphic >= 0 && (graphic + 1) * kCell <= sheet.Height())
        preview.Blt(0, 0, kCell, kCell, sheet, world == 0 ? kCell : 0, graphic * kCell, 1);
    m_Preview.m_Ctrl.Present();
}

void cWorldEventDlg::Browse() {
    std::string path;
    // A cancelled dialog returns with the stage path unchanged.
    if (!OpenFileDialog(m_hWnd, path, "data\\stg4", "ステージファイルの選択", "StageFile ( *.stg4_* )|*.stg4_*|",
                        "stg4_*", false, nullptr))
        return;
    // A file outside the program folder cannot be named by the record.
    if (!MakeRelativePath(path)) return;
    FindCtrl(m_Texts, kStageFileId)->m_Ctrl.SetText(path);
}

void cWorldEventDlg::Rename() {
    cSafeVector<cEdGValInfo>& names = EditorContext().CommonVars();
    cCtrlCombo<int32_t>& combo = FindCtrl(m_Combos, kVarId)->m_Ctrl;
    // A rename that fails or is cancelled leaves the list and the saved names alone.
    if (!RenameVariable(this, names, combo.GetCurData(), Button(kRenameId))) return;
    MakeVarList();
    // The list is rebuilt and handed again to the combo so the new name shows in it.
    combo.SetList(&m_VarTexts);
    // A project-wide change: written at once, whatever the dialog's end.
    SaveCommonVarNames();
}

void cWorldEventDlg::Ok() {
    // The controls' last values reach the copy before it is written back.
    ControlsToData();
    // The undo step is recorded before the event is overwritten.
    PushWorldMapUndo();
    if (m_pEvent) *m_pEvent = m_Work;
    // Marks the world map as changed.
    WorldMapModified() = 1;
    Close(1);
}

cCtrl* cWorldEventDlg::Button(uint16_t id) {
    cCtrlEntry<cCtrlButton>* entry = FindCtrl(m_Buttons, id);
    // Null when no button has that id.
    return entry ? &entry->m_Ctrl : nullptr;
}

// Makes the dialog template for resource 161 available.
void RegisterWorldEventTemplates() { RegisterDialogTemplate(cWorldEventDlg::kResourceId, EventTable()); }
