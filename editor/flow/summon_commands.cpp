/*
 * Builds, binds and describes the three summon commands, for blocks, characters and items.
 * SummonTable lays out one shared dialog template and takes a hook for each dialog's own rows, and
 * RegisterSummonCommandTemplates stores each result under that dialog's ID. cSummonDlg binds the
 * shared controls to the command's shot fields, and each subclass binds the rows its hook added.
 * The entry list depends on the palette: the constructor builds it from the stored choice, and
 * RefillEntries rebuilds the combo from the choice now shown whenever a subclass updates its
 * control states. The describers read the stored shot fields through ShotOrDefault.
 */
#include "editor/flow/summon_commands.h"

#include <functional>

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/item.h"

using namespace shotctl;
using namespace summonctl;

namespace {

// The summon dialogs differ only in their group's title and its own rows.
cDialogTemplate SummonTable(const char* caption, const char* group,
                            const std::function<void(cCommandTable&)>& ownRows) {
    // ownRows adds its rows right after the palette and entry line and before the formation rows,
    // so the block type and fail flags, or the lifetime rows, appear there; every ID a dialog
    // binds needs its row in this layout.
    cCommandTable table(caption);
    table.Loose().CommonTime();
    table.Group(group).Combo(kPalette, "").TextBeside(cmdctl::kLabel, "の").ComboBeside(kEntry, 24);
    ownRows(table);
    table.Loose();
    AddFormationRows(table);
    table.Value(kCount, kCountSpin, "数")
        .Combo(kDirection, "方向")
        .Value(kOffsetX, kOffsetXSpin, "召喚位置のズレX(dot)")
        .CheckBeside(kMirrorX, "使用者が右向きなら反転")
        .Value(kOffsetY, kOffsetYSpin, "召喚位置のズレY(dot)")
        .CheckBeside(kMirrorY, "使用者が右向きなら反転")
        .Combo(kAnime, "アニメ", 24)
        .Combo(kSound, "効果音", 24)
        .Check(kSoundOnScreenOnly, "使用者が画面外なら再生しない");
    table.OkCancel();
    return table.Table();
}

// The item summon uses this row alone and the chara summon uses it first; both dialogs bind
// kUseLifetime and kLifetime, so both need it.
void AddLifetimeRows(cCommandTable& table) {
    table.Check(kUseLifetime, "存在時間(1/10s)").ValueBeside(kLifetime, kLifetimeSpin, "");
}

void AddBlockRows(cCommandTable& table) {
    table.Combo(kMode, "召喚タイプ")
        .Check(kFailOnHero, "召喚先に、ブロックに当たる主人公がいれば失敗")
        .Check(kFailOnEnemy, "召喚先に、ブロックに当たる敵がいれば失敗");
}

// The force edit sits beside the force mode combo, and the chara dialog enables it only for mode
// 2.
void AddCharaRows(cCommandTable& table) {
    AddLifetimeRows(table);
    table.Combo(kMode, "勢力")
        .ValueBeside(kFaction, kFactionSpin, "")
        .Check(kReverseFacing, "向き反転（使用者の逆の向きになる）")
        .Check(kZeroScore, "獲得スコアを0にする");
}

// The list of one class of the palette a summon palette choice names; null
// for a choice outside 0 and 1.
template <class Entry>
const cSafeVector<Entry>* ChosenList(cSafeVector<Entry>* (cModelContext::*list)(int) const, int choice) {
    // PaletteKindOfChoice turns the combo's choice into a palette kind, and the member pointer
    // then picks that kind's block, chara or item list from the model context.
    const int kind = PaletteKindOfChoice(choice);
    return kind == kPaletteNone ? nullptr : (ModelContext().*list)(kind);
}

void DescribeSummonedEntry(std::string& text, const cEdCommand& command, ePaletteClass cls) {
    const cEdShot& shot = ShotOrDefault(command);
    // Uses the stored palette choice and entry number, not what an open dialog shows, so the text
    // matches the saved command.
    DescribePaletteEntry(text, cls, PaletteKindOfChoice(shot.m_SummonPalette), shot.m_SummonEntry);
}

}  // namespace

