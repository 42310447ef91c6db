// The Editor's run in-process on a temporary program folder with the
// generated resources and the factory project: the first start, the
// refusals, a failed project load, unreadable settings, the close and the
// stage reopened at the next start.
#include <gmock/gmock.h>

#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "editor/app/editor_program.h"
#include "editor/shell/editor_objects.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "lib/app_hooks.h"
#include "lib/ui/ui_codes.h"
#include "platform/os/files.h"
#include "platform/os/instance_lock.h"
#include "platform/text/cp932.h"
#include "tests/editor/shell/ready_folder.h"
#include "tests/support/null_audio.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"

using edshell::ProjectLoadTest;
using t4test::SjisEq;

namespace {

namespace fs = std::filesystem;

// Registered at static initialisation, so every test in this program runs with the null audio
// output.
[[maybe_unused]] const auto* const g_NullAudio = ::testing::AddGlobalTestEnvironment(new t4test::NullAudioOutput);

// Every file below a folder, by its path relative to it.
std::map<std::string, std::vector<uint8_t>> FilesBelow(const t4test::TempFolder& folder, const std::string& below) {
    // Directories are skipped, and files are keyed by their path relative to the root. Comparing
    // two such maps therefore compares both the file names and the bytes of whole trees.
    std::map<std::string, std::vector<uint8_t>> files;
    const fs::path root = folder.Full(below);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), root).string();
        files[relative] = folder.Read(below + "/" + relative);
    }
    return files;
}

// The regular files of a folder (not below it), by name.
std::map<std::string, std::vector<uint8_t>> FilesIn(const std::string& nativeFolder) {
    // Not recursive: only the regular files directly inside the folder are read. A failed read is
    // reported through the expectation, not through the return value.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(nativeFolder)) {
        if (!entry.is_regular_file()) continue;
        std::vector<uint8_t>& bytes = files[entry.path().filename().string()];
        EXPECT_TRUE(platform::ReadWholeFile(entry.path().string(), bytes)) << entry.path();
    }
    return files;
}

// Splits on CRLF and drops any text after the last CRLF, so "a\r\nb" yields only "a".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

class EditorProgramTest : public ProjectLoadTest {
protected:
    // Creates the run folder and sets only runtimeFolder, which is also where the second-instance
    // test places its lock.
    sEditorStart Start() {
        fs::create_directories(folder.Full("run"));
        sEditorStart start;
        start.runtimeFolder = folder.Full("run");
        return start;
    }
    // The ready folder as the author left it after a first start.
    void WriteProjectInData() {
        // data starts as a byte copy of default, which is what the first start would have
        // produced.
        WriteReadyFolder();
        ASSERT_TRUE(platform::CopyTree(folder.Full("default"), folder.Full("data")));
    }
    // Load must return 1, so a missing or unreadable settings file fails the calling test.
    cEditConfig SavedConfig() {
        cEditConfig config;
        EXPECT_EQ(config.Load(kEditConfigPath), 1);
        return config;
    }
};

TEST_F(EditorProgramTest, TheFirstStartRebuildsDataAndOpensTheMainWindow) {
    WriteReadyFolder();
    editor.boxes.answers = {win::IDYES};
    cEditorProgram program;
    ASSERT_TRUE(program.Start(Start()));

    // On failure, the message prints the text of the last box shown.
    ASSERT_EQ(editor.boxes.shown.size(), 1u) << t4test::Utf8(editor.boxes.shown.back().text);
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("デフォルトデータ作成の確認"));
    for (const char* name :
         {"e_data", "e_bmp", "user_data", "user_data/story", "user_data/challenge", "user_data/free",
          "user_data/rpl4", "data", "data/database", "data/stg4", "data/stg4/old_ver", "data/work", "data/plt4", "bmp",
          "bmp/back", "bmp/chara_sp", "bmp/effect", "bmp/picture", "bmp/sword", "bmp/convert", "bmp/plt", "bmp/hbt",
          "wave", "bgm"})
        EXPECT_TRUE(fs::is_directory(folder.Full(name))) << name;
    // After the rebuild, every file under data matches default byte for byte.
    EXPECT_EQ(FilesBelow(folder, "data"), FilesBelow(folder, "default"));
    EXPECT_TRUE(program.Initialised());
    ASSERT_NE(EditorMainWnd(), nullptr);
    EXPECT_TRUE(ToWidget(EditorMainWnd()->m_hWnd)->isVisible());

    const std::vector<std::string> log = Lines(folder.ReadText("Report_Editor.txt"));
    // The count relies on every line ending in CRLF, because Lines drops an unterminated tail.
    ASSERT_EQ(log.size(), 8u) << "the version and the seven lines of the system report";
    EXPECT_EQ(log[0], "App : ver 586");
    EXPECT_EQ(program.Finish(), 0);
}

