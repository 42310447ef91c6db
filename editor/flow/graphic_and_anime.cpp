/*
 * Implements three character commands: change graphic, change base anime set and run anime. The
 * graphic dialog binds the sheet, cell number and shift to parameters 0 to 2. It narrows their
 * ranges by sheet and draws a preview from a temporary character built from the controls. Each
 * anime dialog is a single combo bound to parameter 0 over a database name list. Descriptions, the
 * family table and the template registration link each dialog id and command kind to these.
 */
#include "editor/flow/graphic_and_anime.h"

#include <algorithm>

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "model/chara.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/database.h"

namespace {

constexpr int kCellCount = 119;         // cells 1..119 of a sheet
constexpr int kCharaShiftLimit = 19;    // a chara sheet row holds 20 columns
constexpr int kSpecialShiftLimit = 239;
constexpr int kPreviewSize = 32;
constexpr int kAnimeTimeCap = 9999;

cDialogTemplate ChangeGraphicTable() {
    using namespace graphicctl;
    cCommandTable table("グラフィックの変更");
    table.Combo(kSheet, "グラフィック", 10)
        .ValueBeside(kNumber, kNumberSpin, "の")
        .ButtonBeside(kPick, "一覧")
        .Picture(kPreview, kPreviewSize, kPreviewSize)
        .Value(kShift, kShiftSpin, "ズレ")
        .OkCancel();
    return table.Table();
}

// Both anime dialogs share this table: one combo, 30 wide, then OK and Cancel.
cDialogTemplate ListTable(const char* caption, uint16_t id, const char* label) {
    cCommandTable table(caption);
    table.Combo(id, label, 30).OkCancel();
    return table.Table();
}

// The display times of the animation's patterns added one by one, the sum
// kept at 9999 at most after each addition; 0 for an index outside the table.
int AnimeRunningTime(int anime) {
    const cSafeVector<cEdAnime>& table = EditorContext().Database().m_vAnime;
    if (!table.InRange(anime)) return 0;
    int sum = 0;
    // Example: patterns of 5000, 3000 and 4000 give sums of 5000, 8000 and then 9999 instead of
    // 12000.
    for (const cEdAnimePattern& pattern : table[static_cast<std::size_t>(anime)].m_vPattern)
        sum = std::min(sum + pattern.m_nTime, kAnimeTimeCap);
    return sum;
}

}  // namespace

// ---- 232

cCmdChangeGraphicDlg::cCmdChangeGraphicDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    using namespace graphicctl;
    cSafeVector<int32_t>& params = Command().m_Params;
    RunNewCommandAtOnce();
    if (IsNewCommand()) {
        params[0] = kSheetChara;
        params[1] = 1;
        params[2] = 0;
    }
    BindCombo(kSheet, &params[0], kGraphicSourceNames);
    // These are the widest ranges; UpdateControlStates narrows the number and shift to fit the
    // sheet chosen.
    BindEdit(kNumber, &params[1], 1, kCellCount, kNumberSpin);
    BindEdit(kShift, &params[2], -999, 999, kShiftSpin);
    BindButton(kPick);
    m_Preview.Param.Set(kPreview, kPreviewSize, kPreviewSize);
}

void cCmdChangeGraphicDlg::OnInitDialog() {
    cCommandDlg::OnInitDialog();
    AttachCtrls(m_Preview);
    DrawGraphicPreview(graphicctl::kPreview);
}

void cCmdChangeGraphicDlg::OnCommand(int id, int code) {
    cCommandDlg::OnCommand(id, code);
    // Nothing more is done once the dialog is finished or before it is ready. Every other command
    // redraws the preview, so combo and edit changes show at once.
    if (Finished() || !m_bReady) return;
    if (id == graphicctl::kPick && code == kNotifyClick) PickGraphic();
    DrawGraphicPreview(graphicctl::kPreview);
}

void cCmdChangeGraphicDlg::OnPaint() {
    if (m_bReady && !Finished()) DrawGraphicPreview(graphicctl::kPreview);
}

void cCmdChangeGraphicDlg::UpdateControlStates() {
    using namespace graphicctl;
    const int sheet = ComboData(kSheet);
    // The special sheet takes its number range from the table size. With 5 entries the range is 1
    // to 4; with 0 or 1 entries it stays 1 to 1 and the number is disabled. The shift range is
    // ±239 and the list button is off.
    if (sheet == kSheetSpecial) {
        // Entry 0 of the table is never offered; with no entry past it the
        // number has nothing to choose.
        const int entries = EditorContext().Database().m_vBmpCharaExc.Size();
        EnableId(kShift, true);
        SetRangeKeepingText(kShift, -kSpecialShiftLimit, kSpecialShiftLimit);
        SetRangeKeepingText(kNumber, 1, std::max(1, entries - 1));
        EnableId(kNumber, entries > 1);
        EnableId(kPick, false);
    } else {
        // On other sheets the shift is enabled, with a range of ±19, only for the chara sheet. The
        // number keeps its 1 to 119 range.
        EnableId(kShift, sheet == kSheetChara);
        if (sheet == kSheetChara) SetRangeKeepingText(kShift, -kCharaShiftLimit, kCharaShiftLimit);
        SetRangeKeepingText(kNumber, 1, kCellCount);
        EnableId(kNumber, true);
        EnableId(kPick, true);
    }
    DrawGraphicPreview(kPreview);
}

