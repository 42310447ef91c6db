#pragma once
// The bitmap conversion tool ("ビットマップ変換ツール", dialog 188), which the
// main window runs modally: a list of bitmap files, filled from a chooser
// or by dropping files and folders on it, the tool's seven settings (fields
// of the editor settings, so they outlive the tool) and the conversion of
// every listed file (bmp_convert.h).
#include <string>
#include <vector>

#include "editor/ui/bmp_file_list.h"
#include "editor/ui/ctrl_edit_val.h"
#include "lib/ui/ctrl_edit_str.h"
#include "lib/ui/dialog.h"

class cEditConfig;

class cBmpConvDlg : public cDialog {
public:
    static constexpr uint16_t kResourceId = 188;
    enum : uint16_t {
        kCanvasId = 1075,
        kConvertId = 1007,
        kAddId = 1008,
        kClearId = 1009,
        kUseTransparentId = 1334,
        kTransparentId = 1329,
        kTransparentSpinId = 1330,
        kReplaceLineId = 1338,
        kLineInId = 1339,
        kLineInSpinId = 1340,
        kLineOutId = 1341,
        kLineOutSpinId = 1342,
        kOverwriteId = 1331,
        kOutputFolderId = 1332,
        kBrowseId = 1333,
    };

    // The palettes the conversion takes: the conversion palette and the
    // Editor's palette (256 entries of blue, green, red, reserved each).
    cBmpConvDlg(cWindow* owner, cWindowManager* manager, const uint8_t* palette2, const uint8_t* editorPalette);

    void OnInitDialog() override;
    void OnCommand(int id, int code) override;

    // Paths dropped on the list (Windows form): folders add their ".bmp"
    // files, files are added when their extension is "bmp" exactly; a path
    // with no form relative to the program folder is skipped.
    void DropPaths(const std::vector<std::string>& paths);
    // Appends paths, with skipDuplicates those the list does not hold yet.
    void AddFile(const std::string& path, bool skipDuplicates);
    void AddFiles(const std::vector<std::string>& paths, bool skipDuplicates);
    void ClearFiles();
    // Converts every listed file and tells when done; nothing with an empty list.
    void ConvertAll();

    const cSafeVector<std::string>& Files() const { return m_Files; }

private:
    void ChooseFiles();
    void ChooseOutputFolder();
    // A kept output folder outside the program folder gives way to the
    // default (one report-log line).
    void KeepOutputFolderInside();
    void UpdateEnables();
    void AfterListChange();
    std::string OutputPathOf(const std::string& input, const std::string& folder) const;

    cEditConfig& m_Config;
    const uint8_t* m_pPalette2;
    const uint8_t* m_pEditorPalette;
    cSafeVector<std::string> m_Files;
    cCtrlEntry<cBmpFileList> m_List;
    cSafeVector<cCtrlEntry<cCtrlEditVal<int32_t>>> m_Values;
    cSafeVector<cCtrlEntry<cCtrlEditStr>> m_Texts;
    cSafeVector<cCtrlEntry<cCtrlCheck<int32_t>>> m_Checks;
    int m_bBusy = 0;
};
