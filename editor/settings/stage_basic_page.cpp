/*
 * Builds the stage settings' basic page and keeps its controls in step with the stage. The
 * constructor binds edits, combos and checks to the stage's fields, to the edit config's resize
 * sides and to the page's own width and height copies. The background list is given the stage's
 * layers and the page's m_Backs. OnInitDialog shows the values, and from then on m_bReady lets
 * OnCommand refresh the hidden widths, the memory estimate and the enable states, and report
 * changes to the sheet. Apply stores the controls and, only when the size differs, resizes the
 * stage through SetSize after a free-memory check.
 */
#include "editor/settings/stage_basic_page.h"

#include "editor/settings/settings_templates.h"
#include "editor/settings/stage_back_dlg.h"
#include "editor/settings/stage_sheet.h"
#include "editor/shell/common_dialogs.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/main_window_host.h"
#include "editor/shell/stage_doc.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "lib/sound/sound_manager.h"
#include "lib/str_util.h"
#include "model/database.h"
#include "model/edit_config.h"
#include "model/stage.h"

namespace {

constexpr int kPageKind = 2;
constexpr int kNameChars = 30;
constexpr int kListRows = 8;
constexpr int kBackDialogMode = 0;  // the background dialog hides and disables nothing

// The limits of the four scroll-limit edits: left, right, top, bottom.
struct sLimitRange {
    int min, max;
};
// Indexed in the same order as the limits array in the constructor: left, right, top, bottom.
constexpr sLimitRange kLimitRanges[4] = {{0, 492}, {19, 511}, {0, 497}, {14, 511}};

// The row pitch of a grid of that width: the power of two not below it.
int PitchOf(int width) {
    int pitch = 1;
    while (pitch < width) pitch *= 2;
    return pitch;
}

cDialogTemplate BasicTable() {
    using P = cStageBasicPage;
    // Checks and buttons carrying one of these numbers in their fourth field share it with the
    // group box of that number; kNoGroup (0) is the default and means none.
    enum { kNoGroup, kTextImages, kStock, kRanking, kBackgrounds };
    const auto value = [](uint16_t id, const char* label, unsigned style = 0) {
        return cCtrlDef{kCtrlEditVal, id, label, 0, 0, 0, 6, 0, kStyleRight | style};
    };
    const auto spin = [](uint16_t id) { return cCtrlDef{kCtrlSpin, id, "", 0, 0, 0, 0, 0, 0}; };
    const auto check = [](uint16_t id, const char* label, int group = 0, unsigned style = 0) {
        return cCtrlDef{kCtrlCheck, id, label, group, 0, 0, 0, 0, style};
    };
    const auto combo = [](uint16_t id, const char* label, unsigned style = 0) {
        return cCtrlDef{kCtrlCombo, id, label, 0, 0, 0, 0, 0, style};
    };
    const auto text = [](uint16_t id, const char* label, unsigned style = 0) {
        return cCtrlDef{kCtrlStatic, id, label, 0, 0, 0, 0, 0, style};
    };
    cDialogTemplate t;
    t.title = "基本設定";
    // Each scroll-limit row uses flag kLimitFlagId + i, edit kLimitId + 2i, spin kLimitId + 2i + 1
    // and static kHiddenId + i. The constructor, OnCommand, UpdateControlStates and
    // UpdateHiddenWidths all rely on the same arithmetic.
    t.ctrls = {
        {kCtrlEditStr, P::kNameId, "ステージ名", 0, 0, 0, 2 * kNameChars, 0, 0},
        value(P::kWidthId, "横幅(20～512)"), spin(P::kWidthSpinId), combo(P::kWidthSideId, "", kStyleSameRow),
        value(P::kHeightId, "縦幅(15～512)"), spin(P::kHeightSpinId), combo(P::kHeightSideId, "", kStyleSameRow),
        check(P::kLimitFlagId, "横スクロールの最小値（左端）を設定 →"), value(P::kLimitId, "", kStyleSameRow),
        spin(P::kLimitId + 1), text(P::kHiddenId, "", kStyleSameRow),
        check(P::kLimitFlagId + 1, "横スクロールの最大値（右端）を設定 →"), value(P::kLimitId + 2, "", kStyleSameRow),
        spin(P::kLimitId + 3), text(P::kHiddenId + 1, "", kStyleSameRow),
        check(P::kLimitFlagId + 2, "縦スクロールの最小値（上端）を設定 →"), value(P::kLimitId + 4, "", kStyleSameRow),
        spin(P::kLimitId + 5), text(P::kHiddenId + 2, "", kStyleSameRow),
        check(P::kLimitFlagId + 3, "縦スクロールの最大値（下端）を設定 →"), value(P::kLimitId + 6, "", kStyleSameRow),
        spin(P::kLimitId + 7), text(P::kHiddenId + 3, "", kStyleSameRow),
        combo(P::kScrollKindXId, "横スクロール"), value(P::kAutoSpeedXId, "オートスクロール速度", kStyleSameRow),
        spin(P::kAutoSpeedXSpinId),
        combo(P::kScrollKindYId, "縦スクロール"), value(P::kAutoSpeedYId, "オートスクロール速度", kStyleSameRow),
        spin(P::kAutoSpeedYSpinId),
        check(P::kTimeLimitFlagId, "制限時間あり →"), value(P::kTimeLimitId, "", kStyleSameRow),
        spin(P::kTimeLimitSpinId), value(P::kWarnTimeId, "警告音の開始時間", kStyleSameRow), spin(P::kWarnTimeSpinId),
        value(P::kGravityId, "重力"), spin(P::kGravitySpinId), text(0, "※「0.4」以外での動作は無保障", kStyleSameRow),
        value(1273, "主人公の連続ダメージ無効化時間(1/60s)"), spin(1274), text(0, "※衝撃も無効化", kStyleSameRow),
        value(1275, "主人公の同一キャラから受ける連続ダメージ無効化時間(1/60s)"), spin(1276),
        value(1277, "敵の連続ダメージ無効化時間(1/60s)"), spin(1278),
        value(1279, "敵の同一キャラから受ける連続ダメージ無効化時間(1/60s)"), spin(1280),
        check(P::kShowStatusId, "ステータスウインドウを表示する"),
        combo(P::kBgmId, "BGM"), {kCtrlButton, P::kPlayId, "再生", 0, 0, 0, 0, 0, kStyleSameRow},
        check(P::kBgmLoopId, "ループ再生"), check(P::kBgmKeepId, "ステージのBGMが変わらないなら再生し直さない"),
        check(P::kSkipClearWaitId, "ステージクリアの後、決定キーの入力を待たずにシーンの切り替えを行う　"
                                   "※ただし、ランキングへ登録できなくなる"),
        {kCtrlGroupBox, 0, "ストック", kStock, 0, 0, 0, 0, 0},
        check(P::kStockInId, "ステージ開始前、ストックからステータスを継承", kStock),
        check(P::kStockOutId, "ステージクリア後、ストックへステータスを記憶", kStock),
        {kCtrlGroupBox, 0, "文字画像の表示", kTextImages, 0, 0, 0, 0, 0},
        check(P::kShowStageXId, "STAGE X\n(テストプレイでは無効)", kTextImages),
        check(P::kShowReadyId, "READY\n(テストプレイでは無効)", kTextImages, kStyleSameRow),
        check(P::kShowClearId, "CLEAR！", kTextImages, kStyleSameRow),
        check(P::kShowGameOverId, "GAMEOVER", kTextImages, kStyleSameRow),
        {kCtrlGroupBox, 0, "ランキング", kRanking, 0, 0, 0, 0, 0},
        check(P::kRankingId, "スコア", kRanking), check(P::kRankingId + 1, "残り時間", kRanking, kStyleSameRow),
        check(P::kRankingId + 2, "クリア時間", kRanking, kStyleSameRow),
        check(P::kRankingId + 3, "残りHP", kRanking, kStyleSameRow),
        check(P::kRankingId + 4, "残りSP", kRanking, kStyleSameRow),
        {kCtrlGroupBox, 0, "背景", kBackgrounds, 0, 0, 0, 0, 0},
        {kCtrlList, cStageBackList::kListId, "", kBackgrounds, 0, 0, 0, kListRows, kStyleExtendedSel},
        {kCtrlButton, P::kInsertBackId, "挿入", kBackgrounds, 0, 0, 0, 0, 0},
        {kCtrlButton, P::kEditBackId, "編集", kBackgrounds, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlButton, P::kDeleteBackId, "削除", kBackgrounds, 0, 0, 0, 0, kStyleSameRow},
        text(0, "消費メモリ\r\n上限"), text(P::kMemoryId, "", kStyleSameRow | kStyleRight),
        text(P::kUndoNoteId, ""),
    };
    return t;
}

}  // namespace

