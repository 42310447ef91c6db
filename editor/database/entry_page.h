#pragma once
// What the block, chara and item data sheets share ("entry sheets"): the
// page base over a record type and the sheet base.
//
// A page edits its own copy of the record (m_EditRec); nothing reaches the
// project before the sheet's Apply or OK, when the sheet's first page writes
// the copy back by the edit target (entry_edit_state.h):
//   0 placed object   one undo snapshot of the kind's layer, the placed
//                     record replaced, the stage marked modified;
//   1 stage entry     the whole work palette (a copy of the stage palette
//                     list, which the No. arrows step through) replaces the
//                     stage's list, placed objects re-inherit, stage modified;
//   2 common entry    the same into the common palette; stage entries and
//                     placed objects re-inherit; common palette modified;
//   3 default record  the project's default record replaced; nothing marked.
//
// A page's constructor binds its controls to the copy's fields (they keep
// their places when SetRecord loads another record; the boxes are bound to
// m_InheritFlags, which mirrors the copy's flags), fills m_InheritBoxIds
// (one "継承→" box per inheritance group) and m_InheritGroupCtrls (the
// controls each box locks) and its handler table m_Handlers, and ends with
// LoadEditTarget. The base
// then runs the shared rules: the palette reference combos, the boxes and
// their locks, the No. arrows, the appearance-condition list, the handlers
// matched by notification and the sheet's Apply enabled after each command.
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "editor/flow/record_dialog.h"
#include "editor/shell/dialog_helpers.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/entry_edit_state.h"
#include "editor/ui/condition_list.h"
#include "editor/ui/ctrl_handler.h"
#include "lib/message_box.h"
#include "lib/ui/property_sheet.h"

class cEdBlock;
class cEdChara;
class cEdItem;
class cEdPaletteEntry;

namespace entryctl {
constexpr uint16_t kCanvas = 1006;
constexpr uint16_t kPrevEntry = 1021;
constexpr uint16_t kNextEntry = 1022;
constexpr uint16_t kEntryNo = 1023;
constexpr uint16_t kCondInsert = 1041;
constexpr uint16_t kCondEdit = 1042;
constexpr uint16_t kCondDelete = 1043;
constexpr uint16_t kConditions = 1044;
constexpr uint16_t kPaletteKind = 1268;
constexpr uint16_t kPaletteEntry = 1269;
// The condition list's insert from its popup menu and Ctrl+I.
constexpr uint16_t kCondInsertMenu = 40042;
constexpr uint16_t kCondInsertKey = 40033;
}  // namespace entryctl

class cCommandTable;
// The head of an entry sheet's first page: the preview, the No. arrows and
// the two reference combos.
cCommandTable& AddEntryHead(cCommandTable& table, uint16_t preview, int iconSize);
// The appearance-condition group under its inheritance box: the list, its
// three buttons, the judgement mode and the latch.
cCommandTable& AddConditionGroup(cCommandTable& table, uint16_t box, uint16_t mode, uint16_t latch);

class cEntryPageBase : public cRecordDlg {
public:
    // The most inheritance groups of a record (the character's 37).
    static constexpr int kMaxInheritGroups = 40;

    void OnCommand(int id, int code) override;
    void OnPaint() override;
    void OnSetActive() override;
    void OnKillActive() override;
    // The sheet writes back (cEntrySheet::OnApply); the pages store nothing here.
    void OnSheetApply() override {}
    void OnSheetReset() override;
    void OnWidgetDestroyed() override;

    eEntrySheet Sheet() const { return m_Sheet; }
    bool WritesBack() const { return m_bWritesBack; }
    // The first page: the edited copy into the project by the edit target.
    virtual void WriteBack() = 0;

    // ---- The shared rules.
    // Controls into the copy, inheritance applied to it, the copy shown.
    void ReInherit();
    // Group i's controls enabled exactly when its box is unchecked.
    void ApplyInheritLock(int group);
    void ApplyAllInheritLocks();
    // Every handler that is not a button's, in table order (but `except`).
    void RunDependentHandlers(uint16_t except = 0);
    // The copy shown in the controls / the controls into the copy.
    void ShowRecord();
    void StoreRecord();
    // The page's condition list (null on pages without one).
    cConditionList* Conditions() { return m_bHasConditions ? &m_CondList.m_Ctrl : nullptr; }

protected:
    cEntryPageBase(uint16_t dialogId, cWindow* owner, cWindowManager* manager, eEntrySheet sheet, bool writesBack);

    void AttachFirst() override;
    void AfterDataShown() override;

    // What the record type gives the base.
    virtual cEdPaletteEntry& EditBase() = 0;
    virtual int InheritGroups() const = 0;
    virtual void InheritEditRec() = 0;
    // Rebuilds the names of the reference's palette and hands them to 1269.
    virtual void FillEntryNames(int kind) = 0;
    // The No. arrows: false when there is no entry to step to.
    virtual bool StepEntry(int step) = 0;
    // After a No. step: the page's own per-entry state.
    virtual void OnEntryStepped() {}
    // SetRecord loaded a record (before the controls show it): the page's
    // own name lists.
    virtual void OnRecordLoaded() {}
    // Before the copy is shown: edits whose range the handlers narrow by
    // other controls get their widest range, so that showing a value never
    // clamps it (the handlers narrow the ranges again afterwards).
    virtual void OpenRanges() {}
    // Kill-active: the stored copy handed to the sheet's other pages.
    virtual void PassToSheet() {}

