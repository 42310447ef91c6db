/*
 * Builds the message command's control table, binds its controls to the command's text and
 * parameter slots, keeps the control states in line with the remove and display-time choices, and
 * writes the command's one-line description. The constructor seeds a new command's defaults before
 * binding, so the controls open on those values. UpdateControlStates reads the controls as they
 * stand, not the stored parameters. StoreControls runs the base store first and then derives the
 * parallel flag from the stored hold parameter. A file-scope family pairs the dialog id with its
 * factory and the command kind with its describer, and RegisterMessageCommandTemplates registers
 * the control table under the dialog id.
 */
#include "editor/flow/message_command.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "model/command.h"
#include "model/command_tables.h"

using namespace messagectl;

namespace {

// Parameters of kind 19.
enum : int {
    // Each enumerator's value is the slot it indexes in m_Params, so the order is the storage
    // layout. Inserting a name would shift every later slot; kpInterval, for instance, must stay
    // 16.
    kpPosition = 0,
    kpX,
    kpY,
    kpOffsetX,
    kpOffsetY,
    kpKeepInside,
    kpDisplayTime,
    kpTime,
    kpHold,
    kpEmbed,
    kpFollowScreen,
    kpAutoRefresh,
    kpHasId,
    kpMessageId,
    kpWindow,
    kpRemove,
    kpInterval,
};
// Display times.
constexpr int kUntilKey = 0;
// These values are compared both with the display-time combo's data while editing and with the
// stored parameter when describing, so the two must agree.
constexpr int kUntilStageEnd = 1;
constexpr int kForTime = 2;
// Positions 7 and 8 are given by coordinates.
constexpr int kFirstCoordinatePosition = 7;

// Shown as a label under the embed check, and covers only the display options of an embedded
// variable.
const char* const kEmbedHelp =
    "オプション：　最大桁数 z p\n"
    "(例1) #C1.　…　コモン変数1番を表示\n"
    "(例2) #C1_3z.　…　最大桁数3。最大桁数に満たない場合0で埋まる\n"
    "(例3) #C1_3zp.　…　正の値なら「+」符号を表示";

// Built anew on each call. Each id used here must be the one the constructor binds, because
// controls are found by id.
cDialogTemplate MessageTable() {
    cCommandTable table("メッセージ");
    table.TextBox(kText, 80, 8)
        .Check(kEmbed, "#C1～255. でコモン変数、 #S1～255. でステージ変数を表示")
        .Text(cmdctl::kLabel, kEmbedHelp)
        .Check(kAutoRefresh, "自動で更新（変数の変化に対応）")
        .Value(kInterval, kIntervalSpin, "更新間隔（1/60s）")
        .Group("変数（参考、リネームに）")
        .Combo(kCommonVars, "コモン変数", 24)
        .ButtonBeside(kRenameCommon, "_")
        .Combo(kStageVars, "ステージ変数", 24)
        .ButtonBeside(kRenameStage, "_")
        .Loose()
        .Check(kWindow, "ウインドウの表示")
        .Check(kRemove, "メッセージの消去(メッセージIDが非設定なら消去は失敗)")
        .Check(kHasId, "メッセージID")
        .ValueBeside(kMessageId, kMessageIdSpin, "", 4)
        .TextBeside(cmdctl::kLabel, "☆同一IDのメッセージと今回のメッセージを入れ替える")
        .Combo(kPosition, "表示位置")
        .Value(kX, kXSpin, "座標X(bl)", 4)
        .ValueBeside(kY, kYSpin, "座標Y(bl)", 4)
        .Value(kOffsetX, kOffsetXSpin, "表示位置のズレX(dot)", 5)
        .ValueBeside(kOffsetY, kOffsetYSpin, "表示位置のズレY(dot)", 5)
        .Check(kKeepInside, "画面からはみ出ないように自動調整")
        .Check(kFollowScreen, "画面に追従する（スクロールしても位置が変わらない）")
        .Combo(kDisplayTime, "表示時間")
        .Value(kTime, kTimeSpin, "時間(1/10s)")
        .Check(kHold, "一時停止")
        .PlainOkCancel();
    return table.Table();
}

}  // namespace

// The four variable-reference ids go to the base, which handles the reference lists and their
// rename buttons.
cCmdMessageDlg::cCmdMessageDlg(const cCommandDlgArgs& args)
    : cVarReferenceCommandDlg(args, {kCommonVars, kRenameCommon, kStageVars, kRenameStage}) {
    cEdCommand& command = Command();
    cSafeVector<int32_t>& p = command.m_Params;
    // Only a new command is reset. A loaded one keeps every stored value, including ones outside
    // the bound ranges until the controls clamp them.
    if (IsNewCommand()) {
        command.m_Time = 0;
        command.m_Parallel = 0;
        command.m_Text.clear();
        p[kpKeepInside] = 1;
        p[kpTime] = 30;
        p[kpHold] = 1;
        p[kpInterval] = 1;
        p[kpWindow] = 1;
    }
    // The text is edited as 39 characters a line over 29 lines.
    BindTextLines(kText, &command.m_Text, kCharsPerLine, kLines, 1);
    BindCheck(kEmbed, &p[kpEmbed]);
    BindCheck(kAutoRefresh, &p[kpAutoRefresh]);
    // The refresh interval is 1 to 9999 frames, so it is never 0.
    BindEdit(kInterval, &p[kpInterval], 1, 9999, kIntervalSpin);
    BindCheck(kWindow, &p[kpWindow]);
    BindCheck(kRemove, &p[kpRemove]);
    BindCheck(kHasId, &p[kpHasId]);
    BindEdit(kMessageId, &p[kpMessageId], 0, 999, kMessageIdSpin);
    BindCombo(kPosition, &p[kpPosition], kMessagePositionNames);
    // X runs 0..20 and Y 0..15, in blocks.
    BindEdit(kX, &p[kpX], 0, 20, kXSpin);
    BindEdit(kY, &p[kpY], 0, 15, kYSpin);
    // The offsets take -999..999 dots in either direction.
    BindEdit(kOffsetX, &p[kpOffsetX], -999, 999, kOffsetXSpin);
    BindEdit(kOffsetY, &p[kpOffsetY], -999, 999, kOffsetYSpin);
    BindCheck(kKeepInside, &p[kpKeepInside]);
    BindCheck(kFollowScreen, &p[kpFollowScreen]);
    BindCombo(kDisplayTime, &p[kpDisplayTime], kDisplayTimeNames);
    BindEdit(kTime, &p[kpTime], 1, 9999, kTimeSpin);
    BindCheck(kHold, &p[kpHold]);
}

