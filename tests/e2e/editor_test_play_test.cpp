// The test play: F5 in the Editor starts the Game of the copied ready folder
// as its child. The Game runs headless by the script the test puts in the
// Editor's environment (which the child inherits; the Editor adds its
// socket), and the Editor hears it start and end.
#include <gmock/gmock.h>

#include <signal.h>

#include <QWidget>

#include "editor/shell/editor_objects.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "editor/app/test_play_link.h"
#include "lib/ui/ui_codes.h"
#include "model/stage.h"
#include "platform/os/child_process.h"
#include "tests/e2e/editor_session.h"

namespace {

using e2e::EditorSession;

// A sample stage: its save before the play gives the same bytes.
const char* const kStage = "data/stg4/w1-1.stg4_586";

class TestPlay : public ::testing::Test {
protected:
    TestPlay() : session(T4_READY_DIR) {
        EXPECT_TRUE(session.Start({win::IDYES}));
        // The renderer kept, nothing asked at the Game's start.
        session.folder.Write("user_data/Boot.dat", t4test::Bytes().i32(586).i32(2).i32(1).i32(1).i32(0).vec());
        Link().SetNoticeWatch([this](const sCopyData& notice) {
            notices.push_back({notice.dwData, notice.payload});
            if (onNotice) onNotice(notice);
        });
        Link().SetLauncher([this](const platform::sChildStart& start, platform::sChild* child) {
            const bool started = platform::StartChild(start, child);
            lastPid = child->pid;
            return started;
        });
    }
    ~TestPlay() override {
        // No Game outlives its test.
        EditorSession::RunUntil([this] { return Link().WatchedChildren() == 0; });
    }
    cTestPlayLink& Link() { return session.Program().Frame().TestPlayLink(); }
    bool Running() { return session.Editor().Objects().m_bTestPlaying != 0; }
    // F5 and the run of the loop until the Game has ended and both its
    // notices (if it sent them) were read.
    void PlayToTheEnd() {
        session.PressKey(Qt::Key_F5);
        EditorSession::RunUntil([this] { return Link().WatchedChildren() == 0; });
        // The notices wait in the socket's queue by now, whatever came first.
        for (int round = 0; round < 4; ++round) EditorSession::Flush();
    }
    void WriteScript(const std::string& lines) {
        session.folder.Write("script.txt", lines);
        script.reset(new e2e::EnvironmentScope("TORVEX4_GAME_SCRIPT", session.folder.Full("script.txt")));
    }
    // An edit of the blocks, then Ctrl+Z: true when the edit was taken back.
    bool EditAndUndo() {
        cEdStage& stage = session.Editor().Stage();
        auto& cell = stage.m_BlockLayer[static_cast<std::size_t>(stage.CellIndex(1, 1))];
        const int16_t before = cell.m_GraphicNo;
        session.Main().PushUndo(kLayerMaskBlocks);
        cell.m_GraphicNo = static_cast<int16_t>(before + 7);
        session.PressKey(Qt::Key_Z, true);
        return cell.m_GraphicNo == before;
    }

    EditorSession session;
    std::unique_ptr<e2e::EnvironmentScope> script;
    std::vector<std::pair<uint32_t, int32_t>> notices;
    std::function<void(const sCopyData&)> onNotice;
    int lastPid = -1;
};

using Notice = std::pair<uint32_t, int32_t>;

TEST_F(TestPlay, TheGamePlaysTheStageAndItsEndGivesTheEditorBack) {
    ASSERT_TRUE(session.OpenStage(kStage));
    const std::vector<uint8_t> stageFile = session.folder.Read(kStage);
    WriteScript("key 30 down 27\n");

    PlayToTheEnd();
    EXPECT_THAT(session.BoxesSince(1), ::testing::IsEmpty());
    EXPECT_THAT(notices, ::testing::ElementsAre(Notice(1, 1), Notice(0, 1)));
    EXPECT_EQ(Link().LastExitStatus(), 0);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(EditAndUndo());
    EXPECT_EQ(session.folder.Read(kStage), stageFile) << "the play leaves the stage file as it was";
    EXPECT_EQ(session.ContainerErrors(), "");
    const std::string report = session.folder.ReadText("Report_Game.txt");
    EXPECT_EQ(report.find("err V["), std::string::npos) << report;
}

TEST_F(TestPlay, AGameKilledAfterItsStartEndsThePlayByItsExitAlone) {
    ASSERT_TRUE(session.OpenStage(kStage));
    WriteScript("key 600 down 27\n");
    onNotice = [this](const sCopyData& notice) {
        if (notice.dwData == 1 && lastPid > 0) kill(lastPid, SIGKILL);
    };
    PlayToTheEnd();
    EXPECT_THAT(notices, ::testing::ElementsAre(Notice(1, 1)));
    EXPECT_EQ(Link().LastExitStatus(), -1);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(EditAndUndo());
}

}  // namespace
