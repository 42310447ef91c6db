#pragma once
// The world map editor's window (dialog 152, "ワールドマップ"): the project's
// world map as a grid of 32-dot cells, chips painted with the left button in
// chip mode, a rectangle of chips taken into the brush with the right
// button, events placed with the left button in event mode and edited, cut,
// copied, pasted and deleted from the context menu (the popup of menu 163)
// after a right click, menu 155, the toolbar, undo and redo through the world map edit
// state, the settings dialog, data\WorldMap.dat saved or restored at the
// close. The main window opens it (OpenWorldMapEditor) with every other
// window hidden and disabled; it owns the palette of its mode.
// world_map_paint.cpp draws its view.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/shell/world_map_state.h"
#include "lib/ui/dialog.h"

class cEdWorldMap;
class cEventPaletteWnd;
class cMapChipPaletteWnd;
class cStageDoc;
class cWorldEventDlg;

// The mouse messages of the view.
enum class eWorldMouse { Move, LeftDown, LeftUp, RightDown, RightUp };

class cWorldMapWnd : public cDialog, public cWorldMapView {
public:
    static constexpr uint16_t kResourceId = 152;
    static constexpr uint16_t kCanvasId = 1006;
    // The second cell column of "e_bmp\ToolBar_WorldPalette.bmp" belongs to events.
    static const char* const kModeButtonFile;  // "e_bmp\ToolBar_WorldPalette.bmp"

    cWorldMapWnd(cWindow* owner, cWindowManager* manager);
    ~cWorldMapWnd() override;

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // Keeps the placement, saves the settings, clears the history, closes the
    // palette and runs the main window's after-close step.
    void OnWidgetDestroyed() override;
    void OnKeyMessage(unsigned message, int vk, unsigned flags) override;
    void OnSize() override;
    void OnViewScrolled() override;
    void OnMouseMove(unsigned keys, int x, int y) override;
    void OnLButtonDown(unsigned keys, int x, int y) override;
    void OnLButtonUp(unsigned keys, int x, int y) override;
    void OnRButtonDown(unsigned keys, int x, int y) override;
    void OnRButtonUp(unsigned keys, int x, int y) override;
    // The per-frame step of the idle step.
    void Update() override { OnFrame(); }
    void OnFrame();
    void OnPaint() override;

    // ---- cWorldMapView
    void OnModeChanged() override;
    bool IsCreated() const override { return m_hWnd && m_bReady; }
    int& MinimisedFlag() override { return m_bMinimised; }
    void ShowWithTools(bool show) override;
    void TakeFocus() override;
    bool WantsFrames() const override { return m_bWantsFrames; }

    // Mouse messages in dots from the view's top-left corner, with the key flags (MK_*).
    void OnMouse(eWorldMouse message, int x, int y, unsigned keys);
    // The record into data\WorldMap.dat; a failure is shown and keeps the
    // modified flag. True when written.
    bool Save();
    // The close box and "終了(&E)": the save question, then the map restored
    // from its file and the window closed. False when the window stays.
    bool CloseAsking();
    // The snapshot of a new edit: onto the undo history, the redo history emptied.
    void PushUndo();
    void UpdateModeChecks();
    void UpdateUndoState();
    cMapChipPaletteWnd* ChipPalette() const { return m_pChipPalette.get(); }
    cEventPaletteWnd* EventPalette() const { return m_pEventPalette.get(); }
    // The event dialog on an event, modal with every other window disabled;
    // its result (1 for OK).
    int RunEventDialog(cEdWorldEvent* event);
    cImage& Canvas() { return m_Canvas.m_Ctrl.m_Canvas; }
    // Menu 155 and the context menu of events (the popup of menu 163).
    static std::vector<cMenuBarItem> Menu();
    static std::vector<cMenuItem> ContextMenuItems();

    int m_nScrollX = 0;  // the map cell at the view's top-left corner
    int m_nScrollY = 0;
    int m_nCursorX = 0;  // the map cell under the pointer
    int m_nCursorY = 0;
    int m_bMinimised = 0;
    int m_nMenuX = 0;  // the cell where the context menu opened
    int m_nMenuY = 0;
    cEdWorldEvent m_NewEvent;  // an event being created or placed
    cWorldEventDlg* m_pEventDlg = nullptr;  // the event dialog while it runs

private:
    // The cursor cell from a view position, clamped into the view first.
    void CursorCell(int x, int y);
    void PaintTool(eWorldMouse message, unsigned keys);
    // Visits the brush's cells from the cursor, as far as the map reaches.
    void ForEachBrushCell(const std::function<void(int dx, int dy, int x, int y)>& visit);
    void StampBrush();
    void PlaceEvents();
    // A copy of the event takes free world numbers when the palette's option
    // asks for them; the event on the target cell does not count.
    void NumberForCell(cEdWorldEvent& event, int x, int y);
    void PickTool(eWorldMouse message);
    void EndPick();
    void SetScrollRanges();
    void OpenPalette();
    void ClosePalettes();
    void RedrawPalette();
    void RefuseMinimise();
    // The commands.
    void UndoCommand(bool redo);
    void ClearCommand(int id);
    void SettingsCommand();
    // The context menu of events and its six commands.
    void ContextMenu();
    void EventCommand(int id);
    // The drawing (world_map_paint.cpp).
    void DrawBackground();
    void DrawChips();
    void DrawEvents();
    void DrawCursor();

    cWorldMapEditState* m_pState = nullptr;
    std::unique_ptr<cMapChipPaletteWnd> m_pChipPalette;
    std::unique_ptr<cEventPaletteWnd> m_pEventPalette;
    bool m_bWantsFrames = false;
    bool m_bQuiet = false;  // going away with its owner: no after-close step
};

// Command 40064 of the main window: the state reset, an earlier window
// replaced by a new one (the others hidden and disabled), the focus to it.
void OpenWorldMapEditor();

// The colour of an entry of the Editor's palette ("bmp\plt\Palette.bmp").
win::COLORREF PaletteColour(int index);
// Chip kind `chip` of the world map at (x, y) of the image, opaque; nothing
// for a number that is no chip kind or a graphic outside the chip sheet.
void DrawWorldChip(cImage& image, int x, int y, int chip);

// The world background image (sheet 22) loaded again from the path.
void LoadWorldBackground(const std::string& path);
// The same when the path differs from the sheet's; released for an empty path.
void FollowWorldBackground(const std::string& path);

// The world map flag of the stage document: the map may have been changed.
int32_t& WorldMapModified();
// The snapshot of a new edit of the world map: onto the undo history, the
// redo history emptied; the open window's undo and redo states follow.
void PushWorldMapUndo();
