#pragma once
// The world map event dialog (dialog 161, "イベント"): one event's name and
// its pages, each page a complete state of the event (when it appears, what
// it is, which stage it starts, what clearing it does). The page order is
// data: in play the first page whose conditions hold applies. The dialog
// works on a copy of the event; OK records an undo step of the world map
// and writes the copy back. A common variable renamed here is saved at once
// and stays renamed after Cancel.
#include <cstdint>
#include <string>

#include "editor/ui/ctrl_combo.h"
#include "editor/ui/ctrl_edit_val.h"
#include "editor/ui/ctrl_list.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"
#include "model/world_map.h"

// The page list (1254): 1 to 99 numbered pages, several selected at a time,
// with the append row; keys of table 108 and menu 115.
class cEventPageList : public cCtrlList<cEdWorldEventEntry> {
public:
    static constexpr uint16_t kListId = 1254;
    static constexpr int kMaxPages = 99;
    static void Configure(Param& param, Table* bound, Table* working, cEdWorldEventEntry* edit);
};

// "ワールド番号 %d" with the page's world number.
void DescribeEventPageRow(std::string& out, int index, const cEdWorldEventEntry* page);

class cWorldEventDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 161;
    static constexpr uint16_t kNameId = 1002;
    static constexpr uint16_t kInsertId = 1066, kDeleteId = 1067;
    static constexpr uint16_t kAfterWorldId = 1242, kAfterWorldSpinId = 1243;
    static constexpr uint16_t kVarId = 1249, kRenameId = 1250;
    static constexpr uint16_t kVarValueId = 1251, kVarValueSpinId = 1252;
    static constexpr uint16_t kCompareId = 1253;
    static constexpr uint16_t kTotalScoreId = 1256, kTotalScoreSpinId = 1257;
    static constexpr uint16_t kGraphicId = 1032, kKindId = 1033;
    static constexpr uint16_t kWorldNameId = 1255, kStageFileId = 1247, kBrowseId = 1248;
    static constexpr uint16_t kWorldId = 1245, kWorldSpinId = 1246;
    static constexpr uint16_t kPassId = 1036, kReplayId = 1037;
    static constexpr uint16_t kOnClearId = 1244;
    static constexpr uint16_t kPreviewId = 1070;
    static constexpr uint16_t kOkId = 1000, kCancelId = 1001;

    // The caller runs it modal with the other registered windows disabled;
    // nothing reaches the event before OK.
    cWorldEventDlg(cWindow* owner, cWindowManager* manager, cEdWorldEvent* event);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnPaint() override { DrawPreview(); }

    // "1" to "n", n the event sheet's height in cells.
    void MakeGraphicList();
    // "変数条件なし", then "%03d name" for every common variable from 1 on.
    void MakeVarList();
    // The condition's value and comparison follow the variable, the world
    // controls follow the event type.
    void UpdateCtrlStates();
    // The sheet's cell of the chosen graphic, left for the typed world
    // number, right for 0; black where the sheet has no such row.
    void DrawPreview();

    const cImage& Preview() const { return m_Preview.m_Ctrl.m_Canvas; }
    cEventPageList& PageList() { return m_PageList.m_Ctrl; }

    cEdWorldEvent m_Work;                 // the event as edited
    cSafeVector<cEdWorldEventEntry> m_Pages;  // the page list's working table
    cEdWorldEventEntry m_Edit;            // the page of the current row
    cSafeVector<std::string> m_GraphicTexts;
    cSafeVector<std::string> m_VarTexts;

private:
    void RefreshPage() { DataToControlsExcept(&m_PageList.m_Ctrl); }
    void StoreChange();
    void Browse();
    void Rename();
    void Ok();
    cCtrl* Button(uint16_t id);

    cEdWorldEvent* m_pEvent;
    cCtrlEntry<cEventPageList> m_PageList;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlCombo<int32_t>>> m_Combos;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cSafeVector<cCtrlEntry<cCtrlButton>> m_Buttons;
    cCtrlEntry<cCtrlPicture> m_Preview;
};
