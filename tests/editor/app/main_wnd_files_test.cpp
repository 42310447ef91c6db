// The stage files of the main window: open, save over the file with its
// backup, save under a name with the older version's file moved, kept or
// deleted, the player warnings, the failures that keep everything as it was,
// and the questions before unsaved work is lost.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "lib/paths.h"
#include "model/common_palette.h"
#include "model/prj_option.h"
#include "platform/os/files.h"
#include "tests/editor/app/main_fixture.h"
#include "tests/support/file_rights.h"
#include "tests/support/sjis_text.h"

using t4test::SjisEq;
using t4test::SjisHasSubstr;
namespace fs = std::filesystem;

namespace {

// Adds to the main window fixture the steps the file tests repeat: an open through the file
// chooser, a read-back of one block from disk, and a listing of data\work\, where a save keeps its
// backup while it runs.
class StageFiles : public t4test::MainWndTest {
public:
    // Opens the file through the chooser (Ctrl+O), answering any question in turn.
    void OpenThroughChooser(const std::string& relative, std::vector<int> answers = {}) {
        editor.chooser.files.push_back({folder.Full(relative)});
        // Assigning replaces any answers left over from an earlier step, so calling with none
        // clears the queue before the command runs.
        editor.boxes.answers = std::move(answers);
        Command(40004);
    }
    // Loads into a separate stage, so the result shows what the save wrote rather than what is in
    // memory; EXPECT is used because gtest's ASSERT macros only work in functions returning void.
    int16_t BlockOnDisk(const std::string& windowsPath, int x, int y) {
        cEdStage onDisk;
        EXPECT_EQ(onDisk.Load(windowsPath), 1);
        return onDisk.m_BlockLayer[static_cast<std::size_t>(onDisk.CellIndex(x, y))].m_GraphicNo;
    }
    std::vector<std::string> WorkFiles() { return t4test::FilesBelow(folder.Full("data/work")); }
};

TEST_F(StageFiles, AnOpenedStageSavesOverItsFileWithoutLeavingABackup) {
    // The written file is 30 by 20, with block 3 at (1, 1) and a player at (2, 2), which is what
    // the width and the block checks below depend on.
    WriteStageFile("data\\stg4\\x.stg4_586");
    Open();
    OpenThroughChooser("data/stg4/x.stg4_586");
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(doc.m_bOpen, 1);
    // The document keeps the path relative to the program folder with a leading ".\", while the
    // title shows it with forward slashes.
    EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\x.stg4_586");
    EXPECT_EQ(stage.m_Width, 30);
    EXPECT_EQ(ToWidget(EditorMainWnd()->m_hWnd)->windowTitle(),
              QStringLiteral("Torvex4  ./data/stg4/x.stg4_586"));

    // The edit is made directly on the layer, with the flag set by hand, as a tool would leave
    // them.
    stage.m_BlockLayer[Cell(5, 6)].m_GraphicNo = 9;  // painted
    doc.m_bModified = 1;
    Command(40005);
    EXPECT_EQ(doc.m_bModified, 0);
    EXPECT_EQ(BlockOnDisk(doc.m_strPath, 5, 6), 9);
    // The cell from the original file must survive alongside the new one, so the save writes the
    // whole stage and not just the change.
    EXPECT_EQ(BlockOnDisk(doc.m_strPath, 1, 1), 3);
    EXPECT_TRUE(WorkFiles().empty());
    // A stage save writes the common palette as well.
    EXPECT_TRUE(folder.Exists("data/CommonPalette.cplt4"));

    // Unchanged, the file is not written again.
    const auto before = fs::last_write_time(folder.Full("data/stg4/x.stg4_586"));
    const std::vector<uint8_t> bytes = folder.Read("data/stg4/x.stg4_586");
    Command(40005);
    EXPECT_EQ(folder.Read("data/stg4/x.stg4_586"), bytes);
    EXPECT_EQ(fs::last_write_time(folder.Full("data/stg4/x.stg4_586")), before);

    // A leftover backup gives way, and none remains.
    folder.Write("data/work/x.stg4_586", "old backup");
    doc.m_bModified = 1;
    Command(40005);
    EXPECT_EQ(doc.m_bModified, 0);
    EXPECT_TRUE(WorkFiles().empty());
}

// A program folder whose name CP932 cannot hold ("p☃") has no absolute
// name in that form: the stage opened there saves over its file by the
// relative name it was opened under, not under a name that lost a character.
TEST_F(StageFiles, AStageSavesOverItsFileInAFolderNamedBeyondCp932) {
    Open();
    const std::string program = folder.Path() + "/p\xE2\x98\x83";
    fs::create_directories(program + "/data/stg4");
    fs::create_directories(program + "/data/work");
    // The relative path ".\data\..." now resolves inside the new folder.
    ASSERT_EQ(::chdir(program.c_str()), 0);
    WriteStageFile("data\\stg4\\x.stg4_586");
    OpenStage(30, 20, ".\\data\\stg4\\x.stg4_586");
    // A player is placed so that the missing-player warning cannot add a box.
    stage.m_CharaLayer[Cell(2, 2)] = Player();
    stage.m_BlockLayer[Cell(5, 6)].m_GraphicNo = 9;
    doc.m_bModified = 1;
    const eSaveResult saved = EditorMainWnd()->SaveStage(1);
    // The block is read and the working folder restored before any check, so a failing assertion
    // cannot leave later tests running in the wrong folder.
    const int16_t block = BlockOnDisk(doc.m_strPath, 5, 6);
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
    EXPECT_EQ(saved, kSaved);
    EXPECT_EQ(block, 9);
    EXPECT_TRUE(editor.boxes.shown.empty());
}

TEST_F(StageFiles, AnOlderVersionFileIsUpgradedAndMovedKeptOrDeletedByTheProjectOption) {
    struct Case {
        int option;
        bool takenInOldVer;  // old_ver\ already holds a file of that name
        bool oldStays, inOldVer;
    };
    const Case cases[] = {
        {0, false, false, true}, {1, false, true, false}, {2, false, false, false}, {0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Each round rebuilds the stage folder, so no files carry over from the previous round.
        fs::remove_all(folder.Full("data/stg4"));
        fs::create_directories(folder.Full("data/stg4/old_ver"));
        WriteStageFile("data\\stg4\\x.stg4_500");
        if (c.takenInOldVer) folder.Write("data/stg4/old_ver/x.stg4_500", "earlier");
        OpenStage(20, 15, ".\\data\\stg4\\x.stg4_500");
        doc.m_bModified = 1;
        editor.PrjOption().m_nOldStageFiles = c.option;
        // Cleared so that the size check below counts only this save's request.
        editor.chooser.requests.clear();
        editor.chooser.files.push_back({folder.Full("data/stg4/x.stg4_586")});
        // The main window is opened only on the first round and reused after that.
        if (!EditorMainWnd()) Open();
        ASSERT_EQ(EditorMainWnd()->SaveStage(1), kSaved);
        ASSERT_EQ(editor.chooser.requests.size(), 1u);
        // Saving an older-version file asks for a name, and proposes the old one with the current
        // extension: x.stg4_500 becomes x.stg4_586.
        EXPECT_EQ(editor.chooser.requests[0].proposedName, "x.stg4_586");
        EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\x.stg4_586");
        EXPECT_TRUE(folder.Exists("data/stg4/x.stg4_586"));
        EXPECT_EQ(folder.Exists("data/stg4/x.stg4_500"), c.oldStays);
        EXPECT_EQ(folder.Exists("data/stg4/old_ver/x.stg4_500"), c.inOldVer);
        if (c.takenInOldVer) {
            EXPECT_EQ(folder.ReadText("data/stg4/old_ver/x.stg4_500"), "earlier");
        }
    }
}

// "w2-1☃.stg4_586" in the system's form loses its snowman and would be
// "w2-1.stg4_586": Save As refuses the name before anything is written, and
// Open refuses it before anything is read.
TEST_F(StageFiles, ANameTheSystemsFormCannotHoldIsRefusedAndTheOtherStageKept) {
    // The file whose name the lossy form would map to exists, so the test can show that it is not
    // overwritten.
    WriteStageFile("data\\stg4\\w2-1.stg4_586");
    const std::vector<uint8_t> other = folder.Read("data/stg4/w2-1.stg4_586");
    OpenStage(20, 15, ".\\data\\stg4\\x.stg4_586");
    stage.m_CharaLayer[Cell(2, 2)] = Player();
    doc.m_bModified = 1;
    Open();
    // UTF-8 as the chooser hands it back (Full would read it as CP932).
    const std::string chosen = folder.Path() + "/data/stg4/w2-1\xE2\x98\x83.stg4_586";
    editor.chooser.files.push_back({chosen});
    Command(40076);  // Save As
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    // The path as chosen, slashes and all.
    EXPECT_THAT(editor.boxes.shown[0].text, SjisHasSubstr("「" + folder.Path() + "/data/stg4/w2-1[U+2603].stg4_586」"));
    EXPECT_THAT(editor.boxes.shown[0].text, SjisHasSubstr("使えない文字 U+2603"));
    EXPECT_EQ(folder.Read("data/stg4/w2-1.stg4_586"), other);
    // Only the existing file is in the stage folder, so nothing was written under either name.
    EXPECT_EQ(t4test::FilesBelow(folder.Full("data/stg4")), std::vector<std::string>{"w2-1.stg4_586"});
    EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\x.stg4_586");
    EXPECT_EQ(doc.m_bModified, 1);

    editor.boxes.shown.clear();
    // The exact name is now written, so that Open has a real file to refuse; the answer "no"
    // handles the save question about the modified stage.
    ASSERT_TRUE(platform::WriteFileAtomic(chosen, other.data(), other.size()));
    editor.chooser.files.push_back({chosen});
    editor.boxes.answers = {win::IDNO};
    Command(40004);  // Open
    // back() is used because the save question is shown before the refusal.
    EXPECT_THAT(editor.boxes.shown.back().text, SjisHasSubstr("w2-1[U+2603].stg4_586」"));
    EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\x.stg4_586");
}

TEST_F(StageFiles, SavingUnderAnotherNameLeavesTheOlderFileAlone) {
    WriteStageFile("data\\stg4\\x.stg4_500");
    OpenStage(20, 15, ".\\data\\stg4\\x.stg4_500");
    editor.PrjOption().m_nOldStageFiles = 2;
    cMainWnd& main = Open();
    editor.chooser.files.push_back({folder.Full("data/stg4/y.stg4_586")});
    Command(40076);
    // Save As proposes no name, unlike the save of an older-version file above.
    EXPECT_TRUE(editor.chooser.requests[0].proposedName.empty());
    // Although option 2 deletes older files, the one left behind by a Save As under another name
    // stays.
    EXPECT_TRUE(folder.Exists("data/stg4/x.stg4_500"));
    EXPECT_TRUE(folder.Exists("data/stg4/y.stg4_586"));
    EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\y.stg4_586");
    (void)main;
}

TEST_F(StageFiles, AStageWithoutAPlayerWarnsAndOneWithTwoKeepsTheLast) {
    OpenStage(20, 15, ".\\data\\stg4\\x.stg4_586");
    doc.m_bModified = 1;
    Open();
    Command(40005);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("まだプレイヤーが配置されていないので遊ぶことはできません！"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("警告"));
    // The warning does not stop the save; the file is written anyway.
    EXPECT_TRUE(folder.Exists("data/stg4/x.stg4_586"));

    stage.m_CharaLayer[Cell(2, 1)] = Player(5);
    stage.m_CharaLayer[Cell(1, 4)] = Player(6);
    doc.m_bModified = 1;
    Command(40005);
    // With a player on the stage, no second box appears.
    EXPECT_EQ(editor.boxes.shown.size(), 1u);
    cEdStage onDisk;
    ASSERT_EQ(onDisk.Load(std::string("data\\stg4\\x.stg4_586")), 1);
    // Of the two players, only the one at (1, 4) is kept in the file; the one at (2, 1) is not a
    // player there any more.
    EXPECT_FALSE(onDisk.m_CharaLayer[static_cast<std::size_t>(onDisk.CellIndex(2, 1))].IsHero());
    EXPECT_EQ(onDisk.m_CharaLayer[static_cast<std::size_t>(onDisk.CellIndex(1, 4))].m_GraphicNo, 6);
}

TEST_F(StageFiles, AStageOutsideTheProgramFolderKeepsItsAbsolutePathAfterTheWarning) {
    // A sibling of the temporary folder, so the stage lies outside the program folder.
    const fs::path outside = fs::path(folder.Path()).parent_path() / (fs::path(folder.Path()).filename().string() + "_beside");
    fs::create_directories(outside);
    WriteStageFile("data\\stg4\\x.stg4_586");
    fs::copy_file(folder.Full("data/stg4/x.stg4_586"), outside / "far.stg4_586");
    Open();
    editor.chooser.files.push_back({(outside / "far.stg4_586").string()});
    Command(40004);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisHasSubstr("ドライブとが異なります！"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("エラー"));
    EXPECT_EQ(doc.m_bOpen, 1);
    // The path starts with a backslash rather than ".", so it remains absolute after the error
    // box.
    EXPECT_EQ(doc.m_strPath.substr(0, 1), "\\");
    EXPECT_THAT(doc.m_strPath, SjisHasSubstr("far.stg4_586"));
    // Removed by hand, because it lies outside the temporary folder the fixture cleans up.
    fs::remove_all(outside);
}

// ---- Faults

// A save that fails keeps the file, the flag and the backup, and its box
// says why: a stage folder closed to the user, or a full disk (where the
// common palette, saved first, fails as well).
TEST_F(StageFiles, AFailedSaveKeepsTheFileTheFlagAndTheBackupAndSaysWhy) {
    const std::string stageFolder = folder.Full("data/stg4");
    const struct {
        const char* what;
        std::function<void()> fail, mend;
        std::vector<std::string> boxes;
    } cases[] = {
        {"a read-only stage folder", [&] { ::chmod(stageFolder.c_str(), 0555); },
         [&] { ::chmod(stageFolder.c_str(), 0755); },
         {".\\data\\stg4\\x.stg4_586 の保存に失敗！\n書き込みが許可されていません。"}},
        {"a full disk", [] { platform::SetSaveTestHooks([](std::size_t) { return ENOSPC; }, false); },
         [] { platform::SetSaveTestHooks(nullptr, false); },
         {"data\\CommonPalette.cplt4 の保存に失敗！\nディスクの空き容量が足りません。",
          ".\\data\\stg4\\x.stg4_586 の保存に失敗！\nディスクの空き容量が足りません。"}},
    };
    WriteStageFile("data\\stg4\\x.stg4_586");
    OpenStage(30, 20, ".\\data\\stg4\\x.stg4_586");
    stage.m_CharaLayer[Cell(2, 2)] = Player();
    Open();
    const std::vector<uint8_t> bytes = folder.Read("data/stg4/x.stg4_586");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        editor.boxes.shown.clear();
        doc.m_bModified = 1;
        {
            t4test::WithoutFileOverride rights;
            c.fail();
            Command(40005);
            // Undone inside the scope and before the checks, so later rounds and the fixture's
            // teardown can write again.
            c.mend();
        }
        ASSERT_EQ(editor.boxes.shown.size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) EXPECT_THAT(editor.boxes.shown[i].text, SjisEq(c.boxes[i]));
        EXPECT_EQ(folder.Read("data/stg4/x.stg4_586"), bytes);
        EXPECT_EQ(doc.m_bModified, 1);
        EXPECT_TRUE(folder.Exists("data/work/x.stg4_586")) << "the backup stays";
        // No leftover or temporary file appears beside the stage.
        EXPECT_EQ(platform::ListFolder(stageFolder), (std::vector<std::string>{"old_ver", "x.stg4_586"}));
    }
}

TEST_F(StageFiles, AReadOnlyDataFolderKeepsTheCommonPaletteModified) {
    Open();
    doc.m_bPaletteModified = 1;
    {
        t4test::WithoutFileOverride rights;
        ::chmod(folder.Full("data").c_str(), 0555);
        // The palette file lives directly in data\, so making that folder read-only is enough to
        // make the save fail.
        Command(40129);
        ::chmod(folder.Full("data").c_str(), 0755);
    }
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("data\\CommonPalette.cplt4 の保存に失敗！\n書き込みが許可されていません。"));
    EXPECT_EQ(doc.m_bPaletteModified, 1);
}

