#pragma once
// Command kinds 13 "ブロック召喚" (dialog 258), 14 "キャラ召喚" (256) and 15
// "アイテム召喚" (257): a character places blocks, characters or items of
// the common or the stage palette around itself in a formation; the block
// summon can also remove blocks.
#include <string>

#include "editor/flow/shot_params_dlg.h"

namespace summonctl {
constexpr uint16_t kPalette = 1379;  // 0 common, 1 stage
constexpr uint16_t kEntry = 1385;
constexpr uint16_t kMode = 1129;  // the block summon's summon type, the chara summon's force mode
constexpr uint16_t kFailOnHero = 1054;
constexpr uint16_t kFailOnEnemy = 1057;
constexpr uint16_t kReverseFacing = 1382;
constexpr uint16_t kZeroScore = 1381;
}  // namespace summonctl

// What the three summon dialogs share: the palette and entry lists, the
// formation, number, direction and offsets, animation and sound.
class cSummonDlg : public cShotParamsDlg {
public:
    // The formation's labels, ranges and enabling; another formation than the
    // one last shown also shows its proposed values.
    void UpdateFormation() { SetUpFormation(); }

protected:
    // A new summon: new shot parameters, time 1, animation and sound effect 1, entry 1.
    cSummonDlg(const cCommandDlgArgs& args, ePaletteClass entries);
    // The entry list follows the palette chosen.
    void RefillEntries();

private:
    ePaletteClass m_Entries;
    cTextList m_EntryNames;
};

class cCmdSummonBlockDlg : public cSummonDlg {
public:
    static constexpr uint16_t kDialogId = 258;
    // A new one fails where an enemy stands and mirrors its offset X.
    explicit cCmdSummonBlockDlg(const cCommandDlgArgs& args);
    // "ブロックを消す" locks the palette, the entry and the two fail flags.
    void UpdateControlStates() override;
};

class cCmdSummonCharaDlg : public cSummonDlg {
public:
    static constexpr uint16_t kDialogId = 256;
    // A new one lives 100 tenths of a second and earns no score.
    explicit cCmdSummonCharaDlg(const cCommandDlgArgs& args);
    // The lifetime follows its box, the force edit the force mode "番号で指定".
    void UpdateControlStates() override;
};

class cCmdSummonItemDlg : public cSummonDlg {
public:
    static constexpr uint16_t kDialogId = 257;
    // A new one lives 100 tenths of a second and mirrors its offset X.
    explicit cCmdSummonItemDlg(const cCommandDlgArgs& args);
    void UpdateControlStates() override;
};

// "time ◆ ブロック召喚 ◆ 「NNN name」", or "… ◆ ブロックを消す".
void DescribeCmdSummonBlock(std::string& text, const cEdCommand& command);
// "time ◆ キャラ召喚 ◆ 「NNN name」".
void DescribeCmdSummonChara(std::string& text, const cEdCommand& command);
// "time ◆ アイテム召喚 ◆ 「NNN name」".
void DescribeCmdSummonItem(std::string& text, const cEdCommand& command);
