#pragma once
// The item data sheet "アイテムデータ": page "1" (202: palette reference,
// name, appearance conditions, position, graphic, Z order, transparency,
// mark) and page "2" (203: enlargement, take type, display above the taker,
// sound effect and the item's effect, a list of item commands), over a
// placed item, an item of the stage or common palette, or the project's
// default item, on the shared rules of the entry sheets (entry_page.h). The
// two pages keep one record between them (SyncPages when a page is left);
// page 1 writes back.
//
// The command list (1095) opens its rows in the item command selection
// dialog (216); its clipboard is the item pages' own (itemCommands), so
// chara commands never paste into it. Every pasted command has its
// references to palettes and the database checked.
#include <cstdint>
#include <string>

#include "editor/database/entry_page.h"
#include "editor/ui/flow_lists.h"
#include "model/item.h"

namespace itemctl {
// Page 1 (202).
constexpr uint16_t kName = 1002;
constexpr uint16_t kGraphicNo = 1036;
constexpr uint16_t kGraphicNoSpin = 1037;
constexpr uint16_t kFrame = 1038;
constexpr uint16_t kFrameSpin = 1039;
constexpr uint16_t kOffsetX = 1040;
constexpr uint16_t kOffsetXSpin = 1045;
constexpr uint16_t kMarkNoSpin = 1047;
constexpr uint16_t kOffsetY = 1048;
constexpr uint16_t kOffsetYSpin = 1049;
constexpr uint16_t kLatch = 1051;
constexpr uint16_t kGraphicSheet = 1254;
constexpr uint16_t kCondMode = 1255;
constexpr uint16_t kDepth = 1256;
constexpr uint16_t kDepthSpin = 1257;
constexpr uint16_t kTransparent = 1258;
constexpr uint16_t kMark = 1260;
constexpr uint16_t kMarkPick = 1445;
constexpr uint16_t kGraphicPick = 1446;
constexpr uint16_t kMarkNo = 11040;
// Page 2 (203).
constexpr uint16_t kCmdInsert = 1068;
constexpr uint16_t kCmdDelete = 1069;
constexpr uint16_t kCmdEdit = 1070;
constexpr uint16_t kCommands = 1095;
constexpr uint16_t kSound = 1131;
constexpr uint16_t kShowOnTaker = 1177;
constexpr uint16_t kTakeRule = 1265;
constexpr uint16_t kSize = 1266;
// The command list's insert from its popup menu and Ctrl+I, and its pastes.
constexpr uint16_t kCmdInsertMenu = 40042;
constexpr uint16_t kCmdInsertKey = 40033;
constexpr uint16_t kCmdPasteMenu = 40040;
constexpr uint16_t kCmdPasteKey = 40007;
// Both pages.
constexpr uint16_t kPreview = 1060;
constexpr uint16_t kPreviewBeside = 1070;  // page 1
constexpr uint16_t kFirstBox = 1024;
}  // namespace itemctl

// The row text of the item command list: the item numbering's description
// of the command's kind; empty for a kind outside 0 to 21.
void DescribeItemCommandRow(std::string& text, int index, const cEdCommand* command);
// The sound effect combo's rows: "なし", then "%s %s" (two-digit number, name)
// for each entry of the database's sound table from 1 on.
void BuildSeList(cTextList& texts);

class cItemPageBase : public cEntryPage<cEdItem> {
public:
    void OnPaint() override;

protected:
    cItemPageBase(uint16_t dialogId, cWindow* owner, cWindowManager* manager, bool writesBack);
    void PassToSheet() override;
    virtual int PageIndex() const = 0;
    // The item the previews show.
    virtual cEdItem PreviewRecord() { return m_EditRec; }
    void DrawPreviews();

    cCtrlEntry<cCtrlPicture> m_Preview;
    cCtrlEntry<cCtrlPicture> m_PreviewBeside;  // page 1 only
    bool m_bHasPreviewBeside = false;
};

class cItemDataPage1 : public cItemPageBase {
public:
    static constexpr uint16_t kDialogId = 202;
    cItemDataPage1(cWindow* owner, cWindowManager* manager);

protected:
    int PageIndex() const override { return 0; }
    void AttachFirst() override;
    void OpenRanges() override;
    cEdItem PreviewRecord() override;

private:
    void OnPaletteKind();
    void OnGraphicSheet();
    void OnPickGraphic();
    void OnMarkMode();
    void OnPickMark();
};

class cItemDataPage2 : public cItemPageBase {
public:
    static constexpr uint16_t kDialogId = 203;
    cItemDataPage2(cWindow* owner, cWindowManager* manager);
    ~cItemDataPage2() override;

    void OnCommand(int id, int code) override;
    void OnWidgetDestroyed() override;
    cCommandList& Commands() { return m_CommandList.m_Ctrl; }

protected:
    int PageIndex() const override { return 1; }
    void AttachFirst() override;
    void AfterDataShown() override;
    void OnEntryStepped() override;
    void OnRecordLoaded() override;

private:
    // Boxes usable exactly when the record has a palette reference.
    void UpdateInheritBoxes();
    // The list's commands; true when the command was the list's.
    bool HandleCommandList(int id, int code);

    cTextList m_SoundNames;
    cCtrlEntry<cCommandList> m_CommandList;
};

class cItemDataSheet : public cEntrySheet {
public:
    cItemDataSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot);
    // The record left on page `leftPage` (0 or 1) into the other page's copy.
    void SyncPages(int leftPage, const cEdItem& item);
    cItemDataPage1* Page1() const { return m_pPage1; }
    cItemDataPage2* Page2() const { return m_pPage2; }

protected:
    const char* Title() const override { return "アイテムデータ"; }
    std::vector<std::unique_ptr<cDialog>> MakePages() override;

private:
    cItemDataPage1* m_pPage1 = nullptr;
    cItemDataPage2* m_pPage2 = nullptr;
};

// The opener of the item sheet that the program registers
// (eEditorWindow::ItemSheet): the sheet over the opener's owner and slot.
void OpenItemDataSheet();
