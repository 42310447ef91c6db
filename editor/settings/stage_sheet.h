#pragma once
// The stage settings "ステージの設定": a modeless property sheet over the
// open stage with the basic page, the advanced page and the second advanced
// page. OK and Apply store the three pages twice over (the basic page's
// apply, then the two advanced pages), so that e_data\EditConfig.dat ends
// with the expansion directions just chosen; a page never shown stores
// nothing. The main window keeps the sheet in its slot until the next
// opening; when the sheet goes, its basic page stops the music preview and
// runs the main window's after-close step.
#include <memory>

#include "lib/ui/property_sheet.h"

class cStageBasicPage;
class cStageAdvPage;
class cStageAdv2Page;

class cStageSheet : public cPropertySheet {
public:
    // Registers the sheet with the manager and the owner's slot, which the
    // manager clears when it deletes the closed sheet.
    cStageSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot);
    ~cStageSheet() override;

    // Makes the three pages and opens the window on the basic page.
    void Create();
    // The three pages stored in order, then once more.
    void Apply();

    cStageBasicPage* BasicPage() const { return m_pBasic.get(); }
    cStageAdvPage* AdvPage() const { return m_pAdv.get(); }
    cStageAdv2Page* Adv2Page() const { return m_pAdv2.get(); }

private:
    std::unique_ptr<cStageBasicPage> m_pBasic;
    std::unique_ptr<cStageAdvPage> m_pAdv;
    std::unique_ptr<cStageAdv2Page> m_pAdv2;
};

// The main window's command 40013 (after it hid and disabled every
// registered window): the sheet left in the main window's slot goes, a new
// one opens there. Answers the sheet, null when it could not be made.
cStageSheet* OpenStageSheet();
