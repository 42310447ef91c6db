#pragma once
// The test play's tests: the main window's fixture with the Editor listening
// on its socket in a runtime folder of the test's own, automatic detection
// of the game program, an injected program clock, the launches recorded,
// and the event loop run until what a test waits for has come.
#include <sys/stat.h>

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "editor/app/test_play_link.h"
#include "lib/frame_timer.h"
#include "lib/little_endian.h"
#include "model/prj_option.h"
#include "platform/os/child_process.h"
#include "platform/os/files.h"
#include "platform/os/local_socket.h"
#include "tests/editor/app/main_fixture.h"

namespace t4test {

class TestPlayTest : public MainWndTest {
public:
    TestPlayTest() {
        platform::MakeDirectory(folder.Full("run"));
        chmod(folder.Full("run").c_str(), 0700);
        EXPECT_TRUE(Link().Listen(folder.Full("run")));
        editor.PrjOption().m_bAutoDetectGame = 1;
        SetTimerClock([this] { return now; });
    }
    ~TestPlayTest() override {
        // No child outlives its test.
        RunUntil([this] { return Link().WatchedChildren() == 0; });
        SetTimerClock({});
    }

    cTestPlayLink& Link() { return frame.TestPlayLink(); }
    bool Running() { return editor.Objects().m_bTestPlaying != 0; }

    // A built program copied into the program folder with an execute bit.
    void Install(const std::string& name, const char* program, mode_t mode = 0755) {
        ASSERT_TRUE(platform::CopyFileBytes(program, folder.Full(name)));
        chmod(folder.Full(name).c_str(), mode);
    }
    // What the stub does after its start notice: "notice", "hold" or "silent".
    void StubMode(const std::string& mode) { folder.Write("stub_mode.txt", mode + "\n"); }

    // Launches answered without a process (none is watched), each recorded.
    void AnswerLaunches(bool started) {
        Link().SetLauncher([this, started](const platform::sChildStart& start, platform::sChild*) {
            launches.push_back(start);
            return started;
        });
    }
    // The real start, each recorded.
    void RecordLaunches() {
        Link().SetLauncher([this](const platform::sChildStart& start, platform::sChild* child) {
            launches.push_back(start);
            return platform::StartChild(start, child);
        });
    }

    // Qt's loop turns, waiting for events, until `done`; the CTest timeout
    // guards a wait that never ends.
    static void RunUntil(const std::function<bool()>& done) {
        while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Bytes sent to the Editor's socket as one connection, and read by it.
    void SendRaw(const std::vector<uint8_t>& bytes) {
        const int before = Link().ConnectionsDone();
        ASSERT_TRUE(platform::SendToLocalSocket(Link().SocketPath(), bytes.data(), bytes.size()));
        RunUntil([&] { return Link().ConnectionsDone() > before; });
    }
    static std::vector<uint8_t> Notice(uint32_t code, uint32_t size = 4, uint32_t payload = 1) {
        std::vector<uint8_t> bytes;
        AppendLe32(bytes, code);
        AppendLe32(bytes, size);
        AppendLe32(bytes, payload);
        return bytes;
    }

    // A stage open under a saved path, with a hero and changes to save.
    void OpenSavedStage(const std::string& path = "data\\stg4\\a b;$(x).stg4_586") {
        OpenStage(20, 15, path);
        stage.m_CharaLayer[Cell(2, 2)] = Player();
        doc.m_bModified = 1;
    }
    // An edit of the blocks, then the undo command (Ctrl+Z): true when the
    // edit was taken back.
    bool EditAndUndo() {
        const int16_t before = stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo;
        EditorMainWnd()->PushUndo(kLayerMaskBlocks);
        stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo = static_cast<int16_t>(before + 7);
        Command(40011);
        return stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo == before;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const ScriptedMessageBox::Shown& shown : editor.boxes.shown) texts.push_back(shown.text);
        return texts;
    }

    uint32_t now = 10000;
    std::vector<platform::sChildStart> launches;
};

}  // namespace t4test