    // For the constructor: the palette reference combos (1268 by edit
    // target, 1269 over the entry names), the boxes of m_InheritBoxIds, and
    // for the first page the condition list over the copy's conditions.
    void BindPaletteReference();
    void BindInheritBoxes();
    void UseConditionList();
    // The handler table's rows of the palette kind (3) and entry (4), as every first page has them.
    void AddPaletteHandlers();

    void OnPaletteKindChanged();
    // What the graphic and mark controls of every kind of page share: the
    // last number of the chara-specific bitmaps (never below 1), the cell
    // pickers writing their cell into the number edit (true when one was
    // picked), and the mark number usable while the mark is shown (false
    // when the mark combo is locked and nothing changed).
    int LastSpecialBitmap() const;
    // The graphic group's ranges by its sheet (combo 1254): the cell edit
    // takes the chara or special range and is disabled for the other
    // sheets, the number (1036) runs to the sheet's last graphic, and the
    // picker (1446) has no special sheet.
    void ApplyGraphicSheet(uint16_t cellEdit, int charaMin, int charaMax, int specialMin, int specialMax);
    bool PickGraphicInto(uint16_t sheetCombo, uint16_t numberEdit, uint16_t button);
    bool PickMarkInto(uint16_t numberEdit, uint16_t button);
    bool ApplyMarkDisplay(uint16_t mark, uint16_t markNo, uint16_t pick);
    void OnInheritBox(int group);
    void ShowEntryNumber();
    bool HasEntryNumber() const;
    bool IsBox(int id, int* group) const;
    int EditTarget() const;
    bool IsIdEnabled(uint16_t id);

    std::vector<uint16_t> m_InheritBoxIds;
    std::vector<std::vector<uint16_t>> m_InheritGroupCtrls;
    std::vector<cCtrlHandler> m_Handlers;
    cTextList m_EntryNames;
    // The page binds the palette reference (1268, 1269): the first page.
    bool m_bHasPaletteReference = false;
    // The boxes' marks: the copy's flags while the page shows them.
    int8_t m_InheritFlags[kMaxInheritGroups] = {};

private:
    bool HandleConditionCommand(int id, int code, bool* refused);
    void NavigateBy(int step);

    eEntrySheet m_Sheet;
    bool m_bWritesBack;
    bool m_bHasConditions = false;
    cCtrlEntry<cConditionList> m_CondList;
};

// What each record type's pages reach of the project.
template <class T>
struct cEntryRecordKind;

template <class T>
class cEntryPage : public cEntryPageBase {
public:
    // Loads a record into the copy (nothing for null); once the window
    // exists the controls show it.
    void SetRecord(const T* record);
    const T& EditRec() const { return m_EditRec; }
    // The palette list the No. arrows step through (targets 1 and 2): the
    // first page's copy of the whole list.
    const cSafeVector<T>& WorkPalette() const { return *m_pEditPalette; }
    // Later pages of a sheet step through the first page's copy.
    void UseWorkPaletteOf(cEntryPage<T>& first) { m_pEditPalette = &first.m_WorkPalette; }

    void WriteBack() override;

protected:
    cEntryPage(uint16_t dialogId, cWindow* owner, cWindowManager* manager, bool writesBack);
    ~cEntryPage() override;

    cEdPaletteEntry& EditBase() override;
    int InheritGroups() const override;
    void InheritEditRec() override;
    void FillEntryNames(int kind) override;
    bool StepEntry(int step) override;
    // The constructor's last step: the record of the edit target loaded.
    void LoadEditTarget();

    T m_EditRec;
    // Where the sheet's edit pointer pointed when the page was made.
    T* m_pTargetRecord = nullptr;
    cSafeVector<T> m_WorkPalette;
    cSafeVector<T>* m_pEditPalette = &m_WorkPalette;
};

// The sheet: owns its pages, makes itself the current entry sheet, opens on
// the page last shown for its kind, has the first page write back on Apply
// and OK, and on going runs the main window's after-close step.
class cEntrySheet : public cPropertySheet {
public:
    ~cEntrySheet() override;
    // Makes the pages (a null page: out of memory), shows the sheet with the
    // title and selects the remembered page.
    void Create();
    cEntryPageBase* Page(int index) const;
    eEntrySheet Kind() const { return m_Kind; }

protected:
    // Registers the sheet and the opener's slot with the manager.
    cEntrySheet(eEntrySheet kind, cDialog* owner, cWindowManager* manager, cPropertySheet** slot);
    virtual const char* Title() const = 0;
    // The pages in tab order, made with (the sheet's owner, the manager);
    // the chara sheet's flow page is a page of its own kind.
    virtual std::vector<std::unique_ptr<cDialog>> MakePages() = 0;
    bool OnApply() override;

private:
    eEntrySheet m_Kind;
    std::vector<std::unique_ptr<cDialog>> m_pPages;
    cPropertySheet* m_pUnslotted = nullptr;  // the manager's slot when the opener gave none
};

// Where the sheet of a kind remembers its page in the editor settings.
int& RememberedSheetPage(eEntrySheet sheet);

// Makes the sheet over the opener's owner and slot (entry_sheet_opener.h):
// what the registered opener of each kind runs.
template <class Sheet>
Sheet* MakeEntrySheet() {
    cEntryEditState& edit = EditorContext().EntryEdit();
    auto* sheet = new (std::nothrow) Sheet(edit.sheetOwner, &EditorContext().WindowManager(), edit.sheetSlot);
    if (!sheet) {
        OutOfMemory();
        return nullptr;
    }
    if (edit.sheetSlot) *edit.sheetSlot = sheet;
    sheet->Create();
    return sheet;
}

// cEntryPage's members are built in entry_page.cpp for cEdBlock, cEdChara and cEdItem.
