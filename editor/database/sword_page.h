#pragma once
// The sword type tab (tab 3): each sword type names its two bitmaps (for a
// character facing left and right) and lists its positions, one for each
// step of a swing: the attack direction, where the picture stands beside
// the character and whether that offset is mirrored for a right-facing
// character, the rectangle of the bitmap shown, and for how long. The
// positions are edited one at a time in "ソードの位置".
//
// The name follows the left-facing bitmap while "ファイル名と同じ" is checked.
// The table has no none entry: its entry 0 is the first sword type shown.
#include <cstdint>
#include <string>

#include "editor/database/database_page.h"
#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "model/database_sword.h"

namespace swordctl {
constexpr uint16_t kPathLeft = 1208, kBrowseLeft = 1209;
constexpr uint16_t kPathRight = 1210, kBrowseRight = 1211;
constexpr uint16_t kPosList = 1215;
constexpr uint16_t kPosInsert = 1214;  // "挿入"
constexpr uint16_t kPosEdit = 1212;    // "編集"
constexpr uint16_t kPosDelete = 1213;  // "削除"
// The position dialog.
constexpr uint16_t kShiftX = 1040, kShiftXSpin = 1045;
constexpr uint16_t kShiftY = 1048, kShiftYSpin = 1049;
constexpr uint16_t kFlipX = 1053, kFlipY = 1055;  // "右向きなら反転"
constexpr uint16_t kDirection = 1128;
constexpr uint16_t kSrcX = 1216, kSrcXSpin = 1217;
constexpr uint16_t kSrcY = 1218, kSrcYSpin = 1219;
constexpr uint16_t kWidth = 11210, kWidthSpin = 11212;
constexpr uint16_t kHeight = 11211, kHeightSpin = 11166;
constexpr uint16_t kTime = 1113, kTimeSpin = 1114;
}  // namespace swordctl

// The row of a position: "%s(%d,%d) 横%d 縦%d 時間%d" (direction name,
// offsets, size, display time); a direction outside 0..3 shows no name.
void SwordPosRowText(std::string& out, int index, const cEdSwordPos* pos);

// The entry list of the sword types.
class cSwordTypeList : public cCtrlList<cEdSwordType> {};

// The positions of the sword type being edited (1 to 99), with the keys of
// table 108 and menu 115 and a clipboard of its own that outlives the
// sword type shown, so positions copied in one type paste into another.
class cSwordPosList : public cCtrlList<cEdSwordPos> {
public:
    // The position dialog Dlg, made with (dialogId, the list's dialog, 1,
    // manager, this list or null, 1 or 0), on the current position. mode 1
    // hides, 2 disables the manager's windows meanwhile. Answers its result;
    // 0 at once without a current position (none, or the append row).
    template <class Dlg>
    int OpenPosDlg(Dlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode, int withOwner) {
        return EditRow(slot, dialogId, manager, mode, withOwner);
    }
    template <class Dlg>
    int EditPosition(Dlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode, int withOwner) {
        m_nLastCommand = kListEditedInDialog;
        return OpenPosDlg(slot, dialogId, manager, mode, withOwner);
    }
    // A default position inserted before the current row and opened in the
    // dialog: Cancel takes it out again (0), OK keeps it and makes the row
    // after it the only selected one (1). With 99 positions it beeps and opens nothing (1).
    template <class Dlg>
    int InsertPosition(Dlg*& slot, uint16_t dialogId, cWindowManager* manager, int mode, int withOwner) {
        return InsertAndEdit(slot, dialogId, manager, mode, withOwner);
    }
};

class cSwordPosDlg;

class cSwordTypePage : public cDatabasePage<cEdSwordType, cSwordTypeList> {
public:
    cSwordTypePage(cWindow* owner, cWindowManager* manager);

    cSwordPosList& PosList() { return m_Positions.m_Ctrl; }

protected:
    void AttachPageCtrls() override;
    void InitPage() override;
    bool OnPageCommand(int id, int code) override;

private:
    cCtrlEntry<cSwordPosList> m_Positions;
    cSwordPosDlg* m_pPosDlg = nullptr;
};

// "ソードの位置": the current position of the sword type tab, edited in
// place. It opens on the stored values (the mirror flag of offset X as
// stored); OK stores every field, Cancel and the close box none.
class cSwordPosDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 223;

    // The parent is the sword type tab; its position list's current row is edited.
    cSwordPosDlg(uint16_t resourceId, cDialog* parent, int kind, cWindowManager* manager, cCtrl* owner, int value);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    cEdSwordPos m_NoPos;  // stands in when the tab has no current position
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cCtrlEntry<cCtrlCombo<int32_t>> m_Direction;
};
