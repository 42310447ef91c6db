/*
 * Edits the database's animation sets and single animations, and the modal pattern list that both
 * share. cAnimeSampleCtrls ties the sample kind combo, the number and start fields and the preview
 * picture to three stored fields. Each page calls ApplyKind to set the ranges from the kind table,
 * NoteDifference after storing to flag shown values that differ from the stored record, and Resync
 * from Update to write the stored values back. The pages fill the one shared preview sequence
 * through BuildAnimSequence and draw it by stepping it. cAnimePatternDlg edits the pattern vector
 * of the animation that its host reports as being edited, and asks the host for the sample to
 * preview.
 */
#include "editor/database/anime_pages.h"

#include <algorithm>
#include <new>

#include "editor/database/database_pages.h"
#include "editor/database/database_templates.h"
#include "editor/shell/editor_context.h"
#include "lib/anim_sequence.h"
#include "lib/message_box.h"
#include "lib/str_util.h"
#include "lib/ui/window_manager.h"
#include "model/chara.h"
#include "model/database.h"

using namespace animectl;

namespace {

constexpr int kPreviewSize = 32;
constexpr int kTicksPerTenth = 6;  // idle ticks at 60 a second
constexpr int kValueWidth = 6;
// The pattern list's upper count, passed to the list binding in the dialog's constructor.
constexpr int kMaxPatterns = 99;
constexpr int kFlyRowFirst = kAnimeFly;  // rows 2 and 3 are the flying animations

// A sample kind's controls: the graphic numbers, the start frame and the picker.
struct cSampleKindRow {
    int16_t numberMax;  // 0: up to the chara-specific bitmaps' last entry
    bool startEnabled;
    int16_t startMax;
    bool pickEnabled;
};
// The index of the chara-specific bitmap row: the last valid kind and the only one without a
// picker sheet.
constexpr int kSampleKindCharaBitmap = 4;
const cSampleKindRow kSampleKinds[] = {
    {119, false, 0, true},  // "ブロック"
    {119, true, 19, true},  // "キャラ"
    {119, false, 0, true},  // "アイテム"
    {119, false, 0, true},  // "ショット"
    {0, true, 239, false},  // "専用bmp"
};

// A kind outside 0 to 4 falls back to row 0, so a stored kind of 7 gets the first row's number
// range instead of indexing past the table.
const cSampleKindRow& SampleKindRow(int kind) {
    return kSampleKinds[kind >= 0 && kind <= kSampleKindCharaBitmap ? kind : 0];
}

// The sample fields' rows, captioned where the tab shows them.
std::vector<cCtrlDef> SampleRows() {
    // Both pages add these rows, so the ids here must be the ones that cAnimeSampleCtrls binds and
    // that EnablePick finds.
    return {
        {kCtrlCombo, kSampleKind, "サンプル", 0, 0, 0, 10, 0, 0},
        {kCtrlEditVal, kSampleNo, "", 0, 0, 0, kValueWidth, 0, kStyleRight | kStyleSameRow},
        {kCtrlSpin, kSampleNoSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, kPick, "一覧", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditVal, kSampleStart, "コマ（開始位置）", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kSampleStartSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlPicture, kPreview, "", 0, 0, 0, kPreviewSize, kPreviewSize, 0},
    };
}

// A default character showing the sample's cell, with no state that moves its column.
void DrawSamplePicture(cCtrlPicture& picture, int kind, int number, int frame) {
    cImage& canvas = picture.m_Canvas;
    // Nothing is drawn before the picture has a canvas.
    if (canvas.IsNull()) return;
    canvas.Fill(win::Rgb(0, 0, 0));
    cEdChara chara;
    // The sample kind serves as the character's graphic source, and the frame serves as its shift.
    chara.m_GraphicSource = static_cast<int8_t>(kind);
    chara.m_GraphicNo = static_cast<int16_t>(number);
    chara.m_GraphicShift = static_cast<int16_t>(frame);
    chara.m_FacesRight = 0;
    chara.m_MarkDisplay = 0;
    chara.m_Flight = 0;
    chara.m_Invincible = 0;
    chara.m_BlockFlag = 0;
    EditorContext().DrawCharaIcon(canvas, 0, 0, chara, 0);
    picture.Present();
}

// The shared sequence's step: 0 while it is empty.
int PreviewSequenceStep(int step) {
    // A nonzero step advances the shared sequence and answers the new frame. Zero only reads the
    // current frame, so a repaint does not move the animation.
    cAnimSequence& sequence = EditorContext().AnimPreview();
    if (sequence.Table().empty()) return 0;
    return step ? sequence.Advance() : sequence.GetFrame();
}

void AnimeRowText(std::string& out, int, const cEdAnime* anime) {
    // The animation's name followed by its pattern count.
    out = StrPrintf("%s ×%d", anime->m_strName.c_str(), anime->m_vPattern.Size());
}

}  // namespace

