/*
 * Implements the shared behaviour of the block, chara and item entry sheets. The three
 * cEntryRecordKind specialisations give each record type its palette class, undo mask, edit
 * pointer, palette lists, inheritance steps and combo filler, which cEntryPage<T> uses without
 * naming the type. cEntryPageBase routes each command in a fixed order: the condition list, then
 * the inheritance boxes, then the No. arrows, then the handler table. Every routed command ends
 * with a redraw and the sheet being marked changed. cEntryPage<T> keeps the edited copy and a work
 * palette and writes them back by edit target. cEntrySheet builds the pages, reopens the
 * remembered page, and has every writing page write back on Apply.
 */
#include "editor/database/entry_page.h"

#include <algorithm>

#include "editor/flow/command_dialog.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/condition_text.h"
#include "editor/shell/flow_clipboards.h"
#include "editor/shell/graphic_picker.h"
#include "editor/shell/stage_doc.h"
#include "editor/ui/entry_number.h"
#include "lib/ui/window_manager.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/common_palette.h"
#include "model/database.h"
#include "model/edit_config.h"
#include "model/item.h"
#include "model/palette_tables.h"
#include "model/prj_option.h"
#include "model/stage.h"

using namespace entryctl;

// ---- What each record type reaches of the project

template <>
struct cEntryRecordKind<cEdBlock> {
    static constexpr ePaletteClass kClass = ePaletteClass::Block;
    // The masks 1, 2 and 4 are distinct bits, one per record kind, that WriteBack hands to
    // PushStageUndo for placed objects.
    static constexpr int kUndoMask = 1;
    // Returns a reference, not a copy, so that the destructor, StepEntry and WriteBack can reseat
    // the edit state's pointer.
    static cEdBlock*& Pointer(cEntryEditState& edit) { return edit.block; }
    // May return null, and every caller in this file checks for null before using the list.
    static cSafeVector<cEdBlock>* List(int kind) { return EditorContext().Model().PaletteBlocks(kind); }
    static void InheritFromStage(cEdStage& stage) { stage.InheritBlocksFromStagePalette(); }
    static void InheritFromCommon(cEdStage& stage) { stage.InheritBlocks(); }
    static void Fill(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, cTextList& names,
                     const cSafeVector<cEdBlock>& list) {
        FillBlockCombo(combos, kPaletteEntry, names, list);
    }
};

template <>
struct cEntryRecordKind<cEdChara> {
    static constexpr ePaletteClass kClass = ePaletteClass::Chara;
    static constexpr int kUndoMask = 2;
    static cEdChara*& Pointer(cEntryEditState& edit) { return edit.chara; }
    static cSafeVector<cEdChara>* List(int kind) { return EditorContext().Model().PaletteCharas(kind); }
    static void InheritFromStage(cEdStage& stage) { stage.InheritCharasFromStagePalette(); }
    static void InheritFromCommon(cEdStage& stage) { stage.InheritCharas(); }
    static void Fill(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, cTextList& names,
                     const cSafeVector<cEdChara>& list) {
        FillCharaCombo(combos, kPaletteEntry, names, list);
    }
};

template <>
struct cEntryRecordKind<cEdItem> {
    static constexpr ePaletteClass kClass = ePaletteClass::Item;
    static constexpr int kUndoMask = 4;
    static cEdItem*& Pointer(cEntryEditState& edit) { return edit.item; }
    static cSafeVector<cEdItem>* List(int kind) { return EditorContext().Model().PaletteItems(kind); }
    static void InheritFromStage(cEdStage& stage) { stage.InheritItemsFromStagePalette(); }
    static void InheritFromCommon(cEdStage& stage) { stage.InheritItems(); }
    static void Fill(cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>>& combos, cTextList& names,
                     const cSafeVector<cEdItem>& list) {
        FillItemCombo(combos, kPaletteEntry, names, list);
    }
};

namespace {

// Fills combo 1268 with its own names for placed objects and for stage entries; common entries,
// default records and any other target share the third table.
const char* const* PaletteKindNames(int target) {
    if (target == kEditPlacedObject) return kPaletteKindPlacedNames;
    if (target == kEditStageEntry) return kPaletteKindStageEntryNames;
    return kPaletteKindCommonEntryNames;
}

// Maps the sheet kind to its slot in m_SheetPage: chara 1, item 2, and block or any other kind 0.
int SheetIndex(eEntrySheet sheet) {
    if (sheet == eEntrySheet::Chara) return 1;
    if (sheet == eEntrySheet::Item) return 2;
    return 0;
}

}  // namespace