cStageBasicPage::cStageBasicPage(cWindow* owner, cWindowManager* manager)
    : cDialog(kResourceId, owner, kPageKind, manager) {
    cEditorContext& editor = EditorContext();
    cEdStage& stage = editor.Stage();
    cEditConfig& config = editor.EditConfig();
    // Width and height bind these copies, not the stage, so ControlsToData never changes the
    // stage's size; Apply compares them and resizes through SetSize.
    m_nWidth = stage.m_Width;
    m_nHeight = stage.m_Height;
    // The five ranking checks bind the list's elements: a short list read
    // from a file gets its missing ones, on as in a new stage.
    while (stage.m_RankingItems.Size() < kRankingItemCount) stage.m_RankingItems.push_back(1);
    // Combo 4 points at m_BgmNames, so the list is filled here before the binding and lives as
    // long as the page.
    FillBgmList(m_BgmNames);

    m_Texts.resize(1);
    m_Texts[0].Param.Set(kNameId, &stage.m_Name, kNameChars, 1);

    m_Values.resize(0);
    const auto addValue = [this](uint16_t id, int32_t* field, int min, int max, uint16_t spinId) {
        m_Values.resize(m_Values.Size() + 1);
        m_Values.back().Param.Set(id, field, min, max, spinId, 1);
    };
    // The edits accept 1..kMaxStageSize; Apply raises anything below kMinWidth or kMinHeight.
    addValue(kWidthId, &m_nWidth, 1, kMaxStageSize, kWidthSpinId);
    addValue(kHeightId, &m_nHeight, 1, kMaxStageSize, kHeightSpinId);
    int32_t* limits[4] = {&stage.m_ScrollMinX, &stage.m_ScrollMaxX, &stage.m_ScrollMinY, &stage.m_ScrollMaxY};
    // For i = 1 (right edge): edit kLimitId + 2, spin kLimitId + 3, range 19..511.
    for (int i = 0; i < 4; ++i)
        addValue(static_cast<uint16_t>(kLimitId + 2 * i), limits[i], kLimitRanges[i].min, kLimitRanges[i].max,
                 static_cast<uint16_t>(kLimitId + 2 * i + 1));
    addValue(kAutoSpeedXId, &stage.m_AutoScrollX, -480, 480, kAutoSpeedXSpinId);
    addValue(kAutoSpeedYId, &stage.m_AutoScrollY, -480, 480, kAutoSpeedYSpinId);
    addValue(kTimeLimitId, &stage.m_TimeLimit, 1, 999, kTimeLimitSpinId);
    addValue(kWarnTimeId, &stage.m_WarnTime, 0, 999, kWarnTimeSpinId);
    addValue(1273, &stage.m_HeroGuard, 0, 9999, 1274);
    addValue(1275, &stage.m_HeroSameGuard, 1, 9999, 1276);
    addValue(1277, &stage.m_EnemyGuard, 0, 9999, 1278);
    addValue(1279, &stage.m_EnemySameGuard, 1, 9999, 1280);

    m_Doubles.resize(1);
    m_Doubles[0].Param.Set(kGravityId, &stage.m_Gravity, 0.1, 1.0, kGravitySpinId, 0.1);

    m_Combos.resize(5);
    // These two bind the edit config, not the stage; Apply saves that config to kEditConfigPath.
    m_Combos[0].Param.Set(kWidthSideId, &config.m_nWidthChangeSide, kResizeXNames, 0);
    m_Combos[1].Param.Set(kHeightSideId, &config.m_nHeightChangeSide, kResizeYNames, 0);
    m_Combos[2].Param.Set(kScrollKindXId, &stage.m_ScrollKindX, kScrollKindNames, 0);
    m_Combos[3].Param.Set(kScrollKindYId, &stage.m_ScrollKindY, kScrollKindNames, 0);
    m_Combos[4].Param.Set(kBgmId, &stage.m_Bgm, &m_BgmNames, 0);

    const std::pair<uint16_t, int32_t*> checks[] = {
        {kLimitFlagId, &stage.m_UseScrollMinX},     {kLimitFlagId + 1, &stage.m_UseScrollMaxX},
        {kLimitFlagId + 2, &stage.m_UseScrollMinY}, {kLimitFlagId + 3, &stage.m_UseScrollMaxY},
        {kTimeLimitFlagId, &stage.m_UseTimeLimit},  {kShowStatusId, &stage.m_ShowStatus},
        {kBgmLoopId, &stage.m_BgmLoop},             {kBgmKeepId, &stage.m_BgmKeep},
        {kSkipClearWaitId, &stage.m_SkipClearWait}, {kStockInId, &stage.m_StockIn},
        {kStockOutId, &stage.m_StockOut},           {kShowStageXId, &stage.m_ShowStageX},
        {kShowReadyId, &stage.m_ShowReady},         {kShowClearId, &stage.m_ShowClear},
        {kShowGameOverId, &stage.m_ShowGameOver},
    };
    for (const auto& c : checks) {
        m_Checks.resize(m_Checks.Size() + 1);
        m_Checks.back().Param.Set(c.first, c.second);
    }
    // At(i) relies on the padding loop in this constructor having made at least kRankingItemCount
    // elements.
    for (int i = 0; i < kRankingItemCount; ++i) {
        m_Checks.resize(m_Checks.Size() + 1);
        m_Checks.back().Param.Set(static_cast<uint16_t>(kRankingId + i), &stage.m_RankingItems.At(i));
    }

    for (uint16_t id : {kHiddenId, uint16_t(kHiddenId + 1), uint16_t(kHiddenId + 2), uint16_t(kHiddenId + 3),
                        kMemoryId, kUndoNoteId}) {
        m_Statics.resize(m_Statics.Size() + 1);
        m_Statics.back().Param.SetId(id);
    }
    for (uint16_t id : {kPlayId, kInsertBackId, kEditBackId, kDeleteBackId}) {
        m_Buttons.resize(m_Buttons.Size() + 1);
        m_Buttons.back().Param.SetId(id);
    }
    // The page's m_Backs goes to the list along with the stage's layers.
    cStageBackList::Configure(m_BackList.Param, &stage.m_Backs, &m_Backs);
}

