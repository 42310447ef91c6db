#include "tests/e2e/window_steps.h"

#include <QPushButton>
#include <cctype>

#include "editor/settings/stage_sheet.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/main_wnd.h"
#include "lib/ui/property_sheet.h"
#include "tests/e2e/editor_session.h"

namespace e2e {

void PressSheetButton(EditorSession& s, cPropertySheet* sheet, int id) {
    ASSERT_NE(sheet, nullptr);
    auto* button = ToWidget(sheet->m_hWnd)->findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr);
    button->click();
    s.Flush();
}

cStageSheet& OpenStageSheet(EditorSession& s) {
    s.Command(40013);
    auto* sheet = dynamic_cast<cStageSheet*>(s.Main().m_pStageSheet);
    EXPECT_NE(sheet, nullptr);
    return *sheet;
}

cWorldMapWnd& OpenWorldMap(EditorSession& s) {
    s.Command(40064);
    auto* wnd = dynamic_cast<cWorldMapWnd*>(s.Main().m_pWorldMapWnd.get());
    EXPECT_NE(wnd, nullptr);
    return *wnd;
}

std::string TestNameOf(const char* rowName) {
    std::string name;
    for (const char* c = rowName; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

}  // namespace e2e
