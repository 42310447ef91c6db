/*
 * Implements three database tabs whose entries name a bitmap file, plus the dialog that edits one
 * effect frame. Each page constructor picks its file choice through UseFileVariant, adds its extra
 * control rows, and binds them to fields of the page's edit buffer m_Edit. The effect tab's frame
 * list edits m_Edit.m_vFrame directly, and every command that changes it ends in
 * List().ApplyEdit(), which carries the buffer into the current entry. cEffectFrameDlg binds its
 * two edits to the list's current frame, so its OK writes straight into that row. The frame
 * dialog's layout is registered under its resource id by RegisterEffectFrameTemplates.
 */
#include "editor/database/bitmap_pages.h"

#include "editor/database/database_pages.h"
#include "editor/database/database_templates.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/project_load.h"
#include "lib/message_box.h"
#include "lib/str_util.h"
#include "model/database.h"

using namespace bmpctl;

namespace {

// The one filter the three file choices share, so each browser lists only .bmp files.
constexpr const char* kBitmapFilter = "BitmapFile ( *.bmp )|*.bmp|";
// Each tab browses its own subfolder of bmp; only the chara-specific choice has its own title.
const cFileChoice kCharaBitmapChoice = {"bmp\\chara_sp\\", "専用bmpの選択", kBitmapFilter, "bmp"};
const cFileChoice kEffectChoice = {"bmp\\effect\\", "ビットマップの選択", kBitmapFilter, "bmp"};
const cFileChoice kPictureChoice = {"bmp\\picture\\", "ビットマップの選択", kBitmapFilter, "bmp"};

// Character width of every numeric edit here: the effect's cell sizes and the frame dialog's two
// values.
constexpr int kValueWidth = 6;
// Frame count limit handed to the effect's frame list binding.
constexpr int kMaxFrames = 99;
constexpr int kStyleInsertDelete = 1;  // table 108, menu 115

// The editor's database, whose tables the page constructors bind.
cEdDatabase& Db() { return EditorContext().Database(); }

}  // namespace

// The row index is ignored. A frame 3 shown for 5 tenths of a second reads "3-5".
void EffectFrameRowText(std::string& out, int, const cEdEffectFrame* frame) {
    out = StrPrintf("%d-%d", frame->m_nFrame, frame->m_nTime);
}

// ---- cBmpCharaExcPage

cBmpCharaExcPage::cBmpCharaExcPage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(DbPageSpec(eDbTable::BmpCharaExc), Db().m_vBmpCharaExc, owner, manager) {
    UseFileVariant(kCharaBitmapChoice);
    AddRows({{kCtrlCheck, kGiant, "巨大キャラ", 0, 0, 0, 0, 0, 0},
             {kCtrlCombo, kGiantScale, "", 0, 0, 0, 8, 0, kStyleSameRow}});
    // Appends one check entry instead of assigning, so any entries already in m_Checks are kept.
    m_Checks.resize(m_Checks.Size() + 1);
    m_Checks.back().Param.Set(kGiant, &m_Edit.m_bGiant);
    // Binds the scale combo to m_nGiantScale with its name table and kGiantScaleMin.
    m_Scale.Param.Set(kGiantScale, &m_Edit.m_nGiantScale, kGiantScaleNames, kGiantScaleMin);
}

void cBmpCharaExcPage::AttachPageCtrls() { AttachCtrls(m_Scale); }

void cBmpCharaExcPage::SyncControls() {
    SyncNameWithFile();
    // The check is looked up by id. If it is not found, it counts as unchecked.
    cCtrlEntry<cCtrlCheck<int32_t>>* giant = FindCtrl(m_Checks, kGiant);
    // The scale combo is enabled only while "巨大キャラ" is checked. Toggling the box re-runs this
    // sync, so the combo follows it.
    m_Scale.m_Ctrl.Enable(giant && giant->m_Ctrl.GetCheck() != 0);
}

void cBmpCharaExcPage::CommitTable() {
    // The table is committed first, so the images are rebuilt from the stored entries rather than
    // from stale ones.
    cDatabasePage::CommitTable();
    cEditorContext& editor = EditorContext();
    // A failure only shows the message; nothing is returned, so committing carries on.
    if (!LoadCharaBitmaps(editor.CharaBitmaps(), editor.Database().m_vBmpCharaExc))
        ErrorBox("キャラの専用bmpの生成に失敗しました！");
}

// ---- cEffectPage

cEffectPage::cEffectPage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(DbPageSpec(eDbTable::Effect), Db().m_vEffect, owner, manager) {
    UseFileVariant(kEffectChoice);
    AddRows({
        {kCtrlEditVal, kCellWidth, "横幅", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kCellWidthSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kCellHeight, "縦幅", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kCellHeightSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlCheck, kAllowGiant, "巨大化を許可", 0, 0, 0, 0, 0, 0},
        {kCtrlGroupBox, 0, "アニメ", 1, 0, 0, 0, 0, 0},
        {kCtrlList, kFrameList, "", 1, 0, 0, 0, 8, kStyleExtendedSel},
        {kCtrlButton, kFrameInsert, "挿入", 1, 0, 0, 0, 0, 0},
        {kCtrlButton, kFrameEdit, "編集", 1, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlButton, kFrameDelete, "削除", 1, 0, 0, 0, 0, kStyleSameRow},
    });
    m_Sizes.resize(2);
    // Cell width runs from 1 to 640 and height from 1 to 480, with a spin step of 1. Values
    // outside these ranges are clipped by the edit binding.
    m_Sizes[0].Param.Set(kCellWidth, &m_Edit.m_nCellWidth, 1, 640, kCellWidthSpin, 1);
    m_Sizes[1].Param.Set(kCellHeight, &m_Edit.m_nCellHeight, 1, 480, kCellHeightSpin, 1);
    m_Checks.resize(m_Checks.Size() + 1);
    m_Checks.back().Param.Set(kAllowGiant, &m_Edit.m_bAllowGiant);
    // The list holds the edit buffer's frame vector itself, so inserting, editing or deleting
    // changes m_Edit until ApplyEdit copies it.
    m_Frames.Param.Set(kFrameList, nullptr, &m_Edit.m_vFrame, nullptr, 1, &EffectFrameRowText, 0, 1, kMaxFrames, 0,
                       1, 0);
}

