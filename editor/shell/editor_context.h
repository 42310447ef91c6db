#pragma once
// What every part of the Editor reaches while it runs: the project and
// editing objects (editor_objects.h), the main window as the host of the
// windows it opens (main_window_host.h; null while there is none), the free
// physical memory, and the openers through which the main
// window opens the windows of the libraries that build on this one (the
// database, the entry sheets, the settings sheets, the world map), so that
// none of them links back. EditorContext() answers the installed context:
// the program's, or a test's double (tests/editor/support).
//
// Message boxes and beeps stay on the box seam (lib/app_hooks.h), file
// choosers and popup menus on the UI seam (lib/ui/ui_seam.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editor/shell/entry_edit_state.h"
#include "lib/win_types.h"

template <class T>
class cSafeVector;
class cAnimSequence;
class cCtrl;
class cDialog;
class cEdChara;
class cEdCommonPalette;
class cEdDatabase;
class cEdGValInfo;
class cEdPrjOption;
class cEdStage;
class cEdSystem;
class cEdWorldMap;
class cEditConfig;
class cEditorObjects;
class cImage;
class cMainWindowHost;
class cMciPlayer;
class cMenuCursor;
class cModelContext;
class cSoundManager;
class cStageDoc;
class cWindowManager;
class cWorldMapEditState;
struct cImageSheets;
struct cFlowClipboards;

// The windows of other libraries that the Editor's own windows open through
// the context. Each library's issue adds what it opens.
enum class eEditorWindow {
    Database,        // the database window
    BlockSheet,      // the entry sheets, opened once the edit target is set
    CharaSheet,
    ItemSheet,
    StageSettings,   // "ステージの設定"
    SystemSettings,  // "システムの設定"
    ProjectOptions,  // "プロジェクトオプション"
    StageOptions,    // "ステージオプション"
    EditOptions,     // "エディットオプション"
    WorldMap,        // the world map editor
    Count
};

// The database window as the idle step sees it. The database window
// registers itself while it is open (SetDatabaseIdle), since its library
// builds on this one.
class cDatabaseIdle {
public:
    virtual ~cDatabaseIdle() = default;
    // The page shown: 0 and 1 animate their previews.
    virtual int CurrentPage() const = 0;
    // The idle tick: the animated pages step their previews, the others repaint.
    virtual void OnIdle(int tick) = 0;
};

class cEditorContext {
public:
    // Owns a fresh set of objects at their defaults and the model context
    // over them (table sizes and sword times from the database, kind 1 the
    // common palette, kind 2 the current stage's, the project options'
    // template records and inheritance defaults). Installs nothing.
    cEditorContext();
    virtual ~cEditorContext();
    cEditorContext(const cEditorContext&) = delete;
    cEditorContext& operator=(const cEditorContext&) = delete;

    cEditorObjects& Objects() { return *m_Objects; }
    cMenuCursor& MapCursor();
    cStageDoc& StageDoc();
    cEditConfig& EditConfig();
    cEdPrjOption& PrjOption();
    cSafeVector<cEdGValInfo>& CommonVars();
    cWindowManager& WindowManager();
    cWorldMapEditState& WorldMapEdit();
    cEdStage& Stage();
    cEdWorldMap& WorldMap();
    cEdCommonPalette& CommonPalette();
    cEdSystem& System();
    cEdDatabase& Database();
    cSafeVector<cImage>& CharaBitmaps();
    cImageSheets& Sheets();
    cAnimSequence& AnimPreview();
    cSoundManager& SoundManager();
    cMciPlayer& MciPlayer();
    uint8_t* EditorPalette2();  // 256 entries of blue, green, red, reserved
    cModelContext& Model() { return *m_Model; }

    // The main editor window as the host of the windows it opens; null while
    // it does not exist. The program (editor/app) owns the main window and
    // sets it here; every other library sees it only through this interface.
    cMainWindowHost* MainWindowHost() const { return m_MainWindowHost; }
    void SetMainWindowHost(cMainWindowHost* host) { m_MainWindowHost = host; }

    // The open database window; null while there is none.
    cDatabaseIdle* DatabaseIdle() const { return m_DatabaseIdle; }
    void SetDatabaseIdle(cDatabaseIdle* window) { m_DatabaseIdle = window; }
    // True while the database window shows a page whose previews animate
    // (page 0 or 1): the idle step then runs at 60 passes a second.
    bool DatabaseAnimates() const;

    // The available physical memory in bytes, 0xFFFFFFFF when there is more.
    virtual uint32_t FreePhysicalMemory() const;

    // The program registers how each window is opened; Open answers false
    // when nothing is registered for it.
    void SetOpener(eEditorWindow window, std::function<void()> open);
    bool Open(eEditorWindow window);
    bool HasOpener(eEditorWindow window) const;

    // ---- What the entry sheets and the flow, condition and command
    // editors share besides the objects: where the edited record lives and
    // the services their dialogs call (tests answer these).
    cEntryEditState& EntryEdit() { return m_EntryEdit; }
    cFlowEditMemory& FlowMemory() { return m_FlowMemory; }
    // The flow page's list clipboards, kept between its pages (flow_clipboards.h).
    cFlowClipboards& FlowClipboards() { return *m_FlowClipboards; }
    // The stage editor's current layer: 0 blocks, 1 characters, 2 items.
    int EditLayer();
    // Plays a sound effect's file as a preview; false when it cannot be played.
    virtual bool PlayPreviewSound(win::HWND owner, const std::string& path);
    // The string input dialog (common_dialogs.h) over the anchor control:
    // IDOK when OK wrote the text back, 0 when cancelled.
    virtual int DoStringInputDialog(cDialog* owner, std::string& text, int maxChars, int doubleByte,
                                    const std::string& caption, cCtrl* anchor, int anchorFlag);
    // An undo snapshot of the stage layers of the mask (1 blocks, 2 charas,
    // 4 items) through the main window; nothing without one.
    virtual void PushStageUndo(int mask);
    // The main window's after-close step of an entry sheet of the kind.
    virtual void EntrySheetClosed(eEntrySheet sheet);
    // Draws the 32 x 32 icon of a character record into the image at (x, y).
    virtual void DrawCharaIcon(cImage& image, int x, int y, const cEdChara& chara, int flags);
    // The graphic cell picker for a graphic-sheet choice (0 blocks, 1 charas,
    // 2 items, 3 shots; 4 opens nothing): non-zero with the cell written
    // when the user picked one, 0 when cancelled.
    virtual int PickGraphicCell(int16_t* cell, int sheetChoice, cDialog* owner, cCtrl* button);

private:
    std::unique_ptr<cEditorObjects> m_Objects;
    std::unique_ptr<cModelContext> m_Model;
    cMainWindowHost* m_MainWindowHost = nullptr;
    cDatabaseIdle* m_DatabaseIdle = nullptr;
    std::function<void()> m_Openers[static_cast<int>(eEditorWindow::Count)];
    cEntryEditState m_EntryEdit;
    cFlowEditMemory m_FlowMemory;
    std::unique_ptr<cFlowClipboards> m_FlowClipboards;
};

// The installed context. Installing one is part of the program's start (and
// of a test's set-up): using the Editor's objects before that is a fault of
// the program, reported on standard error before it ends.
cEditorContext& EditorContext();
// Installs a context (not owned) for the whole program, with its model
// context (null removes both: records go back to the default model
// context). Returns the context it replaces.
cEditorContext* InstallEditorContext(cEditorContext* context);
