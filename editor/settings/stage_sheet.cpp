#include "editor/settings/stage_sheet.h"

#include <new>

#include "editor/settings/stage_adv_pages.h"
#include "editor/settings/stage_basic_page.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/main_window_host.h"
#include "lib/message_box.h"
#include "lib/ui/window_manager.h"

cStageSheet::cStageSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cPropertySheet(1, owner, manager) {
    m_pKey = this;
    if (manager) manager->AddSheet(static_cast<cPropertySheet*>(this), slot);
}

cStageSheet::~cStageSheet() {
    // The pages' windows go with the sheet's (the basic page's end runs the
    // after-close step), then the pages.
    DestroySheetWindow();
    m_Pages.clear();
    m_pAdv2.reset();
    m_pAdv.reset();
    m_pBasic.reset();
}

void cStageSheet::Create() {
    m_pBasic.reset(new (std::nothrow) cStageBasicPage(m_pOwner, m_pWindowManager));
    m_pAdv.reset(new (std::nothrow) cStageAdvPage(m_pOwner, m_pWindowManager));
    m_pAdv2.reset(new (std::nothrow) cStageAdv2Page(m_pOwner, m_pWindowManager));
    if (!m_pBasic || !m_pAdv || !m_pAdv2) {
        OutOfMemory();
        return;
    }
    m_Pages.PushBack(m_pBasic.get());
    m_Pages.PushBack(m_pAdv.get());
    m_Pages.PushBack(m_pAdv2.get());
    cPropertySheet::Create();
    SetTitle("ステージの設定");
}

void cStageSheet::Apply() {
    for (int pass = 0; pass < 2; ++pass) {
        m_pBasic->Apply();
        m_pAdv->ControlsToData();
        m_pAdv2->ControlsToData();
    }
}

cStageSheet* OpenStageSheet() {
    cEditorContext& editor = EditorContext();
    cMainWindowHost* host = editor.MainWindowHost();
    // Without a main window (the tests) the sheet has a slot of its own.
    static cPropertySheet* s_Unowned = nullptr;
    cPropertySheet** slot = host ? host->SheetSlot(eEditorWindow::StageSettings) : &s_Unowned;
    delete *slot;  // the manager clears the slot as it forgets the sheet
    *slot = nullptr;
    auto* sheet = new (std::nothrow) cStageSheet(MainWindowOwner(), &editor.WindowManager(), slot);
    if (!sheet) {
        OutOfMemory();
        return nullptr;
    }
    *slot = sheet;
    sheet->Create();
    return sheet;
}