cStageBasicPage::~cStageBasicPage() {
    // A background dialog still held goes first, then the page's window.
    SafeDelete(m_pBackDlg);
    if (m_hWnd) Destroy();
}

// UpdateControlStates runs before and again after DataToControls so the final enable states match
// the loaded checks. The memory and hidden-width texts read the edits, so they follow
// DataToControls. m_bReady comes last, so notifications raised during set-up neither refresh those
// texts nor mark the sheet changed.
void cStageBasicPage::OnInitDialog() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Values);
    AttachCtrls(m_Doubles);
    AttachCtrls(m_Combos);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Statics);
    AttachCtrls(m_Buttons);
    AttachCtrls(m_BackList);
    BackList().SetKeys();
    UpdateControlStates();
    BackList().SetCurSel(0, 1);
    DataToControls();
    UpdateMemoryInfo();
    UpdateHiddenWidths();
    UpdateControlStates();
    m_bReady = 1;
}

void cStageBasicPage::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    const bool click = code == kNotifyClick;
    cStageBackList& list = BackList();
    if (id == kPlayId && click) {
        PlayBgm();
    } else if (id == kInsertBackId && click) {
        // m_pBackDlg is the slot that holds the background dialog and is released in the
        // destructor.
        list.InsertBack(m_pBackDlg, cStageBackDlg::kResourceId, m_pWindowManager, kBackDialogMode, 1);
    } else if ((id == kEditBackId && click) || (id == cStageBackList::kListId && code == kNotifyDblClick)) {
        list.EditBack(m_pBackDlg, cStageBackDlg::kResourceId, m_pWindowManager, kBackDialogMode, 1);
    } else if (id == kDeleteBackId && click) {
        list.Delete(-1, 0);
    } else if (id == cStageBackList::kListId && code == kNotifySelChange) {
        list.ReadSelection();
    }
    // Only the even offsets 0, 2, 4 and 6 are limit edits. kLimitId + 3, the right edge's spin,
    // fails the % 2 test, and its own edit's change drives the refresh.
    const bool limitFlag = id >= kLimitFlagId && id < kLimitFlagId + 4;
    const bool limitEdit = id >= kLimitId && id <= kLimitId + 6 && (id - kLimitId) % 2 == 0;
    if (m_bReady && (limitFlag || limitEdit)) UpdateHiddenWidths();
    // Only the size edits change the grid the memory estimate measures.
    if (m_bReady && (id == kWidthId || id == kHeightId)) UpdateMemoryInfo();
    if (m_bReady && FindBinding(id, code)) UpdateControlStates();
    // An id the list does not take as an accelerator is offered to it as a menu command.
    if (!list.OnAccelCommand(id)) list.OnMenuCommand(id);
    RedrawList();
    // What the page shows of its own data at its opening changes nothing.
    if (m_bReady) SheetChanged();
}

