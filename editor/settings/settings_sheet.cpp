#include "editor/settings/settings_sheet.h"

#include "editor/shell/editor_context.h"
#include "editor/shell/main_wnd.h"
#include "lib/message_box.h"
#include "lib/record.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/window_manager.h"

cPropertySheet** SettingsSheetSlot(cPropertySheet* cMainWnd::*member, cPropertySheet** unowned) {
    cMainWnd* main = EditorContext().MainWindow();
    return main ? &(main->*member) : unowned;
}

cDialog* SettingsSheetOwner() { return EditorContext().MainWindow(); }

cWindowManager* SettingsSheetManager() { return &EditorContext().WindowManager(); }

void ReplaceSettingsSheet(cPropertySheet** slot) {
    if (!*slot) return;
    delete *slot;
    *slot = nullptr;
    cWindowManager& windows = EditorContext().WindowManager();
    windows.ShowAll(false);
    windows.EnableAll(false);
}

bool SaveSettingsRecord(cRecord& record, const char* fileName) {
    const std::string path = std::string("data\\") + fileName;
    if (record.Save(path) == 1) return true;
    ErrorBoxF("%s の保存に失敗！", path.c_str());
    return false;
}
