/*
 * Builds and runs the bitmap conversion tool's dialog: a control table registered under the tool's
 * resource id, a drop filter on the file list, and handlers that keep the file list and the tool's
 * settings in step with the controls. The constructor binds three value edits, one text edit and
 * three checks to fields of the shared editor settings. OnInitDialog attaches them, forces the
 * output folder inside the program folder, copies data to the controls and only then sets
 * m_bReady. OnCommand copies controls back on a bound change before dispatching button clicks, and
 * ConvertAll converts a snapshot of the list one file at a time.
 */
#include "editor/app/bmp_conv_dlg.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include "editor/app/bmp_convert.h"
#include "editor/shell/editor_context.h"
#include "editor/app/editor_catalogue.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/ui/file_dialogs.h"
#include "lib/ui/qt_text.h"
#include "model/edit_config.h"
#include "platform/os/native_path.h"

namespace {

// Upper bound of the three colour-number fields, given both to their bindings and to their spin
// rows in the table.
constexpr int kMaxColour = 255;
// Length limit of the output folder's text binding.
constexpr int kFolderChars = 260;

// Rows list the controls in layout order; the fourth field puts a control in one of the three
// boxed groups or leaves it loose, and kStyleSameRow keeps a control on the row of the one before
// it.
cDialogTemplate BmpConvTable() {
    using D = cBmpConvDlg;
    enum { kLoose, kTransparentGroup, kLineGroup, kOutputGroup };
    cDialogTemplate t;
    t.title = "ビットマップ変換ツール";
    // The canvas picture is hidden again in OnInitDialog, so it takes no visible part in the tool.
    t.ctrls = {
        {kCtrlPicture, D::kCanvasId, "", kLoose, 0, 0, 1, 1, 0},
        {kCtrlStatic, 0,
         "任意のビットマップをTorvex4で利用可能なビットマップに変換します。\n"
         "（「bmp\\palette2.bmp」の色番号0と16～207の中の近似色に置き換えます）\n"
         "対応ファイルは入出力ともに256色(8bit)のビットマップのみです。（256色→256色の変換のみ）",
         kLoose, 0, 0, 0, 0, 0},
        {kCtrlList, cBmpFileList::kListId, "", kLoose, 0, 0, 0, 10, 0},
        {kCtrlButton, D::kAddId, "リストへ追加", kLoose, 0, 0, 0, 0, 0},
        {kCtrlButton, D::kClearId, "リストのクリア", kLoose, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlGroupBox, 0, "入力側の（変換前の）透過色", kTransparentGroup, 0, 0, 0, 0, 0},
        {kCtrlCheck, D::kUseTransparentId, "透過色を使用している", kTransparentGroup, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kTransparentId, "透過色の色番号", kTransparentGroup, 0, 0, 5, 0, kStyleRight},
        {kCtrlSpin, D::kTransparentSpinId, "", kTransparentGroup, 0, kMaxColour, 0, 0, 0},
        {kCtrlGroupBox, 0, "線色の置換", kLineGroup, 0, 0, 0, 0, 0},
        {kCtrlCheck, D::kReplaceLineId, "線色を置換する", kLineGroup, 0, 0, 0, 0, 0},
        {kCtrlStatic, 0, "線色の色番号", kLineGroup, 0, 0, 0, 0, 0},
        {kCtrlEditVal, D::kLineInId, "入力", kLineGroup, 0, 0, 5, 0, kStyleRight},
        {kCtrlSpin, D::kLineInSpinId, "", kLineGroup, 0, kMaxColour, 0, 0, 0},
        {kCtrlEditVal, D::kLineOutId, "→", kLineGroup, 0, 0, 5, 0, kStyleRight},
        {kCtrlSpin, D::kLineOutSpinId, "", kLineGroup, 0, kMaxColour, 0, 0, 0},
        {kCtrlStatic, 0, "出力 (10～15を推奨)", kLineGroup, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlStatic, 0,
         "※色番号10～15がTorvex4における線色です。\n線色は、オプションモードでカラーが変更されても変化しません。",
         kLineGroup, 0, 0, 0, 0, 0},
        {kCtrlGroupBox, 0, "出力先のパス", kOutputGroup, 0, 0, 0, 0, 0},
        {kCtrlCheck, D::kOverwriteId, "入力と同じ（※上書きする）", kOutputGroup, 0, 0, 0, 0, 0},
        {kCtrlEditStr, D::kOutputFolderId, "", kOutputGroup, 0, 0, 40, 0, kStylePath},
        {kCtrlButton, D::kBrowseId, "参照", kOutputGroup, 0, 0, 0, 0, kStyleSameRow},
        {kCtrlButton, D::kConvertId, "変換！！", kLoose, 0, 0, 0, 0, 0},
    };
    return t;
}

// Files and folders dropped on the list's rows, as local paths in the
// system's form, go to the tool; other drops are refused.
class cDropWatcher : public QObject {
public:
    cDropWatcher(QObject* parent, cBmpConvDlg* tool) : QObject(parent), m_pTool(tool) {}
    // Returning true for drag and drop events keeps them from the list itself, so only this filter
    // decides what a drop does; every other event passes on with false.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event
                // types.
                auto* drag = static_cast<QDragMoveEvent*>(event);
                if (!LocalPaths(drag->mimeData()).empty()) drag->acceptProposedAction();
                else drag->ignore();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                const std::vector<std::string> paths = LocalPaths(drop->mimeData());
                // A drop with no usable path is consumed without being accepted, so the source
                // sees no action taken.
                if (paths.empty()) return true;
                drop->acceptProposedAction();
                m_pTool->DropPaths(paths);
                return true;
            }
            default:
                return false;
        }
    }