// Replaces the shared preview table with one looping sequence: a step per pattern, then a loop
// marker. For example, patterns (frame 3, 2 tenths) and (frame 4, 5 tenths) give the steps (3, 12
// ticks), (4, 30 ticks) and the loop.
void BuildAnimSequence(const cEdAnime& anime) {
    cAnimTable table(1);
    cAnimSeq& steps = table[0];
    for (const cEdAnimePattern& pattern : anime.m_vPattern)
        steps.PushBack({pattern.m_nFrame, pattern.m_nTime * kTicksPerTenth, 0});
    steps.PushBack({kAnimLoop, 0, 0});
    EditorContext().AnimPreview().SetTable(table);
}

void AnimePatternRowText(std::string& out, int, const cEdAnimePattern* pattern) {
    // A pattern that runs a command gets the run prefix before its frame and time.
    out = StrPrintf(pattern->m_bRunCommand ? "実行 %d-%d" : "%d-%d", pattern->m_nFrame, pattern->m_nTime);
}

// ---- cAnimeSampleCtrls

void cAnimeSampleCtrls::Bind(int8_t* kind, int16_t* number, int16_t* start) {
    // Starts with the character row's ranges, 1 to 119 and 0 to 19. ApplyKind resets them once the
    // shown kind is known.
    m_Kind.Param.Set(kSampleKind, kind, kAnimeSampleKindNames, 0);
    m_Values.resize(2);
    m_Values[0].Param.Set(kSampleNo, number, 1, 119, kSampleNoSpin, 1);
    m_Values[1].Param.Set(kSampleStart, start, 0, 19, kSampleStartSpin, 1);
    m_Preview.Param.Set(kPreview, kPreviewSize, kPreviewSize);
}

void cAnimeSampleCtrls::Attach(cDialog& page) {
    page.AttachCtrls(m_Kind);
    page.AttachCtrls(m_Values);
    page.AttachCtrls(m_Preview);
}

// Reads the combo rather than the bound field, so it reflects a choice not yet stored.
int cAnimeSampleCtrls::ShownKind() const { return m_Kind.m_Ctrl.GetCurData(); }

// Parses the typed text, which may differ from the bound value until it is stored.
int cAnimeSampleCtrls::ShownNumber() { return m_Values[0].m_Ctrl.ParseText(); }

int cAnimeSampleCtrls::ShownStart() { return m_Values[1].m_Ctrl.ParseText(); }

void cAnimeSampleCtrls::ApplyKind() {
    const cSampleKindRow& row = SampleKindRow(ShownKind());
    int16_t numberMax = row.numberMax;
    if (numberMax == 0) {
        // The none entry has no number: at least 1, whatever the table holds.
        const int last = EditorContext().Database().m_vBmpCharaExc.Size() - 1;
        // With 10 chara-specific bitmaps the range is 1 to 9. With 0 or 1 entries the clamp still
        // gives 1 to 1, and the upper bound keeps the value within int16_t.
        numberMax = static_cast<int16_t>(std::clamp(last, 1, 32767));
    }
    m_Values[0].m_Ctrl.SetRange(1, numberMax);
    // A kind without a start field leaves that field disabled with its last range.
    m_Values[1].m_Ctrl.Enable(row.startEnabled);
    if (row.startEnabled) m_Values[1].m_Ctrl.SetRange(0, row.startMax);
}

// Only sets the flag; the fields change on the next Resync, which Update drives. Without a stored
// record nothing is flagged.
void cAnimeSampleCtrls::NoteDifference(const cEdAnime* stored) {
    if (stored && (m_Values[0].m_Ctrl.ParseText() != stored->m_nSampleNo ||
                   m_Values[1].m_Ctrl.ParseText() != stored->m_nSampleStart))
        m_bResync = true;
}

