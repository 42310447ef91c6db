/*
 * Defines the three effect commands of the character numbering: their dialog layouts, the dialogs
 * that bind controls to the command's parameter list, and their one-line descriptions. The general
 * effect dialog uses the screen-placement rows and bindings of cScreenPlacementDlg. The character
 * and screen effect dialogs share cKindEffectCommandDlg and differ only in the list control id and
 * the database table named. kEffectCommands ties each dialog id to its factory and each kind to
 * its describer, and RegisterEffectCommandTemplates registers the layouts under the same dialog
 * ids.
 */
#include "editor/flow/effect_commands.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/shell/editor_context.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/database.h"

namespace {

cDialogTemplate RunEffectTable() {
    using namespace effectctl;
    cCommandTable table("エフェクトの実行");
    table.Combo(kEffect, "エフェクト", 30);
    cScreenPlacementDlg::AddPlacementRows(table);
    table.Check(kPause, "一時停止").OkCancel();
    return table.Table();
}

cDialogTemplate KindEffectTable(const char* caption, uint16_t listId, const char* label) {
    cCommandTable table(caption);
    table.Combo(listId, label, 30)
        .Combo(kindeffectctl::kRunType, "実行タイプ", 12)
        .Check(kindeffectctl::kLoop, "ループ実行")
        .OkCancel();
    return table.Table();
}

// The frame times of the effect added up whole, without a cap (a 16-bit sum
// would wrap past 32767); 0 for an index outside the table.
int64_t EffectRunningTime(int effect) {
    const cSafeVector<cEdEffect>& table = EditorContext().Database().m_vEffect;
    if (!table.InRange(effect)) return 0;
    int64_t sum = 0;
    for (const cEdEffectFrame& frame : table[static_cast<std::size_t>(effect)].m_vFrame) sum += frame.m_nTime;
    return sum;
}

// The character and screen effects: the entry's execution time, twice for
// "往復実行"; then the entry, its execution type and the loop.
template <class Entry>
void DescribeKindEffect(std::string& text, const cEdCommand& command, const cSafeVector<Entry>& table) {
    const int entry = CommandParam(command, 0);
    const int runType = CommandParam(command, 1);
    // An entry whose first parameter is 45 gives 45, or 90 for there-and-back; an entry outside
    // the table gives 0.
    int64_t time = table.InRange(entry) ? table[static_cast<std::size_t>(entry)].m_anParam[0] : 0;
    if (runType == kindeffectctl::kThereAndBack) time *= 2;
    DescribeCmdHeadWithText(text, command, std::to_string(time));
    // Entry 0 is none: after the head only " なし" is written, without execution type or loop.
    if (entry == 0) {
        text += " なし";
        return;
    }
    text += " " + DbEntryName(table, entry);
    // Run type 0 writes no name; any other type writes its name from kEffectRunNames when it is in
    // range.
    if (runType != 0) AppendOptionName(text, kEffectRunNames, runType);
    if (CommandParam(command, 2)) text += " ループ実行";
}

}  // namespace

// ---- the placement controls

void cScreenPlacementDlg::AddPlacementRows(cCommandTable& table) {
    using namespace effectctl;
    table.Combo(kPosition, "表示位置", 20)
        .Value(kX, kXSpin, "座標X(bl)")
        .ValueBeside(kY, kYSpin, "座標Y(bl)")
        .Value(kOffsetX, kOffsetXSpin, "表示位置のズレX(dot)")
        .ValueBeside(kOffsetY, kOffsetYSpin, "表示位置のズレY(dot)")
        .Value(kScale, kScaleSpin, "表示倍率(%)");
}

void cScreenPlacementDlg::BindPlacement(int scaleParam) {
    using namespace effectctl;
    cSafeVector<int32_t>& params = Command().m_Params;
    // The placement fields use parameters 1 to 5, so the command's list must hold at least those.
    // X and Y range from 0 to 511, the offsets from -999 to 999, and the scale from 1 to 1000.
    BindCombo(kPosition, &params[1], kEffectPositionNames);
    BindEdit(kX, &params[2], 0, 511, kXSpin);
    BindEdit(kY, &params[3], 0, 511, kYSpin);
    BindEdit(kOffsetX, &params[4], -999, 999, kOffsetXSpin);
    BindEdit(kOffsetY, &params[5], -999, 999, kOffsetYSpin);
    BindEdit(kScale, &params[static_cast<std::size_t>(scaleParam)], 1, 1000, kScaleSpin);
}

void cScreenPlacementDlg::EnablePlacement(bool enable) {
    using namespace effectctl;
    // Disabling turns X and Y off as well, but enabling leaves them to
    // EnableCoordinatesByPosition, which decides from the chosen position.
    for (uint16_t id : {kPosition, kOffsetX, kOffsetY, kScale}) EnableId(id, enable);
    if (!enable) {
        EnableId(kX, false);
        EnableId(kY, false);
    }
}

void cScreenPlacementDlg::EnableCoordinatesByPosition() {
    using namespace effectctl;
    const int position = ComboData(kPosition);
    // A position outside 0..kPositionByStage leaves the coordinate boxes as they are.
    if (position < 0 || position > kPositionByStage) return;
    // Coordinates can be typed only for positions from kPositionByScreen onward.
    const bool byCoordinates = position >= kPositionByScreen;
    EnableId(kX, byCoordinates);
    EnableId(kY, byCoordinates);
}

// ---- 234

