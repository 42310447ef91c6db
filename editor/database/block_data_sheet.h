#pragma once
// The block data sheet "ブロックデータ": one page (137, "1") over a placed
// block, a block of the stage or common palette, or the project's default
// block, on the shared rules of the entry sheets (entry_page.h): eleven
// inheritance groups, fourteen handlers, the action parameter's ranges by
// action, the graphic number's range by graphic sheet, the mark, the item
// the block gives, two previews.
#include <cstdint>

#include "editor/database/entry_page.h"
#include "model/block.h"

namespace blockctl {
constexpr uint16_t kName = 1002;
constexpr uint16_t kFirstBox = 1024;  // boxes 1024 to 1034 for groups 0 to 10
constexpr uint16_t kGraphicNo = 1036;
constexpr uint16_t kGraphicNoSpin = 1037;
constexpr uint16_t kCell = 1038;
constexpr uint16_t kCellSpin = 1039;
constexpr uint16_t kMarkNoSpin = 1047;
constexpr uint16_t kLatch = 1051;
constexpr uint16_t kPreview = 1060;
constexpr uint16_t kPreviewBeside = 1070;
constexpr uint16_t kActionValueSpin = 1087;
constexpr uint16_t kActionValue = 1130;
constexpr uint16_t kInFront = 1181;
constexpr uint16_t kSummonLock = 1182;
constexpr uint16_t kGraphicSheet = 1254;
constexpr uint16_t kCondMode = 1255;
constexpr uint16_t kTransparent = 1258;
constexpr uint16_t kBlockType = 1259;
constexpr uint16_t kMark = 1260;
constexpr uint16_t kFaction = 1262;
constexpr uint16_t kAction = 1263;
constexpr uint16_t kItemKind = 1270;
constexpr uint16_t kMarkPick = 1445;
constexpr uint16_t kGraphicPick = 1446;
constexpr uint16_t kMarkNo = 11040;
constexpr uint16_t kItemEntry = 12640;
}  // namespace blockctl

// The range and default of the action parameter X of each action.
struct cBlockActionRange {
    int min;
    int max;
    int defaultValue;
};
extern const cBlockActionRange kBlockActionRanges[6];

class cBlockDataPage : public cEntryPage<cEdBlock> {
public:
    static constexpr uint16_t kDialogId = 137;
    static constexpr uint8_t kNoAction = 255;

    cBlockDataPage(cWindow* owner, cWindowManager* manager);

    void OnPaint() override;

protected:
    void AttachFirst() override;
    void OnEntryStepped() override { m_RememberedAction = kNoAction; }
    void OnRecordLoaded() override;
    void OpenRanges() override;

private:
    void OnGraphicSheet();
    void OnPickGraphic();
    void OnMarkDisplay();
    void OnPickMark();
    void OnAction();
    void OnItemKind();
    void DrawPreview();
    void FillItemNames(int kind);

    uint8_t m_RememberedAction = kNoAction;
    cTextList m_ItemNames;
    cCtrlEntry<cCtrlPicture> m_Preview;
    cCtrlEntry<cCtrlPicture> m_PreviewBeside;
};

class cBlockDataSheet : public cEntrySheet {
public:
    cBlockDataSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot);
    cBlockDataPage* BlockPage() const { return static_cast<cBlockDataPage*>(Page(0)); }

protected:
    const char* Title() const override { return "ブロックデータ"; }
    std::vector<std::unique_ptr<cDialog>> MakePages() override;
};

// The opener of the block sheet that the program registers
// (eEditorWindow::BlockSheet): the sheet over the opener's owner and slot.
void OpenBlockDataSheet();
