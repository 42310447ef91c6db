/*
 * Implements the "アイテムの取得" command: its dialog table, its dialog, its row description, and a
 * family entry that links dialog 268 and the character command kind to them. The dialog binds
 * parameter 0 to the palette combo and parameter 1 to the item combo. The item names are built
 * from the stored palette when the dialog is made, and rebuilt from the palette currently chosen
 * on each UpdateControlStates.
 */
#include "editor/flow/get_item_command.h"

#include "editor/flow/command_catalog.h"
#include "editor/flow/command_text.h"
#include "editor/flow/flow_templates.h"
#include "editor/flow/shot_params_dlg.h"
#include "editor/shell/editor_context.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/item.h"

using namespace getitemctl;

namespace {

cDialogTemplate GetItemTable() {
    cCommandTable table("アイテムの取得");
    // The palette and item combos sit on one line ("取得アイテム … の …"), with the item combo 24 wide.
    table.Combo(kPalette, "取得アイテム")
        .TextBeside(cmdctl::kLabel, "の")
        .ComboBeside(kItem, 24)
        .Text(kNote,
              "※このコマンドで「フローの変更」コマンドを含んだアイテムを取得させた直後は\n"
              "そのアイテムによって追加されたフローに対して「フローの操作」コマンドが実行できません！（1/10s後なら問題なく操作できます）")
        .OkCancel();
    return table.Table();
}

// Returns null when the choice maps to no palette, so callers leave the item list as it is.
const cSafeVector<cEdItem>* ChosenItems(int choice) {
    const int kind = PaletteKindOfChoice(choice);
    return kind == kPaletteNone ? nullptr : ModelContext().PaletteItems(kind);
}

}  // namespace

cCmdGetItemDlg::cCmdGetItemDlg(const cCommandDlgArgs& args) : cCommandDlg(args) {
    cEdCommand& command = Command();
    // Only a new command gets these defaults; an existing one keeps its stored parameters.
    if (IsNewCommand()) {
        command.m_Time = 0;
        command.m_Parallel = 1;
        command.m_Params[1] = 1;
    }
    if (const cSafeVector<cEdItem>* items = ChosenItems(command.m_Params[0])) MakeItemNameList(m_ItemNames, *items);
    const bool commonEntry = EditorContext().EntryEdit().editTarget == kEditCommonEntry;
    // In the common entry, the palette combo offers the common-palette name list instead of the
    // usual one.
    BindCombo(kPalette, &command.m_Params[0], commonEntry ? kPaletteChoiceCommonNames : kPaletteChoiceNames);
    BindCombo(kItem, &command.m_Params[1], &m_ItemNames, 1);
    BindStatic(kNote);
}

void cCmdGetItemDlg::OnInitDialog() {
    cCommandDlg::OnInitDialog();
    const cEntryEditState& state = EditorContext().EntryEdit();
    const bool charaFlow = state.sheet == eEntrySheet::Chara;
    // A non-null flowChange.flows on the item sheet means the dialog edits the flows of a "フローの変更"
    // command; there, or on a character sheet, the note shows.
    const bool flowChangeFlow = state.sheet == eEntrySheet::Item && state.flowChange.flows;
    ShowId(kNote, charaFlow || flowChangeFlow);
}

void cCmdGetItemDlg::UpdateControlStates() {
    // The refill reads the palette from the combo, not from the stored parameter, so a palette
    // change takes effect before OK.
    if (const cSafeVector<cEdItem>* items = ChosenItems(ComboData(kPalette)))
        FillItemCombo(m_Combos32, kItem, m_ItemNames, *items);
}

void DescribeCmdGetItem(std::string& text, const cEdCommand& command) {
    std::string line;
    DescribeCmdHead(line, command);
    DescribePaletteEntry(line, ePaletteClass::Item, PaletteKindOfChoice(CommandParam(command, 0)),
                         CommandParam(command, 1));
    text += line;
}

namespace {

const cCommandFamily kGetItemFamily({{cCmdGetItemDlg::kDialogId, MakeCommandDlg<cCmdGetItemDlg>}},
                                    {{kCommandSetChara, cmd::GetItem, DescribeCmdGetItem}});

}  // namespace

void RegisterGetItemCommandTemplates() {
    RegisterDialogTemplate(cCmdGetItemDlg::kDialogId, GetItemTable());
}