cCmdRunEffectDlg::cCmdRunEffectDlg(const cCommandDlgArgs& args) : cScreenPlacementDlg(args) {
    using namespace effectctl;
    MakeDbNameList(m_Names, EditorContext().Database().m_vEffect, "エフェクトの消去", 0, 3, 0);
    cSafeVector<int32_t>& params = Command().m_Params;
    RunNewCommandAtOnce();
    // A new command starts with the first effect and a scale of 100. The parameters are 0 for the
    // effect, 1 to 5 for placement, 6 for scale and 7 for pause.
    if (IsNewCommand()) {
        params[0] = 1;
        params[6] = 100;
    }
    BindCombo(kEffect, &params[0], &m_Names);
    // The scale sits at parameter 6 for this command; its index is passed in because the other
    // placement fields are fixed at 1 to 5.
    BindPlacement(6);
    BindCheck(kPause, &params[7]);
}

void cCmdRunEffectDlg::UpdateControlStates() {
    using namespace effectctl;
    // Effect 0 erases, so the placement and pause controls have nothing to act on.
    const bool erasing = ComboData(kEffect) == 0;
    EnablePlacement(!erasing);
    EnableId(kPause, !erasing);
    if (!erasing) EnableCoordinatesByPosition();
}

void cCmdRunEffectDlg::StoreControls() {
    ControlsToData();
    cEdCommand& command = Command();
    // A checked pause makes the command run in sequence (m_Parallel 0). Unchecked, it runs in
    // parallel, which the description shows with the P- prefix.
    command.m_Parallel = command.m_Params[7] ? 0 : 1;
}

// ---- 213 and 231

cKindEffectCommandDlg::cKindEffectCommandDlg(const cCommandDlgArgs& args, uint16_t listId) : cCommandDlg(args) {
    cSafeVector<int32_t>& params = Command().m_Params;
    RunNewCommandAtOnce();
    // A new command starts on entry 1; parameter 1 is the execution type and parameter 2 the loop
    // flag.
    if (IsNewCommand()) params[0] = 1;
    BindCombo(listId, &params[0], &m_Names);
    BindCombo(kindeffectctl::kRunType, &params[1], kEffectRunNames);
    BindCheck(kindeffectctl::kLoop, &params[2]);
}

cCmdRunCharaEffectDlg::cCmdRunCharaEffectDlg(const cCommandDlgArgs& args)
    : cKindEffectCommandDlg(args, kindeffectctl::kCharaEffect) {
    // This fills the list the base constructor already bound to the combo by address.
    MakeDbNameList(m_Names, EditorContext().Database().m_vCharaEffect, "なし", 0, 3, 0);
}

cCmdRunScreenEffectDlg::cCmdRunScreenEffectDlg(const cCommandDlgArgs& args)
    : cKindEffectCommandDlg(args, kindeffectctl::kScreenEffect) {
    MakeDbNameList(m_Names, EditorContext().Database().m_vScrEffect, "なし", 0, 3, 0);
}

// ---- descriptions

void DescribeCmdRunEffect(std::string& text, const cEdCommand& command) {
    const int effect = CommandParam(command, 0);
    // Erasing is written with a fixed P-0 head, whatever m_Parallel holds.
    if (effect == 0) {
        text += "P-0";
        DescribeCmdKindName(text, command);
        DescribeCmdMark(text);
        text += " エフェクトの消去";
        return;
    }
    // The running time is the sum of the effect's frame times: frames of 10, 20 and 30 give "60".
    DescribeCmdHeadWithText(text, command, std::to_string(EffectRunningTime(effect)));
    text += " " + DbEntryName(EditorContext().Database().m_vEffect, effect);
}

void DescribeCmdRunCharaEffect(std::string& text, const cEdCommand& command) {
    DescribeKindEffect(text, command, EditorContext().Database().m_vCharaEffect);
}

void DescribeCmdRunScreenEffect(std::string& text, const cEdCommand& command) {
    DescribeKindEffect(text, command, EditorContext().Database().m_vScrEffect);
}

namespace {

// Pairs each dialog id with its factory, and each kind of the character numbering with its
// describer.
const cCommandFamily kEffectCommands({{cCmdRunEffectDlg::kDialogId, MakeCommandDlg<cCmdRunEffectDlg>},
                                      {cCmdRunCharaEffectDlg::kDialogId, MakeCommandDlg<cCmdRunCharaEffectDlg>},
                                      {cCmdRunScreenEffectDlg::kDialogId, MakeCommandDlg<cCmdRunScreenEffectDlg>}},
                                     {{kCommandSetChara, cmd::RunEffect, DescribeCmdRunEffect},
                                      {kCommandSetChara, cmd::RunCharaEffect, DescribeCmdRunCharaEffect},
                                      {kCommandSetChara, cmd::RunScreenEffect, DescribeCmdRunScreenEffect}});

}  // namespace

void RegisterEffectCommandTemplates() {
    RegisterDialogTemplate(cCmdRunEffectDlg::kDialogId, RunEffectTable());
    RegisterDialogTemplate(cCmdRunCharaEffectDlg::kDialogId,
                           KindEffectTable("キャラエフェクトの実行", kindeffectctl::kCharaEffect, "キャラエフェクト"));
    RegisterDialogTemplate(cCmdRunScreenEffectDlg::kDialogId,
                           KindEffectTable("画面エフェクトの実行", kindeffectctl::kScreenEffect, "画面エフェクト"));
}