TEST_F(EditorProgramTest, NoToTheRebuildEndsTheStartWithoutData) {
    WriteReadyFolder();
    editor.boxes.answers = {win::IDNO};
    // No to the rebuild ends the start with 0: no data folder and no settings file are written,
    // and no main window is made.
    EXPECT_EQ(EditorWinMain(Start()), 0);
    EXPECT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_FALSE(folder.Exists("data"));
    EXPECT_FALSE(folder.Exists("e_data/EditConfig.dat"));
    EXPECT_EQ(EditorMainWnd(), nullptr);
}

// With no folder of the user's own for the lock (no runtime folder, and
// neither the temporary nor the cache folder can hold one), the Editor
// starts all the same and says so: a box as well as the report log.
TEST_F(EditorProgramTest, WithoutAPlaceForTheLockTheEditorStartsAndSaysSo) {
    WriteProjectInData();
    // A regular file, so neither the runtime folder nor any folder below it can be created.
    folder.Write("not-a-folder", std::string());
    // The current values are kept so they can be restored once the start has run.
    const struct {
        const char* name;
        std::string kept;
    } env[] = {{"TMPDIR", std::getenv("TMPDIR") ? std::getenv("TMPDIR") : ""},
               {"XDG_CACHE_HOME", std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : ""}};
    setenv("TMPDIR", folder.Full("not-a-folder").c_str(), 1);
    setenv("XDG_CACHE_HOME", folder.Full("not-a-folder/cache").c_str(), 1);
    sEditorStart start;
    start.runtimeFolder = folder.Full("not-a-folder");
    cEditorProgram program;
    const bool started = program.Start(start);
    // Restored before the first ASSERT, because an assertion that fails returns at once and would
    // otherwise leave the variables pointing at the file.
    for (const auto& e : env) {
        if (e.kept.empty()) unsetenv(e.name); else setenv(e.name, e.kept.c_str(), 1);
    }
    ASSERT_TRUE(started);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, t4test::SjisHasSubstr("二重起動の確認ができません。"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("二重起動"));
    EXPECT_THAT(folder.ReadText("Report_Editor.txt"),
                ::testing::HasSubstr(platform::Cp932ToUtf8("二重起動の確認ができません（ロックファイルを使えません）")));
    EXPECT_EQ(program.Finish(), 0);
}

// What saves killed midway left in the folders the Editor saves to goes at
// its next start; what is not a stale temporary of its saves stays.
TEST_F(EditorProgramTest, StaleSaveTemporariesAreGoneAfterTheStart) {
    WriteProjectInData();
    const std::string stale = ".0123456789abcdef-fedcba9876543210.t4save";
    const std::vector<std::string> left = {"e_data/" + stale, "data/" + stale, "data/database/" + stale,
                                           "data/stg4/" + stale, "data/plt4/" + stale};
    // One stale temporary is placed in each folder the Editor saves to.
    for (const std::string& name : left) folder.Write(name, "left by a killed save");
    // A name that shares the prefix but not the form of a stale temporary, so it must survive the
    // start.
    folder.Write("data/stg4/.0123456789abcdef-notes.t4save", "kept");
    cEditorProgram program;
    ASSERT_TRUE(program.Start(Start()));
    for (const std::string& name : left) EXPECT_FALSE(folder.Exists(name)) << name;
    EXPECT_TRUE(folder.Exists("data/stg4/.0123456789abcdef-notes.t4save"));
    EXPECT_EQ(program.Finish(), 0);
}

