// The test play: finding the game program by its mark, what the game
// program is started with, the re-entry window, the end of a test play (by
// notice, by exit, once), and the refusals that start nothing.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "editor/app/test_play.h"
#include "tests/editor/app/test_play_fixture.h"
#include "tests/support/file_rights.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TestPlay = t4test::TestPlayTest;

// realpath resolves links and dots; when it fails, the path comes back unchanged. The stub records
// its working folder in resolved form.
std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : path;
}

TEST_F(TestPlay, AutomaticDetectionTakesTheFirstMarkedExecutableInNameOrder) {
    // Never run to be identified: a script that would leave a file.
    folder.Write("A_script", "#!/bin/sh\ntouch ran\n");
    chmod(folder.Full("A_script").c_str(), 0755);
    Install("0_not_executable", T4_GAME_STUB, 0644);
    Install("B_small_mark", T4_GAME_STUB_SMALL);
    Install("C_game", T4_GAME_STUB);
    Install("D_game", T4_GAME_STUB);
    // A link to the marked C_game sorts first by name but is not taken.
    ASSERT_EQ(symlink("C_game", folder.Full("0_link").c_str()), 0);
    std::string found;
    ASSERT_EQ(FindGameProgram(found), 1);
    // The name comes back bare, without the folder.
    EXPECT_EQ(found, "C_game");
    std::vector<std::string> candidates;
    EXPECT_EQ(ListExeFiles(candidates), 1);
    // The list is in name order and leaves out both the non-executable file and the link.
    EXPECT_THAT(candidates, ElementsAre("A_script", "B_small_mark", "C_game", "D_game"));
    EXPECT_FALSE(folder.Exists("ran"));
}

TEST_F(TestPlay, AProgramMarkedInSmallLettersIsNotTheGame) {
    Install("Game", T4_GAME_STUB_SMALL);
    std::string found = "x";
    // The return is 0 and the output string is cleared.
    EXPECT_EQ(FindGameProgram(found), 0);
    EXPECT_EQ(found, "");
}

TEST_F(TestPlay, AConfiguredProgramMustCarryTheMark) {
    folder.Write("Unmarked", "#!/bin/sh\n");
    chmod(folder.Full("Unmarked").c_str(), 0755);
    Install("Marked", T4_GAME_STUB);
    editor.PrjOption().m_bAutoDetectGame = 0;
    struct Case {
        std::string path;
        int found;
    };
    // A name differing only in case and an absolute path are both found. An unmarked program, a
    // missing file, an empty path and a folder are each refused.
    for (const Case& c : {Case{"Marked", 1}, Case{"marked", 1}, Case{folder.Full("Marked"), 1}, Case{"Unmarked", 0},
                          Case{"Missing", 0}, Case{"", 0}, Case{"data", 0}}) {
        editor.PrjOption().m_GamePath = c.path;
        std::string found;
        EXPECT_EQ(FindGameProgram(found), c.found) << c.path;
    }

    AnswerLaunches(true);
    editor.PrjOption().m_GamePath = "Unmarked";
    OpenSavedStage();
    Open();
    // The refusal comes before any save, launch or change of the running state.
    Command(40165);
    EXPECT_THAT(Texts(), ElementsAre("ゲームプログラムが見つかりません！"));
    EXPECT_EQ(editor.boxes.shown[0].caption, "エラー");
    EXPECT_FALSE(Running());
    EXPECT_THAT(launches, IsEmpty());
    EXPECT_EQ(doc.m_bModified, 1) << "nothing saved";
}

TEST_F(TestPlay, F5SavesAndStartsTheGameWithTheStoredPathAsItsOneArgument) {
    Install("Game", T4_GAME_STUB);
    StubMode("notice");
    RecordLaunches();
    OpenSavedStage();
    doc.m_bPaletteModified = 1;
    Open();
    Command(40165);
    EXPECT_THAT(Texts(), IsEmpty());
    // Both the stage and the common palette are saved before the start, clearing both modified
    // flags.
    EXPECT_TRUE(folder.Exists("data/stg4/a b;$(x).stg4_586"));
    EXPECT_TRUE(folder.Exists("data/CommonPalette.cplt4"));
    EXPECT_EQ(doc.m_bModified, 0);
    EXPECT_EQ(doc.m_bPaletteModified, 0);
    EXPECT_FALSE(frame.m_bAppActive);
    RunUntil([this] { return !Running() && Link().WatchedChildren() == 0; });
    EXPECT_EQ(Link().LastExitStatus(), 0);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, platform::CurrentFolder() + "/Game");
    // The stub records its one argument in the stored backslash form, its resolved working folder
    // and the socket path it was handed.
    EXPECT_EQ(folder.ReadText("stub_record.txt"), "arg:data\\stg4\\a b;$(x).stg4_586\ncwd:" + RealPath(folder.Path()) +
                                                      "\nsocket:" + Link().SocketPath() + "\n");
    // The socket is named with the Editor's process id inside the runtime folder.
    EXPECT_EQ(Link().SocketPath(), folder.Full("run") + "/torvex4-editor-" + std::to_string(getpid()) + ".sock");
}

