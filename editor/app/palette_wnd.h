#pragma once
// The six palette tool windows: the common and the stage palette of blocks,
// charas and items, each a grid of 32 x 32 icons eight columns wide. A left
// click picks an entry as the brush; a right click opens the entry's data
// sheet or a popup menu of entry operations (cut, copy, paste, insert,
// delete, append), as the toolbar's right-click mode says. The toolbar also
// chooses the map's drawing tool; the Edit menu changes the number of
// entries and moves ranges of them. The main window makes the six windows
// (hidden), shows those of the edited layer and keeps them until it goes;
// the user cannot close them. Each keeps its geometry in the editor settings.
//
// The selection (the document's m_bSelStage and the entry-edit state's
// entry number) and the palette clipboard live in the stage document, shared
// by the six windows and the data sheets. Palette references are entry
// numbers: no operation here renumbers them.
//
// The window itself (layout, drawing, clicks, keys) is palette_wnd.cpp; its
// commands and entry operations palette_wnd_entries.cpp.
#include <cstdint>
#include <string>

#include "lib/safe_container.h"
#include "lib/ui/dialog.h"
#include "model/model_context.h"

class cEdBlock;
class cEdChara;
class cEdItem;
class cMainWnd;
class cPropertySheet;

class cPaletteWnd : public cDialog {
public:
    static constexpr uint16_t kResourceId = 103;
    static constexpr uint16_t kCanvasId = 1006;
    static constexpr int kColumns = 8;
    static constexpr int kCell = 32;
    static constexpr int kMaxRows = 30;
    // The most entries the inserting commands make (entry 0 and the data
    // count dialog's 999).
    static constexpr int kMaxEntries = 1000;
    // The toolbar's image strips.
    static const char* const kPenButtonFile;       // "e_bmp\ToolBar_Pen.bmp"
    static const char* const kPaletteEditButtonFile;  // "e_bmp\ToolBar_PltEdit.bmp"

    // isStage 1 for a stage palette window; kind 0 blocks, 1 charas, 2 items.
    cPaletteWnd(cMainWnd* main, cWindowManager* manager, int isStage, int kind);
    ~cPaletteWnd() override;

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnPaint() override;
    void OnSize() override;
    void OnViewScrolled() override;
    void OnKeyMessage(unsigned message, int vk, unsigned flags) override;
    void OnLButtonDown(unsigned keys, int x, int y) override;
    void OnRButtonDown(unsigned keys, int x, int y) override;
    // The completed right click of the menu mode opens the popup menu.
    void OnRButtonUp(unsigned keys, int x, int y) override;
    // The window is gone (Destroy, or its widget went): its geometry goes
    // into the editor settings, which are saved. Deleting the object alone
    // writes nothing.
    void OnWidgetDestroyed() override;

    int IsStage() const { return m_IsStage; }
    int Kind() const { return m_Kind; }
    int GetCount() const;
    // The entry under the cursor (view dots), -1 outside the canvas.
    int EntryAtCursor() const;
    void SelectAtCursor();
    // Element 0 of the brush of the window's kind from the selected entry,
    // with the project's default reference for objects placed from this
    // palette; a selection past the list falls back to entry 0.
    void SetBrushFromSelection();
    // Selects the entry and opens its data sheet (entry_sheet_opener.h) in
    // this window's slot.
    void OpenEntrySheet(int index);
    // The data sheet this window opened last (for the stage windows also the
    // sheet of a placed object), null when it has closed.
    cPropertySheet*& DataSheet() { return m_pDataSheet; }
    // false when there is no entry i.
    bool CopyEntry(int index);
    void PasteEntry(int index);
    // false (after a beep) when the list holds kMaxEntries already.
    bool InsertNewEntry(int index);
    bool InsertCopiedEntry(int index);
    void DeleteEntry(int index);
    // The height fitted to the entries, the stored position, the scroll range.
    void UpdateLayout();
    void FitHeight();

    // Presses the tool's button (0..4) or the right-click mode's button (0, 1)
    // on this window's toolbar.
    void ShowToolButton(int tool);
    void ShowRightClickButton(int mode);
    // The same on the counterpart window (the other palette of this kind).
    void CheckToolButton(int tool);
    void CheckRightClickButton(int mode);
    cPaletteWnd* Counterpart() const;

    // The menu of a completed right click on entry i (menu mode).
    std::vector<cMenuItem> PopupItems(int index) const;

    int m_TopRow = 0;

protected:
    bool OnCloseRequest() override { return false; }
    // A command, a key or a key's command for the main window.
    virtual void ForwardCommand(int id);
    virtual void ForwardSpace();

private:
    // Runs f on the list the window shows (blocks, charas or items).
    template <class F>
    decltype(auto) WithList(F f) const;
    void DataCount();
    void RangeMove();
    // After an entry operation: inheritance, validation, layout, repaints.
    void Epilogue(bool withBrush);
    void ValidatePalettes();
    void RepaintMain();
    void StoreGeometry();
    void SetScrollPage();
    int Rows() const;
    // The view as tall as the entries' rows (at most 30).
    int WholeViewHeight() const;
    // Without a stored place: beside or below the main window, clear of it
    // and of the other tool windows of the layer (tool_window_place.h).
    void TakeFirstPlace();

    cMainWnd* m_pMain;
    int m_IsStage;
    int m_Kind;
    int m_nMaxViewHeight = kMaxRows * kCell;
    cPropertySheet* m_pDataSheet = nullptr;
};

// Entry `index` of a palette list into element 0 of a brush, with the
// project's default reference of the use (objects placed from the common or
// the stage palette). Nothing for an index outside the list.
template <class T>
void EntryToBrush(cSafeVector<T>& brush, const cSafeVector<T>& list, int index, eInheritUse use) {
    if (!list.InRange(index)) return;
    if (brush.empty()) brush.resize(1);
    brush[0] = list[static_cast<std::size_t>(index)];
    brush[0].SetDefaultPaletteRef(use, index);
}
