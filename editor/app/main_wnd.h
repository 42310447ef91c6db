#pragma once
// The Editor's main window: the modeless dialog 104 that the frame window
// creates and rebuilds, with menu 128, the toolbar, the status bar and the
// stage map as its view. It dispatches every command of the menu, toolbar
// and accelerator table 105 (main_wnd_commands.cpp), owns the tool windows
// and keeps them, its menu items and its buttons in step with the stage
// document, and runs the after-close steps of the windows its commands
// open (the host those windows see: main_window_host.h). The stage and
// stage-palette files are main_wnd_files.cpp; the map's
// tools and selection main_wnd_map.cpp; its drawing main_wnd_paint.cpp.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/shell/main_window_host.h"
#include "lib/ui/dialog.h"

class cEdBlock;
class cEdChara;
class cEdItem;
class cFrameWnd;
class cPropertySheet;

// The mouse messages of the map.
enum class eMapMouse { Move, LeftDown, LeftUp, LeftDblClk, RightDown, RightUp, RightDblClk };

// What a save answers: written, cancelled in its chooser, or failed (the
// failure was shown; the modified flag stays).
enum eSaveResult { kSaveFailed = -1, kSaveCancelled = 0, kSaved = 1 };

// The seven tool windows by their placement in the editor settings (1 to 7):
// the common and stage palettes of blocks, charas and items, then the chara
// group window.
constexpr int kToolWindowCount = 7;
constexpr int kGroupWindowSlot = 6;

class cMainWnd : public cDialog, public cMainWindowHost {
public:
    cMainWnd(cFrameWnd* frame, cWindowManager* manager);
    ~cMainWnd() override;

    void OnInitDialog() override;
    // Every command of the menu, toolbar and accelerators (main_wnd_commands.cpp).
    void OnCommand(int id, int code) override;
    // The close box: the save questions, then the Editor ends.
    bool OnCloseRequest() override;
    // The window is gone: its geometry is kept, the project options are
    // saved, and it is no longer the context's main window.
    void OnWidgetDestroyed() override;

    // "Torvex4", and the stage file's path after two spaces once it has one.
    void UpdateTitle();

    // ---- Tool windows (the palette windows and the group window).
    // The seven tool windows made anew, each shown when a stage is open, it
    // belongs to the current layer and its visible flag is set.
    void CreateToolWindows();
    // This window, and the tool windows of the current layer as their flags say.
    void ShowToolWindows();
    // The same for a layer, without showing this window; nothing while no stage is open.
    void ShowLayerTools(int layer);
    // The tool windows hidden while the Editor is minimised. This window
    // stays, minimised: it carries the taskbar entry that brings the Editor back.
    void HideAllWindows();
    // The author minimised the Editor.
    void Minimise();
    // This window becomes the active one and takes the keyboard focus.
    void TakeFocus();
    // The current layer's palette windows (and for charas the group window) repainted.
    void RedrawToolWindows();
    // Idle work: the open data sheets of the palette windows redraw their
    // current page; the palette windows repaint.
    void RedrawOpenDataSheets();
    void RepaintPaletteWindows();
    // The tool window of a slot (null while there is none).
    cDialog* ToolWindow(int slot) const;
    // Moves a tool window without a stored place to its first place, there
    // as tall as `height` or, when that fits nowhere, as tall as it may be
    // down to `smallest` (0: it cannot shrink); answers its rectangle.
    cRect GiveFirstPlace(cDialog& window, int height, int smallest = 0) const;
    // The slot of a layer's common (0) or stage (1) palette window.
    static int PaletteSlot(int layer, int stage) { return layer * 2 + stage; }

    // ---- Menu and toolbar state, refreshed after what changes them.
    void UpdateMenuState();
    void UpdateToolbarState();
    void UpdateViewChecks();
    void UpdateLayerChecks();
    void UpdateLayerButtons();
    void UpdateUndoMenu();
    void UpdateUndoButtons();

    // ---- The host of the windows its commands open (main_window_host.h).
    cDialog& Owner() override { return *this; }
    cPropertySheet** SheetSlot(eEditorWindow window) override;
    std::unique_ptr<cDialog>& WorldMapSlot() override { return m_pWorldMapWnd; }
    void RedrawUndoState() override;
    void WindowClosed(eEditorWindow window) override;
    void ShowLayer(int layer) override;
    void ShowToolButton(int layer, int tool) override;
    // The frame that made this window.
    cFrameWnd& Frame() const { return *m_pFrame; }