TEST_F(StageFiles, ClosingWithAModifiedNeverSavedStageStaysOpenUnlessTheAnswerIsNo) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool ends;
    };
    // The "no" case comes last, because it ends the frame's loop and nothing could follow it;
    // "yes" reaches the chooser, which has no file queued, so the save is abandoned.
    const Case cases[] = {
        {"yes, then the chooser cancelled", {win::IDYES}, false},
        {"cancel", {win::IDCANCEL}, false},
        {"no", {win::IDNO}, true},
    };
    OpenStage(20, 15);
    stage.m_CharaLayer[Cell(2, 2)] = Player();
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.m_bModified = 1;
        editor.boxes.shown.clear();
        editor.boxes.answers = c.answers;
        frame.RequestMainClose();
        // The close request is queued, and Flush runs it along with its questions.
        uitest::Flush();
        ASSERT_FALSE(editor.boxes.shown.empty());
        EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("ステージが変更された可能性があります。\n保存しますか？"));
        EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("保存確認"));
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(frame.HasEnded(), c.ends);
    }
}

TEST_F(StageFiles, ADamagedStageFileLeavesTheOpenStageAndItsUndo) {
    WriteStageFile("data\\stg4\\x.stg4_586");
    folder.Write("data/stg4/bad.stg4_586", "not a stage");
    Open();
    OpenThroughChooser("data/stg4/x.stg4_586");
    // The second open fails after the first has succeeded, so the state checked below is the first
    // file's state.
    OpenThroughChooser("data/stg4/bad.stg4_586");
    ASSERT_FALSE(editor.boxes.shown.empty());
    EXPECT_THAT(editor.boxes.shown.back().text,
                SjisHasSubstr("bad.stg4_586 の読み込みに失敗しました！"));
    EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\x.stg4_586");
    EXPECT_EQ(doc.m_bOpen, 1);
    EXPECT_EQ(stage.m_Width, 30);

    // An edit, then Ctrl+Z.
    EditorMainWnd()->PushUndo(1);
    stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo = 8;
    Command(40011);
    // The value 3 comes from the good file, which shows that the undo history survived the failed
    // open.
    EXPECT_EQ(stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo, 3);
}

