#pragma once
// What the commands that create something share (kinds 11 "ショット", 12
// "ソード", 13 to 15 the block, character and item summons): their shot
// parameters, the formation with its three named parameters, the item a
// shot or sword leaves behind, the animation and sound lists, and the
// palette-entry part of the summon and get-item descriptions.
//
// A command of these kinds without shot parameters (a damaged or foreign
// file) is shown and described as if it held a default record; its dialog
// gives it one only when OK stores.
#include <cstdint>
#include <string>

#include "editor/flow/command_dialog.h"
#include "editor/flow/facing_and_jump.h"
#include "editor/shell/dialog_helpers.h"
#include "model/model_context.h"
#include "model/shot_params.h"

struct cPatternInfo;

namespace shotctl {
constexpr uint16_t kFormation = 12641;
constexpr uint16_t kFormationParam[3] = {1041, 1042, 1043};
constexpr uint16_t kFormationParamSpin[3] = {1051, 1052, 1056};
constexpr uint16_t kFormationLabel[3] = {1151, 1152, 1153};
constexpr uint16_t kItemPalette = 1270;  // "取得アイテム": 0 none, 1 common, 2 stage
constexpr uint16_t kItem = 12640;
constexpr uint16_t kAnime = 1263;
constexpr uint16_t kSound = 1131;
constexpr uint16_t kSoundOnScreenOnly = 1435;
constexpr uint16_t kCount = 1069;  // the number fired or summoned
constexpr uint16_t kCountSpin = 1071;
constexpr uint16_t kDirection = 1128;
constexpr uint16_t kOffsetX = 1040;
constexpr uint16_t kOffsetXSpin = 1045;
constexpr uint16_t kMirrorX = 1053;
constexpr uint16_t kOffsetY = 1048;
constexpr uint16_t kOffsetYSpin = 1049;
constexpr uint16_t kMirrorY = 1055;
constexpr uint16_t kFaction = 1261;
constexpr uint16_t kFactionSpin = 1262;
constexpr uint16_t kSameFaction = 1148;
constexpr uint16_t kEnlarge = 1266;
constexpr uint16_t kPower = 1065;
constexpr uint16_t kPowerSpin = 1066;
constexpr uint16_t kImpact = 1067;
constexpr uint16_t kImpactSpin = 1068;
constexpr uint16_t kEffect = 1230;
constexpr uint16_t kTransparent = 1147;
constexpr uint16_t kZ = 1256;
constexpr uint16_t kZSpin = 1257;
constexpr uint16_t kUseLifetime = 1393;
constexpr uint16_t kLifetime = 1394;
constexpr uint16_t kLifetimeSpin = 1395;
}  // namespace shotctl

// The parameter edits of a formation or move type: their labels and edits.
struct cPatternCtrls {
    const uint16_t* labels;  // three static texts
    const uint16_t* edits;   // three 16-bit value edits
};

// The animation and sound lists and the sound preview are those of the
// change of facing and the jump (cAnimeSoundCommandDlg).
class cShotParamsDlg : public cAnimeSoundCommandDlg {
public:
    // A new command gets new default shot parameters, replacing any it had.
    explicit cShotParamsDlg(const cCommandDlgArgs& args);

    // The base set-up, then the formation set-up (when the dialog has one).
    void OnInitDialog() override;
protected:
    // A formation choice sets up its parameters (and nothing else); other
    // bound controls update the control states.
    void OnBoundCommand(int id) override;
    // The parameters the controls edit: the command's, or defaults kept
    // aside for a command that has none.
    cEdShot& Shot() { return *m_pShot; }
    void StoreControls() override;

    // Whether the flows being edited belong to a common palette entry, which
    // can name no stage palette entry.
    static bool EditsCommonEntry();

    // The formation list and its three parameters (0..999 until set up).
    void BindFormation();
    // Labels, ranges and enabling of the parameters of the chosen formation.
    virtual void SetUpFormation();
    // Sets up the parameter edits for row `chosen` of a formation or move-type
    // table: each label, enabling and range (the shown value brought into
    // it); a choice other than the one last set up (none at first) also
    // shows that row's proposed values. A choice outside the table sets up
    // nothing.
    void SetUpPattern(const cPatternInfo* table, int count, int chosen, const cPatternCtrls& ctrls, int* last);

    // What a shot and a sword do when they hit: the force (or the user's),
    // the size-up, power, impact, effect, and "取得アイテム" (1270) with its
    // item list 12640, filled from the palette the record names (1 common,
    // 2 stage, 0 none).
    void BindPerformance();
    // The force edit is free unless "使用者と同じ" is ticked. Item palette 0
    // disables the item list; 1 and 2 enable it and fill it from that
    // palette; any other value leaves it.
    void UpdatePerformanceStates();

    // "アニメ", "効果音" and "使用者が画面外なら再生しない" of the command.
    void BindAnimeSoundAndOffScreen();
private:
    cEdShot m_AsideShot;
    cEdShot* m_pShot;
    bool m_bFormation = false;
    int m_nFormationSetUp = -1;
    cTextList m_EffectNames;
    cTextList m_ItemNames;
};

// The control table rows of the formation: the list and its three parameters.
void AddFormationRows(cCommandTable& table);

// The command's shot parameters, or the defaults of a new record.
const cEdShot& ShotOrDefault(const cEdCommand& command);
// The model's palette kind of a summon or get-item palette choice: 0 the
// common palette, 1 the stage palette; none for any other value.
int PaletteKindOfChoice(int choice);
// Appends " 「NNN name」": the entry number in at least three digits and the
// name of that entry of the palette list (kind 1 common, 2 stage); the name
// is empty when the list has no such entry.
void DescribePaletteEntry(std::string& text, ePaletteClass cls, int kind, int index);