void cStageBasicPage::OnSetActive() {
    // Refreshes the states when the user returns to this page; nothing is refreshed before
    // initialisation.
    if (m_bReady) UpdateControlStates();
}

void cStageBasicPage::OnSheetApply() {
    // Under a cStageSheet the sheet stores every page; without one the page stores itself. Either
    // way the stage document is marked modified.
    if (auto* sheet = dynamic_cast<cStageSheet*>(m_pSheet))
        sheet->Apply();
    else
        Apply();
    EditorContext().StageDoc().m_bModified = 1;
}

void cStageBasicPage::OnWidgetDestroyed() {
    // Checked before the base call; only a page that had a window stops the BGM and reports its
    // close.
    const bool had = m_hWnd != nullptr;
    cDialog::OnWidgetDestroyed();
    if (!had) return;
    cEditorContext& editor = EditorContext();
    editor.SoundManager().StopBgm();
    // A sheet that goes with the main window finds none to return to.
    if (cMainWindowHost* host = editor.MainWindowHost()) host->WindowClosed(eEditorWindow::StageSettings);
}

void cStageBasicPage::UpdateControlStates() {
    for (int i = 0; i < 4; ++i) {
        // A limit's edit is enabled and its hidden-width text shown only while its flag is
        // checked.
        const bool on = GetCheckState(GetDlgItem(static_cast<uint16_t>(kLimitFlagId + i))) != 0;
        EnableCtrl(m_Values, static_cast<uint16_t>(kLimitId + 2 * i), on);
        ShowCtrl(m_Statics, static_cast<uint16_t>(kHiddenId + i), on);
    }
    const bool timed = GetCheckState(GetDlgItem(kTimeLimitFlagId)) != 0;
    EnableCtrl(m_Values, kTimeLimitId, timed);
    EnableCtrl(m_Values, kWarnTimeId, timed);
    const bool skipWait = GetCheckState(GetDlgItem(kSkipClearWaitId)) != 0;
    // Skipping the clear wait disables all the ranking checks, matching the label's note that
    // ranking then cannot be entered.
    for (int i = 0; i < kRankingItemCount; ++i) EnableCtrl(m_Checks, static_cast<uint16_t>(kRankingId + i), !skipWait);
}