TEST_F(EditorProgramTest, ASecondEditorSaysSoAndLeavesTheRunningOnesLogAlone) {
    WriteProjectInData();
    const sEditorStart start = Start();
    // The test itself holds the lock under the same name and folder the Editor uses, so the Editor
    // sees another instance running.
    platform::cInstanceLock running(platform::InstanceLockPath(start.runtimeFolder, "torvex4-editor"));
    ASSERT_EQ(running.TryTake(), platform::LockResult::Taken);
    folder.Write("Report_Editor.txt", std::string("App : ver 586\r\nits own lines\r\n"));
    // The log's bytes are recorded so that the second Editor can be shown to have left them
    // untouched.
    const std::vector<uint8_t> log = folder.Read("Report_Editor.txt");

    EXPECT_EQ(EditorWinMain(start), 0);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("既に起動しています"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("二重起動"));
    // Masking with MB_TYPEMASK compares only the button set, ignoring any icon or other flag bits.
    EXPECT_EQ(editor.boxes.shown[0].type & win::MB_TYPEMASK, unsigned(win::MB_OK));
    EXPECT_EQ(folder.Read("Report_Editor.txt"), log);
    EXPECT_EQ(EditorMainWnd(), nullptr);
}

TEST_F(EditorProgramTest, AFailedProjectLoadForgetsTheLastStageAndEndsWithoutShutdown) {
    WriteProjectInData();
    // Without this bitmap the project load fails. Two boxes report the missing bitmap, then a
    // third reports the failed load.
    fs::remove(folder.Full("bmp/Block.bmp"));
    // The settings folder is created so that Save below can write the remembered stage.
    fs::create_directories(folder.Full("e_data"));
    cEditConfig config;
    config.m_LastStage = "data\\stg4\\Cave.stg4_586";
    ASSERT_EQ(config.Save(kEditConfigPath), 1);
    // Variable names the shutdown would write anew (without the trailing byte).
    std::vector<uint8_t> names = folder.Read("data/GValInfo.dat");
    // The extra byte makes the file differ from anything a shutdown would write, so an unchanged
    // file after the run shows that no shutdown save took place.
    names.push_back(0);
    folder.Write("data/GValInfo.dat", names);

    EXPECT_EQ(EditorWinMain(Start()), 0);
    ASSERT_EQ(editor.boxes.shown.size(), 3u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("bmp\\Block.bmp が読み込めません！"));
    EXPECT_THAT(editor.boxes.shown[1].text, SjisEq("bmp\\Block.bmp が読み込めません！"));
    EXPECT_THAT(editor.boxes.shown[2].text,
                SjisEq("プロジェクトのロードに失敗しました！フォルダやファイルの位置や名称が変更された可能性があります！"));
    EXPECT_THAT(editor.boxes.shown[2].caption, SjisEq("エラー"));
    // The failed load clears the remembered stage in the settings.
    EXPECT_EQ(SavedConfig().m_LastStage, "");
    EXPECT_EQ(folder.Read("data/GValInfo.dat"), names);
}

TEST_F(EditorProgramTest, UnreadableSettingsLeaveTheDefaultsWhichAreWrittenAtTheEnd) {
    WriteProjectInData();
    // Two bytes cannot be read as settings. The start goes on silently with the defaults, and
    // Finish writes the defaults back.
    folder.Write("e_data/EditConfig.dat", std::string("EC"));
    cEditorProgram program;
    ASSERT_TRUE(program.Start(Start()));
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(program.Finish(), 0);
    // The defaults, but for what the main window measured and kept of itself.
    const cEditConfig saved = SavedConfig();
    cEditConfig expected;
    // The main window stores its placement and the bar heights while it runs, so these are copied
    // from the saved file and the rest must equal a default cEditConfig.
    expected.m_Placements[kPlaceMain] = saved.m_Placements[kPlaceMain];
    expected.m_nStatusBarHeight = saved.m_nStatusBarHeight;
    expected.m_nToolBarHeight = saved.m_nToolBarHeight;
    EXPECT_TRUE(saved == expected);
}

