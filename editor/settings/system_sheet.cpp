#include "editor/settings/system_sheet.h"

#include <new>

#include "editor/settings/settings_sheet.h"
#include "editor/settings/system_pages.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/main_wnd.h"
#include "lib/message_box.h"
#include "lib/sound/sound_manager.h"
#include "lib/ui/window_manager.h"
#include "model/system_data.h"

namespace {

template <class Page>
cSheetPage* MakePage(cWindow* owner, cWindowManager* manager) {
    return new (std::nothrow) Page(owner, manager);
}

using cPageMaker = cSheetPage* (*)(cWindow*, cWindowManager*);
const cPageMaker kPageMakers[cSystemSheet::kPageCount] = {
    MakePage<cSystemPage1>, MakePage<cSystemPage2>, MakePage<cSystemPage3>,
    MakePage<cSystemPage4>, MakePage<cSystemPage5>, MakePage<cSystemPage6>,
};

}  // namespace

cSystemSheet::cSystemSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cPropertySheet(1, owner, manager) {
    m_pKey = this;
    if (manager) manager->AddSheet(static_cast<cPropertySheet*>(this), slot);
}

cSystemSheet::~cSystemSheet() {
    DestroySheetWindow();
    m_Pages.clear();
    for (auto& page : m_pPages) page.reset();
    cEditorContext& editor = EditorContext();
    editor.SoundManager().StopBgm();
    if (cMainWnd* main = editor.MainWindow()) main->OnSystemSheetClosed();
}

void cSystemSheet::Create() {
    for (int i = 0; i < kPageCount; ++i) {
        m_pPages[i].reset(kPageMakers[i](m_pOwner, m_pWindowManager));
        if (!m_pPages[i]) {
            OutOfMemory();
            return;
        }
    }
    for (auto& page : m_pPages) m_Pages.PushBack(page.get());
    cPropertySheet::Create();
    SetTitle("システムの設定");
}

bool cSystemSheet::Apply() {
    for (auto& page : m_pPages)
        if (page) page->ControlsToData();
    return SaveSettingsRecord(EditorContext().System(), kSystemFileName);
}

cSheetPage* cSystemSheet::Page(int index) const {
    return index >= 0 && index < kPageCount ? m_pPages[index].get() : nullptr;
}

cSystemSheet* OpenSystemSheet() {
    static cPropertySheet* s_Unowned = nullptr;
    return OpenSettingsSheet<cSystemSheet>(&cMainWnd::m_pSystemSheet, &s_Unowned);
}
