#pragma once
// "データの移動": the modal dialog of a palette window's command 40089. It
// moves, copies or deletes a range of consecutive entries of that window's
// palette list (blocks, charas or items of the common or the stage
// palette). Entry 0, the empty entry, is outside every range. References to
// palette entries are plain numbers and are not renumbered: after OK the
// objects and entries that inherit from the list inherit again and take the
// data of whatever entry now has their number.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "lib/safe_container.h"
#include "lib/ui/dialog.h"
#include "model/model_context.h"

namespace datamovectl {
constexpr uint16_t kFrom = 1038, kFromSpin = 1039;
constexpr uint16_t kTo = 1004, kToSpin = 1012;
constexpr uint16_t kDest = 1005, kDestSpin = 1013;
constexpr uint16_t kOperation = 1040;
constexpr uint16_t kOk = 1000, kCancel = 1001;
}  // namespace datamovectl

// The operations of the combo, by row.
enum eRangeOperation : int32_t { kRangeMove = 0, kRangeCopyInsert = 1, kRangeDelete = 2 };

// The range operation on one palette list; true when the list changed.
// Ranges that are empty, reach entry 0 or pass the end change nothing, and
// so does a move into the range or just after it (from <= dest <= to + 1).
// A move in front moves each entry to dest in turn, so the range arrives
// there in reverse order; a move behind keeps its order in front of the
// entry that had number dest.
template <class T>
bool RunRangeOperation(cSafeVector<T>& list, int from, int to, int dest, int operation) {
    const int size = list.Size();
    if (from < 1 || to < from || to >= size) return false;
    const auto first = list.begin() + from;
    const auto last = list.begin() + to + 1;
    if (operation == kRangeDelete) {
        list.erase(first, last);
        return true;
    }
    if (dest < 1 || dest > size) return false;
    const std::vector<T> range(first, last);
    if (operation == kRangeCopyInsert) {
        list.insert(list.begin() + dest, range.begin(), range.end());
        return true;
    }
    if (operation != kRangeMove || (from <= dest && dest <= to + 1)) return false;
    list.erase(first, last);
    const int count = to - from + 1;
    for (int j = 0; j < count; ++j) {
        const int at = dest < from ? dest : dest - count + j;
        list.insert(list.begin() + at, range[static_cast<std::size_t>(j)]);
    }
    return true;
}

class cDataMoveDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 138;

    // The list of the kind (0 blocks, 1 charas, 2 items) in the palette's
    // lists; isStage: the stage palette's (else the common palette's). The
    // dialog opens at the screen point (x, y).
    cDataMoveDlg(cWindow* owner, cWindowManager* manager, const cPaletteLists& lists, int isStage, int kind, int x,
                 int y);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // The destination edit serves moves and copies only.
    void UpdateDestCtrl();

    int32_t m_From = 1;
    int32_t m_To = 1;
    int32_t m_Dest = 1;
    int32_t m_Op = kRangeMove;

private:
    // OK: the range operation, the palette selection kept inside the list,
    // inheritance again, the palette clipboard emptied, the palette marked modified.
    void RunOperation();
    int ListSize() const;

    cPaletteLists m_Lists;
    int m_IsStage;
    int m_Kind;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos;
};