// A killed Editor leaves its socket behind; the next one removes it when it
// listens, and only such sockets nothing listens at.
TEST_F(TestPlay, ASocketAKilledEditorLeftGoesWhenTheLinkListens) {
    const std::string stale = folder.Full("run") + "/torvex4-editor-1.sock";
    // Binding creates the socket file, and closing without unlinking leaves it with nothing
    // listening.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, stale.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);  // bound and left: no listener, the file stays
    const std::string live = Link().SocketPath();
    ASSERT_TRUE(platform::FileExists(stale));
    // Listening again removes the stale file but keeps the link's own path and file.
    ASSERT_TRUE(Link().Listen(folder.Full("run")));
    EXPECT_FALSE(platform::FileExists(stale));
    EXPECT_EQ(Link().SocketPath(), live);
    EXPECT_TRUE(platform::FileExists(live));
}

TEST_F(TestPlay, TheWholeGameAndAPlayWithoutAStageStartWithNoArgument) {
    AnswerLaunches(true);
    Install("Game", T4_GAME_STUB);
    OpenSavedStage();
    cMainWnd& main = Open();
    Command(40133);  // F7's command (Ctrl+G): checked and saved as the stage's own
    EXPECT_TRUE(folder.Exists("data/stg4/a b;$(x).stg4_586"));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_THAT(launches[0].arguments, IsEmpty());
    // An end notice with code 0 ends the play.
    SendRaw(Notice(0));
    EXPECT_FALSE(Running());

    doc.m_bOpen = 0;
    doc.m_strPath.clear();
    // With no stage open and no path, the play still starts, with no argument and no message.
    main.TestPlay(0);
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_THAT(launches[1].arguments, IsEmpty());
    EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(TestPlay, ShiftF5InTheMainWindowStartsATestPlay) {
    AnswerLaunches(true);
    Install("Game", T4_GAME_STUB);
    OpenSavedStage();
    QWidget* window = ToWidget(Open().m_hWnd);
    uitest::Activate(window);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key_F5, Qt::ShiftModifier);
    uitest::Flush();
    EXPECT_EQ(launches.size(), 1u);
    EXPECT_TRUE(Running());
}

TEST_F(TestPlay, ARepeatWithinThreeSecondsIsIgnoredAndALaterOneRefused) {
    AnswerLaunches(true);
    Install("Game", T4_GAME_STUB);
    OpenSavedStage();
    Open();
    // 0xFFFFFC18 plus 1000 wraps to 0 in 32 bits, so the elapsed time is an unsigned difference:
    // 1999 - 0xFFFFFC18 is 2999.
    now = 0xFFFFFC18u;  // 1000 ms before the clock wraps
    Command(40165);
    ASSERT_EQ(launches.size(), 1u);
    for (uint32_t later : {0u, 1999u}) {  // 1000 and 2999 ms later, across the wrap
        now = later;
        Command(40165);
    }
    EXPECT_THAT(Texts(), IsEmpty());
    // At 3000 ms a repeat is refused with a message and still starts nothing.
    now = 2000;  // 3000 ms later
    Command(40165);
    EXPECT_THAT(Texts(), ElementsAre("二重起動はできません！"));
    EXPECT_EQ(launches.size(), 1u);
    EXPECT_TRUE(Running());
}

// ---- The end of a test play

