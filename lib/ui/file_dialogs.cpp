/*
 * Wraps the seam's file and folder choosers for callers that work in CP932 paths with backslashes.
 * Each chooser builds a cFileDialogRequest holding the title, a native start folder and the filter
 * in Qt's form, asks UiSeam().ChooseFiles, and passes the answers through ChosenPaths. ChosenPaths
 * converts every answer back and refuses the whole choice if any name cannot be held exactly, so
 * an empty answer or a refused one returns false. The exit question and the override-cursor
 * helpers complete the file.
 */
#include "lib/ui/file_dialogs.h"

#include <QApplication>
#include <QCursor>

#include "lib/gfx_state.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/ui/ui_seam.h"
#include "platform/os/native_path.h"
#include "platform/text/cp932.h"

namespace {

// Splits on NUL or '|'. An empty part ends the scan only after a whole number of pairs. For
// example, "Bitmap (*.bmp)\0*.bmp\0\0" yields the two parts and stops at the third NUL. The form
// "A|*.a|" yields "A" and "*.a", and its empty tail is not pushed.
std::vector<std::string> SplitFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : filter) {
        if (c == '\0' || c == '|') {
            if (current.empty() && !parts.empty() && parts.size() % 2 == 0) break;  // the closing double NUL
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// A folder the user or the program named, for the chooser.
std::string NativeFolder(const std::string& folder) {
    // An empty folder gives the request no start folder.
    if (folder.empty()) return std::string();
    std::string absolute = folder;
    MakeAbsolutePath(absolute);
    return NativePath(absolute);
}

// The folder part of a path; the separator search skips double-byte characters
// whose second byte is a backslash.
std::string FolderOf(const std::string& systemPath) {
    // For example, the path \a\b.bmp (8 characters) has a 5-character name, so the first 8 − 5 − 1
    // = 2 characters, \a, are kept. A bare name gives an empty folder.
    const std::size_t nameSize = FileNameOf(systemPath).size();
    return nameSize == systemPath.size() ? std::string() : systemPath.substr(0, systemPath.size() - nameSize - 1);
}

// The CP932 forms of the chosen paths. A name that form cannot hold exactly
// would open or replace another file (a character dropped), so the choice is
// refused with a message naming the file as chosen and the character, before
// anything is read or written.
bool ChosenPaths(win::HWND owner, const std::vector<std::string>& chosen, std::vector<std::string>& paths) {
    // An empty answer, as from a cancelled chooser, returns false with no message. On a refusal
    // the list is cleared, so callers never see part of a choice.
    paths.clear();
    for (const std::string& native : chosen) {
        std::string path, offending, shown;
        if (!platform::FromNativePathExactly(native, path, offending, shown)) {
            ShowMessageBox(owner,
                           "「" + shown + "」\nこのファイル名には、使えない文字 " + offending +
                               " が含まれています。\n別の名前を選んでください。",
                           "エラー", win::MB_OK | win::MB_ICONWARNING);
            paths.clear();
            return false;
        }
        paths.push_back(path);
    }
    return !paths.empty();
}

cFileDialogRequest MakeRequest(cFileDialogRequest::Kind kind, win::HWND owner, const std::string& title,
                               const std::string& folder) {
    cFileDialogRequest request;
    request.kind = kind;
    request.owner = owner;
    request.title = title;
    request.initialFolder = NativeFolder(folder);
    return request;
}

}  // namespace

std::string QtFilterOf(const std::string& filter) {
    const std::vector<std::string> parts = SplitFilter(filter);
    std::string out;
    // A trailing description without a pattern is dropped. For example, "Bitmap (*.bmp)" with
    // "*.bmp;*.dib" becomes "Bitmap (*.bmp *.dib)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = platform::Cp932ToUtf8(parts[i]);
        // Qt reads the patterns from the last parentheses; the description keeps its words.
        const std::size_t open = description.rfind('(');
        if (open != std::string::npos && description.back() == ')') description.erase(open);
        while (!description.empty() && description.back() == ' ') description.pop_back();
        std::string patterns = parts[i + 1];
        for (char& c : patterns)
            if (c == ';') c = ' ';
        if (!out.empty()) out += ";;";
        out += description + " (" + patterns + ")";
    }
    return out;
}

bool OpenFileDialog(win::HWND owner, std::string& file, const std::string& initialFolder, const std::string& title,
                    const std::string& filter, const std::string& defaultExtension, bool multiSelect,
                    std::vector<std::string>* list) {
    file.clear();
    cFileDialogRequest request = MakeRequest(cFileDialogRequest::Open, owner, title, initialFolder);
    request.filter = QtFilterOf(filter);
    request.defaultExtension = defaultExtension;
    request.multiSelect = multiSelect;
    std::vector<std::string> chosen;
    if (!ChosenPaths(owner, UiSeam().ChooseFiles(request), chosen)) return false;
    // A single file, or any answer when multiSelect is off, puts the path in file. Otherwise file
    // gets the folder of the first path and list gets every path. In both cases the entries are
    // appended to list, which is not cleared first.
    if (chosen.size() == 1 || !multiSelect) {
        file = chosen.front();
        if (list) list->push_back(file);
        return true;
    }
    file = FolderOf(chosen.front());
    if (list) list->insert(list->end(), chosen.begin(), chosen.end());
    return true;
}

bool SaveFileDialog(win::HWND owner, std::string& file, const std::string& initialFolder, const std::string& title,
                    const std::string& filter, const std::string& defaultExtension, bool keepName) {
    cFileDialogRequest request = MakeRequest(cFileDialogRequest::Save, owner, title, initialFolder);
    request.filter = QtFilterOf(filter);
    request.defaultExtension = defaultExtension;
    // Only the name part of file is proposed, converted to UTF-8.
    if (keepName) request.proposedName = platform::Cp932ToUtf8(FileNameOf(file));
    // The overwrite question is left out over the Game's renderer path, as before.
    request.confirmOverwrite = !g_Graphics.bDirect3D;
    // Without keepName the file is cleared before the chooser opens, so a cancel leaves it empty.
    // With keepName a cancel leaves it as given.
    if (!keepName) file.clear();
    std::vector<std::string> chosen;
    if (!ChosenPaths(owner, UiSeam().ChooseFiles(request), chosen)) return false;
    // ChosenPaths returning true guarantees at least one path.
    file = chosen.front();
    return true;
}

bool ChooseFolder(win::HWND owner, std::string& result, const std::string& startFolder, const std::string& title) {
    result.clear();
    const cFileDialogRequest request = MakeRequest(cFileDialogRequest::Folder, owner, title, startFolder);
    std::vector<std::string> chosen;
    if (!ChosenPaths(owner, UiSeam().ChooseFiles(request), chosen)) return false;
    result = chosen.front();
    return true;
}

bool ConfirmExit(win::HWND owner) {
    return ShowMessageBox(owner, "終了しますか？\n", "終了確認", win::MB_YESNO) == win::IDYES;
}

void SetWaitCursor() {
    // Without an application object there is no cursor to set. Changing the top override, when one
    // exists, keeps the override stack at one level.
    if (!qApp) return;
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void SetArrowCursor() {
    if (!qApp) return;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