    // ---- After-close steps: the windows the commands open run them through
    // WindowClosed when they are destroyed.
    void OnBlockSheetClosed() { OnEntrySheetClosed(0); }
    void OnCharaSheetClosed() { OnEntrySheetClosed(1); }
    void OnItemSheetClosed() { OnEntrySheetClosed(2); }
    void OnStageSheetClosed();
    void OnWorldMapClosed();
    void OnDatabaseClosed();
    void OnSystemSheetClosed();
    void OnPrjOptionClosed();
    // The open database window, system settings sheet and project options
    // sheet, null while there is none: their library's opener fills the
    // slot, the window manager clears it when the window has closed, and a
    // window still open goes with this one.
    cPropertySheet* m_pDatabaseSheet = nullptr;
    cPropertySheet* m_pSystemSheet = nullptr;
    cPropertySheet* m_pPrjOptionSheet = nullptr;
    // The stage settings sheet, made by its opener and kept until the next
    // opening (the window manager clears the slot when it deletes a closed
    // sheet); a sheet still open goes with this window.
    cPropertySheet* m_pStageSheet = nullptr;

    // ---- The stage and stage-palette files (main_wnd_files.cpp).
    // 1 when a stage was opened; 0 when nothing was chosen, the author kept
    // the stage, or the file could not be loaded (the stage stays).
    int OpenStage();
    // The stage into its file (overwrite 1, when its name has the current
    // extension) or under a name the author chooses.
    eSaveResult SaveStage(int overwrite);
    // 1 when a stage palette was loaded.
    int LoadStagePalette();
    eSaveResult SaveStagePalette();
    // The common palette into data\CommonPalette.cplt4; the modified flag is
    // cleared only when that succeeded.
    eSaveResult SaveCommonPalette();
    // The questions about unsaved work before the Editor closes; 1 when it may close.
    int ConfirmSave();
    // The stage question alone (an open, modified stage): true when the
    // caller may go on (saved, or No); false on Cancel or a save that was
    // cancelled or failed.
    bool AskSaveStage();

    // ---- The test play (test_play.cpp): mode 0 plays the stage, mode 1 the
    // whole game from its title. The stage is saved, the undo history freed
    // and the game program started; its end makes the Editor usable again.
    void TestPlay(int mode);

    // The toolbar's image strips and the editor settings' main-window placement.
    static const char* const kPaletteButtonFile;   // "e_bmp\ToolBar_Palette.bmp"
    static const char* const kTestPlayButtonFile;  // "e_bmp\ToolBar_TestPlay.bmp"

    // --- The stage map: tools and selection (main_wnd_map.cpp) ---

    // The per-frame step of the idle step: a drag that went beyond the view
    // goes on, scrolling the map towards the pointer.
    void Update() override;
    void OnFrame();
    // True while the per-frame step must run on every frame: a drag is in
    // progress and the pointer is outside the view, where no event comes.
    bool WantsFrames() const { return m_bWantsFrames; }

    // Mouse positions in dots from the view's top-left corner.
    void OnMouse(eMapMouse message, int x, int y, unsigned keys);
    // The cursor cell under a position in the view; outside (during a drag)
    // the position is clamped into the view and the stage.
    void CursorCell(int x, int y, bool outside = false);
    // Whether a point of the view (dots) lies on a cell of the stage.
    bool OnStageCell(int x, int y) const;
    void PenTool(eMapMouse message, unsigned keys);
    void LineTool(eMapMouse message, unsigned keys);
    void RectTool(eMapMouse message, unsigned keys);
    void FillTool(eMapMouse message, unsigned keys);
    void EditObjectTool(eMapMouse message, unsigned keys);
    void OnRightButton(eMapMouse message, unsigned keys);
    // Brush element e into one cell of the layers concerned.
    void PaintCell(int cell, int element);
    void FloodFill(int x, int y, int column, int row);
    void CopySelectionToBrush();
    void ClearSelection();
    void FlipSelectedCharas();
    // The keys of a map selection: D cuts it into the brush, Q clears it, R
    // turns its charas round. Other keys and other modes do nothing.
    void SelectionKey(int vk);
    // Opens the data sheet of the object under the cursor.
    void EditObjectAt();
    // The fronts of the undo ring: every edit pushes the layers it may change.
    void PushUndo(int mask) override;
    void PushUndoForLayer(int layer);
    void PushUndoForSelection();
    void ClearUndo();
    // Shift is held at the moment of the call (Qt's queried modifiers; tests
    // set the source).
    static bool IsShiftDown();
    static void SetShiftSource(std::function<bool()> source);

