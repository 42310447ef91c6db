#pragma once
// Where the record that an entry sheet, the flow page or a command dialog
// edits lives, kept in the editor context for as long as the Editor runs.
// The entry sheets, the flow page and the flow-change command set it; the
// condition and command dialogs read it to learn which list shows their
// record, where to open and which names to offer.
#include <cstdint>

template <class T>
class cSafeVector;
class cCtrl;
class cDialog;
class cEdBlock;
class cEdChara;
class cEdFlow;
class cEdItem;
class cPropertySheet;
class cWindow;

// What an open or the next entry sheet edits (the Editor's edit target).
enum eEditTarget : int {
    kEditPlacedObject = 0,  // an object placed on the stage
    kEditStageEntry = 1,    // an entry of the stage palette
    kEditCommonEntry = 2,   // an entry of the common palette
    kEditDefaultRecord = 3  // the project's default record (project options)
};

// The current entry sheet: each sheet makes itself current when it is built.
enum class eEntrySheet { None, Block, Chara, Item };

// The flows of a "フローの変更" command while its flow page runs: the
// command's flow list and the operation and ID its dialog shows. The list
// is null at all other times.
struct cFlowChangeEdit {
    cSafeVector<cEdFlow>* flows = nullptr;
    int operation = 0;  // 0 "追加", 1 "変更", 2 "削除"
    int id = 0;         // 0 "全て削除", 1..26 "A".."Z"
};

// The chara sheet: each of its pages, when it is left, hands it the edited
// character, which it copies into its other pages (pageIndex: the page left,
// 0 to 2 the parameter pages, 3 the flow page).
class cCharaSheetPages {
public:
    virtual ~cCharaSheetPages() = default;
    virtual void SyncPages(const cEdChara& chara, int pageIndex) = 0;
};

struct cEntryEditState {
    eEntrySheet sheet = eEntrySheet::None;
    int editTarget = kEditPlacedObject;
    int entryNo = 0;  // the selected palette entry, which a sheet edits; -1 while the brush is a map selection
    cEdBlock* block = nullptr;
    cEdChara* chara = nullptr;
    cEdItem* item = nullptr;
    // What the entry-sheet opener hands to the sheet it makes: the window it
    // stands over and the opener's slot that holds it (the window manager
    // clears the slot when it deletes the closed sheet).
    cDialog* sheetOwner = nullptr;
    cPropertySheet** sheetSlot = nullptr;
    // The open chara sheet's pages, null while none is open.
    cCharaSheetPages* charaSheetPages = nullptr;
    // The character entries the flow page's No. arrows step through (a
    // sheet's working copy of the palette); null: the palette of the edit
    // target (stage entries the stage palette's, common entries the common's).
    cSafeVector<cEdChara>* charaPalette = nullptr;

    // The pages that host command lists and the lists themselves, null
    // while they do not exist: the chara sheet's flow page, page 2 of the
    // item sheet, and the flow page that a flow-change command runs.
    cWindow* charaFlowPage = nullptr;
    cWindow* itemCommandPage = nullptr;
    cCtrl* charaCommandList = nullptr;
    cCtrl* itemCommandList = nullptr;
    cCtrl* flowChangeCommandList = nullptr;

    cFlowChangeEdit flowChange;
};

// A status chosen in a status list: its table (0 the character statuses,
// 1 the system statuses) and its position; -1 and -1 for none.
struct cStatusChoice {
    int table = -1;
    int index = -1;
    bool operator==(const cStatusChoice& other) const { return table == other.table && index == other.index; }
    bool operator!=(const cStatusChoice& other) const { return !(*this == other); }
    bool IsNone() const { return table < 0; }
};

// What the flow editors remember across their dialogs while the Editor runs.
struct cFlowEditMemory {
    // The left status last chosen in a status condition dialog.
    cStatusChoice conditionLeftStatus;
    // The left status last chosen in a status operation command dialog.
    cStatusChoice operationLeftStatus;
};
