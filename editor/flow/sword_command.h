#pragma once
// Command kind 12 "ソード" (dialog 224): a character swings a sword whose
// shape and timing come from a sword type of the database. The command's
// time is always the sword type's: the dialog shows it, locked.
#include <string>

#include "editor/flow/shot_params_dlg.h"

namespace sworddlg {
constexpr uint16_t kSwordType = 1221;
}  // namespace sworddlg

class cCmdSwordDlg : public cShotParamsDlg {
public:
    static constexpr uint16_t kDialogId = 224;
    // A new sword: new shot parameters piercing blocks and characters, power
    // 10, Z 3, and animation, sound effect and effect 1.
    explicit cCmdSwordDlg(const cCommandDlgArgs& args);

    void OnInitDialog() override;
    void UpdateControlStates() override;

    // Shows the time of the sword type chosen (its positions' display times
    // added, at most 9999) in the time edit; a type outside the table has
    // time 0, and the edit shows its minimum 1.
    void SetTimeFromSwordType();

protected:
    // Another sword type changes the shown time at once.
    void OnBoundCommand(int id) override;

private:
    cTextList m_SwordNames;
};

// "time ◆ ソード ◆ sword type name 威power".
void DescribeCmdSword(std::string& text, const cEdCommand& command);
