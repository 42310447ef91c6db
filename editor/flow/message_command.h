#pragma once
// Command kind 19 "メッセージ" (dialog 239; item kind 4): shows a text in a
// message window, at a chosen position, until a key is pressed, until the
// stage ends or for a time, optionally with variables embedded in the text;
// or removes a message shown earlier. The dialog sets the parallel flag
// itself (from "一時停止") and shows neither the time nor the clone factor.
// It also renames variables for reference; a rename holds whatever the
// dialog's result, and a common one is written to data\GValInfo.dat at once.
#include <string>

#include "editor/flow/variable_reference_dlg.h"

namespace messagectl {
constexpr uint16_t kText = 1002;         // the message: 39 characters a line, 29 lines
constexpr uint16_t kEmbed = 1235;        // parameter 9: embed variable values
constexpr uint16_t kAutoRefresh = 1236;  // parameter 11
constexpr uint16_t kInterval = 1115;     // parameter 16, frames of 1/60 s
constexpr uint16_t kIntervalSpin = 1116;
constexpr uint16_t kCommonVars = 1046;  // reference list of the common variables
constexpr uint16_t kRenameCommon = 1378;
constexpr uint16_t kStageVars = 1050;  // the same for the current stage's variables
constexpr uint16_t kRenameStage = 1051;
constexpr uint16_t kWindow = 1238;     // parameter 14
constexpr uint16_t kRemove = 1237;     // parameter 15: remove a message instead
constexpr uint16_t kHasId = 1457;      // parameter 12
constexpr uint16_t kMessageId = 1458;  // parameter 13
constexpr uint16_t kMessageIdSpin = 1459;
constexpr uint16_t kPosition = 1232;  // parameter 0
constexpr uint16_t kX = 1206;         // parameter 1, blocks
constexpr uint16_t kXSpin = 1207;
constexpr uint16_t kY = 1210;  // parameter 2, blocks
constexpr uint16_t kYSpin = 1211;
constexpr uint16_t kOffsetX = 1040;  // parameter 3, dots
constexpr uint16_t kOffsetXSpin = 1045;
constexpr uint16_t kOffsetY = 1048;  // parameter 4, dots
constexpr uint16_t kOffsetYSpin = 1049;
constexpr uint16_t kKeepInside = 1234;   // parameter 5
constexpr uint16_t kFollowScreen = 1456;  // parameter 10
constexpr uint16_t kDisplayTime = 1233;  // parameter 6
constexpr uint16_t kTime = 1113;         // parameter 7, tenths of a second
constexpr uint16_t kTimeSpin = 1114;
constexpr uint16_t kHold = 1231;  // parameter 8: "一時停止"
constexpr int kCharsPerLine = 39;
constexpr int kLines = 29;
}  // namespace messagectl

class cCmdMessageDlg : public cVarReferenceCommandDlg {
public:
    static constexpr uint16_t kDialogId = 239;
    // A new message: time 0, not parallel, an empty text, shown in the
    // screen's centre with its window until the advance key is pressed,
    // holding the game, kept inside the screen, time 30, refresh interval 1.
    explicit cCmdMessageDlg(const cCommandDlgArgs& args);
    void UpdateControlStates() override;

protected:
    // Stores the controls, then runs in parallel exactly when the message
    // does not hold the game.
    void StoreControls() override;
};

// «? ◆ メッセージ ◆ Hello»: "?" until a key, "P-∞" until the stage ends, the
// time for a timed message ("P-" when parallel), "P-0" and "メッセージの消去"
// for a removal; then the text as stored.
void DescribeCmdMessage(std::string& text, const cEdCommand& command);