private:
    // Non-local URLs and names that fail the exact conversion are skipped; the three buffers are
    // reused for every URL, and only path is kept.
    static std::vector<std::string> LocalPaths(const QMimeData* data) {
        std::vector<std::string> paths;
        if (!data || !data->hasUrls()) return paths;
        // A name the system's form cannot hold exactly would name another file: not taken.
        std::string path, offending, shown;
        for (const QUrl& url : data->urls())
            if (url.isLocalFile() &&
                platform::FromNativePathExactly(url.toLocalFile().toStdString(), path, offending, shown))
                paths.push_back(path);
        return paths;
    }
    // Not owned: the watcher is parented to the list widget and goes away with it.
    cBmpConvDlg* m_pTool;
};

// The output folder as a place in the program folder (an absolute name inside
// becomes relative, so the write never follows a link out); false when it
// lies outside: an absolute name elsewhere, ".." climbing out, a link leading
// out, or no name at all (which would put the files at the root). The
// settings file that keeps it comes with a downloaded project.
bool OutputFolderInside(std::string& folder) { return MakeRelativePath(folder) && !NativeDataPath(folder).empty(); }

}  // namespace

// Every binding points into the editor settings, so an edit writes straight into the settings and
// the values outlive the dialog.
cBmpConvDlg::cBmpConvDlg(cWindow* owner, cWindowManager* manager, const uint8_t* palette2,
                         const uint8_t* editorPalette)
    : cDialog(kResourceId, owner, 1, manager),
      m_Config(EditorContext().EditConfig()),
      m_pPalette2(palette2),
      m_pEditorPalette(editorPalette) {
    // The list control shows and selects within m_Files, which the add, clear and drop handlers
    // change.
    cBmpFileList::Configure(m_List.Param, &m_Files);
    m_Values.resize(3);
    m_Values[0].Param.Set(kTransparentId, &m_Config.m_nTransparentColour, 0, kMaxColour, kTransparentSpinId, 1);
    m_Values[1].Param.Set(kLineInId, &m_Config.m_nLineColourIn, 0, kMaxColour, kLineInSpinId, 1);
    m_Values[2].Param.Set(kLineOutId, &m_Config.m_nLineColourOut, 0, kMaxColour, kLineOutSpinId, 1);
    m_Texts.resize(1);
    m_Texts[0].Param.Set(kOutputFolderId, &m_Config.m_ConvertOutputFolder, kFolderChars, 0);
    // UpdateEnables reads the checks by index, so this order (transparent, replace line,
    // overwrite) must stay.
    m_Checks.resize(3);
    m_Checks[0].Param.Set(kUseTransparentId, &m_Config.m_bUseTransparent);
    m_Checks[1].Param.Set(kReplaceLineId, &m_Config.m_bReplaceLineColour);
    m_Checks[2].Param.Set(kOverwriteId, &m_Config.m_bOverwriteInput);
}