TEST_F(EditorProgramTest, SavesThatFailAtTheEndAreReported) {
    WriteProjectInData();
    cEditorProgram program;
    ASSERT_TRUE(program.Start(Start()));
    // Folders where the two files belong: neither save can replace them.
    fs::create_directories(folder.Full("e_data/EditConfig.dat"));
    fs::remove(folder.Full("data/GValInfo.dat"));
    fs::create_directories(folder.Full("data/GValInfo.dat"));
    EXPECT_EQ(program.Finish(), 0);

    const std::string log = platform::Utf8ToCp932(folder.ReadText("Report_Editor.txt"));
    EXPECT_THAT(log, t4test::SjisHasSubstr("e_data/EditConfig.dat の保存に失敗！"));
    EXPECT_THAT(log, t4test::SjisHasSubstr("data/GValInfo.dat の保存に失敗！"));
    EXPECT_TRUE(editor.boxes.shown.empty());
}

TEST_F(EditorProgramTest, TheCloseAsksSavesTheSettingsAndTheNextStartReopensTheStage) {
    WriteProjectInData();
    const std::string stage = "data\\stg4\\Cave.stg4_586";
    ASSERT_TRUE(platform::CopyFileBytes(folder.Full("default/stg4/Default.stg4_586"), folder.Full("data/stg4/Cave.stg4_586")));
    {
        cEditorProgram program;
        ASSERT_TRUE(program.Start(Start()));
        editor.StageDoc().m_strPath = stage;
        editor.StageDoc().m_bOpen = 1;
        fs::remove(folder.Full("data/GValInfo.dat"));
        // The first close request is refused with No and the second is accepted with Yes. Both
        // boxes carry the same text and caption.
        editor.boxes.answers = {win::IDNO, win::IDYES};
        // The library's close action, answered No, then Yes.
        PostToMainThread([] { RequestMainWindowClose("a checked list was read past its end"); });
        PostToMainThread([] { RequestMainWindowClose("a checked list was read past its end"); });

        EXPECT_EQ(program.Run(), 0);
        ASSERT_EQ(editor.boxes.shown.size(), 2u);
        for (const t4test::ScriptedMessageBox::Shown& box : editor.boxes.shown) {
            EXPECT_THAT(box.text, SjisEq("終了しますか？\n"));
            EXPECT_THAT(box.caption, SjisEq("終了確認"));
        }
        // After the close, LoadPump reports that it has nothing to do, so a stage load still
        // queued would no longer run.
        EXPECT_FALSE(program.Frame().LoadPump()) << "a stage load would stop";
        EXPECT_EQ(program.Finish(), 0);
    }
    // The path of the open stage is saved as the last stage, and GValInfo.dat, removed during the
    // run, is written again by the shutdown.
    EXPECT_EQ(SavedConfig().m_LastStage, stage);
    EXPECT_TRUE(folder.Exists("data/GValInfo.dat"));

    // The second start is observed through a fresh double, so the boxes from the first run do not
    // count.
    t4test::EditorContextDouble next;
    cEditorProgram program;
    ASSERT_TRUE(program.Start(Start()));
    EXPECT_EQ(next.StageDoc().m_bOpen, 1);
    EXPECT_EQ(next.StageDoc().m_strPath, stage);
    EXPECT_TRUE(next.boxes.shown.empty());
    EXPECT_EQ(program.Finish(), 0);
}

