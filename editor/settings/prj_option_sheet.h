#pragma once
// The project options sheet "プロジェクトオプション" over the project options
// record: page "全般" (193) with the default palette records, the rule for
// stage files of an older version and the test play's game program, and
// page "継承のデフォルト" (146) with the default inheritance of new stage
// palette entries and placed objects. OK and Apply store both pages and
// save data\PrjOption.dat at once; a failed save names the file in a box
// and keeps the sheet open with its values. When the sheet goes, the main
// window runs its after-close step.
#include <cstdint>

#include "editor/settings/settings_sheet.h"
#include "editor/settings/sheet_page.h"

class cPrjGeneralPage : public cSheetPage {
public:
    static constexpr uint16_t kDialogId = 193;
    // "ブロック", "キャラ", "アイテム": the entry sheets on the default records.
    static constexpr uint16_t kDefaultRecordIds[3] = {1430, 1431, 1432};
    static constexpr uint16_t kOldStageFilesId = 1436;
    static constexpr uint16_t kAutoDetectId = 1373;
    static constexpr uint16_t kGamePathId = 1372;
    static constexpr uint16_t kBrowseId = 1371;
    static constexpr int kPathChars = 260;

    cPrjGeneralPage(cWindow* owner, cWindowManager* manager);
    // An entry sheet this page opened goes with it.
    ~cPrjGeneralPage() override;
    void UpdateControlStates() override;

    // The entry sheet of a kind (0 block, 1 chara, 2 item) on the project's
    // default record of that kind, over this page and in its slot.
    void OpenDefaultRecordSheet(int kind);
    // The game program's chooser: a file inside the program folder fills
    // the path edit with its relative path; another changes nothing.
    void BrowseGameProgram();
    // The entry sheets this page opened, null when none is open.
    cPropertySheet* m_pEntrySheets[3] = {};

protected:
    void OnPageCommand(int id, int code) override;
};

class cInheritDefaultPage : public cSheetPage {
public:
    static constexpr uint16_t kDialogId = 146;
    // The palette kind combos by class (block, chara, item) and use
    // ("ステージ", "コモン→配置", "ステージ→配置").
    static constexpr uint16_t kPaletteComboIds[3][3] = {{1255, 1304, 1256}, {1266, 1305, 1267}, {1230, 1306, 1254}};
    // The check boxes of every flag: by class, then by use, then by group,
    // ending with -1.
    static const int kInheritCheckIds[];

    // Flag vectors shorter than their class's group count are first filled
    // up with 0; a table that does not match the counts binds no check box
    // and ends the Editor.
    cInheritDefaultPage(cWindow* owner, cWindowManager* manager);
    // The check box of a flag: -1 when none.
    static int CheckIdOf(int cls, int use, int group);
};

class cPrjOptionSheet : public cSettingsSheet {
public:
    cPrjOptionSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot);
    ~cPrjOptionSheet() override;

    // Makes both pages and opens the sheet on "全般".
    void Create();
    cPrjGeneralPage* General() const { return static_cast<cPrjGeneralPage*>(Page(0)); }
    cInheritDefaultPage* Inherit() const { return static_cast<cInheritDefaultPage*>(Page(1)); }
};

// The main window's command 40062 (the other windows already hidden and
// disabled): a new sheet in the main window's slot, replacing one left there.
cPrjOptionSheet* OpenPrjOptionSheet();