// Acts once per flag and rewrites only a field that differs from the record.
void cAnimeSampleCtrls::Resync(const cEdAnime* stored) {
    if (!stored || !m_bResync) return;
    m_bResync = false;
    if (m_Values[0].m_Ctrl.ParseText() != stored->m_nSampleNo) m_Values[0].m_Ctrl.SetValue(stored->m_nSampleNo);
    if (m_Values[1].m_Ctrl.ParseText() != stored->m_nSampleStart) m_Values[1].m_Ctrl.SetValue(stored->m_nSampleStart);
}

void cAnimeSampleCtrls::Pick(cDialog& page, cCtrl* button) {
    const int kind = ShownKind();
    if (kind == kSampleKindCharaBitmap) return;  // no picker sheet
    // The picker starts from the typed number, and only a confirmed pick is written back into the
    // field.
    int16_t cell = m_Values[0].m_Ctrl.ParseText();
    if (EditorContext().PickGraphicCell(&cell, kind, &page, button)) m_Values[0].m_Ctrl.SetValue(cell);
}

void cAnimeSampleCtrls::DrawPreview(int frameOffset) {
    DrawSamplePicture(m_Preview.m_Ctrl, ShownKind(), ShownNumber(), ShownStart() + frameOffset);
}

namespace {

// "一覧" follows the kind: enabled for the kinds with a picker sheet.
void EnablePick(cSafeVector<cCtrlEntry<cCtrlButton>>& buttons, int kind) {
    EnableCtrl(buttons, kPick, SampleKindRow(kind).pickEnabled);
}

}  // namespace

// ---- cAnimeSetPage

cAnimeSetPage::cAnimeSetPage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(DbPageSpec(eDbTable::AnimeSet), EditorContext().Database().m_vAnimeSet,
                    owner, manager) {
    AddRows({
        {kCtrlEditVal, kFlyShift, "飛行時のコマのズレ", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kFlyShiftSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kInvincibleShift, "無敵時のコマのズレ", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kInvincibleShiftSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kBlockShift, "ブロック時のコマのズレ", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kBlockShiftSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlGroupBox, 0, "アニメパターン", 1, 0, 0, 0, 0, 0},
        {kCtrlList, kAnimeList, "", 1, 0, 0, 0, kBasicAnimeCount, 0},
        {kCtrlButton, kEditAnime, "編集", 1, 0, 0, 0, 0, 0},
    });
    AddRows(SampleRows());
    // Each shift runs from 0 to 999 and is bound to the edit buffer's field.
    m_Shifts.resize(3);
    m_Shifts[0].Param.Set(kFlyShift, &m_Edit.m_nFlyShift, 0, 999, kFlyShiftSpin, 1);
    m_Shifts[1].Param.Set(kInvincibleShift, &m_Edit.m_nInvincibleShift, 0, 999, kInvincibleShiftSpin, 1);
    m_Shifts[2].Param.Set(kBlockShift, &m_Edit.m_nBlockShift, 0, 999, kBlockShiftSpin, 1);
    // The four animations of the edit buffer itself: no keys, no menu, no append row.
    m_AnimeList.Param.Set(kAnimeList, nullptr, &m_Edit.m_vAnime, nullptr, 0, &AnimeRowText, 0, kBasicAnimeCount,
                          kBasicAnimeCount, 0, 0, 0);
    // The set keeps its sample in page fields; LoadPageFields and StorePageFields copy it to and
    // from the buffer's first animation.
    m_Sample.Bind(&m_nSampleKind, &m_nSampleNo, &m_nSampleStart);
    // Two buttons are appended, the edit button and the picker, which are later found by id.
    m_Buttons.resize(m_Buttons.Size() + 2);
    m_Buttons[m_Buttons.Size() - 2].Param.SetId(kEditAnime);
    m_Buttons.back().Param.SetId(kPick);
}

void cAnimeSetPage::AttachPageCtrls() {
    AttachCtrls(m_Shifts);
    AttachCtrls(m_AnimeList);
    m_Sample.Attach(*this);
}

void cAnimeSetPage::InitPage() {
    // The first animation is selected before the data is loaded and before the kind's ranges are
    // applied.
    m_AnimeList.m_Ctrl.SetCurSel(0, 1);
    DataToControls();
    ApplySampleKind();
}

void cAnimeSetPage::LoadPageFields() {
    // An empty animation vector leaves the page fields as they were.
    if (m_Edit.m_vAnime.empty()) return;
    const cEdAnime& first = m_Edit.m_vAnime[0];
    m_nSampleKind = first.m_nSampleKind;
    m_nSampleNo = first.m_nSampleNo;
    m_nSampleStart = first.m_nSampleStart;
}