TEST_F(StageFiles, OpenAndCloseAskAboutAModifiedStageFirst) {
    WriteStageFile("data\\stg4\\y.stg4_586");
    OpenStage(20, 15, ".\\data\\stg4\\x.stg4_586");
    doc.m_bModified = 1;
    Open();
    // Cancelling the save question stops the open: the old path and the width of 20 stay.
    OpenThroughChooser("data/stg4/y.stg4_586", {win::IDCANCEL});
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("保存確認"));
    EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\x.stg4_586");
    EXPECT_EQ(stage.m_Width, 20);

    editor.boxes.answers = {win::IDCANCEL};
    Command(40130);
    // The second box is this close command's save question; cancelling it keeps the stage open.
    EXPECT_EQ(editor.boxes.shown.size(), 2u);
    EXPECT_EQ(doc.m_bOpen, 1);

    editor.boxes.answers = {win::IDNO};
    Command(40130);
    // Answering "no" closes the stage without saving and clears its path and modified flag.
    EXPECT_EQ(doc.m_bOpen, 0);
    EXPECT_TRUE(doc.m_strPath.empty());
    EXPECT_EQ(doc.m_bModified, 0);
    EXPECT_FALSE(EditorMainWnd()->MenuItemEnabled(40077)) << "the rebuilt window has no stage";
}

}  // namespace
