/*
 * Sets up a scratch project copied from a ready folder and drives the editor in it, holding the
 * session state tests share. For the session's lifetime it installs its own editor as the current
 * context and points XDG_RUNTIME_DIR at the folder's "run". Start must come first, because Main,
 * PressKey, OpenStage and Command all go through the main window. Each call that drives the editor
 * ends with Flush, so queued events run before the caller checks anything. Files, BoxesSince and
 * ContainerErrors read back what the editor wrote or showed.
 */
#include "tests/e2e/editor_session.h"

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>

#include "editor/app/editor_catalogue.h"
#include "editor/app/editor_openers.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/ui_codes.h"
#include "platform/os/files.h"
#include "platform/text/cp932.h"

namespace e2e {

namespace fs = std::filesystem;

// m_Had tells an unset variable apart from one set to an empty string, so the destructor can
// restore either case exactly.
EnvironmentScope::EnvironmentScope(const char* name, const std::string& value) : m_Name(name) {
    if (const char* old = std::getenv(name)) m_Old = old, m_Had = true;
    setenv(name, value.c_str(), 1);
}

// The variable goes back to its old value, or is removed if it was unset before.
EnvironmentScope::~EnvironmentScope() {
    if (m_Had)
        setenv(m_Name, m_Old.c_str(), 1);
    else
        unsetenv(m_Name);
}

// InstallEditorContext returns the context it replaces, and the destructor puts that context back.
EditorSession::EditorSession(const std::string& readyFolder)
    : m_Previous(InstallEditorContext(&m_Editor)), m_Runtime("XDG_RUNTIME_DIR", folder.Full("run")) {
    RegisterEditorOpeners(m_Editor);
    RegisterEditorDialogTemplates();
    // What the ready folder ships; a data\ a developer's run left there is not copied.
    for (const char* entry : {"default", "bmp", "wave", "bgm", "e_bmp"})
        EXPECT_TRUE(platform::CopyTree(readyFolder + "/" + entry, folder.Full(entry))) << entry;
    for (const char* file : {"Game", "System.ini"})
        EXPECT_TRUE(platform::CopyFileBytes(readyFolder + "/" + file, folder.Full(file))) << file;
    // fs::permissions replaces the bits by default, so "Game" and "run" end up with read, write
    // and execute for the owner only.
    fs::permissions(folder.Full("Game"), fs::perms::owner_all);
    fs::create_directories(folder.Full("run"));
    fs::permissions(folder.Full("run"), fs::perms::owner_all);
}

EditorSession::~EditorSession() {
    // The program is finished only if it started and was not already finished, the last Flush
    // drains what finishing queued, and the previous context goes back only after that.
    if (m_bStarted && !m_bFinished) Finish();
    Flush();
    InstallEditorContext(m_Previous);
}

bool EditorSession::Start(const std::vector<int>& answers) {
    // The answers are set before the program starts, so any message box shown during start-up
    // takes them in order.
    boxes.answers = answers;
    sEditorStart start;
    start.runtimeFolder = folder.Full("run");
    m_bStarted = m_Program.Start(start);
    Flush();
    return m_bStarted;
}

int EditorSession::Finish() {
    m_bFinished = true;
    const int status = m_Program.Finish();
    Flush();
    return status;
}

cMainWnd& EditorSession::Main() {
    cMainWnd* main = EditorMainWnd();
    // A missing main window fails the test but is still dereferenced, so a failure here is
    // followed by a crash.
    EXPECT_NE(main, nullptr);
    return *main;
}

QWidget* EditorSession::MainWidget() { return ToWidget(Main().m_hWnd); }

void EditorSession::PressKey(int qtKey, bool ctrl) {
    // The main window is activated first so the key press reaches it and not another open window.
    uitest::Activate(MainWidget());
    uitest::PressKey(MainWidget(), qtKey, ctrl);
    Flush();
}

bool EditorSession::OpenStage(const std::string& relative) {
    chooser.files.push_back({folder.Full(relative)});
    PressKey(Qt::Key_O, true);
    const cStageDoc& doc = m_Editor.StageDoc();
    // This matches only the part after the last '/': "data/stg4/w1-1.stg4_586" checks for
    // "w1-1.stg4_586". With no '/', rfind returns npos, npos + 1 wraps to 0, and the whole string
    // is used.
    return doc.m_bOpen && doc.m_strPath.find(relative.substr(relative.rfind('/') + 1)) != std::string::npos;
}

void EditorSession::Command(int id) {
    Main().SendCommand(id, kNotifyClick);
    Flush();
}

void EditorSession::RunUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void EditorSession::Flush() { uitest::Flush(); }

// Keys take the form below + "/" + a path relative to that root, which matches how the folder
// reads the bytes. A root that does not exist gives an empty map.
FileBytes EditorSession::Files(const std::string& below) const {
    FileBytes files;
    const fs::path root = folder.Full(below);
    if (!fs::exists(root)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), root).string();
        files[below + "/" + relative] = folder.Read(below + "/" + relative);
    }
    return files;
}

FileBytes EditorSession::Merge(FileBytes a, const FileBytes& b) {
    // insert keeps existing keys, so where both maps hold a path, a's bytes win.
    a.insert(b.begin(), b.end());
    return a;
}

std::vector<std::string> EditorSession::BoxesSince(std::size_t from) const {
    std::vector<std::string> shown;
    for (std::size_t i = from; i < boxes.shown.size(); ++i)
        shown.push_back(platform::Cp932ToUtf8("[" + boxes.shown[i].caption + "] " + boxes.shown[i].text));
    return shown;
}

// This collects every report line that contains "err V[" or "err L[", each followed by "\n". The
// result is "" when there is no report or no such line.
std::string EditorSession::ContainerErrors() const {
    std::string errors;
    if (!folder.Exists("Report_Editor.txt")) return errors;
    const std::string log = folder.ReadText("Report_Editor.txt");
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        // A last line without a newline runs to the end of the log.
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.find("err V[") != std::string::npos || line.find("err L[") != std::string::npos) errors += line + "\n";
        start = end + 1;
    }
    return errors;
}

}  // namespace e2e