void cBmpConvDlg::OnInitDialog() {
    cDialog::OnInitDialog();
    // The picture control is hidden, not removed.
    if (QWidget* canvas = ToWidget(GetDlgItem(kCanvasId))) canvas->hide();
    AttachCtrls(m_List);
    AttachCtrls(m_Values);
    AttachCtrls(m_Texts);
    AttachCtrls(m_Checks);
    if (auto* list = qobject_cast<QListWidget*>(ToWidget(GetDlgItem(cBmpFileList::kListId)))) {
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        // Drops on a scrolling list arrive at its viewport, not at the list, so both accept drops
        // and the filter sits on the viewport; parenting it to the list frees it with the list.
        list->viewport()->installEventFilter(new cDropWatcher(list, this));
    }
    // Runs before DataToControls so the folder edit shows the corrected folder, never the refused
    // one.
    KeepOutputFolderInside();
    DataToControls();
    UpdateEnables();
    // Set last: until now OnCommand ignores bound notifications, so the control writes above are
    // not read back into the settings halfway through.
    m_bReady = 1;
}

// Works on a copy because OutputFolderInside rewrites its argument; a folder that passes keeps its
// stored form, absolute or not, and only a refused one is replaced.
void cBmpConvDlg::KeepOutputFolderInside() {
    std::string folder = m_Config.m_ConvertOutputFolder;
    if (OutputFolderInside(folder)) return;
    ReportLog("%s: the conversion's output folder lies outside the program folder; %s takes its place",
              m_Config.m_ConvertOutputFolder.c_str(), kDefaultConvertOutputFolder);
    m_Config.m_ConvertOutputFolder = kDefaultConvertOutputFolder;
}

void cBmpConvDlg::OnCommand(int id, int code) {
    cDialog::OnCommand(id, code);
    // A selection change only rereads the list's selection; it is not a settings binding.
    if (id == cBmpFileList::kListId && code == kNotifySelChange) {
        m_List.m_Ctrl.ReadSelection();
    } else if (m_bReady && FindBinding(id, code)) {
        ControlsToData();
        UpdateEnables();
    }
    // Clicks are dispatched after the controls have been read back.
    if (code == kNotifyClick) {
        switch (id) {
            case kAddId:
                ChooseFiles();
                break;
            case kClearId:
                ClearFiles();
                break;
            case kBrowseId:
                ChooseOutputFolder();
                break;
            case kConvertId:
                ConvertAll();
                break;
            case win::IDCANCEL:  // the close box
                Close(0);
                break;
            default:
                break;
        }
    }
    // The list is redrawn after every command, whatever its id.
    RedrawList();
}

// Reads the check controls, not the settings fields, so the enables follow the boxes as they
// stand.
void cBmpConvDlg::UpdateEnables() {
    const bool transparent = m_Checks[0].m_Ctrl.GetCheck() != 0;
    const bool replace = m_Checks[1].m_Ctrl.GetCheck() != 0;
    const bool overwrite = m_Checks[2].m_Ctrl.GetCheck() != 0;
    EnableCtrl(m_Values, kTransparentId, transparent);
    EnableCtrl(m_Values, kLineInId, replace);
    EnableCtrl(m_Values, kLineOutId, replace);
    // The folder edit is disabled while overwriting, because OutputPathOf then ignores the folder.
    EnableCtrl(m_Texts, kOutputFolderId, !overwrite);
}

// ---- The file list

void cBmpConvDlg::AfterListChange() {
    // Called after every change to m_Files, so the control's selection and drawing match the new
    // contents.
    cBmpFileList& list = m_List.m_Ctrl;
    list.ReadSelection();
    list.Redraw();
    list.AfterCommand();
}

void cBmpConvDlg::AddFile(const std::string& path, bool skipDuplicates) {
    // Duplicates are checked against the list as it stands; nothing is added without
    // skipDuplicates set, only the check is skipped.
    if (!skipDuplicates || !ContainsString(m_Files, path)) m_Files.PushBack(path);
    AfterListChange();
}

void cBmpConvDlg::AddFiles(const std::vector<std::string>& paths, bool skipDuplicates) {
    // The list grows inside the loop, so a path repeated in one call is added once: {"a.bmp",
    // "a.bmp"} with skipDuplicates adds one entry.
    for (const std::string& path : paths)
        if (!skipDuplicates || !ContainsString(m_Files, path)) m_Files.PushBack(path);
    AfterListChange();
}

void cBmpConvDlg::ClearFiles() {
    // Empties the list; the settings are untouched.
    m_Files.resize(0);
    AfterListChange();
}

