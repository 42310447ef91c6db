/*
 * Implements the sword type database page and the dialog that edits one sword position. The page
 * binds two bitmap paths with browse buttons, plus a position list whose insert, edit, delete,
 * accelerator and menu actions each call List().ApplyEdit() when they succeed. cSwordPosDlg binds
 * its controls directly into the list's working entry at the current index. OK writes the controls
 * back before closing, while cancel closes without writing. The dialog's template is registered
 * under cSwordPosDlg::kResourceId.
 */
#include "editor/database/sword_page.h"

#include "editor/database/database_pages.h"
#include "editor/database/database_templates.h"
#include "editor/shell/editor_context.h"
#include "lib/str_util.h"
#include "model/database.h"

using namespace swordctl;

namespace {

const cFileChoice kSwordChoice = {"bmp\\sword\\", "ビットマップの選択", "BitmapFile ( *.bmp )|*.bmp|", "bmp"};

constexpr int kPathBytes = 259;  // a 260-byte buffer with its end mark
constexpr int kPathWidth = 40;
constexpr int kValueWidth = 6;
// Most positions the list accepts.
constexpr int kMaxPositions = 99;
constexpr int kDirectionCount = 4;
constexpr int kStyleInsertDelete = 1;  // table 108, menu 115

}  // namespace

// A direction outside 0 to 3 gets an empty name: direction 9, shift (4,-2), size 16 by 8 and time
// 5 give "(4,-2) 横16 縦8 時間5".
void SwordPosRowText(std::string& out, int, const cEdSwordPos* pos) {
    const int direction = pos->m_nDirection;
    const char* name = direction >= 0 && direction < kDirectionCount ? kSwordDirectionNames[direction] : "";
    out = StrPrintf("%s(%d,%d) 横%d 縦%d 時間%d", name, pos->m_nShiftX, pos->m_nShiftY, pos->m_nWidth, pos->m_nHeight,
                    pos->m_nTime);
}

// ---- cSwordTypePage

cSwordTypePage::cSwordTypePage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(DbPageSpec(eDbTable::SwordType), EditorContext().Database().m_vSwordType, owner, manager) {
    AddRows({
        {kCtrlCheck, dbctl::kNameIsFile, "ファイル名と同じ", 0, 0, 0, 0, 0, 0},
        {kCtrlEditStr, kPathLeft, "ビットマップ（左向き用）", 0, 0, 0, kPathWidth, 0, kStylePath},
        {kCtrlButton, kBrowseLeft, "参照", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditStr, kPathRight, "ビットマップ（右向き用）", 0, 0, 0, kPathWidth, 0, kStylePath},
        {kCtrlButton, kBrowseRight, "参照", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlGroupBox, 0, "ソードの位置", 1, 0, 0, 0, 0, 0},
        {kCtrlList, kPosList, "", 1, 0, 0, 0, 8, kStyleExtendedSel},
        {kCtrlButton, kPosInsert, "挿入", 1, 0, 0, 0, 0, 0},
        {kCtrlButton, kPosEdit, "編集", 1, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlButton, kPosDelete, "削除", 1, 0, 0, 0, 0, kStyleSameRow},
    });
    // While the box is checked, the entry's name follows the left bitmap path.
    UseNameFollowsFile(&m_Edit.m_bNameIsFile, kPathLeft);
    // Two text bindings are appended after the existing ones, so the last two slots are the new
    // ones.
    m_Texts.resize(m_Texts.Size() + 2);
    m_Texts[m_Texts.Size() - 2].Param.Set(kPathLeft, &m_Edit.m_strPathLeft, kPathBytes, 0);
    m_Texts.back().Param.Set(kPathRight, &m_Edit.m_strPathRight, kPathBytes, 0);
    // The choosers are bound: a click counts as a change, so the chosen path is stored at once.
    m_Buttons.resize(m_Buttons.Size() + 2);
    m_Buttons[m_Buttons.Size() - 2].Param.SetId(kBrowseLeft);
    m_Buttons.back().Param.SetId(kBrowseRight);
    // Among its arguments, the list binds m_vPos, SwordPosRowText for the row text and a limit of
    // kMaxPositions rows.
    m_Positions.Param.Set(kPosList, nullptr, &m_Edit.m_vPos, nullptr, 1, &SwordPosRowText, 0, 1, kMaxPositions, 0,
                          1, 0);
}

void cSwordTypePage::AttachPageCtrls() { AttachCtrls(m_Positions); }

void cSwordTypePage::InitPage() {
    // Uses accelerator table 108 and popup menu 115, then selects the first row before the data is
    // shown.
    m_Positions.m_Ctrl.SetAccelAndPopup(108, 115, kStyleInsertDelete, 1);
    m_Positions.m_Ctrl.SetCurSel(0, 1);
    DataToControls();
}

