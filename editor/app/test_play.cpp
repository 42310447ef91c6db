// The test play: the main window's start of it, the search for the game
// program, and the frame window's end of it (from the game program's notice
// or from its exit, whichever comes first).
#include "editor/app/test_play.h"

#include <QWidget>

#include "editor/shell/editor_context.h"
#include "editor/shell/editor_objects.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/app/test_play_link.h"
#include "lib/frame_timer.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/ui/ui_codes.h"
#include "model/prj_option.h"
#include "platform/os/child_process.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/os/program_note.h"
#include "platform/text/cp932.h"

namespace {

// A second request this soon after the last start is taken as a repeat of it.
constexpr uint32_t kReentryWindowMs = 3000;

// The marker reader stands in for LoadStringResourceW: the mark is read from
// the file, which is never loaded as a module.
bool CarriesGameMark(const std::string& nativePath) {
    return platform::ReadProgramNote(nativePath) == kGameProgramMark;
}

std::string InProgramFolder(const std::string& nativePath) {
    if (!nativePath.empty() && nativePath[0] == '/') return nativePath;
    return platform::CurrentFolder() + "/" + nativePath;
}

}  // namespace

int ListExeFiles(std::vector<std::string>& files) {
    const std::vector<std::string> found = platform::ListExecutableFiles(platform::CurrentFolder());
    files.insert(files.end(), found.begin(), found.end());
    return found.empty() ? 0 : 1;
}

int FindGameByResource(std::string& buffer) {
    std::vector<std::string> files;
    if (!ListExeFiles(files)) return 0;
    for (const std::string& name : files) {
        if (!CarriesGameMark(InProgramFolder(name))) continue;
        buffer = name;
        return 1;
    }
    return 0;
}

int FindGameProgram(std::string& buffer) {
    const cEdPrjOption& options = EditorContext().PrjOption();
    if (options.m_bAutoDetectGame) {
        if (FindGameByResource(buffer)) return 1;
    } else if (!options.m_GamePath.empty()) {
        // A path read from the project never starts a program without the
        // mark. The program the author chose may be a link to an installed one.
        buffer = platform::NativePathOrEmpty(options.m_GamePath, platform::PathOrigin::User);
        if (CarriesGameMark(InProgramFolder(buffer))) return 1;
    }
    buffer.clear();
    return 0;
}

void cMainWnd::TestPlay(int mode) {
    cEditorContext& editor = EditorContext();
    cEditorObjects& objects = editor.Objects();
    std::string program;
    if (!FindGameProgram(program)) {
        ErrorBox("ゲームプログラムが見つかりません！");
        return;
    }
    // 32-bit wrapping arithmetic, as the program clock wraps.
    const uint32_t now = TimerNow();
    if (objects.m_bTestPlaying) {
        if (now - objects.m_nLastTestPlayStart < kReentryWindowMs) return;
        ErrorBox("二重起動はできません！");
        return;
    }
    objects.m_nLastTestPlayStart = now;
    objects.m_bTestPlaying = 1;

    cStageDoc& doc = editor.StageDoc();
    if (doc.m_bOpen) {
        if (doc.m_strPath.empty()) {
            objects.m_bTestPlaying = 0;
            ErrorBox("ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！");
            return;
        }
        if (!editor.Stage().HasHero()) {
            objects.m_bTestPlaying = 0;
            ShowMessageBox(m_hWnd, "プレイヤーが配置されていません！", "エラー", win::MB_OK);
            return;
        }
        const eSaveResult saved = SaveStage(1);
        UpdateTitle();
        if (saved != kSaved) {  // cancelled, or failed after its own box
            objects.m_bTestPlaying = 0;
            ErrorBox("ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！");
            return;
        }
        // A common palette that cannot be written stops the test play (its
        // box shown, its flag kept) before the undo history is freed.
        if (SaveCommonPalette() != kSaved) {
            objects.m_bTestPlaying = 0;
            return;
        }
        doc.m_bModified = 0;
        ClearUndo();
    }

    platform::sChildStart start;
    start.program = InProgramFolder(program);
    // The stored path as one argument, its backslashes kept; no shell between.
    if (mode == 0 && !doc.m_strPath.empty()) start.arguments.push_back(platform::Cp932ToUtf8(doc.m_strPath));
    start.folder = platform::CurrentFolder();
    cFrameWnd& frame = *m_pFrame;
    cTestPlayLink& link = frame.TestPlayLink();
    start.environment = platform::EnvironmentWith(kEditorSocketVariable, link.SocketPath());
    const int child = link.Launch(start);
    if (child) {
        frame.SetTestPlayChild(child);
    } else {
        objects.m_bTestPlaying = 0;
        // The rings were freed for the test play that did not start.
        frame.ReallocateHistory();
        ErrorBox("ゲームプログラムが呼び出せません！");
    }
    frame.m_bAppActive = 0;
}

void cFrameWnd::OnCopyData(win::HWND, const sCopyData& data) {
    if (data.dwData == 0) EndTestPlay();
}

void cFrameWnd::EndTestPlay() {
    // Only a launched test play ends, and only once: a later end would wipe
    // the undo history made since.
    if (m_nTestPlayChild == 0) return;
    m_nTestPlayChild = 0;
    ReallocateHistory();
    if (cMainWnd* main = EditorMainWnd())
        if (QWidget* widget = ToWidget(main->m_hWnd)) widget->activateWindow();
    EditorContext().Objects().m_bTestPlaying = 0;
}

void cFrameWnd::ReallocateHistory() {
    cEditorContext& editor = EditorContext();
    if (editor.StageDoc().m_strPath.empty()) return;
    editor.StageDoc().AllocHistory(editor.Stage(), editor.FreePhysicalMemory());
    if (cMainWnd* main = EditorMainWnd()) {
        main->UpdateUndoMenu();
        main->UpdateUndoButtons();
    }
}
