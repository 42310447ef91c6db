#pragma once
// The new-stage dialog (resource 247, "ステージの新規作成"): the current stage
// is made anew from a template stage file (its newest version) or from the
// stage defaults, with the template's palette, an empty one, a copy of the
// common palette or a stage palette file. Its three inputs live in the
// editor settings, so the next new stage starts from the same choices.
//
// The stage is built in a scratch record and replaces the current one only
// when every step succeeded: a missing or unreadable file changes nothing
// (stage, path, open flag and undo rings stay).
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_combo.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

class cEdStage;

// The palette choices, their row texts ended by an empty one.
enum eNewStagePalette { kNewKeepPalette = 0, kNewEmptyPalette = 1, kNewCommonCopy = 2, kNewPaletteFile = 3 };
extern const char* const kNewStagePaletteChoices[];

class cNewStageDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 247;
    static constexpr uint16_t kTemplateEdit = 1247;
    static constexpr uint16_t kTemplateButton = 1248;
    static constexpr uint16_t kPaletteCombo = 1310;
    static constexpr uint16_t kPaletteFileEdit = 1311;
    static constexpr uint16_t kPaletteFileButton = 1312;
    static constexpr uint16_t kOkId = 1000;
    static constexpr uint16_t kCancelId = 1001;
    static constexpr int kMaxPath = 260;

    cNewStageDlg(cWindow* owner, cWindowManager* manager);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // The palette file's edit and button are enabled for choice 3 only.
    void UpdatePaletteFileCtrls();

private:
    // The chooser's file, made relative to the program folder, into the edit.
    void ChooseFile(uint16_t edit, const char* filter, const char* extension, const char* folder,
                    const char* caption);
    // OK: the stage made; the dialog ends with IDOK, or with 0 after a
    // refusal or a failure (which has shown its message).
    void CreateStage();
    // The scratch stage from the template and the palette choice; false
    // with the failure's message (empty when the loader showed its own).
    bool BuildStage(cEdStage& stage, std::string& failure);

    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;
};