cSummonDlg::cSummonDlg(const cCommandDlgArgs& args, ePaletteClass entries) : cShotParamsDlg(args), m_Entries(entries) {
    cEdCommand& command = Command();
    cEdShot& shot = Shot();
    // Defaults are written only for a new command and before any bind, so the controls start on
    // them; an edited command keeps its stored values.
    if (IsNewCommand()) {
        command.m_Time = 1;
        command.m_Anime = 1;
        command.m_Sound = 1;
        shot.m_SummonEntry = 1;
    }
    // The name list is built from the stored choice before kEntry is bound to it; a choice that
    // names no palette leaves the list unfilled.
    const int choice = shot.m_SummonPalette;
    switch (m_Entries) {
        case ePaletteClass::Block:
            if (auto* blocks = ChosenList(&cModelContext::PaletteBlocks, choice)) MakeBlockNameList(m_EntryNames, *blocks);
            break;
        case ePaletteClass::Chara:
            if (auto* charas = ChosenList(&cModelContext::PaletteCharas, choice)) MakeCharaNameList(m_EntryNames, *charas);
            break;
        case ePaletteClass::Item:
            if (auto* items = ChosenList(&cModelContext::PaletteItems, choice)) MakeItemNameList(m_EntryNames, *items);
            break;
    }
    BindCommonTime();
    // Editing a common entry offers a different list of palette choices than editing a stage one.
    BindCombo(kPalette, &shot.m_SummonPalette, EditsCommonEntry() ? kPaletteChoiceCommonNames : kPaletteChoiceNames);
    BindCombo(kEntry, &shot.m_SummonEntry, &m_EntryNames, 1);
    BindFormation();
    // Count runs 1 to 127 and both offsets ±640 dots; each offset's mirror box is bound to its own
    // field.
    BindEdit(kCount, &shot.m_Count, 1, 127, kCountSpin);
    BindCombo(kDirection, &shot.m_Direction, kDirectionNames);
    BindEdit(kOffsetX, &shot.m_OffsetX, -640, 640, kOffsetXSpin);
    BindCheck(kMirrorX, &shot.m_MirrorX);
    BindEdit(kOffsetY, &shot.m_OffsetY, -640, 640, kOffsetYSpin);
    BindCheck(kMirrorY, &shot.m_MirrorY);
    BindAnimeSoundAndOffScreen();
}

// Reads the palette the combo shows now, not the stored one, so a palette switch refills the entry
// combo at once; a choice naming no palette leaves the combo as it was.
void cSummonDlg::RefillEntries() {
    const int choice = ComboData(kPalette);
    switch (m_Entries) {
        case ePaletteClass::Block:
            if (auto* blocks = ChosenList(&cModelContext::PaletteBlocks, choice))
                FillBlockCombo(m_Combos16, kEntry, m_EntryNames, *blocks);
            break;
        case ePaletteClass::Chara:
            if (auto* charas = ChosenList(&cModelContext::PaletteCharas, choice))
                FillCharaCombo(m_Combos16, kEntry, m_EntryNames, *charas);
            break;
        case ePaletteClass::Item:
            if (auto* items = ChosenList(&cModelContext::PaletteItems, choice))
                FillItemCombo(m_Combos16, kEntry, m_EntryNames, *items);
            break;
    }
}

cCmdSummonBlockDlg::cCmdSummonBlockDlg(const cCommandDlgArgs& args) : cSummonDlg(args, ePaletteClass::Block) {
    cEdShot& shot = Shot();
    // On top of the base defaults, a new block summon fails on enemies but not on heroes, and
    // mirrors its offset X.
    if (IsNewCommand()) {
        shot.m_FailOnHero = 0;
        shot.m_FailOnEnemy = 1;
        shot.m_MirrorX = 1;
    }
    // kMode is the summon type here; the chara dialog binds the same ID to its force mode, each
    // through its own template.
    BindCombo(kMode, &shot.m_BlockMode, kBlockSummonModeNames);
    BindCheck(kFailOnHero, &shot.m_FailOnHero);
    BindCheck(kFailOnEnemy, &shot.m_FailOnEnemy);
}

void cCmdSummonBlockDlg::UpdateControlStates() {
    const int mode = ComboData(kMode);
    // Only modes 0 to 2 change the enabling, and mode 1 greys all four controls; any other value
    // leaves them as they were.
    if (mode >= 0 && mode <= 2) {
        for (uint16_t id : {kPalette, kEntry, kFailOnHero, kFailOnEnemy}) EnableId(id, mode != 1);
    }
    // Runs even while mode 1 greys the entry combo, so its list still follows the palette.
    RefillEntries();
}

