/*
 * Builds the context that owns the Editor's objects, a model context over them and the flow
 * clipboards, and keeps one context installed for the whole program through a file-local pointer.
 * The model context answers records by reading the database, the project options and the palettes
 * of those same objects. The accessors hand out members of the objects. Window openers sit in one
 * slot per eEditorWindow and run through Open. The virtual services pass on to the main window
 * host or to free functions, and installing a context also installs its model context.
 */
#include "editor/shell/editor_context.h"

#include <cstdio>
#include <cstdlib>

#include "editor/shell/common_dialogs.h"
#include "editor/shell/editor_objects.h"
#include "editor/shell/flow_clipboards.h"
#include "editor/shell/object_icons.h"
#include "editor/shell/graphic_picker.h"
#include "editor/shell/main_window_host.h"
#include "lib/report_log.h"
#include "model/model_context.h"

namespace {

// What the records see of the Editor while they validate, check their
// references and inherit.
class cEditorModelContext : public cModelContext {
public:
    // Keeps a reference only: in cEditorContext m_Objects is declared before m_Model, so the
    // objects are built before this adapter and destroyed after it.
    explicit cEditorModelContext(cEditorObjects& objects) : m_Objects(objects) {}

    int DatabaseTableSize(eDbTable table) const override { return m_Objects.m_Database.TableSize(table); }
    std::vector<int32_t> SwordPositionTimes(int swordType) const override {
        return m_Objects.m_Database.SwordPositionTimes(swordType);
    }
    const cEdBlock* DefaultBlock() const override { return &m_Objects.m_PrjOption.m_DefBlock; }
    const cEdChara* DefaultChara() const override { return &m_Objects.m_PrjOption.m_DefChara; }
    const cEdItem* DefaultItem() const override { return &m_Objects.m_PrjOption.m_DefItem; }
    cInheritDefault DefaultInherit(ePaletteClass cls, eInheritUse use) const override {
        return m_Objects.m_PrjOption.DefaultInherit(cls, use);
    }

protected:
    // Kind kPaletteCommon answers the common palette's lists and kPaletteStage the current
    // stage's; any other kind gets empty lists.
    cPaletteLists ProgramPalette(int kind) const override {
        if (kind == kPaletteCommon) return m_Objects.m_CommonPalette.Lists();
        if (kind == kPaletteStage) return m_Objects.m_Stage.PaletteLists();
        return {};
    }

private:
    cEditorObjects& m_Objects;
};

// Null until InstallEditorContext runs, and again after the installed context is destroyed or
// uninstalled.
cEditorContext* g_Context = nullptr;

}  // namespace

// m_Model is built from *m_Objects, which relies on m_Objects being declared first. The stage
// document keeps a pointer to m_EntryEdit, a member of this same context.
cEditorContext::cEditorContext()
    : m_Objects(std::make_unique<cEditorObjects>()),
      m_Model(std::make_unique<cEditorModelContext>(*m_Objects)),
      m_FlowClipboards(std::make_unique<cFlowClipboards>()) {
    m_Objects->m_StageDoc.SetEntryEdit(&m_EntryEdit);
}

// Uninstalls only when this is the installed context, so destroying a replaced or never-installed
// context leaves the current one, and its model context, in place.
cEditorContext::~cEditorContext() {
    if (g_Context == this) InstallEditorContext(nullptr);
}

cMenuCursor& cEditorContext::MapCursor() { return m_Objects->m_MapCursor; }
cStageDoc& cEditorContext::StageDoc() { return m_Objects->m_StageDoc; }
cEditConfig& cEditorContext::EditConfig() { return m_Objects->m_EditConfig; }
cEdPrjOption& cEditorContext::PrjOption() { return m_Objects->m_PrjOption; }
cSafeVector<cEdGValInfo>& cEditorContext::CommonVars() { return m_Objects->m_CommonVars; }
cWindowManager& cEditorContext::WindowManager() { return m_Objects->m_WindowManager; }
cEdStage& cEditorContext::Stage() { return m_Objects->m_Stage; }
cEdWorldMap& cEditorContext::WorldMap() { return m_Objects->m_WorldMap; }
cWorldMapEditState& cEditorContext::WorldMapEdit() { return m_Objects->m_WorldMapEdit; }
cEdCommonPalette& cEditorContext::CommonPalette() { return m_Objects->m_CommonPalette; }
cEdSystem& cEditorContext::System() { return m_Objects->m_System; }
cEdDatabase& cEditorContext::Database() { return m_Objects->m_Database; }
cSafeVector<cImage>& cEditorContext::CharaBitmaps() { return m_Objects->m_CharaBitmaps; }
cImageSheets& cEditorContext::Sheets() { return m_Objects->m_Sheets; }
cAnimSequence& cEditorContext::AnimPreview() { return m_Objects->m_AnimPreview; }
cSoundManager& cEditorContext::SoundManager() { return m_Objects->m_SoundManager; }
cMciPlayer& cEditorContext::MciPlayer() { return m_Objects->m_MciPlayer; }
uint8_t* cEditorContext::EditorPalette2() { return m_Objects->m_EditorPalette2; }

