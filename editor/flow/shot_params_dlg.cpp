/*
 * Implements the shared base of the shot-creating command dialogs and the helpers their
 * descriptions use. The constructor fixes which shot record the controls edit: the command's own,
 * or an aside record for a command that has none. The Bind methods attach controls to that
 * record's fields, and StoreControls writes them back and hands the aside record to the command.
 * Formation parameters go through SetUpPattern, which remembers the row it last set up so that
 * only a real change of choice proposes new values.
 */
#include "editor/flow/shot_params_dlg.h"

#include <memory>

#include "editor/shell/editor_context.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/condition_tables.h"
#include "model/database.h"
#include "model/item.h"

using namespace shotctl;

namespace {

// Gives an empty name for a missing list or an index outside it, so a description still shows the
// number.
template <class Entry>
std::string EntryName(const cSafeVector<Entry>* entries, int index) {
    if (!entries || !entries->InRange(index)) return std::string();
    return (*entries)[static_cast<std::size_t>(index)].m_Name;
}

}  // namespace

cShotParamsDlg::cShotParamsDlg(const cCommandDlgArgs& args) : cAnimeSoundCommandDlg(args) {
    cEdCommand& command = Command();
    // NewShot must run before GetShot so that a new command's controls point at its fresh record.
    if (IsNewCommand()) command.NewShot();
    // A command without a record edits m_AsideShot instead; the command receives a copy only in
    // StoreControls, so Cancel leaves it without one.
    m_pShot = command.GetShot() ? command.GetShot() : &m_AsideShot;
    MakeDbNameList(m_EffectNames, EditorContext().Database().m_vEffect, "なし", 0, 2, 0);
}

void cShotParamsDlg::OnInitDialog() {
    cAnimeSoundCommandDlg::OnInitDialog();
    // m_bFormation is set only by BindFormation, so dialogs without formation controls skip this;
    // the call is virtual, so a derived override runs in its place.
    if (m_bFormation) SetUpFormation();
}

void cShotParamsDlg::OnBoundCommand(int id) {
    if (id == kFormation && m_bFormation)
        SetUpFormation();
    else
        cAnimeSoundCommandDlg::OnBoundCommand(id);
}

void cShotParamsDlg::StoreControls() {
    // ControlsToData writes into *m_pShot first, so the copy made below already holds the edited
    // values.
    ControlsToData();
    if (m_pShot == &m_AsideShot) Command().m_Shot = std::make_shared<cEdShot>(m_AsideShot);
}

bool cShotParamsDlg::EditsCommonEntry() { return EditorContext().EntryEdit().editTarget == kEditCommonEntry; }

void cShotParamsDlg::BindFormation() {
    cEdShot& shot = Shot();
    m_bFormation = true;
    // Marks the dialog as having a formation, which OnInitDialog and OnBoundCommand check before
    // calling SetUpFormation.
    BindCombo(kFormation, &shot.m_Formation, kFormationNames);
    for (int i = 0; i < 3; ++i) {
        BindEdit(kFormationParam[i], &shot.m_FormationParam[i], 0, 999, kFormationParamSpin[i]);
        BindStatic(kFormationLabel[i]);
    }
}

void cShotParamsDlg::SetUpFormation() {
    // m_nFormationSetUp starts at -1, so the first call from OnInitDialog keeps the values loaded
    // from the record rather than proposing new ones.
    SetUpPattern(kFormations, kFormationCount, ComboData(kFormation), {kFormationLabel, kFormationParam},
                 &m_nFormationSetUp);
}

void cShotParamsDlg::SetUpPattern(const cPatternInfo* table, int count, int chosen, const cPatternCtrls& ctrls,
                                  int* last) {
    // An out-of-range choice returns before *last is updated, so the next valid choice compares
    // against the previous valid row.
    if (chosen < 0 || chosen >= count) return;
    // With last -1 nothing is proposed; with last 2 and chosen 3 the row's proposed values replace
    // the edits; choosing 3 again keeps what the user typed.
    const bool propose = *last != -1 && *last != chosen;
    for (int i = 0; i < 3; ++i) {
        const cParamDescriptor& slot = table[chosen].slots[i];
        // A null or empty label marks an unused slot: its label is blanked and its edit disabled,
        // though its range is still set.
        const bool used = slot.label && *slot.label;
        SetIdText(ctrls.labels[i], used ? slot.label : "");
        SetEditRange(ctrls.edits[i], slot.min, slot.max);
        if (propose) SetIdText(ctrls.edits[i], std::to_string(slot.proposed));
        // Runs after the new range is set so the shown value is brought into it.
        RecheckEdit(ctrls.edits[i]);
        EnableId(ctrls.edits[i], used);
    }
    *last = chosen;
}

