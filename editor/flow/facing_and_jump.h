#pragma once
// Command kinds 9 "向き変更" (dialog 263) and 10 "ジャンプ" (dialog 243),
// with their one-line descriptions. Both keep their settings in the
// command's integer parameters and its animation and sound effect; a change
// of the sound list plays the chosen sound.
#include <string>

#include "editor/flow/command_dialog.h"
#include "editor/shell/dialog_helpers.h"

namespace facingctl {
constexpr uint16_t kFacing = 1127;  // parameter 0
constexpr uint16_t kAnime = 1263;
constexpr uint16_t kSound = 1131;
}  // namespace facingctl

namespace jumpctl {
constexpr uint16_t kJumpType = 1178;  // parameter 0
constexpr uint16_t kHighSpeed = 1309;  // parameter 1: from this inertia speed, the highest jump
constexpr uint16_t kHighSpeedSpin = 1310;
constexpr uint16_t kHighHeight = 1305;  // parameter 2
constexpr uint16_t kHighHeightSpin = 1306;
constexpr uint16_t kLowSpeed = 1311;  // parameter 3: up to this inertia speed, the lowest jump
constexpr uint16_t kLowSpeedSpin = 1312;
constexpr uint16_t kLowHeight = 1307;  // parameter 4
constexpr uint16_t kLowHeightSpin = 1308;
constexpr uint16_t kAnime = 1263;
constexpr uint16_t kSound = 1131;
constexpr uint16_t kSoundOnScreenOnly = 1435;
}  // namespace jumpctl

// The animation and sound lists of both dialogs ("なし", then every entry by
// its two-digit number); the sound preview on a change of the sound list.
class cAnimeSoundCommandDlg : public cCommandDlg {
public:
    explicit cAnimeSoundCommandDlg(const cCommandDlgArgs& args);
    void OnCommand(int id, int code) override;

protected:
    void BindAnimeAndSound();

private:
    cTextList m_AnimeNames;
    cTextList m_SoundNames;
};

class cCmdChangeFacingDlg : public cAnimeSoundCommandDlg {
public:
    static constexpr uint16_t kDialogId = 263;
    // A new change of facing: time 1, "最後にブロックが当たった方の逆を向く".
    explicit cCmdChangeFacingDlg(const cCommandDlgArgs& args);
};

// Shows neither the time nor the parallel flag: a new jump runs in
// parallel with time 1, an existing one keeps both.
class cCmdJumpDlg : public cAnimeSoundCommandDlg {
public:
    static constexpr uint16_t kDialogId = 243;
    explicit cCmdJumpDlg(const cCommandDlgArgs& args);
    void UpdateControlStates() override;
};

// The common head, then " %s" with the facing.
void DescribeCmdChangeFacing(std::string& text, const cEdCommand& command);
// "?" in place of the time, then " 高さ%d" or, by inertia speed, " 高さ%d～%d"
// (lowest first).
void DescribeCmdJump(std::string& text, const cEdCommand& command);
