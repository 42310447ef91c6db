#pragma once
// The system settings sheet "システムの設定": six pages (system_pages.h) over
// the system record, which OK and Apply store, page by page in order, and
// save to data\System.dat at once. A failed save names the file in a box
// and keeps the sheet open with its values. When the sheet goes, the music
// preview stops and the main window runs its after-close step.
#include "editor/settings/settings_sheet.h"

class cSystemSheet : public cSettingsSheet {
public:
    static constexpr int kPageCount = 6;

    cSystemSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot);
    ~cSystemSheet() override;

    // Makes the six pages and opens the sheet on page "1".
    void Create();
};

// The main window's command 40122 (the other windows already hidden and
// disabled): a new sheet in the main window's slot, replacing one left there.
cSystemSheet* OpenSystemSheet();