void cShotParamsDlg::BindPerformance() {
    cEdShot& shot = Shot();
    BindEdit(kFaction, &shot.m_Faction, 0, 7, kFactionSpin);
    BindCheck(kSameFaction, &shot.m_SameFaction);
    BindCombo(kEnlarge, &shot.m_Enlarge, kEnlargeNames, 1);
    BindEdit(kPower, &shot.m_Power, -999999, 999999, kPowerSpin);
    BindEdit(kImpact, &shot.m_Impact, -20, 20, kImpactSpin);
    BindCombo(kEffect, &shot.m_Effect, &m_EffectNames);
    // The item list is filled from the palette stored in the record before the item combo is
    // bound; for other palette kinds it stays empty.
    const int kind = shot.m_ItemPalette;
    if (kind == kPaletteCommon || kind == kPaletteStage) {
        if (const cSafeVector<cEdItem>* items = ModelContext().PaletteItems(kind)) MakeItemNameList(m_ItemNames, *items);
    }
    // An entry in the common palette gets the palette list without the stage choice.
    BindCombo(kItemPalette, &shot.m_ItemPalette, EditsCommonEntry() ? kItemPaletteCommonNames : kItemPaletteNames);
    BindCombo(kItem, &shot.m_ItemEntry, &m_ItemNames, 1);
}

void cShotParamsDlg::UpdatePerformanceStates() {
    EnableId(kFaction, !IsChecked(kSameFaction));
    const int kind = ComboData(kItemPalette);
    if (kind == kPaletteNone) {
        EnableId(kItem, false);
    } else if (kind == kPaletteCommon || kind == kPaletteStage) {
        EnableId(kItem, true);
        // Refilling on each state update keeps the item list in step with the palette the user has
        // just chosen.
        if (const cSafeVector<cEdItem>* items = ModelContext().PaletteItems(kind))
            FillItemCombo(m_Combos16, kItem, m_ItemNames, *items);
    }
}

void cShotParamsDlg::BindAnimeSoundAndOffScreen() {
    BindAnimeAndSound();
    // This flag belongs to the command itself, not to its shot record.
    BindCheck(kSoundOnScreenOnly, &Command().m_SoundOnScreenOnly);
}

void AddFormationRows(cCommandTable& table) {
    table.Combo(kFormation, "フォーメーション");
    for (int i = 0; i < 3; ++i)
        table.Text(kFormationLabel[i], "パラメータ").ValueBeside(kFormationParam[i], kFormationParamSpin[i], "");
}

const cEdShot& ShotOrDefault(const cEdCommand& command) {
    // A function-local static is built once and shared, so the reference returned stays valid
    // after the call.
    static const cEdShot kDefault;
    return command.GetShot() ? *command.GetShot() : kDefault;
}

int PaletteKindOfChoice(int choice) {
    if (choice == 0) return kPaletteCommon;
    if (choice == 1) return kPaletteStage;
    return kPaletteNone;
}

void DescribePaletteEntry(std::string& text, ePaletteClass cls, int kind, int index) {
    const cModelContext& model = ModelContext();
    std::string name;
    switch (cls) {
        case ePaletteClass::Block: name = EntryName(model.PaletteBlocks(kind), index); break;
        case ePaletteClass::Chara: name = EntryName(model.PaletteCharas(kind), index); break;
        case ePaletteClass::Item: name = EntryName(model.PaletteItems(kind), index); break;
    }
    std::string number;
    // For example, index 7 in a palette whose entry 7 is named "A" appends " 「007 A」".
    FormatNumber(number, index, 3);
    text += " 「" + number + " " + name + "」";
}