// The settings file comes with a downloaded project: a remembered stage
// outside the program folder is not reopened, so neither the start (the
// damaged-file repair from the work folder) nor a plain save can write there.
TEST_F(EditorProgramTest, ARememberedStageOutsideTheProgramFolderIsNotReopened) {
    WriteProjectInData();
    const t4test::OutsideFolder outside;
    const std::string far = outside.Path() + "/";
    const std::vector<uint8_t> stage = folder.Read("default/stg4/Default.stg4_586");
    // Not a stage: read as one it lacks the trailer, and the work folder
    // holds a "backup" of its name that ends in one.
    const std::string profile = "export PATH=/bin\n";
    const std::size_t end = stage.size();
    // Not a stage, but ending in the stage's last four bytes. Sitting in the work folder under the
    // same name as the outside file, it would show up in the outside profile if a repair copied it
    // there.
    const std::vector<uint8_t> planted = {'e', 'c', 'h', 'o', '\n',  // and the stage's last four bytes
                                          stage[end - 4], stage[end - 3], stage[end - 2], stage[end - 1]};
    folder.Write("data/work/profile", planted);
    ASSERT_TRUE(platform::WriteFileAtomic(far + "profile", profile.data(), profile.size()));
    ASSERT_TRUE(platform::WriteFileAtomic(far + "w1.stg4_586", stage.data(), stage.size()));
    ASSERT_TRUE(platform::MakeDirectory(far + "sub"));
    // out is a link leading to the outside folder, so out/w1.stg4_586 looks like a path inside the
    // program folder.
    ASSERT_EQ(::symlink(outside.Path().c_str(), folder.Full("out").c_str()), 0);
    fs::create_directories(folder.Full("e_data"));
    // A snapshot of the outside folder, compared after every case to show that nothing there was
    // written or replaced.
    const std::map<std::string, std::vector<uint8_t>> before = FilesIn(outside.Path());

    struct Case {
        std::string remembered;
        bool reported;  // a place outside; a link leading out is refused as a missing file is
    };
    // A file that does not exist, a file that is not a stage, a real stage, a path that climbs
    // back out through sub/.., and the link. Only the link is refused without the log line.
    const Case cases[] = {
        {far + "new.stg4_586", true},
        {far + "profile", true},
        {far + "w1.stg4_586", true},
        {far + "sub/../w1.stg4_586", true},
        {folder.Full("out/w1.stg4_586"), false},
    };
    for (const Case& c : cases) {
        // Each case runs a full start and finish against its own double and a newly saved settings
        // file.
        t4test::EditorContextDouble next;
        cEditConfig config;
        config.m_LastStage = c.remembered;
        ASSERT_EQ(config.Save(kEditConfigPath), 1);
        cEditorProgram program;
        ASSERT_TRUE(program.Start(Start())) << c.remembered;
        EXPECT_EQ(next.StageDoc().m_bOpen, 0) << c.remembered;
        EXPECT_EQ(next.StageDoc().m_strPath, "") << c.remembered;
        EXPECT_TRUE(next.boxes.shown.empty()) << c.remembered;
        const std::string log = folder.ReadText("Report_Editor.txt");
        // The log line is matched exactly, including its CRLF end and the remembered path as it
        // was written.
        const std::string line = c.remembered + ": the last stage lies outside the program folder and is not reopened\r\n";
        EXPECT_EQ(log.find(line) != std::string::npos, c.reported) << log;
        EXPECT_EQ(program.Finish(), 0);
        // In every case, Finish writes the settings with the remembered stage cleared.
        EXPECT_EQ(SavedConfig().m_LastStage, "") << c.remembered;
        EXPECT_EQ(FilesIn(outside.Path()), before) << c.remembered;
        EXPECT_EQ(folder.Read("data/work/profile"), planted) << c.remembered;
    }
}

TEST_F(EditorProgramTest, ARememberedStageNamedAbsolutelyInsideTheProgramFolderReopensUnderItsRelativeName) {
    WriteProjectInData();
    ASSERT_TRUE(platform::CopyFileBytes(folder.Full("default/stg4/Default.stg4_586"), folder.Full("data/stg4/Cave.stg4_586")));
    fs::create_directories(folder.Full("e_data"));
    cEditConfig config;
    // An absolute path under the current folder, which is the program folder during these tests.
    config.m_LastStage = platform::CurrentFolder() + "/data/stg4/Cave.stg4_586";
    ASSERT_EQ(config.Save(kEditConfigPath), 1);
    cEditorProgram program;
    ASSERT_TRUE(program.Start(Start()));
    EXPECT_EQ(editor.StageDoc().m_bOpen, 1);
    // The stage reopens under a relative name in the Editor's form, starting with a dot and using
    // backslashes.
    EXPECT_EQ(editor.StageDoc().m_strPath, ".\\data\\stg4\\Cave.stg4_586");
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(program.Finish(), 0);
}

}  // namespace