// Returns a reference so that OnApply and OnSheetReset can store the page and Create can read it
// back.
int& RememberedSheetPage(eEntrySheet sheet) { return EditorContext().EditConfig().m_SheetPage[SheetIndex(sheet)]; }

// ---- The page base

cEntryPageBase::cEntryPageBase(uint16_t dialogId, cWindow* owner, cWindowManager* manager, eEntrySheet sheet,
                               bool writesBack)
    : cRecordDlg(dialogId, owner, manager), m_Sheet(sheet), m_bWritesBack(writesBack) {
    m_nKind = 2;  // a page of a property sheet
}

// Also gives false for an id that no control was registered under.
bool cEntryPageBase::IsIdEnabled(uint16_t id) {
    cCtrl* control = RegisteredCtrl(id);
    return control && control->IsEnabled();
}

int cEntryPageBase::EditTarget() const { return EditorContext().EntryEdit().editTarget; }

bool cEntryPageBase::HasEntryNumber() const {
    const int target = EditTarget();
    return target == kEditStageEntry || target == kEditCommonEntry;
}

void cEntryPageBase::BindPaletteReference() {
    m_bHasPaletteReference = true;
    cEdPaletteEntry& record = EditBase();
    BindCombo(kPaletteKind, &record.m_PaletteKind, PaletteKindNames(EditTarget()));
    // Row 0 is entry 1: entry 0 is never offered.
    BindCombo(kPaletteEntry, &record.m_PaletteIndex, &m_EntryNames, 1);
}

void cEntryPageBase::BindInheritBoxes() {
    // Caps the count at kMaxInheritGroups, so m_InheritFlags is never indexed past its 40 slots
    // even if more box ids are listed.
    const int count = std::min<int>(static_cast<int>(m_InheritBoxIds.size()), kMaxInheritGroups);
    // Id 0: the group's box is on another page of the sheet.
    for (int i = 0; i < count; ++i)
        if (m_InheritBoxIds[static_cast<std::size_t>(i)] != 0)
            BindCheck(m_InheritBoxIds[static_cast<std::size_t>(i)], &m_InheritFlags[i]);
}

void cEntryPageBase::UseConditionList() {
    m_bHasConditions = true;
    cConditionList& list = m_CondList.m_Ctrl;
    // m_bHasConditions is set just above, so the Conditions() call in the opener below returns
    // this list rather than null.
    list.Configure(m_CondList.Param, kEntryPageConditions, &EditBase().m_Conditions, DescribeCondition);
    list.SetOpener([this](cEdCondition& condition, int isNew) {
        return OpenConditionSelectDlg(this, {&condition, isNew, Conditions()->DistanceAllowed() ? 1 : 0});
    });
    for (uint16_t id : {kCondInsert, kCondEdit, kCondDelete}) BindButton(id);
}

void cEntryPageBase::AddPaletteHandlers() {
    // A kind change rebuilds the reference state; picking another entry only re-inherits from it.
    m_Handlers.push_back({kCtrlCombo, kPaletteKind, [this] { OnPaletteKindChanged(); }});
    m_Handlers.push_back({kCtrlCombo, kPaletteEntry, [this] { ReInherit(); }});
}

void cEntryPageBase::AttachFirst() {
    if (m_bHasConditions) AttachCtrls(m_CondList);
}

// Runs the same closing order as OnSetActive, NavigateBy and OnInheritBox: locks applied first,
// then the dependent handlers.
void cEntryPageBase::AfterDataShown() {
    if (m_bHasConditions) {
        // The clipboard carries over between the entry sheets.
        m_CondList.m_Ctrl.m_Clipboard = EditorContext().FlowClipboards().sheetConditions;
        m_CondList.m_Ctrl.SetKeys();
        m_CondList.m_Ctrl.SelectOnly(0, 0);
    }
    const int target = EditTarget();
    // The reference combos stay editable only for placed objects and stage entries.
    if (m_bHasPaletteReference && (target == kEditCommonEntry || target == kEditDefaultRecord)) {
        EnableId(kPaletteKind, false);
        EnableId(kPaletteEntry, false);
    }
    if (HasEntryNumber()) {
        ShowEntryNumber();
    } else {
        // Pages without the No. controls are skipped by the GetDlgItem check.
        for (uint16_t id : {kEntryNo, kPrevEntry, kNextEntry})
            if (GetDlgItem(id)) ShowId(id, false);
    }
    ApplyAllInheritLocks();
    RunDependentHandlers();
}