// Writes the parsed text whenever the edit exists, but returns false when there is no such edit or
// its text is empty.
bool cStageBasicPage::EditValue(uint16_t id, int* value) {
    auto* entry = FindCtrl(m_Values, id);
    if (!entry) return false;
    *value = entry->m_Ctrl.ParseText();
    return !entry->m_Ctrl.m_bEmpty;
}

// Reads the typed values, not the stored ones. For example, width 100 with a right limit of 150 is
// cut to 99, and 100 - 99 - 1 = 0 blocks are hidden. A right limit of 80 hides 100 - 80 - 1 = 19.
// The left and top limits hide their own value.
void cStageBasicPage::UpdateHiddenWidths() {
    int w = 0, h = 0, limit[4] = {};
    EditValue(kWidthId, &w);
    EditValue(kHeightId, &h);
    for (int i = 0; i < 4; ++i) EditValue(static_cast<uint16_t>(kLimitId + 2 * i), &limit[i]);
    // Shown as the stage will cut them; nothing is stored.
    const int highest[4] = {w - kMinWidth, w - 1, h - kMinHeight, h - 1};
    for (int i = 0; i < 4; ++i)
        if (limit[i] > highest[i]) limit[i] = highest[i];
    const int hidden[4] = {limit[0], w - limit[1] - 1, limit[2], h - limit[3] - 1};
    for (int i = 0; i < 4; ++i)
        if (auto* text = FindCtrl(m_Statics, static_cast<uint16_t>(kHiddenId + i)))
            text->m_Ctrl.SetText(StrPrintf("隠れる幅 %d(bl)", hidden[i]));
}