// Chosen files go through AddFiles with skipDuplicates set, so files already listed are not added
// twice.
void cBmpConvDlg::ChooseFiles() {
    std::string folder;
    std::vector<std::string> chosen;
    if (!OpenFileDialog(m_hWnd, folder, "bmp\\", "bmpの選択", "BitmapFile ( *.bmp )|*.bmp|", "bmp", true, &chosen))
        return;
    for (std::string& path : chosen) MakeRelativePath(path);  // outside the folder: the absolute path stays
    AddFiles(chosen, true);
}

void cBmpConvDlg::ChooseOutputFolder() {
    std::string folder;
    // A cancelled chooser leaves everything as it was.
    if (!ChooseFolder(m_hWnd, folder, "bmp\\convert\\", "出力先のパス指定")) return;
    // A folder outside the program folder is dropped without a message, and the setting stays
    // unchanged.
    if (!OutputFolderInside(folder)) return;
    // The stored value is the relative form OutputFolderInside made.
    m_Config.m_ConvertOutputFolder = folder;
    // The field changed behind the edit control, which is refreshed to show it.
    m_Texts[0].m_Ctrl.Update();
}

void cBmpConvDlg::DropPaths(const std::vector<std::string>& paths) {
    // Taken by value because MakeRelativePath rewrites the path in place.
    for (std::string path : paths) {
        // A dropped path with no form relative to the program folder is skipped, unlike a chosen
        // file, which stays absolute.
        if (!MakeRelativePath(path)) continue;
        if (IsFolder(path)) {
            // Its "*.bmp" files: the extension in any letter case, as the
            // file systems projects come from match it.
            std::vector<std::string> found, files;
            ListFiles(found, path, "bmp");
            // The listing may return folders whose names end in ".bmp"; those are filtered out.
            for (const std::string& file : found)
                if (!IsFolder(file)) files.push_back(file);
            // Each folder's files go in with one AddFiles call, skipping those already listed.
            AddFiles(files, true);
        } else {
            std::string extension;
            if (GetExtension(extension, path) && StringEqual(extension, "bmp")) AddFile(path, true);
        }
    }
}

// ---- The conversion

std::string cBmpConvDlg::OutputPathOf(const std::string& input, const std::string& folder) const {
    // Overwriting writes each output over its own input.
    if (m_Config.m_bOverwriteInput) return input;
    // Otherwise the input's file name goes into the folder: input "bmp\\a.bmp" with folder
    // "bmp\\convert" gives "bmp\\convert\\a.bmp".
    return folder + "\\" + FileNameOf(input);
}

void cBmpConvDlg::ConvertAll() {
    // m_bBusy stops a second conversion from starting through a click that arrives while this one
    // is showing a box.
    if (m_bBusy) return;
    m_bBusy = 1;
    // Each early return clears m_bBusy so the button works again.
    if (m_Files.empty()) {
        m_bBusy = 0;
        return;
    }
    // A folder typed in, or kept by a planted settings file, is refused as
    // the chooser refuses it; the files go to its form inside the folder.
    std::string folder = m_Config.m_ConvertOutputFolder;
    // When overwriting, the folder is never used, so it is not checked.
    if (!m_Config.m_bOverwriteInput && !OutputFolderInside(folder)) {
        ErrorBoxF("出力先のパス %s はプログラムのフォルダの外にあります！\n変換を中止しました。",
                  m_Config.m_ConvertOutputFolder.c_str());
        m_bBusy = 0;
        return;
    }
    // A box of a failed file runs a loop of its own, in which a drop may
    // change the list: the conversion goes through the list as it was.
    const cSafeVector<std::string> inputs = m_Files;
    // The wait cursor stays up for the whole loop, boxes of failed files included.
    SetWaitCursor();
    for (const std::string& input : inputs)  // a failure was shown
        ConvertBitmap(OutputPathOf(input, folder), input, m_Config, m_pPalette2, m_pEditorPalette);
    SetArrowCursor();
    // Shown after every run, even when some files failed, since each failure had its own box.
    ShowMessageBox(m_hWnd, "変換完了", "変換完了！", win::MB_OK);
    m_bBusy = 0;
}

// The table is registered under the id the constructor passes to cDialog.
void RegisterBmpConvTemplates() { RegisterDialogTemplate(cBmpConvDlg::kResourceId, BmpConvTable()); }