void cEntryPageBase::OnWidgetDestroyed() {
    // Hands the clipboard back only from a page that was fully built, so a page torn down during
    // construction leaves the shared clipboard alone.
    if (m_bHasConditions && m_bReady) EditorContext().FlowClipboards().sheetConditions = m_CondList.m_Ctrl.m_Clipboard;
    cRecordDlg::OnWidgetDestroyed();
}

void cEntryPageBase::ShowEntryNumber() {
    if (GetDlgItem(kEntryNo)) SetIdText(kEntryNo, NoText(EditorContext().EntryEdit().entryNo));
}

// The flags are mirrored even before the window exists; groups past the record's flag count read
// as 0. OpenRanges runs before DataToControls so that showing a value never clamps it.
void cEntryPageBase::ShowRecord() {
    const cEdPaletteEntry& record = EditBase();
    for (int i = 0; i < kMaxInheritGroups; ++i)
        m_InheritFlags[i] = i < static_cast<int>(record.m_bbInherit.size())
                                ? static_cast<int8_t>(record.m_bbInherit[static_cast<std::size_t>(i)] != 0)
                                : 0;
    if (!m_hWnd) return;
    OpenRanges();
    DataToControls();
}

// Without a window the controls hold nothing, so nothing is stored. The flag loop is bounded by
// the record's flags, the 40 slots and the box-id count together; groups with box id 0 write back
// the value ShowRecord read, so they do not change.
void cEntryPageBase::StoreRecord() {
    if (!m_hWnd) return;
    ControlsToData();
    cEdPaletteEntry& record = EditBase();
    const int count = std::min<int>(static_cast<int>(record.m_bbInherit.size()), kMaxInheritGroups);
    for (int i = 0; i < count && i < static_cast<int>(m_InheritBoxIds.size()); ++i)
        record.m_bbInherit[static_cast<std::size_t>(i)] = static_cast<uint8_t>(m_InheritFlags[i] != 0);
}

// Storing first keeps control edits that Inherit would otherwise lose in the groups it does not
// overwrite; showing last puts the inherited values into the controls.
void cEntryPageBase::ReInherit() {
    StoreRecord();
    InheritEditRec();
    ShowRecord();
}

void cEntryPageBase::ApplyInheritLock(int group) {
    // Out-of-range groups and groups whose box is on another page (id 0) are left with their
    // enable state unchanged.
    if (group < 0 || group >= static_cast<int>(m_InheritGroupCtrls.size()) ||
        group >= static_cast<int>(m_InheritBoxIds.size()) || m_InheritBoxIds[static_cast<std::size_t>(group)] == 0)
        return;
    const bool locked = IsChecked(m_InheritBoxIds[static_cast<std::size_t>(group)]);
    for (uint16_t id : m_InheritGroupCtrls[static_cast<std::size_t>(group)]) EnableId(id, !locked);
}

void cEntryPageBase::ApplyAllInheritLocks() {
    for (int group = 0; group < static_cast<int>(m_InheritGroupCtrls.size()); ++group) ApplyInheritLock(group);
}

void cEntryPageBase::RunDependentHandlers(uint16_t except) { RunNonButtonHandlers(m_Handlers, except); }

// Linear search for the first match; *group is written only when the id is a box.
bool cEntryPageBase::IsBox(int id, int* group) const {
    for (std::size_t i = 0; i < m_InheritBoxIds.size(); ++i) {
        if (m_InheritBoxIds[i] != id) continue;
        *group = static_cast<int>(i);
        return true;
    }
    return false;
}