// Each call clears the document's undo history first. Need is two snapshots of the new grid,
// measured at its power-of-two pitch. Limit is the current grid's snapshot plus free physical
// memory. With a 100 KB snapshot and a 1000 KB limit, levels = (1000 - 200) / 100 = 8. When need
// is not below limit, levels is not set here.
cMemoryEstimate cStageBasicPage::EstimateMemory(int width, int height) {
    cEditorContext& editor = EditorContext();
    editor.StageDoc().ClearHistory();
    const cEdStage& stage = editor.Stage();
    cMemoryEstimate estimate;
    estimate.snapshot = cStageDoc::SnapshotSize(PitchOf(width), height);
    estimate.need = 2 * estimate.snapshot;
    estimate.limit = uint64_t(cStageDoc::SnapshotSize(stage.m_Pitch, stage.m_Height)) + editor.FreePhysicalMemory();
    if (estimate.snapshot > 0 && estimate.need < estimate.limit)
        estimate.levels = (estimate.limit - estimate.need) / estimate.snapshot;
    return estimate;
}

void cStageBasicPage::UpdateMemoryInfo() {
    auto* memory = FindCtrl(m_Statics, kMemoryId);
    auto* note = FindCtrl(m_Statics, kUndoNoteId);
    if (!memory || !note) return;
    int w = 0, h = 0;
    // An emptied size has no grid to estimate.
    if (!EditValue(kWidthId, &w) || !EditValue(kHeightId, &h) || w <= 0 || h <= 0) {
        memory->m_Ctrl.SetText(std::string());
        note->m_Ctrl.SetText(std::string());
        return;
    }
    const cMemoryEstimate estimate = EstimateMemory(w, h);
    // Need and limit are shown in KB, truncated by the division and right-aligned in nine columns,
    // one per line.
    memory->m_Ctrl.SetText(StrPrintf("%9llu KB\r\n%9llu KB\r\n", static_cast<unsigned long long>(estimate.need / 1024),
                                     static_cast<unsigned long long>(estimate.limit / 1024)));
    const int depth = EditorContext().Stage().m_UndoDepth;
    // The note appears only when a positive undo depth exceeds the estimate; for example, depth 50
    // with 8 levels shows "50 → 8".
    if (depth > 0 && estimate.levels < static_cast<uint64_t>(depth))
        note->m_Ctrl.SetText(StrPrintf("※元に戻せる回数 %d → %d", depth, static_cast<int>(estimate.levels)));
    else
        note->m_Ctrl.SetText(std::string());
}

// A failed config save is only logged, and the stage is still stored.
void cStageBasicPage::Apply() {
    cEditorContext& editor = EditorContext();
    if (!editor.EditConfig().Save(kEditConfigPath)) ReportLog("%s の保存に失敗！", kEditConfigPath);
    ControlsToData();
    if (m_nWidth < kMinWidth) m_nWidth = kMinWidth;
    if (m_nHeight < kMinHeight) m_nHeight = kMinHeight;
    cEdStage& stage = editor.Stage();
    // An unchanged size ends here without touching the history or the grid.
    if (m_nWidth == stage.m_Width && m_nHeight == stage.m_Height) return;
    editor.StageDoc().ClearHistory();
    const uint64_t snapshot = cStageDoc::SnapshotSize(PitchOf(m_nWidth), m_nHeight);
    // Only a size that grows in either direction must have two snapshots of free memory; a shrink
    // goes ahead without the check.
    const bool grows = m_nWidth > stage.m_Width || m_nHeight > stage.m_Height;
    if (grows && uint64_t(editor.FreePhysicalMemory()) < 2 * snapshot) {
        ErrorBoxF("メモリ不足により、サイズの変更に失敗しました！");
        return;
    }
    const cEditConfig& config = editor.EditConfig();
    // The wait box stays up for the whole SetSize call and closes whatever it returns.
    ShowWaitBox(this, m_pWindowManager, kWaitStageResize.message, kWaitStageResize.caption, this, 1, 1);
    const int resized = stage.SetSize(m_nWidth, m_nHeight, config.m_nWidthChangeSide, config.m_nHeightChangeSide);
    CloseWaitBox();
    // The stage keeps its old size whole, and the Editor goes on with it.
    if (!resized) ErrorBoxF("サイズの変更に失敗しました！");
}

// Uses the combo's current choice, not the stored m_Bgm, so a track can be heard before it is
// applied.
void cStageBasicPage::PlayBgm() {
    // "なし" plays nothing.
    if (auto* entry = FindCtrl(m_Combos, kBgmId)) PlayBgmPreview(entry->m_Ctrl.GetCurData());
}

// Registers the table under the page's resource id so the page can be built from it.
void RegisterStageBasicPageTemplates() { RegisterDialogTemplate(cStageBasicPage::kResourceId, BasicTable()); }
