#pragma once
// The one way an entry sheet (block, chara or item data sheet) opens: the
// palette windows' entry command, the main window's edit-object tool and the
// project options' default-record buttons all call it. It points the edit
// target at the record, deletes the sheet the opener's slot still holds,
// disables every registered window (the sheet's after-close step enables
// them again) and has the sheet made through the editor context's opener of
// its kind, over the owner and in the slot. Without a registered opener the
// windows stay enabled and nothing opens.
class cDialog;
class cEdBlock;
class cEdChara;
class cEdItem;
class cPropertySheet;

struct cEntrySheetOpening {
    int target = 0;                   // eEditTarget
    int entryNo = 0;                  // the palette entry (targets 1 and 2)
    cDialog* owner = nullptr;         // the window the sheet stands over
    cPropertySheet** slot = nullptr;  // the opener's slot of the sheet's kind
};

// True when the kind's opener ran.
bool OpenEntrySheet(cEdBlock* record, const cEntrySheetOpening& opening);
bool OpenEntrySheet(cEdChara* record, const cEntrySheetOpening& opening);
bool OpenEntrySheet(cEdItem* record, const cEntrySheetOpening& opening);