// False when no database window is registered; for example, page 2 answers false.
bool cEditorContext::DatabaseAnimates() const {
    if (!m_DatabaseIdle) return false;
    const int page = m_DatabaseIdle->CurrentPage();
    return page == 0 || page == 1;
}

uint32_t cEditorContext::FreePhysicalMemory() const { return GetFreePhysicalMemory(); }

// Indices outside 0 to Count-1 are ignored. An empty function clears the slot, after which
// HasOpener and Open answer false for it.
void cEditorContext::SetOpener(eEditorWindow window, std::function<void()> open) {
    const int index = static_cast<int>(window);
    if (index >= 0 && index < static_cast<int>(eEditorWindow::Count)) m_Openers[index] = std::move(open);
}

bool cEditorContext::HasOpener(eEditorWindow window) const {
    const int index = static_cast<int>(window);
    return index >= 0 && index < static_cast<int>(eEditorWindow::Count) && m_Openers[index];
}

bool cEditorContext::Open(eEditorWindow window) {
    const int index = static_cast<int>(window);
    if (index < 0 || index >= static_cast<int>(eEditorWindow::Count) || !m_Openers[index]) return false;
    // A copy: the window opened may register openers of its own.
    const std::function<void()> open = m_Openers[index];
    open();
    return true;
}

int cEditorContext::EditLayer() { return m_Objects->m_StageDoc.m_nLayer; }

bool cEditorContext::PlayPreviewSound(win::HWND owner, const std::string& path) {
    std::string file = path;
    return m_Objects->m_MciPlayer.PlayFile(owner, 0, file, 0);
}

int cEditorContext::DoStringInputDialog(cDialog* owner, std::string& text, int maxChars, int doubleByte,
                                        const std::string& caption, cCtrl* anchor, int anchorFlag) {
    // Passes on to the free dialog function with this context's window manager and the address of
    // the caller's text.
    return ::DoStringInputDialog(owner, &WindowManager(), &text, maxChars, doubleByte, caption, anchor, anchorFlag);
}

// Without a main window host nothing is recorded.
void cEditorContext::PushStageUndo(int mask) {
    if (m_MainWindowHost) m_MainWindowHost->PushUndo(mask);
}

// Each sheet kind maps to the eEditorWindow of the same name; eEntrySheet::None reports nothing.
void cEditorContext::EntrySheetClosed(eEntrySheet sheet) {
    if (!m_MainWindowHost) return;
    if (sheet == eEntrySheet::Block) m_MainWindowHost->WindowClosed(eEditorWindow::BlockSheet);
    if (sheet == eEntrySheet::Chara) m_MainWindowHost->WindowClosed(eEditorWindow::CharaSheet);
    if (sheet == eEntrySheet::Item) m_MainWindowHost->WindowClosed(eEditorWindow::ItemSheet);
}

void cEditorContext::DrawCharaIcon(cImage& image, int x, int y, const cEdChara& chara, int flags) {
    ::DrawCharaIcon(image, x, y, chara, flags);
}

int cEditorContext::PickGraphicCell(int16_t* cell, int sheetChoice, cDialog* owner, cCtrl* button) {
    return OpenGraphicPickerForSheet(cell, sheetChoice, owner, button);
}

// Ends the program with a message on standard error when nothing is installed, so callers can use
// the reference without checking.
cEditorContext& EditorContext() {
    if (!g_Context) {
        std::fputs("Editor: no editor context is installed\n", stderr);
        std::abort();
    }
    return *g_Context;
}

// Returns the replaced context so a caller can reinstall it later; null also resets the records'
// model context.
cEditorContext* InstallEditorContext(cEditorContext* context) {
    cEditorContext* previous = g_Context;
    g_Context = context;
    SetModelContext(context ? &context->Model() : nullptr);
    return previous;
}

// Null while no main window host is set.
cDialog* MainWindowOwner() {
    cMainWindowHost* host = EditorContext().MainWindowHost();
    return host ? &host->Owner() : nullptr;
}