// Example: picking none disables combo 1269 and unchecks and disables every box, so every group
// unlocks. The handlers then run without the kPaletteKind row, because that row calls this method.
void cEntryPageBase::OnPaletteKindChanged() {
    const int kind = ComboData(kPaletteKind);
    const bool inherits = kind == kPaletteCommon || kind == kPaletteStage;
    EnableId(kPaletteEntry, inherits);
    if (!inherits) {
        for (std::size_t i = 0; i < m_InheritBoxIds.size(); ++i) {
            SetIdCheck(m_InheritBoxIds[i], 0);
            EnableId(m_InheritBoxIds[i], false);
        }
        ApplyAllInheritLocks();
        RunDependentHandlers(kPaletteKind);
    } else {
        for (uint16_t id : m_InheritBoxIds) EnableId(id, true);
        FillEntryNames(kind);
    }
    // Picking common or stage re-enables the boxes and refills 1269 before re-inheriting, so the
    // entry combo has names for the stored index.
    ReInherit();
    // The copy may have lost its reference (an entry past the list).
    if (inherits && EditBase().m_PaletteKind == kPaletteNone) OnPaletteKindChanged();
}

int cEntryPageBase::LastSpecialBitmap() const {
    // Entry 0 of the chara-bitmap table is none.
    return std::max(1, EditorContext().Database().TableSize(eDbTable::BmpCharaExc) - 1);
}

void cEntryPageBase::ApplyGraphicSheet(uint16_t cellEdit, int charaMin, int charaMax, int specialMin,
                                       int specialMax) {
    constexpr uint16_t kSheetCombo = 1254, kNumberEdit = 1036, kPickButton = 1446;
    constexpr int kLastGraphicNo = 119, kCharaSheet = 1, kSpecialSheet = 4;
    // Example: sheet 1 enables the cell edit with the chara range and lets the number run 1..119.
    // Sheet 4 uses the special range, lets the number run 1..LastSpecialBitmap() and disables the
    // picker. Any other sheet disables the cell edit and keeps 1..119.
    const int sheet = ComboData(kSheetCombo);
    int lastNumber = kLastGraphicNo;
    if (sheet == kCharaSheet) {
        EnableId(cellEdit, true);
        SetEditRange(cellEdit, charaMin, charaMax);
    } else if (sheet == kSpecialSheet) {
        EnableId(cellEdit, true);
        SetEditRange(cellEdit, specialMin, specialMax);
        lastNumber = LastSpecialBitmap();
    } else {
        EnableId(cellEdit, false);
    }
    SetEditRange(kNumberEdit, 1, lastNumber);
    EnableId(kPickButton, sheet != kSpecialSheet);
}

bool cEntryPageBase::PickGraphicInto(uint16_t sheetCombo, uint16_t numberEdit, uint16_t button) {
    // The edit's value is truncated to int16_t as the picker's start cell; on cancel the edit
    // keeps its text.
    int16_t cell = static_cast<int16_t>(EditValue(numberEdit));
    if (!EditorContext().PickGraphicCell(&cell, ComboData(sheetCombo), this, RegisteredCtrl(button))) return false;
    SetIdText(numberEdit, std::to_string(cell));
    return true;
}

bool cEntryPageBase::PickMarkInto(uint16_t numberEdit, uint16_t button) {
    // The mark picker always opens on sheet 4, whatever the page's sheet combo shows.
    constexpr int kMarkPickerSheet = 4;
    int16_t cell = static_cast<int16_t>(EditValue(numberEdit));
    if (!OpenGraphicPicker(&cell, kMarkPickerSheet, this, RegisteredCtrl(button))) return false;
    SetIdText(numberEdit, std::to_string(cell));
    return true;
}

bool cEntryPageBase::ApplyMarkDisplay(uint16_t mark, uint16_t markNo, uint16_t pick) {
    if (!IsIdEnabled(mark)) return false;
    // The number edit and the picker follow the mark combo: enabled while its value is nonzero.
    const bool shown = ComboData(mark) != 0;
    EnableId(markNo, shown);
    EnableId(pick, shown);
    return true;
}

void cEntryPageBase::OnInheritBox(int group) {
    // Checking a box pulls the inherited values in. Unchecking keeps the current values and only
    // unlocks the group.
    if (IsChecked(m_InheritBoxIds[static_cast<std::size_t>(group)])) ReInherit();
    ApplyInheritLock(group);
    RunDependentHandlers();
}

void cEntryPageBase::NavigateBy(int step) {
    if (!StepEntry(step)) return;
    ShowEntryNumber();
    OnEntryStepped();
    // A step resets the condition selection to the first row, then applies locks and handlers as
    // on activation.
    if (m_bHasConditions) m_CondList.m_Ctrl.SelectOnly(0, 0);
    ApplyAllInheritLocks();
    RunDependentHandlers();
}