    // --- The stage map: drawing (main_wnd_paint.cpp) ---

    // Composes the map into the canvas and hands it to the widget.
    void OnPaint() override;
    void DrawLayer(int layer);
    void DrawGrid();
    void DrawCentreLines();
    void DrawScrollLimits();
    void DrawCursor();
    // Brush element e at a view position (all three brushes with Shift).
    void DrawBrushCell(int x, int y, int element);
    void DrawLinePreview();
    void DrawRectPreview();
    void DrawSelectionFrame();
    cImage& Canvas() { return m_Canvas.m_Ctrl.m_Canvas; }

    void OnSize() override;
    // The keys of the window (Space, F5, F7) and of a map selection (D, Q, R).
    void OnKeyMessage(unsigned message, int vk, unsigned flags) override;
    void OnMouseWheel(int delta, unsigned keys, int x, int y) override;
    void OnViewScrolled() override;
    void OnMouseMove(unsigned keys, int x, int y) override;
    void OnLButtonDown(unsigned keys, int x, int y) override;
    void OnLButtonUp(unsigned keys, int x, int y) override;
    void OnLButtonDblClk(unsigned keys, int x, int y) override;
    void OnRButtonDown(unsigned keys, int x, int y) override;
    void OnRButtonUp(unsigned keys, int x, int y) override;
    void OnRButtonDblClk(unsigned keys, int x, int y) override;

    int m_bMinimised = 0;  // the author minimised the Editor
    // The world map window: made by its opener, kept until the next opening.
    std::unique_ptr<cDialog> m_pWorldMapWnd;
    int m_nScrollX = 0;    // the stage cell at the view's top-left corner
    int m_nScrollY = 0;

private:
    struct sCommand;
    static const sCommand kCommands[];
    // The commands (main_wnd_commands.cpp).
    void NewStageCommand(int id);
    void OpenStageCommand(int id);
    void CloseStageCommand(int id);
    void SaveCommand(int id);
    void SaveAsCommand(int id);
    void SavePaletteCommand(int id);
    void UndoCommand(int id);
    void RedoCommand(int id);
    void LayerCommand(int id);
    void ClearCommand(int id);
    void ViewCommand(int id);
    void LoadStagePaletteCommand(int id);
    void SaveStagePaletteCommand(int id);
    void OpenerCommand(int id);
    void WorldMapCommand(int id);
    void TestPlayCommand(int id);
    void WholeGameTestPlayCommand(int id);
    void BitmapToolCommand(int id);
    // After a new, opened or closed stage and a loaded stage palette: the
    // rings sized for the stage, the undo state shown, the main window
    // rebuilt, the modified flag set as given.
    void AfterStageReplaced(int modified);
    // The new-stage dialog: 1 when it made a new stage.
    int RunNewStageDialog();

    void BuildMenuAndToolbar();
    std::unique_ptr<cDialog> MakeToolWindow(int slot);
    void OnEntrySheetClosed(int layer);
    // The sheets this window keeps in its slots, deleted with it.
    void DeleteOwnedSheets();
    void ShowToolWindow(int slot, bool show);
    void SaveEditConfig();

    // The tool handlers by the stage document's tool number.
    using cToolHandler = void (*)(cMainWnd&, eMapMouse, unsigned);
    static const cToolHandler kTools[5];
    void RunTool(eMapMouse message, unsigned keys);

    // Places the canvas at the view's origin, the size of the view.
    void AttachCanvas();
    // The scroll bars' ranges from the stage and the view; their positions
    // become scroll x and y.
    void SetScrollRanges();
    // The line tool's walk from the line start to the cursor: each cell
    // position with its brush column, at most 200.
    void WalkLine(const std::function<void(int x, int y, int column)>& visit) const;
    // The brush element of rectangle cell (i, j) from its top-left corner.
    int RectElement(int i, int j) const;

    cFrameWnd* m_pFrame;
    std::unique_ptr<cDialog> m_pToolWindows[kToolWindowCount];
    // The fill's target records, visited cells and depth.
    std::unique_ptr<cEdBlock> m_pFillBlock;
    std::unique_ptr<cEdChara> m_pFillChara;
    std::unique_ptr<cEdItem> m_pFillItem;
    std::vector<int> m_Visited;
    int m_nFillDepth = 0;
    bool m_bWantsFrames = false;
};

// The installed context's main window; null while there is none.
cMainWnd* EditorMainWnd();
