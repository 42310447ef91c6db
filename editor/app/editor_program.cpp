#include "editor/app/editor_program.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <functional>

#include "editor/shell/editor_context.h"
#include "editor/app/editor_loop.h"
#include "editor/shell/editor_objects.h"
#include "lib/ui/qt_japanese.h"
#include "editor/app/frame_wnd.h"
#include "editor/shell/project_load.h"
#include "editor/app/test_play_link.h"
#include "lib/app_hooks.h"
#include "lib/default_data.h"
#include "lib/instance_check.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/record.h"
#include "lib/report_log.h"
#include "lib/ui/dialog.h"
#include "lib/ui/hook.h"
#include "lib/ui/image_qt.h"
#include "lib/ui/window.h"
#include "platform/audio/audio_output.h"
#include "platform/os/files.h"
#include "platform/os/instance_lock.h"

namespace {

const char* const kEditorFolders[] = {"e_data", "e_bmp"};
const char* const kWindowIconFile = "e_bmp\\EditorIcon.bmp";
const char* const kSePreviewFile = "wave\\free.wav";
const char* const kGValInfoPath = "data\\GValInfo.dat";

// A remembered bar height is taken when it is one a window can have; a
// damaged settings file keeps the default.
void TakeBarHeight(int* height, int32_t remembered) {
    if (remembered > 0 && remembered <= 256) *height = remembered;
}

// The program's icon: the picture the resource generator draws, its
// colour 0 transparent. Without the file the windows keep the desktop's icon.
void SetWindowIcon() {
    QImage picture;
    if (!LoadQImageFromBmp(kWindowIconFile, picture, false)) return;
    if (picture.format() == QImage::Format_Indexed8 && picture.colorCount() > 0)
        picture.setColor(0, qRgba(0, 0, 0, 0));
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(picture)));
}

void SaveOrReport(bool saved, const char* path) {
    if (!saved) ReportLog("%s の保存に失敗！", path);
}

}  // namespace

struct cEditorProgram::sHooks {
    std::function<void()> previousClose;
    bool installed = false;
};

cEditorProgram::cEditorProgram() : m_Frame(new cFrameWnd), m_Hooks(new sHooks) {}

cEditorProgram::~cEditorProgram() { Finish(); }

bool cEditorProgram::Start(const sEditorStart& start) {
    m_bStarted = true;
    if (!start.programFolder.empty()) platform::SetCurrentFolder(start.programFolder);
    // The timer needs no raised resolution here.
    cDialog::SetScrollBarIds(1008, 1009);
    InitErrorLog(0, "EC_Editor.txt");

    // One Editor at a time ("エディター"). The lock comes before the report
    // log, so that a second start never empties the running Editor's log.
    m_Lock.reset(new platform::cInstanceLock(platform::InstanceLockPath(start.runtimeFolder, "torvex4-editor")));
    const platform::LockResult lock = m_Lock->TryTake();
    if (lock == platform::LockResult::Held) {
        ShowMessageBox(nullptr, "既に起動しています", "二重起動", win::MB_OK);
        return false;
    }
    if (!StartReportLog("Report_Editor.txt")) return false;  // ends without a word
    m_QtJapanese.reset(new cQtJapanese);
    if (lock == platform::LockResult::Unavailable) ReportInstanceCheckUnavailable();
    // The game program's notices of a test play come here from now on;
    // without the socket a test play still ends with the game program's exit.
    if (!m_Frame->TestPlayLink().Listen(start.runtimeFolder))
        ReportLog("テストプレイの通知を受けるソケットを作れません");

    SetWindowIcon();
    m_Loop.reset(new cEditorLoop(*m_Frame));
    InstallHooks();
    m_bInitialised = InitEditor();
    return m_bInitialised;
}

void cEditorProgram::InstallHooks() {
    cFrameWnd& frame = *m_Frame;
    cEditorLoop* loop = m_Loop.get();
    frame.SetLoopEnd([loop](int code) { loop->Exit(code); });
    // The library's close actions (out of memory, checked containers) take
    // the frame's close path, with its questions.
    m_Hooks->previousClose = SetMainWindowCloseHook([&frame] { frame.RequestClose(); });
    m_Hooks->installed = true;
}

void cEditorProgram::RestoreHooks() {
    if (!m_Hooks->installed) return;
    SetMainWindowCloseHook(m_Hooks->previousClose);
    m_Frame->SetLoopEnd(nullptr);
    m_Hooks->installed = false;
}

bool cEditorProgram::InitEditor() {
    cEditorContext& editor = EditorContext();
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = false;  // the Editor keeps CR LF inside texts
    // The scroll entries of the status names are constant model data.
    if (!CreateDefaultData()) return false;
    for (const char* folder : kEditorFolders) CreateFolder(folder);
    CreateProjectFolders();
    RemoveKilledSaveLeftovers();

    cEditorObjects& objects = editor.Objects();
    // The Editor's sounds are previews, far apart: after a second of silence
    // its audio device closes rather than wake for every silent block.
    platform::audio::SetOutputRest(1000);
    // A missing Ogg player only silences Ogg music: the result is not needed.
    editor.SoundManager().Init(1, objects.m_PreviewOggNames, objects.m_PreviewMidiNames, 1);
    if (!editor.MciPlayer().Open("waveaudio", {kSePreviewFile})) return false;

    if (QScreen* screen = QGuiApplication::primaryScreen())
        SetPlacementScreenSize(screen->size().width(), screen->size().height());
    cEditConfig& config = editor.EditConfig();
    if (!LoadRecordFile(config, kEditConfigPath)) ErrorLog("EditConfig.Load 失敗");
    TakeBarHeight(&g_ToolbarHeight, config.m_nToolBarHeight);
    TakeBarHeight(&g_StatusBarHeight, config.m_nStatusBarHeight);

    if (!LoadProject()) {
        ErrorBox("プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！");
        config.m_LastStage.clear();  // the next start opens no stage
        SaveOrReport(config.Save(kEditConfigPath) != 0, kEditConfigPath);
        return false;
    }
    OpenLastStage(config.m_LastStage);

    // No window class, common controls or off-screen frame window to make:
    // the frame has no window of its own.
    cFrameWnd& frame = *m_Frame;
    frame.Init();
    frame.OpenMainWnd();
    return true;
}

int cEditorProgram::Run() { return m_nStatus = m_Loop->Run(); }

void cEditorProgram::ShutdownEditor() {
    cEditorContext& editor = EditorContext();
    if (m_bInitialised) {
        editor.EditConfig().m_LastStage = editor.StageDoc().m_strPath;
        SaveOrReport(editor.EditConfig().Save(kEditConfigPath) != 0, kEditConfigPath);
    }
    SaveOrReport(cEdGValInfo::SaveFile(editor.CommonVars(), kGValInfoPath) != 0, kGValInfoPath);
    editor.MciPlayer().CloseAll();
    editor.SoundManager().Release();
    UnhookAll();
}

int cEditorProgram::Finish() {
    if (!m_bStarted || m_bFinished) return m_nStatus;
    m_bFinished = true;
    if (m_bInitialised) ShutdownEditor();
    m_Frame->TestPlayLink().Close();
    m_Lock.reset();
    RestoreHooks();
    m_Loop.reset();
    return m_nStatus;
}

int EditorWinMain(const sEditorStart& start) {
    cEditorProgram program;
    if (program.Start(start)) program.Run();
    return program.Finish();
}