void cAnimeSetPage::StorePageFields() {
    if (m_Edit.m_vAnime.empty()) return;
    cEdAnime& first = m_Edit.m_vAnime[0];
    first.m_nSampleKind = m_nSampleKind;
    first.m_nSampleNo = m_nSampleNo;
    first.m_nSampleStart = m_nSampleStart;
}

// The working record at the list's current index is the stored one; its first animation carries
// the set's sample. The answer is null when no such animation exists.
const cEdAnime* cAnimeSetPage::StoredSample() const {
    const int index = m_List.m_Ctrl.GetCurIndex();
    if (!m_Working.InRange(index) || m_Working[index].m_vAnime.empty()) return nullptr;
    return &m_Working[index].m_vAnime[0];
}

void cAnimeSetPage::ApplySampleKind() {
    m_Sample.ApplyKind();
    EnablePick(m_Buttons, m_Sample.ShownKind());
    m_Sample.NoteDifference(StoredSample());
    DrawPreview(0);
}

void cAnimeSetPage::Update() {
    if (Initialised()) m_Sample.Resync(StoredSample());
}

bool cAnimeSetPage::OnPageCommand(int id, int code) {
    // A selection change only records the new row.
    if (id == kAnimeList && code == kNotifySelChange) {
        m_AnimeList.m_Ctrl.ReadSelection();
    } else if ((id == kAnimeList && code == kNotifyDblClick) || (id == kEditAnime && code == kNotifyClick)) {
        EditAnime();
    } else if (id == kPick && code == kNotifyClick) {
        m_Sample.Pick(*this, &FindCtrl(m_Buttons, kPick)->m_Ctrl);
    }
    // Every command is reported as handled.
    return true;
}

// Before the pattern dialog opens, the chosen animation takes the first animation's sample, so
// every row previews the set's sample. m_pAnimeEdited points at the row only while the dialog
// runs, and a confirmed edit is applied to the list.
void cAnimeSetPage::EditAnime() {
    cCtrlList<cEdAnime>& animes = m_AnimeList.m_Ctrl;
    const int row = animes.GetCurIndex();
    if (!m_Edit.m_vAnime.InRange(row) || m_Edit.m_vAnime.empty()) return;
    cEdAnime& anime = m_Edit.m_vAnime[row];
    const cEdAnime& first = m_Edit.m_vAnime[0];
    anime.m_nSampleKind = first.m_nSampleKind;
    anime.m_nSampleNo = first.m_nSampleNo;
    anime.m_nSampleStart = first.m_nSampleStart;
    m_pAnimeEdited = &anime;
    if (animes.EditCurrent(m_pPatternDlg, cAnimePatternDlg::kResourceId, m_pWindowManager, 0, 1))
        List().ApplyEdit();
    m_pAnimeEdited = nullptr;
}

void cAnimeSetPage::AfterStore() {
    // A kind whose range clipped the shown values has just stored them: show what was stored.
    m_Sample.NoteDifference(StoredSample());
    // The preview sequence follows the buffer's selected animation.
    const int row = m_AnimeList.m_Ctrl.GetCurIndex();
    if (m_Edit.m_vAnime.InRange(row)) BuildAnimSequence(m_Edit.m_vAnime[row]);
    DrawPreview(0);
}

// Only the flying rows, from kFlyRowFirst up to kBasicAnimeCount, add the typed fly shift. For
// example, shift 10 with start 4 previews from frame 14.
int cAnimeSetPage::FlyOffset() {
    const int row = m_AnimeList.m_Ctrl.GetCurSel();
    return row >= kFlyRowFirst && row < kBasicAnimeCount ? m_Shifts[0].m_Ctrl.ParseText() : 0;
}

cAnimePatternHost::cPreviewSample cAnimeSetPage::PatternPreviewSample() {
    return {m_Sample.ShownKind(), m_Sample.ShownNumber(), m_Sample.ShownStart() + FlyOffset()};
}

void cAnimeSetPage::DrawPreview(int step) {
    // A stepping call before initialisation does nothing, while a plain redraw still goes through.
    if (!Initialised() && step) return;
    m_Sample.DrawPreview(FlyOffset() + PreviewSequenceStep(step));
}

void cAnimeSetPage::PreviewStep(int step) { DrawPreview(step); }

void cAnimeSetPage::OnPaint() {
    if (Initialised()) DrawPreview(0);
}

// ---- cAnimePage

