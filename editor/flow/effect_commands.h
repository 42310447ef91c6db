#pragma once
// Command kinds 28 "エフェクトの実行" (dialog 234), 29 "キャラエフェクトの
// 実行" (213) and 30 "画面エフェクトの実行" (231), also item kinds 13 to 15,
// with their one-line descriptions. None shows the time: a new command runs
// in parallel with time 0; a paused effect (234) does not.
#include <string>

#include "editor/flow/command_dialog.h"
#include "editor/shell/dialog_helpers.h"

namespace effectctl {
constexpr uint16_t kEffect = 1230;    // parameter 0: 0 "エフェクトの消去"
constexpr uint16_t kPosition = 1232;  // parameter 1
constexpr uint16_t kX = 1206;         // parameter 2, blocks
constexpr uint16_t kXSpin = 1207;
constexpr uint16_t kY = 1210;  // parameter 3
constexpr uint16_t kYSpin = 1211;
constexpr uint16_t kOffsetX = 1040;  // parameter 4, dots
constexpr uint16_t kOffsetXSpin = 1045;
constexpr uint16_t kOffsetY = 1048;  // parameter 5
constexpr uint16_t kOffsetYSpin = 1049;
constexpr uint16_t kScale = 1208;  // parameter 6, percent
constexpr uint16_t kScaleSpin = 1209;
constexpr uint16_t kPause = 1231;  // parameter 7: "一時停止"
// Positions from 3 on are given by coordinates.
constexpr int kPositionByScreen = 3;
constexpr int kPositionByStage = 4;
}  // namespace effectctl

namespace kindeffectctl {
constexpr uint16_t kCharaEffect = 1264;   // dialog 213, parameter 0
constexpr uint16_t kScreenEffect = 1235;  // dialog 231, parameter 0
constexpr uint16_t kRunType = 1178;       // parameter 1
constexpr uint16_t kLoop = 1168;          // parameter 2: "ループ実行"
constexpr int kThereAndBack = 2;          // "往復実行" takes twice the time
}  // namespace kindeffectctl

// What the effect and picture dialogs share: where the thing is shown (the
// position list, block coordinates, offsets in dots and the magnification).
class cScreenPlacementDlg : public cCommandDlg {
public:
    // The rows of the placement controls, in the dialogs' order.
    static void AddPlacementRows(cCommandTable& table);

protected:
    using cCommandDlg::cCommandDlg;
    // Parameters 1 to 5 and the magnification's parameter.
    void BindPlacement(int scaleParam);
    // The placement controls but the coordinates on or off; off also turns
    // the coordinates off.
    void EnablePlacement(bool enable);
    // Positions 0 to 2 turn the coordinates off, 3 and 4 on; a position no
    // row shows leaves them.
    void EnableCoordinatesByPosition();
};

class cCmdRunEffectDlg : public cScreenPlacementDlg {
public:
    static constexpr uint16_t kDialogId = 234;
    // A new one: effect 1 at 100 %.
    explicit cCmdRunEffectDlg(const cCommandDlgArgs& args);
    // Erasing disables everything else; the coordinates follow the position.
    void UpdateControlStates() override;

protected:
    // Stores, then the command runs in parallel unless it pauses.
    void StoreControls() override;

private:
    cTextList m_Names;
};

// What the character and screen effect dialogs share: a list of their table
// ("なし" for 0), the execution type and the loop. A new one chooses entry 1.
class cKindEffectCommandDlg : public cCommandDlg {
protected:
    cKindEffectCommandDlg(const cCommandDlgArgs& args, uint16_t listId);
    cTextList m_Names;
};

class cCmdRunCharaEffectDlg : public cKindEffectCommandDlg {
public:
    static constexpr uint16_t kDialogId = 213;
    explicit cCmdRunCharaEffectDlg(const cCommandDlgArgs& args);
};

class cCmdRunScreenEffectDlg : public cKindEffectCommandDlg {
public:
    static constexpr uint16_t kDialogId = 231;
    explicit cCmdRunScreenEffectDlg(const cCommandDlgArgs& args);
};

// Erasing: "P-0" whatever the flag, then " エフェクトの消去"; otherwise the
// effect's frame times added in 32 bits, then " %s" with its name.
void DescribeCmdRunEffect(std::string& text, const cEdCommand& command);
// The entry's execution time (doubled for "往復実行"), then " なし", or the
// name, the execution type unless normal, and " ループ実行" when looping.
void DescribeCmdRunCharaEffect(std::string& text, const cEdCommand& command);
void DescribeCmdRunScreenEffect(std::string& text, const cEdCommand& command);