bool cSwordTypePage::OnPageCommand(int id, int code) {
    cSwordPosList& positions = m_Positions.m_Ctrl;
    const bool click = code == kNotifyClick;
    if (click && (id == kBrowseLeft || id == kBrowseRight))
        return ChooseFileInto(id == kBrowseLeft ? kPathLeft : kPathRight, kSwordChoice);
    if (id == kPosList && code == kNotifySelChange) {
        positions.ReadSelection();
    } else if ((id == kPosList && code == kNotifyDblClick) || (click && id == kPosEdit)) {
        // The dialog edits the selected position; ApplyEdit runs only when the edit reports a
        // change.
        if (positions.EditPosition(m_pPosDlg, cSwordPosDlg::kResourceId, m_pWindowManager, 0, 1)) List().ApplyEdit();
    } else if (click && id == kPosInsert) {
        if (positions.InsertPosition(m_pPosDlg, cSwordPosDlg::kResourceId, m_pWindowManager, 0, 1))
            List().ApplyEdit();
    } else if (click && id == kPosDelete) {
        if (positions.Delete(-1, 0)) List().ApplyEdit();
    } else if (positions.OnAccelCommand(id) || positions.OnMenuCommand(id)) {
        List().ApplyEdit();
    }
    // Every other command falls through and returns true.
    return true;
}

// ---- cSwordPosDlg

namespace {

// Groups are numbered from 1, so the time edit and the buttons use 0 for no group.
enum { kDirectionGroup = 1, kSizeGroup, kSourceGroup };

cDialogTemplate PosTable() {
    cDialogTemplate t;
    t.title = "ソードの位置";
    t.ctrls = {
        {kCtrlGroupBox, 0, "攻撃方向", kDirectionGroup, 0, 0, 0, 0, 0},
        {kCtrlCombo, kDirection, "方向", kDirectionGroup, 0, 0, 6, 0, 0},
        {kCtrlEditVal, kShiftX, "位置のズレX(dot)", kDirectionGroup, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kShiftXSpin, "", kDirectionGroup, 0, 0, 0, 0, 0},
        {kCtrlCheck, kFlipX, "右向きなら反転", kDirectionGroup, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditVal, kShiftY, "位置のズレY(dot)", kDirectionGroup, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kShiftYSpin, "", kDirectionGroup, 0, 0, 0, 0, 0},
        {kCtrlCheck, kFlipY, "右向きなら反転", kDirectionGroup, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlGroupBox, 0, "幅", kSizeGroup, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kWidth, "横幅", kSizeGroup, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kWidthSpin, "", kSizeGroup, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kHeight, "縦幅", kSizeGroup, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kHeightSpin, "", kSizeGroup, 0, 0, 0, 0, 0},
        {kCtrlGroupBox, 0, "表示元座標（ビットマップのどこから表示するか）", kSourceGroup, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kSrcX, "X", kSourceGroup, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kSrcXSpin, "", kSourceGroup, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kSrcY, "Y", kSourceGroup, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kSrcYSpin, "", kSourceGroup, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kTime, "表示時間(1/10s)", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kTimeSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, 1000, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, 1001, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

}  // namespace

cSwordPosDlg::cSwordPosDlg(uint16_t resourceId, cDialog* parent, int kind, cWindowManager* manager, cCtrl* owner,
                           int value)
    : cDialog(resourceId, parent, kind, manager, owner, value) {
    // When the parent is not a sword page or the index is out of range, the dialog edits the
    // scratch m_NoPos and changes no list entry.
    cEdSwordPos* pos = &m_NoPos;
    if (auto* page = dynamic_cast<cSwordTypePage*>(parent)) {
        cSwordPosList& positions = page->PosList();
        const int index = positions.GetCurIndex();
        if (positions.m_pWorking && positions.m_pWorking->InRange(index)) pos = &positions.m_pWorking->At(index);
    }
    m_Values.resize(7);
    // Shifts range from -320 to 320 and -240 to 240, source coordinates from 0 to 639 and 0 to
    // 479, sizes up to 640 and 480, and time from 0 to 999.
    m_Values[0].Param.Set(kShiftX, &pos->m_nShiftX, -320, 320, kShiftXSpin, 1);
    m_Values[1].Param.Set(kShiftY, &pos->m_nShiftY, -240, 240, kShiftYSpin, 1);
    m_Values[2].Param.Set(kSrcX, &pos->m_nSrcX, 0, 639, kSrcXSpin, 1);
    m_Values[3].Param.Set(kSrcY, &pos->m_nSrcY, 0, 479, kSrcYSpin, 1);
    m_Values[4].Param.Set(kWidth, &pos->m_nWidth, 0, 640, kWidthSpin, 1);
    m_Values[5].Param.Set(kHeight, &pos->m_nHeight, 0, 480, kHeightSpin, 1);
    m_Values[6].Param.Set(kTime, &pos->m_nTime, 0, 999, kTimeSpin, 1);
    m_Checks.resize(2);
    m_Checks[0].Param.Set(kFlipX, &pos->m_bFlipShiftX);
    m_Checks[1].Param.Set(kFlipY, &pos->m_bFlipShiftY);
    m_Direction.Param.Set(kDirection, &pos->m_nDirection, kSwordDirectionNames, 0);
}

void cSwordPosDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    // The dialog's canvas stays hidden.
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_Values);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Direction);
    DataToControls();
    // Ready is set only after the controls show the data.
    m_bReady = 1;
}

void cSwordPosDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // Only clicks matter: 1000 (OK) writes the controls back and closes with 1, while 1001 or
    // IDCANCEL closes with 0 and writes nothing.
    if (code != kNotifyClick) return;
    if (id == 1000) {
        ControlsToData();
        Close(1);
    } else if (id == 1001 || id == win::IDCANCEL) {
        Close(0);
    }
}

void RegisterSwordPosTemplates() { RegisterDialogTemplate(cSwordPosDlg::kResourceId, PosTable()); }