bool cEntryPageBase::HandleConditionCommand(int id, int code, bool* refused) {
    cConditionList& list = m_CondList.m_Ctrl;
    const bool click = code == kNotifyClick;
    // Each condition id returns true even for notifications it ignores, so OnCommand never passes
    // them on to the handler table.
    switch (id) {
        case kConditions:
            if (code == kNotifySelChange) list.ReadSelection();
            if (code == kNotifyDblClick) list.EditCurrentRecord();
            return true;
        case kCondInsert:
            if (click) list.InsertRecord();
            return true;
        case kCondInsertMenu:
        case kCondInsertKey:
            list.InsertRecord();
            return true;
        case kCondEdit:
            if (click) list.EditCurrentRecord();
            return true;
        case kCondDelete:
            if (click) list.Delete(-1, 0);
            return true;
        default: break;
    }
    if (list.RefusePaste(id)) {
        *refused = true;
        return true;
    }
    // Accelerator and menu commands of the list redraw it only when they were handled.
    if (list.OnAccelCommand(id) || list.OnMenuCommand(id)) {
        list.Redraw();
        return true;
    }
    return false;
}

// Every handled command falls through to the redraw, paint and SheetChanged, which enables Apply;
// only a refused paste returns early.
void cEntryPageBase::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // While the page is being built, commands reach the bindings only.
    if (!m_bReady) return;
    bool refused = false;
    int group = -1;
    if (m_bHasConditions && HandleConditionCommand(id, code, &refused)) {
        if (refused) return;  // a refused paste changes nothing, not even Apply
    } else if (IsBox(id, &group)) {
        if (code == kNotifyClick) OnInheritBox(group);
    } else if ((id == kPrevEntry || id == kNextEntry) && code == kNotifyClick) {
        NavigateBy(id == kPrevEntry ? -1 : 1);
    } else {
        RunMatchingHandler(m_Handlers, id, code);
    }
    RedrawList();
    OnPaint();
    SheetChanged();
}

void cEntryPageBase::OnPaint() {}

// Reloads the controls from the copy and reapplies locks and handlers each time the page is shown.
void cEntryPageBase::OnSetActive() {
    if (!m_bReady) return;
    ShowRecord();
    if (m_bHasConditions) m_CondList.m_Ctrl.Redraw();
    ApplyAllInheritLocks();
    RunDependentHandlers();
    if (HasEntryNumber()) ShowEntryNumber();
}

void cEntryPageBase::OnKillActive() {
    if (!m_bReady) return;
    // Storing comes before PassToSheet so that the copy handed on includes this page's edits.
    StoreRecord();
    PassToSheet();
}

void cEntryPageBase::OnSheetReset() {
    // Only writing pages remember the current page when the sheet is reset.
    if (m_bWritesBack && m_pSheet) RememberedSheetPage(m_Sheet) = m_pSheet->GetCurrentPage();
}

// ---- The page over a record type

template <class T>
cEntryPage<T>::cEntryPage(uint16_t dialogId, cWindow* owner, cWindowManager* manager, bool writesBack)
    : cEntryPageBase(dialogId, owner, manager,
                     cEntryRecordKind<T>::kClass == ePaletteClass::Block   ? eEntrySheet::Block
                     : cEntryRecordKind<T>::kClass == ePaletteClass::Chara ? eEntrySheet::Chara
                                                                           : eEntrySheet::Item,
                     writesBack) {
    cEntryEditState& edit = EditorContext().EntryEdit();
    m_pTargetRecord = cEntryRecordKind<T>::Pointer(edit);
    // Only a writing page with an entry number copies the palette; other pages of the sheet step
    // through it via UseWorkPaletteOf.
    if (writesBack && HasEntryNumber()) {
        const cSafeVector<T>* list =
            cEntryRecordKind<T>::List(edit.editTarget == kEditStageEntry ? kPaletteStage : kPaletteCommon);
        if (list) m_WorkPalette = *list;
    }
}

template <class T>
cEntryPage<T>::~cEntryPage() {
    // The edit pointer may point into the work palette, which goes now.
    T*& pointer = cEntryRecordKind<T>::Pointer(EditorContext().EntryEdit());
    // StepEntry can leave the edit pointer inside m_WorkPalette; checking the element addresses
    // and resetting the pointer to m_pTargetRecord keeps it from dangling once the vector is
    // destroyed.
    if (pointer && !m_WorkPalette.empty() && pointer >= &m_WorkPalette.front() && pointer <= &m_WorkPalette.back())
        pointer = m_pTargetRecord;
}

