#pragma once
// What the flow page tests share: a chara sheet whose only page is the flow
// page (it records what the page's Apply hands it), the editor-context
// double with a common palette entry being edited on the character layer,
// and readers of the page's lists.
#include <QWidget>
#include <string>
#include <vector>

#include "editor/flow/flow_page.h"
#include "lib/ui/property_sheet.h"
#include "model/chara.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/modal_script.h"

namespace flowtest {

class FlowSheet : public cPropertySheet, public cCharaSheetPages {
public:
    FlowSheet(cWindowManager* manager, FlowSheet** slot, std::vector<cEdChara>* synced);
    ~FlowSheet() override;
    void SyncPages(const cEdChara& chara, int pageIndex) override;
    cFlowPage page;

private:
    std::vector<cEdChara>* m_pSynced;
};

// The rows of a list control (CP932).
std::vector<std::string> ListRows(cDialog& dialog, uint16_t id);
QWidget* WidgetOf(cDialog& dialog, uint16_t id);

class FlowPageTest : public ::testing::Test {
protected:
    // Common palette entry 1 of four, on the character layer.
    FlowPageTest();
    ~FlowPageTest() override;
    // Opens the sheet on the entry being edited.
    cFlowPage& Open();
    // The user's Cancel; the sheet goes at the next turn of the loop.
    void CancelSheet();
    void ApplySheet();
    cEdChara& Entry(int number) { return (*palette)[static_cast<std::size_t>(number)]; }
    // Gives the page's list the focus in the active sheet, so its keys act.
    void FocusList(uint16_t id);

    t4test::EditorContextDouble editor;
    cSafeVector<cEdChara>* palette = nullptr;
    FlowSheet* sheet = nullptr;
    std::vector<cEdChara> synced;
};

}  // namespace flowtest
