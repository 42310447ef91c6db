#pragma once
// The database window "データベース": a modeless property sheet with one page
// per database table, in table order. Each page edits a working copy of its
// table; OK and Apply commit every page that was shown and save the ten
// tables to data\database\ at once (a failed save keeps the window open
// with its data). While the window is open it is the context's database
// window for the idle step; when it goes, the music it started stops and
// the main window runs its database-closed step.
#include <memory>

#include "editor/shell/editor_context.h"
#include "lib/ui/property_sheet.h"
#include "model/model_context.h"

class cDatabasePageBase;

class cDatabaseSheet : public cPropertySheet, public cDatabaseIdle {
public:
    // Registers the sheet with the manager and the owner's slot, which the
    // manager clears when it deletes the closed sheet.
    cDatabaseSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot);
    ~cDatabaseSheet() override;

    // Makes the ten pages and opens the window on tab 0.
    void Create();
    // Every shown page's working copy into its table, then the ten tables
    // saved; false when the save failed (the model showed which files).
    bool CommitAll();
    cDatabasePageBase* Page(int tab) const;

    int CurrentPage() const override { return GetCurrentPage(); }
    // Tabs 0 and 1 step their previews; the others repaint.
    void OnIdle(int step) override;

protected:
    bool OnApply() override { return CommitAll(); }

private:
    std::unique_ptr<cDatabasePageBase> m_pPages[static_cast<int>(eDbTable::Count)];
};

// The main window's command 40063: the database window over the main
// window (in its slot); nothing when one is open already. Answers the window.
cDatabaseSheet* OpenDatabaseWindow();