cAnimePage::cAnimePage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(DbPageSpec(eDbTable::Anime), EditorContext().Database().m_vAnime,
                    owner, manager) {
    AddRows(SampleRows());
    AddRows({{kCtrlButton, kEditPatterns, "パターンの編集", 0, 0, 0, 0, 0, 0}});
    // A single animation binds its sample straight to the edit buffer, with no page fields
    // between.
    m_Sample.Bind(&m_Edit.m_nSampleKind, &m_Edit.m_nSampleNo, &m_Edit.m_nSampleStart);
    m_Buttons.resize(m_Buttons.Size() + 2);
    m_Buttons[m_Buttons.Size() - 2].Param.SetId(kEditPatterns);
    m_Buttons.back().Param.SetId(kPick);
}

void cAnimePage::AttachPageCtrls() { m_Sample.Attach(*this); }

const cEdAnime* cAnimePage::StoredSample() const {
    const int index = m_List.m_Ctrl.GetCurIndex();
    // The working record itself, or null when no row is current.
    return m_Working.InRange(index) ? &m_Working[index] : nullptr;
}

void cAnimePage::ApplySampleKind() {
    m_Sample.ApplyKind();
    EnablePick(m_Buttons, m_Sample.ShownKind());
    m_Sample.NoteDifference(StoredSample());
}

void cAnimePage::AfterStore() {
    // A kind whose range clipped the shown values has just stored them: show what was stored.
    m_Sample.NoteDifference(StoredSample());
    BuildAnimSequence(m_Edit);
}

void cAnimePage::Update() {
    if (Initialised()) m_Sample.Resync(StoredSample());
}

bool cAnimePage::OnPageCommand(int id, int code) {
    // Notifications other than clicks are ignored but still reported as handled.
    if (code != kNotifyClick) return true;
    if (id == kEditPatterns)
        EditPatterns();
    else if (id == kPick)
        m_Sample.Pick(*this, &FindCtrl(m_Buttons, kPick)->m_Ctrl);
    return true;
}

// Needs a selected row and a window manager. Every managed window is disabled for the modal run
// and enabled again whether or not the dialog could be made, and a failed allocation is reported
// only after that.
void cAnimePage::EditPatterns() {
    if (List().GetCurIndex() < 0 || !m_pWindowManager) return;
    cCtrlEntry<cCtrlButton>* button = FindCtrl(m_Buttons, kEditPatterns);
    m_pWindowManager->EnableAll(false);
    auto* dialog = new (std::nothrow)
        cAnimePatternDlg(cAnimePatternDlg::kResourceId, this, 1, m_pWindowManager, &button->m_Ctrl, 1);
    if (dialog) {
        dialog->DoModal(0);
        delete dialog;
    }
    m_pWindowManager->EnableAll(true);
    if (!dialog) OutOfMemory();
}

cAnimePatternHost::cPreviewSample cAnimePage::PatternPreviewSample() {
    return {m_Sample.ShownKind(), m_Sample.ShownNumber(), m_Sample.ShownStart()};
}

void cAnimePage::PreviewStep(int step) {
    // Unlike the set page, no fly shift is added.
    if (Initialised()) m_Sample.DrawPreview(PreviewSequenceStep(step));
}

// ---- cAnimePatternDlg

namespace {

cDialogTemplate PatternTable() {
    cDialogTemplate t;
    t.title = "アニメパターン";
    t.ctrls = {
        {kCtrlList, kPatternList, "", 0, 0, 0, 0, 10, kStyleExtendedSel},
        {kCtrlButton, kPatternInsert, "挿入", 0, 0, 0, 0, 0, 0},
        {kCtrlButton, kPatternDelete, "削除", 0, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlEditVal, kPatternFrame, "コマ", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kPatternFrameSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlEditVal, kPatternTime, "表示時間(1/10s)", 0, 0, 0, kValueWidth, 0, kStyleRight},
        {kCtrlSpin, kPatternTimeSpin, "", 0, 0, 0, 0, 0, 0},
        {kCtrlCheck, kPatternRunCommand, "コマンドを実行する", 0, 0, 0, 0, 0, 0},
        {kCtrlPicture, kPreview, "", 0, 0, 0, kPreviewSize, kPreviewSize, 0},
        {kCtrlButton, 1000, "OK", 0, 0, 0, 0, 0, kStyleDefault | kStyleButtonRow},
        {kCtrlButton, 1001, "ｷｬﾝｾﾙ", 0, 0, 0, 0, 0, kStyleButtonRow},
    };
    return t;
}

}  // namespace