template <class T>
void cEntryPage<T>::LoadEditTarget() {
    SetRecord(cEntryRecordKind<T>::Pointer(EditorContext().EntryEdit()));
}

template <class T>
void cEntryPage<T>::SetRecord(const T* record) {
    if (!record) return;
    m_EditRec = *record;
    // Pads the flags with zeros to the type's group count, or truncates them, so ShowRecord and
    // StoreRecord see exactly kGroupCount flags.
    m_EditRec.m_bbInherit.resize(static_cast<std::size_t>(InheritGroups()), 0);
    const int kind = m_EditRec.m_PaletteKind;
    // The entry names are filled before ShowRecord so that combo 1269 can show the stored index.
    if (m_bHasPaletteReference && (kind == kPaletteCommon || kind == kPaletteStage)) {
        if (const cSafeVector<T>* list = cEntryRecordKind<T>::List(kind))
            cEntryRecordKind<T>::Fill(m_Combos16, m_EntryNames, *list);
    }
    OnRecordLoaded();
    ShowRecord();
    if (m_hWnd && Conditions()) Conditions()->Redraw();
}

template <class T>
cEdPaletteEntry& cEntryPage<T>::EditBase() {
    return m_EditRec;
}

template <class T>
int cEntryPage<T>::InheritGroups() const {
    return T::kGroupCount;
}

template <class T>
void cEntryPage<T>::InheritEditRec() {
    m_EditRec.Inherit();
}

template <class T>
void cEntryPage<T>::FillEntryNames(int kind) {
    if (const cSafeVector<T>* list = cEntryRecordKind<T>::List(kind))
        cEntryRecordKind<T>::Fill(m_Combos16, m_EntryNames, *list);
}

template <class T>
bool cEntryPage<T>::StepEntry(int step) {
    // Uses m_pEditPalette, so later pages step through and write into the first page's work
    // palette.
    cSafeVector<T>& palette = *m_pEditPalette;
    // Entry 0 is never shown: without entries 1..n-1 there is nowhere to go.
    if (!HasEntryNumber() || palette.Size() < 2) return false;
    cEntryEditState& edit = EditorContext().EntryEdit();
    StoreRecord();
    int number = edit.entryNo;
    // The current copy is saved into its palette slot before moving, so edits survive a step.
    // StepWrap is given 1..Size()-1, which keeps entry 0 out.
    if (palette.InRange(number)) palette.At(number) = m_EditRec;
    StepWrap(&number, step, 1, palette.Size() - 1);
    edit.entryNo = number;
    T*& pointer = cEntryRecordKind<T>::Pointer(edit);
    // The edit pointer is reseated into the work palette; the destructor resets it if the vector
    // goes first.
    pointer = &palette.At(number);
    SetRecord(pointer);
    return true;
}

template <class T>
void cEntryPage<T>::WriteBack() {
    cEditorContext& editor = EditorContext();
    cEntryEditState& edit = editor.EntryEdit();
    cStageDoc& doc = editor.StageDoc();
    cEdStage& stage = editor.Stage();
    switch (edit.editTarget) {
        case kEditPlacedObject:
            if (!m_pTargetRecord) return;
            // The undo snapshot is pushed before the placed record is replaced, so undo restores
            // the old record.
            editor.PushStageUndo(cEntryRecordKind<T>::kUndoMask);
            *m_pTargetRecord = m_EditRec;
            doc.m_bModified = 1;
            break;
        case kEditStageEntry:
        case kEditCommonEntry: {
            const bool onStage = edit.editTarget == kEditStageEntry;
            cSafeVector<T>* list = cEntryRecordKind<T>::List(onStage ? kPaletteStage : kPaletteCommon);
            if (!list) return;
            // The copy goes into its slot first, so the whole list replaces the project's list
            // with this page's edits included.
            if (m_WorkPalette.InRange(edit.entryNo)) m_WorkPalette.At(edit.entryNo) = m_EditRec;
            *list = m_WorkPalette;
            if (onStage) {
                cEntryRecordKind<T>::InheritFromStage(stage);
                doc.m_bModified = 1;
            } else {
                cEntryRecordKind<T>::InheritFromCommon(stage);
                doc.m_bPaletteModified = 1;
            }
            // The edit pointer follows the entry into the project's list.
            if (list->InRange(edit.entryNo)) {
                // The old pointers pointed into m_WorkPalette, so both follow the entry into the
                // project's list when the index is in range.
                cEntryRecordKind<T>::Pointer(edit) = &list->At(edit.entryNo);
                m_pTargetRecord = &list->At(edit.entryNo);
            }
            break;
        }
        case kEditDefaultRecord:
            // A default record marks nothing as modified.
            if (m_pTargetRecord) *m_pTargetRecord = m_EditRec;
            break;
        default: break;
    }
}