void cCmdChangeGraphicDlg::SetRangeKeepingText(uint16_t id, int min, int max) {
    // The range is set before the recheck so the edit's current value is judged against the new
    // bounds.
    SetEditRange(id, min, max);
    RecheckEdit(id);
}

void cCmdChangeGraphicDlg::PickGraphic() {
    using namespace graphicctl;
    auto* number = FindCtrl(m_Edits32, kNumber);
    auto* button = FindCtrl(m_Buttons, kPick);
    if (!number || !button) return;
    // The cell goes to PickGraphicCell as int16_t and is written back to the number edit only when
    // that call returns true.
    int16_t cell = static_cast<int16_t>(EditValue(kNumber));
    if (EditorContext().PickGraphicCell(&cell, ComboData(kSheet), this, &button->m_Ctrl))
        number->m_Ctrl.SetValue(cell);
}

void cCmdChangeGraphicDlg::DrawGraphicPreview(uint16_t pictureId) {
    using namespace graphicctl;
    // Only the preview picture is drawn, and only once the dialog is ready and the canvas exists.
    if (pictureId != kPreview || !m_bReady) return;
    cImage& canvas = m_Preview.m_Ctrl.m_Canvas;
    if (canvas.IsNull()) return;
    canvas.Fill(win::Rgb(0, 0, 0));
    // The temporary character takes the sheet, number and shift from the controls, not from the
    // stored parameters, so the preview follows edits not yet applied. Its mark, flight,
    // invincible and block fields are set to zero.
    cEdChara chara;
    chara.m_GraphicSource = static_cast<int8_t>(ComboData(kSheet));
    chara.m_GraphicNo = static_cast<int16_t>(EditValue(kNumber));
    chara.m_GraphicShift = static_cast<int16_t>(EditValue(kShift));
    chara.m_MarkDisplay = 0;
    chara.m_Flight = 0;
    chara.m_Invincible = 0;
    chara.m_BlockFlag = 0;
    EditorContext().DrawCharaIcon(canvas, 0, 0, chara, 0);
    m_Preview.m_Ctrl.Present();
}

// ---- 230 and 227

cCmdChangeBaseAnimeSetDlg::cCmdChangeBaseAnimeSetDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    MakeDbNameList(m_Names, EditorContext().Database().m_vAnimeSet, nullptr, 0, 3, 1);
    RunNewCommandAtOnce();
    if (IsNewCommand()) Command().m_Params[0] = 0;
    BindCombo(animectl::kAnimeSet, &Command().m_Params[0], &m_Names);
}

cCmdRunAnimeDlg::cCmdRunAnimeDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    MakeDbNameList(m_Names, EditorContext().Database().m_vAnime, nullptr, 1, 3, 0);
    RunNewCommandAtOnce();
    if (IsNewCommand()) Command().m_Params[0] = 1;
    BindCombo(animectl::kAnime, &Command().m_Params[0], &m_Names, 1);
}

// ---- descriptions

void DescribeCmdChangeGraphic(std::string& text, const cEdCommand& command) {
    // A graphic change is described by its head alone, with time 0.
    DescribeCmdHeadWithTime(text, command, 0);
}

void DescribeCmdChangeBaseAnimeSet(std::string& text, const cEdCommand& command) {
    DescribeCmdHeadWithTime(text, command, 0);
    text += " " + DbEntryName(EditorContext().Database().m_vAnimeSet, CommandParam(command, 0));
}

void DescribeCmdRunAnime(std::string& text, const cEdCommand& command) {
    const int anime = CommandParam(command, 0);
    // Run anime uses the animation's summed pattern time as its described time, capped at 9999 and
    // 0 for an index outside the table.
    DescribeCmdHeadWithTime(text, command, AnimeRunningTime(anime));
    text += " " + DbEntryName(EditorContext().Database().m_vAnime, anime);
}

namespace {

// Pairs the three dialog ids with their factories, and the three character command kinds with
// their describers.
const cCommandFamily kGraphicAndAnime(
    {{cCmdChangeGraphicDlg::kDialogId, MakeCommandDlg<cCmdChangeGraphicDlg>},
     {cCmdChangeBaseAnimeSetDlg::kDialogId, MakeCommandDlg<cCmdChangeBaseAnimeSetDlg>},
     {cCmdRunAnimeDlg::kDialogId, MakeCommandDlg<cCmdRunAnimeDlg>}},
    {{kCommandSetChara, cmd::ChangeGraphic, DescribeCmdChangeGraphic},
     {kCommandSetChara, cmd::ChangeBaseAnimeSet, DescribeCmdChangeBaseAnimeSet},
     {kCommandSetChara, cmd::RunAnime, DescribeCmdRunAnime}});

}  // namespace

void RegisterGraphicAndAnimeTemplates() {
    RegisterDialogTemplate(cCmdChangeGraphicDlg::kDialogId, ChangeGraphicTable());
    RegisterDialogTemplate(cCmdChangeBaseAnimeSetDlg::kDialogId,
                           ListTable("基本アニメセットの変更", animectl::kAnimeSet, "アニメセット"));
    RegisterDialogTemplate(cCmdRunAnimeDlg::kDialogId, ListTable("アニメの実行", animectl::kAnime, "アニメ"));
}