cAnimePatternDlg::cAnimePatternDlg(uint16_t resourceId, cDialog* parent, int kind, cWindowManager* manager,
                                   cCtrl* owner, int value)
    : cDialog(resourceId, parent, kind, manager, owner, value), m_pHost(dynamic_cast<cAnimePatternHost*>(parent)) {
    // The tab may be disabled while the editor runs; a child window would be disabled with it.
    m_hParent = nullptr;
    m_pAnime = m_pHost ? m_pHost->AnimeBeingEdited() : nullptr;
    // With no animation, the list is bound to this empty static vector, so the binding always has
    // a source.
    static cSafeVector<cEdAnimePattern> s_NoPatterns;
    cSafeVector<cEdAnimePattern>* patterns = &s_NoPatterns;
    if (m_pAnime) {
        // An animation without patterns gets one default pattern, so the list opens with a row to
        // edit.
        if (m_pAnime->m_vPattern.empty()) m_pAnime->m_vPattern.resize(1);
        patterns = &m_pAnime->m_vPattern;
    }
    m_List.Param.Set(kPatternList, patterns, &m_Working, &m_Edit, 1, &AnimePatternRowText, 0, 1, kMaxPatterns, 0, 1,
                     0);
    m_Values.resize(2);
    // Frames run from 0 to 299 and times from 1 to 9999 tenths of a second.
    m_Values[0].Param.Set(kPatternFrame, &m_Edit.m_nFrame, 0, 299, kPatternFrameSpin, 1);
    m_Values[1].Param.Set(kPatternTime, &m_Edit.m_nTime, 1, 9999, kPatternTimeSpin, 1);
    m_Checks.resize(1);
    m_Checks[0].Param.Set(kPatternRunCommand, &m_Edit.m_bRunCommand);
    m_Preview.Param.Set(kPreview, kPreviewSize, kPreviewSize);
}

void cAnimePatternDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    m_Canvas.m_Ctrl.Show(false);
    AttachCtrls(m_List);
    AttachCtrls(m_Values);
    AttachCtrls(m_Checks);
    AttachCtrls(m_Preview);
    m_List.m_Ctrl.SetAccelAndPopup(108, 115, 1, 1);
    m_List.m_Ctrl.SetCurSel(0, 1);
    // The run-command check is usable only when a host offers it.
    if (!m_pHost || !m_pHost->OffersRunCommand()) EnableCtrl(m_Checks, kPatternRunCommand, false);
    DataToControls();
    // Set only after the controls hold data, so earlier DrawPreview calls return at once.
    m_bReady = 1;
    DrawPreview();
}

void cAnimePatternDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    cCtrlList<cEdAnimePattern>& list = m_List.m_Ctrl;
    const bool click = code == kNotifyClick;
    // OK stores the controls into the data before closing. Cancel closes with 0 and stores
    // nothing.
    if (click && id == 1000) {
        ControlsToData();
        Close(win::IDOK);
        return;
    }
    if (click && (id == 1001 || id == win::IDCANCEL)) {
        Close(0);
        return;
    }
    bool refresh = false;
    if (id == kPatternList && code == kNotifySelChange) {
        list.ReadSelection();
        refresh = true;
    } else if (click && id == kPatternInsert) {
        refresh = list.Insert() != 0;
    } else if (click && id == kPatternDelete) {
        refresh = list.Delete(-1, 0) != 0;
    } else if (list.OnAccelCommand(id) || list.OnMenuCommand(id)) {
        refresh = true;
    } else if (FindBinding(id, code)) {
        for (cCtrl* control : m_Ctrls)
            if (control->m_nKind != kCtrlList) control->Store();
        list.ApplyEdit();
    }
    // The list itself is skipped, so its selection is not disturbed.
    if (refresh) DataToControlsExcept(&list);
    RedrawList();
    DrawPreview();
}

void cAnimePatternDlg::DrawPreview() {
    if (!m_bReady || !m_pHost) return;
    const cAnimePatternHost::cPreviewSample sample = m_pHost->PatternPreviewSample();
    // The previewed frame is the host's frame plus the typed pattern frame: for example, start 2
    // with fly shift 10 and frame 5 draws frame 17.
    DrawSamplePicture(m_Preview.m_Ctrl, sample.kind, sample.number, sample.frame + m_Values[0].m_Ctrl.ParseText());
}

// Registers the pattern dialog's layout under its resource id.
void RegisterAnimePatternTemplates() { RegisterDialogTemplate(cAnimePatternDlg::kResourceId, PatternTable()); }