void cEffectPage::AttachPageCtrls() {
    AttachCtrls(m_Sizes);
    AttachCtrls(m_Frames);
}

void cEffectPage::InitPage() {
    // Gives the frame list accelerator table 108 and popup menu 115 with insert and delete
    // enabled.
    m_Frames.m_Ctrl.SetAccelAndPopup(108, 115, kStyleInsertDelete, 1);
    // Selects the first row before the controls are filled, so the list starts with a current
    // frame.
    m_Frames.m_Ctrl.SetCurSel(0, 1);
    DataToControls();
}

bool cEffectPage::OnPageCommand(int id, int code) {
    cCtrlList<cEdEffectFrame>& frames = m_Frames.m_Ctrl;
    const bool click = code == kNotifyClick;
    if (id == kFrameList && code == kNotifySelChange) {
        // A new selection only updates the list's current row; the entry does not change, so no
        // ApplyEdit is made.
        frames.ReadSelection();
    } else if ((id == kFrameList && code == kNotifyDblClick) || (click && id == kFrameEdit)) {
        // The frame dialog opens on the current row, and only an OK result copies the buffer into
        // the entry.
        if (frames.EditCurrent(m_pFrameDlg, cEffectFrameDlg::kResourceId, m_pWindowManager, 0, 1))
            List().ApplyEdit();
    } else if (click && id == kFrameInsert) {
        // Also when the list is full (nothing opens): the edit buffer goes to the entry as after a change.
        if (frames.InsertAndEdit(m_pFrameDlg, cEffectFrameDlg::kResourceId, m_pWindowManager, 0, 1))
            List().ApplyEdit();
    } else if (click && id == kFrameDelete) {
        // ApplyEdit runs only when a row was actually removed.
        if (frames.Delete(-1, 0)) List().ApplyEdit();
    } else if (frames.OnAccelCommand(id) || frames.OnMenuCommand(id)) {
        List().ApplyEdit();
    }
    // Returns true for every id, whether or not it matched a branch.
    return true;
}

// ---- cEffectFrameDlg

namespace {

// The OK and Cancel buttons get ids 1000 and 1001, which OnCommand checks for.
cDialogTemplate FrameTable() {
    cDialogTemplate t;
    t.title = "アニメ";
    t.ctrls = {
        {kCtrlEditVal, kFrameNo, "コマ", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kFrameNoSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kFrameTime, "表示時間(1/10s)", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kFrameTimeSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, 1000, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, 1001, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

}  // namespace

cEffectFrameDlg::cEffectFrameDlg(uint16_t resourceId, cDialog* parent, int kind, cWindowManager* manager,
                                 cCtrl* owner, int value)
    : cDialog(resourceId, parent, kind, manager, owner, value) {
    // Falls back to the dialog's own m_NoFrame when the parent is not an effect tab or its current
    // index is out of range. Edits then land there and are dropped with the dialog.
    cEdEffectFrame* frame = &m_NoFrame;
    if (auto* page = dynamic_cast<cEffectPage*>(parent)) {
        cCtrlList<cEdEffectFrame>& frames = page->FrameList();
        const int index = frames.GetCurIndex();
        if (frames.m_pWorking && frames.m_pWorking->InRange(index)) frame = &frames.m_pWorking->At(index);
    }
    m_Values.resize(2);
    // The frame number runs from 0 to 640 and the display time from 0 to 999 tenths of a second.
    m_Values[0].Param.Set(kFrameNo, &frame->m_nFrame, 0, 640, kFrameNoSpin, 1);
    m_Values[1].Param.Set(kFrameTime, &frame->m_nTime, 0, 999, kFrameTimeSpin, 1);
}

void cEffectFrameDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    // The dialog has no preview, so its canvas is hidden.
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_Values);
    DataToControls();
    // Marked ready only after the controls hold the frame's values.
    m_bReady = 1;
}

void cEffectFrameDlg::OnCommand(int id, int code) {
    // The base class handles the command first; only button clicks go further.
    cDialog::OnCommand(id, code);
    if (code != kNotifyClick) return;
    if (id == 1000) {
        // Writes the edits into the bound frame, which is the tab's list row. The tab then applies
        // the change when the edit call reports OK.
        ControlsToData();
        Close(win::IDOK);
    } else if (id == 1001 || id == win::IDCANCEL) {
        // Cancel and the close box write nothing, so the frame keeps its values.
        Close(0);
    }
}

// ---- cPicturePage

cPicturePage::cPicturePage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(DbPageSpec(eDbTable::Picture), Db().m_vPicture, owner, manager) {
    // Pictures add no rows; the tab is just the file variant.
    UseFileVariant(kPictureChoice);
}

void RegisterEffectFrameTemplates() { RegisterDialogTemplate(cEffectFrameDlg::kResourceId, FrameTable()); }