cCmdSummonCharaDlg::cCmdSummonCharaDlg(const cCommandDlgArgs& args) : cSummonDlg(args, ePaletteClass::Chara) {
    cEdShot& shot = Shot();
    if (IsNewCommand()) {
        shot.m_ZeroScore = 1;
        shot.m_UseRange = 1;
        shot.m_Range = 100;
    }
    // The lifetime lives in the fields shots use for their range.
    BindCheck(kUseLifetime, &shot.m_UseRange);
    BindEdit(kLifetime, &shot.m_Range, 1, 9999, kLifetimeSpin);
    BindCombo(kMode, &shot.m_FactionMode, kFactionModeNames);
    BindEdit(kFaction, &shot.m_Faction, 0, 8, kFactionSpin);
    BindCheck(kReverseFacing, &shot.m_ReverseFacing);
    BindCheck(kZeroScore, &shot.m_ZeroScore);
}

void cCmdSummonCharaDlg::UpdateControlStates() {
    RefillEntries();
    // The lifetime edit follows the box as it is checked now, not the stored flag.
    EnableId(kLifetime, IsChecked(kUseLifetime));
    const int mode = ComboData(kMode);
    // Mode 2 alone enables the force number edit, which runs 0 to 8; a mode outside 0 to 2 leaves
    // it as it was.
    if (mode >= 0 && mode <= 2) EnableId(kFaction, mode == 2);
}

cCmdSummonItemDlg::cCmdSummonItemDlg(const cCommandDlgArgs& args) : cSummonDlg(args, ePaletteClass::Item) {
    cEdShot& shot = Shot();
    if (IsNewCommand()) {
        shot.m_MirrorX = 1;
        shot.m_ZeroScore = 1;  // set although this dialog does not show it
        shot.m_UseRange = 1;
        shot.m_Range = 100;
    }
    BindCheck(kUseLifetime, &shot.m_UseRange);
    BindEdit(kLifetime, &shot.m_Range, 1, 9999, kLifetimeSpin);
}

void cCmdSummonItemDlg::UpdateControlStates() {
    RefillEntries();
    EnableId(kLifetime, IsChecked(kUseLifetime));
}

void DescribeCmdSummonBlock(std::string& text, const cEdCommand& command) {
    std::string line;
    DescribeCmdHead(line, command);
    // Mode 1 names no entry; modes 0 and 2 name the summoned block; any other mode writes the head
    // alone.
    const int mode = ShotOrDefault(command).m_BlockMode;
    if (mode == 1)
        line += " ブロックを消す";
    else if (mode == 0 || mode == 2)
        DescribeSummonedEntry(line, command, ePaletteClass::Block);
    text += line;
}

void DescribeCmdSummonChara(std::string& text, const cEdCommand& command) {
    std::string line;
    DescribeCmdHead(line, command);
    DescribeSummonedEntry(line, command, ePaletteClass::Chara);
    text += line;
}

void DescribeCmdSummonItem(std::string& text, const cEdCommand& command) {
    std::string line;
    DescribeCmdHead(line, command);
    DescribeSummonedEntry(line, command, ePaletteClass::Item);
    text += line;
}

namespace {

// Pairs each summon dialog ID with its factory and each summon kind of kCommandSetChara with its
// describer; the dialog IDs are the ones the templates are registered under.
const cCommandFamily kSummonFamily(
    {{cCmdSummonBlockDlg::kDialogId, MakeCommandDlg<cCmdSummonBlockDlg>},
     {cCmdSummonCharaDlg::kDialogId, MakeCommandDlg<cCmdSummonCharaDlg>},
     {cCmdSummonItemDlg::kDialogId, MakeCommandDlg<cCmdSummonItemDlg>}},
    {{kCommandSetChara, cmd::SummonBlock, DescribeCmdSummonBlock},
     {kCommandSetChara, cmd::SummonChara, DescribeCmdSummonChara},
     {kCommandSetChara, cmd::SummonItem, DescribeCmdSummonItem}});

}  // namespace

// Each call builds the shared layout with that dialog's title, group caption and own rows.
void RegisterSummonCommandTemplates() {
    RegisterDialogTemplate(cCmdSummonBlockDlg::kDialogId, SummonTable("ブロック召喚", "召喚ブロック", AddBlockRows));
    RegisterDialogTemplate(cCmdSummonCharaDlg::kDialogId, SummonTable("キャラ召喚", "召喚キャラ", AddCharaRows));
    RegisterDialogTemplate(cCmdSummonItemDlg::kDialogId, SummonTable("アイテム召喚", "召喚アイテム", AddLifetimeRows));
}
