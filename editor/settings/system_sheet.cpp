/*
 * Builds the system settings sheet from six page classes and ties its lifetime to the editor. The
 * constructor hands the shared system record and its file name to the settings-sheet base, and
 * Create builds the pages and titles the sheet. The destructor releases the pages, stops the
 * music, then notifies the main window host. OpenSystemSheet goes through the shared opener, and
 * RegisterSystemSheetTemplates registers each page's template.
 */
#include "editor/settings/system_sheet.h"

#include <new>

#include "editor/settings/settings_sheet.h"
#include "editor/settings/settings_templates.h"
#include "editor/settings/system_pages.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/editor_templates.h"
#include "editor/shell/main_window_host.h"
#include "lib/message_box.h"
#include "lib/sound/sound_manager.h"
#include "lib/ui/window_manager.h"
#include "model/system_data.h"

cSystemSheet::cSystemSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cSettingsSheet(owner, manager, slot, EditorContext().System(), kSystemFileName) {}

cSystemSheet::~cSystemSheet() {
    ReleasePages();
    cEditorContext& editor = EditorContext();
    editor.SoundManager().StopBgm();
    // With no host (null) the closed notice is skipped.
    if (cMainWindowHost* host = editor.MainWindowHost()) host->WindowClosed(eEditorWindow::SystemSettings);
}

void cSystemSheet::Create() {
    cWindow* owner = m_pOwner;
    cWindowManager* manager = m_pWindowManager;
    CreatePages({PageMaker<cSystemPage1>(owner, manager), PageMaker<cSystemPage2>(owner, manager),
                 PageMaker<cSystemPage3>(owner, manager), PageMaker<cSystemPage4>(owner, manager),
                 PageMaker<cSystemPage5>(owner, manager), PageMaker<cSystemPage6>(owner, manager)},
                "システムの設定");
}

cSystemSheet* OpenSystemSheet() {
    // Lives across calls, so a sheet the opener leaves in this slot is seen by the next call.
    static cPropertySheet* s_Unowned = nullptr;
    return OpenSettingsSheet<cSystemSheet>(eEditorWindow::SystemSettings, &s_Unowned);
}

void RegisterSystemSheetTemplates() {
    // Held until the function returns, so it covers every registration below.
    const cScratchEditorContext scratch;
    RegisterSheetPageTemplate<cSystemPage1>();
    RegisterSheetPageTemplate<cSystemPage2>();
    RegisterSheetPageTemplate<cSystemPage3>();
    RegisterSheetPageTemplate<cSystemPage4>();
    RegisterSheetPageTemplate<cSystemPage5>();
    RegisterSheetPageTemplate<cSystemPage6>();
}