// Called on each refresh of the dialog. It reads the controls, so a change made but not yet stored
// already takes effect here.
void cCmdMessageDlg::UpdateControlStates() {
    // A removal needs only the ID, so every display control is disabled. kHasId and kMessageId are
    // not in this list and stay usable.
    if (IsChecked(kRemove)) {
        for (uint16_t id : {kText, kEmbed, kAutoRefresh, kInterval, kWindow, kPosition, kX, kY, kOffsetX, kOffsetY,
                            kKeepInside, kFollowScreen, kDisplayTime, kTime, kHold})
            EnableId(id, false);
    } else {
        // Controls left out of this list are enabled by the conditions that follow, not
        // unconditionally.
        for (uint16_t id : {kText, kEmbed, kWindow, kPosition, kOffsetX, kOffsetY, kKeepInside, kDisplayTime})
            EnableId(id, true);
        const bool embed = IsChecked(kEmbed);
        EnableId(kAutoRefresh, embed);
        // The interval matters only for an auto-refreshed text that embeds variables.
        EnableId(kInterval, embed && IsChecked(kAutoRefresh));
        // A position outside the list (from a file) leaves the coordinates.
        const int position = ComboRow(kPosition);
        // ComboRow gives -1 for no row. Otherwise rows 7 and 8 enable X and Y, and rows 0 to 6
        // disable them.
        if (position >= 0) {
            EnableId(kX, position >= kFirstCoordinatePosition);
            EnableId(kY, position >= kFirstCoordinatePosition);
        }
        // A message that stands until a key is pressed always holds the game;
        // one that stands until the stage ends never does.
        switch (ComboData(kDisplayTime)) {
            case kUntilKey:
                EnableId(kFollowScreen, false);
                EnableId(kTime, false);
                EnableId(kHold, false);
                // Marking hold makes StoreControls store parallel 0 for a key-wait message.
                SetIdCheck(kHold, 1);
                break;
            case kUntilStageEnd:
                EnableId(kFollowScreen, true);
                EnableId(kTime, false);
                EnableId(kHold, false);
                SetIdCheck(kHold, 0);
                break;
            case kForTime:
                EnableId(kFollowScreen, true);
                EnableId(kTime, true);
                EnableId(kHold, true);
                break;
            default: break;
        }
    }
    // Outside the remove branch, so the ID edit follows its check in both modes.
    EnableId(kMessageId, IsChecked(kHasId));
}

void cCmdMessageDlg::StoreControls() {
    cCommandDlg::StoreControls();
    cEdCommand& command = Command();
    // Reads the stored slot, not the control. For example, hold 1 gives parallel 0, and hold 0
    // gives parallel 1.
    command.m_Parallel = CommandParam(command, kpHold) == 0 ? 1 : 0;
}

// Builds the whole line first and then appends it to text, so the caller's earlier contents stay
// in front.
void DescribeCmdMessage(std::string& text, const cEdCommand& command) {
    std::string line;
    const bool remove = CommandParam(command, kpRemove) != 0;
    if (remove) {
        // A removal writes "P-0" whatever display time is stored.
        line = "P-0";
    } else {
        switch (CommandParam(command, kpDisplayTime)) {
            case kUntilKey: line = "?"; break;
            case kUntilStageEnd: line = "P-∞"; break;
            case kForTime: DescribeCmdTime(line, command, CommandParam(command, kpTime)); break;
            // An unknown display time leaves the line empty, so the description starts at the kind
            // name.
            default: break;
        }
    }
    DescribeCmdKindName(line, command);
    DescribeCmdMark(line);
    // The explicit std::string gives both arms of the conditional the same type.
    line += remove ? std::string(" メッセージの消去") : " " + command.m_Text;
    text += line;
}

namespace {

// Links dialog 239 to its factory and the message kind in the character set to DescribeCmdMessage.
const cCommandFamily kMessage({{cCmdMessageDlg::kDialogId, MakeCommandDlg<cCmdMessageDlg>}},
                              {{kCommandSetChara, cmd::Message, DescribeCmdMessage}});

}  // namespace

void RegisterMessageCommandTemplates() {
    // The table must be registered under kDialogId before the dialog can be created from it.
    RegisterDialogTemplate(cCmdMessageDlg::kDialogId, MessageTable());
}