// Explicit instantiations for the three record types the header declares.
template class cEntryPage<cEdBlock>;
template class cEntryPage<cEdChara>;
template class cEntryPage<cEdItem>;

// ---- The sheet

cEntrySheet::cEntrySheet(eEntrySheet kind, cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cPropertySheet(1, owner, manager), m_Kind(kind) {
    m_pKey = this;
    if (manager) {
        // Without an opener's slot, m_pUnslotted serves as the slot the manager is given.
        if (slot)
            manager->AddSheet(static_cast<cPropertySheet*>(this), slot);
        else
            manager->AddSheet(static_cast<cPropertySheet*>(this), &m_pUnslotted);
    }
    EditorContext().EntryEdit().sheet = kind;
}

cEntrySheet::~cEntrySheet() {
    // The pages' windows go first: the first page keeps its clipboard.
    DestroySheetWindow();
    m_Pages.clear();
    m_pPages.clear();
    cEditorContext& editor = EditorContext();
    // Clears the current sheet only if it is still of this kind.
    if (editor.EntryEdit().sheet == m_Kind) editor.EntryEdit().sheet = eEntrySheet::None;
    editor.EntrySheetClosed(m_Kind);
}

void cEntrySheet::Create() {
    m_pPages = MakePages();
    // Any null page aborts before the sheet window exists, leaving m_Pages empty.
    for (const auto& page : m_pPages) {
        if (!page) {
            OutOfMemory();
            return;
        }
    }
    for (const auto& page : m_pPages) m_Pages.PushBack(page.get());
    cPropertySheet::Create();
    SetTitle(Title());
    const int remembered = RememberedSheetPage(m_Kind);
    // A remembered index of 0 or out of range leaves the sheet on its first page.
    if (remembered > 0 && remembered < m_Pages.Size()) SelectPage(remembered);
}

cEntryPageBase* cEntrySheet::Page(int index) const {
    // Gives null for an index out of range or for a page that is not an entry page.
    return index >= 0 && index < static_cast<int>(m_pPages.size())
               ? dynamic_cast<cEntryPageBase*>(m_pPages[static_cast<std::size_t>(index)].get())
               : nullptr;
}

bool cEntrySheet::OnApply() {
    for (const auto& page : m_pPages) {
        auto* entryPage = dynamic_cast<cEntryPageBase*>(page.get());
        // Every page flagged as writing back writes, in tab order, before the current page is
        // remembered.
        if (entryPage && entryPage->WritesBack()) entryPage->WriteBack();
    }
    RememberedSheetPage(m_Kind) = GetCurrentPage();
    return true;
}

cCommandTable& AddEntryHead(cCommandTable& table, uint16_t preview, int iconSize) {
    using namespace entryctl;
    // The preview is square, iconSize on each side; the arrows and the No. text sit beside each
    // other on one row.
    return table.Picture(preview, iconSize, iconSize)
        .Button(kPrevEntry, "←")
        .TextBeside(kEntryNo, "No.999")
        .ButtonBeside(kNextEntry, "→")
        .Combo(kPaletteKind, "継承パレット", 18)
        .Combo(kPaletteEntry, "継承データ", 24);
}

cCommandTable& AddConditionGroup(cCommandTable& table, uint16_t box, uint16_t mode, uint16_t latch) {
    using namespace entryctl;
    // The caller supplies the box, mode and latch ids; the list and its three buttons use the
    // shared ids.
    return table.Group("出現条件")
        .Check(box, "継承→")
        .List(kConditions, 4)
        .Button(kCondInsert, "挿入")
        .ButtonBeside(kCondEdit, "編集")
        .ButtonBeside(kCondDelete, "削除")
        .Combo(mode, "判定タイプ", 26)
        .Check(latch, "一度条件が成立すると、以後無条件で成立");
}
