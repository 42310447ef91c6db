#pragma once
// What the Editor's dialogs share to fill and use their drop-down lists of
// project entries: the numbered names of a database table or a palette list,
// the refill of a bound list when its palette changes, and the preview of a
// sound effect chosen in a list. The command dialogs, the entry pages and the
// settings sheets use them.
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_combo.h"
#include "lib/safe_container.h"
#include "lib/str_util.h"

class cDialog;
class cEdBlock;
class cEdChara;
class cEdItem;

using cTextList = cSafeVector<std::string>;

// One row per table entry from firstIndex on: "NN name" with the number
// base + index written with at least `digits` digits (a minimum, never a
// cut); with a first text, the row of firstIndex is that text instead.
// Every database table has a name (m_strName).
template <class Entry>
void MakeDbNameList(cTextList& texts, const cSafeVector<Entry>& table, const char* firstText, int firstIndex,
                    int digits, int base) {
    if (firstIndex < 0) firstIndex = 0;
    const int count = table.Size();
    texts.resize(static_cast<std::size_t>(count > firstIndex ? count - firstIndex : 0));
    for (int i = firstIndex; i < count; ++i) {
        std::string& row = texts[static_cast<std::size_t>(i - firstIndex)];
        if (i == firstIndex && firstText) {
            row = firstText;
            continue;
        }
        FormatNumber(row, base + i, digits);
        row += " " + table[static_cast<std::size_t>(i)].m_strName;
    }
}

// The music names of the BGM combos (the stage settings, the system
// settings): "なし" for entry 0, then "NNN name" for every further entry of
// the database's BGM table.
void FillBgmList(cTextList& texts);

// "NNN name" for every entry of a palette list but entry 0, which is never offered.
void MakeBlockNameList(cTextList& texts, const cSafeVector<cEdBlock>& blocks);
void MakeCharaNameList(cTextList& texts, const cSafeVector<cEdChara>& charas);
void MakeItemNameList(cTextList& texts, const cSafeVector<cEdItem>& items);

// Rebuilds the texts from the palette list and hands them to the bound list
// of that id: the value selected before stays selected when the new list
// has its row, else the first row is. The bound value changes only when the
// dialog stores its controls.
void FillBlockCombo(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, uint16_t id, cTextList& texts,
                    const cSafeVector<cEdBlock>& blocks);
void FillCharaCombo(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, uint16_t id, cTextList& texts,
                    const cSafeVector<cEdChara>& charas);
void FillItemCombo(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, uint16_t id, cTextList& texts,
                   const cSafeVector<cEdItem>& items);
void FillItemCombo(cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>>& combos, uint16_t id, cTextList& texts,
                   const cSafeVector<cEdItem>& items);

// Plays the Sound table entry chosen in the list of that id through the
// editor context's preview player: 1 when a sound started. Entry 0 ("なし")
// and indexes outside the table play nothing; a file the player cannot play
// shows "読み込み失敗！" and changes nothing else.
int PlaySoundPreview(cDialog* dialog, cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, uint16_t id);
int PlaySoundPreview(cDialog* dialog, cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>>& combos, uint16_t id);

// Plays entry n of the BGM table as a preview (music slot 0 of the editor
// context's sound manager, looping, restarted when it already plays): 1
// when it plays. Entry 0 ("なし") and entries outside the table play
// nothing; a piece that cannot be played shows "読み込み失敗！".
int PlayBgmPreview(int entry);