TEST_F(TestPlay, TheEndNoticeOrTheExitEndsItAndTheUndoWorksAgain) {
    Install("Game", T4_GAME_STUB);
    RecordLaunches();
    // "notice" ends the play by its notice and "silent" only by its exit, and both leave the undo
    // working.
    for (const char* mode : {"notice", "silent"}) {
        SCOPED_TRACE(mode);
        StubMode(mode);
        OpenSavedStage();
        Open();
        Command(40165);  // its end may come while the command's events are handled
        RunUntil([this] { return !Running() && Link().WatchedChildren() == 0; });
        EXPECT_TRUE(EditAndUndo());
    }
    EXPECT_EQ(launches.size(), 2u);
    EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(TestPlay, AnEditBetweenTheEndNoticeAndTheExitSurvivesTheExit) {
    Install("Game", T4_GAME_STUB);
    StubMode("hold");
    // The stub in hold mode waits on this pipe after its end notice.
    ASSERT_EQ(mkfifo(folder.Full("stub_release").c_str(), 0600), 0);
    OpenSavedStage();
    Open();
    Command(40165);
    RunUntil([this] { return !Running(); });
    // The notice ended the play while the child is still watched.
    EXPECT_EQ(Link().WatchedChildren(), 1) << "ended by the notice";
    EditorMainWnd()->PushUndo(kLayerMaskBlocks);
    stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo = 9;
    // Opening the write end waits for the stub's reader, and closing it lets the stub exit.
    const int release = open(folder.Full("stub_release").c_str(), O_WRONLY);
    if (release >= 0) close(release);
    RunUntil([this] { return Link().WatchedChildren() == 0; });
    Command(40011);
    // The exit that follows the notice leaves the undo history made in between.
    EXPECT_EQ(stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo, 0);
}

TEST_F(TestPlay, AFailedLaunchSaysSoAndLeavesTheUndoUsable) {
    AnswerLaunches(false);
    Install("Game", T4_GAME_STUB);
    OpenSavedStage();
    Open();
    Command(40165);
    EXPECT_THAT(Texts(), ElementsAre("ゲームプログラムが呼び出せません！"));
    EXPECT_FALSE(Running());
    EXPECT_FALSE(frame.m_bAppActive);
    EXPECT_TRUE(EditAndUndo());
}

TEST_F(TestPlay, OnlyAWholeEndNoticeEndsItAndOnlyOnce) {
    AnswerLaunches(true);
    Install("Game", T4_GAME_STUB);
    OpenSavedStage();
    Open();
    Command(40165);
    for (const std::vector<uint8_t>& foreign :
         {std::vector<uint8_t>{0, 0, 0, 0, 4, 0, 0, 0}, Notice(0, 8), Notice(1), Notice(2)}) {
        SendRaw(foreign);
        EXPECT_TRUE(Running());
    }
    std::vector<uint8_t> longer = Notice(0);
    // One extra byte also keeps the play running.
    longer.push_back(0);
    SendRaw(longer);
    EXPECT_TRUE(Running());
    SendRaw(Notice(0, 4, 0));  // the payload is not read
    EXPECT_FALSE(Running());
    // A later end notice leaves the undo history made since.
    EditorMainWnd()->PushUndo(kLayerMaskBlocks);
    stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo = 9;
    SendRaw(Notice(0));
    Command(40011);
    EXPECT_EQ(stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo, 0);
}

// ---- Refusals: a message each, nothing started, the rings usable.

struct Refusal {
    const char* name;
    std::string path;
    bool hero;
    // The folder is made read-only only around the command and made writable again afterwards, so
    // the fixture can clean it up.
    const char* readOnly;  // a folder made read-only for the test play
    std::vector<std::string> messages;
};

// Prints the case's name in gtest's messages.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class TestPlayRefusal : public t4test::TestPlayTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(TestPlayRefusal, ShowsItsMessageAndStartsNothing) {
    const Refusal& refusal = GetParam();
    AnswerLaunches(true);
    Install("Game", T4_GAME_STUB);
    OpenSavedStage(refusal.path);
    if (!refusal.hero) stage.m_CharaLayer[Cell(2, 2)] = cEdChara();
    doc.m_bPaletteModified = 1;
    Open();
    {
        t4test::WithoutFileOverride rights;
        // The rights are restored inside the scope, before the checks run.
        if (refusal.readOnly) chmod(folder.Full(refusal.readOnly).c_str(), 0555);
        Command(40165);
        if (refusal.readOnly) chmod(folder.Full(refusal.readOnly).c_str(), 0755);
    }
    EXPECT_EQ(Texts(), refusal.messages);
    EXPECT_FALSE(Running());
    EXPECT_THAT(launches, IsEmpty());
    // No refusal saves the common palette.
    EXPECT_EQ(doc.m_bPaletteModified, 1);
    EXPECT_TRUE(EditAndUndo());
}

// A read-only stage folder shows two messages, the failed save followed by the invalid path. The
// lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestPlayRefusal,
    ::testing::Values(
        Refusal{"NeverSaved", "", true, nullptr,
                {"ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行できません！"}},
        Refusal{"NoHero", "data\\stg4\\x.stg4_586", false, nullptr, {"プレイヤーが配置されていません！"}},
        Refusal{"StageFolderReadOnly", "data\\stg4\\x.stg4_586", true, "data/stg4",
                {"data\\stg4\\x.stg4_586 の保存に失敗！\n書き込みが許可されていません。",
                 "ステージファイルのパスが無効です！\n1度ステージを保存する必要があります！"}},
        Refusal{"DataFolderReadOnly", "data\\stg4\\x.stg4_586", true, "data",
                {"data\\CommonPalette.cplt4 の保存に失敗！\n書き込みが許可されていません。"}}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
