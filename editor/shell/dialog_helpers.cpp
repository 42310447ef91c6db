/*
 * Builds the numbered name lists that the Editor's drop-down lists show, and plays previews of the
 * sounds and music chosen in them. The block, character and item lists go through
 * MakePaletteNameList, which leaves out entry 0. FillPaletteCombo then hands the rebuilt list to
 * the combo bound under the given id. The music list comes from MakeDbNameList, with "なし" as its
 * first row. Both previews read the database through EditorContext and report a failed start with
 * "読み込み失敗！" before returning 0.
 */
#include "editor/shell/dialog_helpers.h"

#include "editor/shell/editor_context.h"
#include "lib/message_box.h"
#include "lib/sound/sound_manager.h"
#include "lib/ui/dialog.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/database.h"
#include "model/item.h"

namespace {

// The music preview's slot and channel of the Editor's music player.
constexpr int kBgmPreviewSlot = 0;
constexpr int kBgmPreviewChannel = 0;

// Entries 1 to the last, three digits; entry names are the palette's.
template <class Entry>
void MakePaletteNameList(cTextList& texts, const cSafeVector<Entry>& entries) {
    const int count = entries.Size();
    // Row i-1 holds entry i. For example, 4 entries give 3 rows: "001 a", "002 b", "003 c". An
    // empty list or a list with only entry 0 gives no rows.
    texts.resize(static_cast<std::size_t>(count > 1 ? count - 1 : 0));
    for (int i = 1; i < count; ++i) {
        std::string& row = texts[static_cast<std::size_t>(i - 1)];
        FormatNumber(row, i, 3);
        row += " " + entries[static_cast<std::size_t>(i)].m_Name;
    }
}

template <class T, class Entry>
void FillPaletteCombo(cSafeVector<cCtrlEntry<cCtrlCombo<T>>>& combos, uint16_t id, cTextList& texts,
                      const cSafeVector<Entry>& entries) {
    MakePaletteNameList(texts, entries);
    // If no combo has this id, the texts are still rebuilt, but no list receives them.
    if (auto* entry = FindCtrl(combos, id)) entry->m_Ctrl.SetList(&texts);
}

template <class T>
int PlayChosenSound(cDialog* dialog, cSafeVector<cCtrlEntry<cCtrlCombo<T>>>& combos, uint16_t id) {
    auto* entry = FindCtrl(combos, id);
    if (!entry) return 0;
    // The selected data is the Sound table index. Index 0 is "なし" and plays nothing, as does any
    // index beyond the table.
    const int index = entry->m_Ctrl.GetCurData();
    cEditorContext& editor = EditorContext();
    const cSafeVector<cEdSound>& sounds = editor.Database().m_vSound;
    if (index <= 0 || index >= sounds.Size()) return 0;
    // A null dialog gives the player a null window handle.
    if (editor.PlayPreviewSound(dialog ? dialog->m_hWnd : nullptr, sounds[static_cast<std::size_t>(index)].m_strPath))
        return 1;
    ErrorBoxF("読み込み失敗！");
    return 0;
}

}  // namespace

// Entry 0 becomes "なし", and the rest are numbered from 0 with three digits. For example, a table
// of 3 gives "なし", "001 x", "002 y".
void FillBgmList(cTextList& texts) { MakeDbNameList(texts, EditorContext().Database().m_vBgm, "なし", 0, 3, 0); }

void MakeBlockNameList(cTextList& texts, const cSafeVector<cEdBlock>& blocks) { MakePaletteNameList(texts, blocks); }
void MakeCharaNameList(cTextList& texts, const cSafeVector<cEdChara>& charas) { MakePaletteNameList(texts, charas); }
void MakeItemNameList(cTextList& texts, const cSafeVector<cEdItem>& items) { MakePaletteNameList(texts, items); }

void FillBlockCombo(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, uint16_t id, cTextList& texts,
                    const cSafeVector<cEdBlock>& blocks) {
    FillPaletteCombo(combos, id, texts, blocks);
}
void FillCharaCombo(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, uint16_t id, cTextList& texts,
                    const cSafeVector<cEdChara>& charas) {
    FillPaletteCombo(combos, id, texts, charas);
}
void FillItemCombo(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, uint16_t id, cTextList& texts,
                   const cSafeVector<cEdItem>& items) {
    FillPaletteCombo(combos, id, texts, items);
}
void FillItemCombo(cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>>& combos, uint16_t id, cTextList& texts,
                   const cSafeVector<cEdItem>& items) {
    FillPaletteCombo(combos, id, texts, items);
}

int PlaySoundPreview(cDialog* dialog, cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, uint16_t id) {
    return PlayChosenSound(dialog, combos, id);
}
int PlaySoundPreview(cDialog* dialog, cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>>& combos, uint16_t id) {
    return PlayChosenSound(dialog, combos, id);
}

int PlayBgmPreview(int entry) {
    const cSafeVector<cEdBgm>& table = EditorContext().Database().m_vBgm;
    // Entry 0 and out-of-range entries return 0 without touching the music player.
    if (entry <= 0 || entry >= table.Size()) return 0;
    cSoundManager& music = EditorContext().SoundManager();
    // The path is put into the preview slot before the play call, which starts that slot on the
    // preview channel.
    music.SetBgm(kBgmPreviewSlot, table[static_cast<std::size_t>(entry)].m_strPath);
    if (music.PlayBgm(kBgmPreviewChannel, kBgmPreviewSlot, 1, 0, 1)) return 1;
    ErrorBoxF("読み込み失敗！");
    return 0;
}
