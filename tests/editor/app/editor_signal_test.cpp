// The built Editor on a copy of the ready folder, ended as a desktop's
// logout, `timeout` or Ctrl+C in its terminal ends it: SIGTERM or SIGINT,
// once its start has opened the sound output, at rest with the project open
// or with a box of the start open. It ends by the signal, writes nothing,
// and the next start takes the lock at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/instance_lock.h"
#include "tests/support/program_run.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

namespace fs = std::filesystem;

const std::string kReady = T4_READY_DIR;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a process shows of itself in /proc is not announced: it is looked at
// again every few milliseconds until `done`, for at most a minute (a start
// under the sanitizers takes seconds).
bool WaitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// SDL's audio thread ("SDLAudioP<n>") runs: the sound output is open. It
// closes after a second of silence, so it is looked for from the start on.
bool SoundThreadRuns(pid_t pid) {
    std::error_code error;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
        if (ReadAll(task.path().string() + "/comm").rfind("SDLAudio", 0) == 0) return true;
    return false;
}

// The main thread waits in the event loop's poll: at rest, or in a box's loop.
bool WaitsForEvents(pid_t pid) {
    const std::string call = ReadAll("/proc/" + std::to_string(pid) + "/syscall");
    const std::string number = call.substr(0, call.find(' '));
#ifdef SYS_poll
    if (number == std::to_string(SYS_poll)) return true;
#endif
    return number == std::to_string(SYS_ppoll);
}

// Every file of the project and the Editor's settings, with its bytes.
std::map<std::string, std::string> ProjectFiles(const TempFolder& folder) {
    std::map<std::string, std::string> files;
    for (const char* below : {"data", "user_data", "e_data"})
        for (const std::string& file : FilesBelow(folder.Full(below)))
            files[std::string(below) + "/" + file] = ReadAll(folder.Full(below) + "/" + file);
    return files;
}

// The names of the files added, removed or changed between two looks.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end() || now->second != bytes) changed.push_back(name);
    }
    for (const auto& entry : after)
        if (!before.count(entry.first)) changed.push_back(entry.first);
    return changed;
}

// One Editor after another on one copy of the project (data\ made from
// default\, so that the start asks nothing before the sound output opens).
// Each is ended by a signal in a state; the next start must take the lock.
TEST(EditorSignals, SigtermAndSigintEndTheEditorAtRestOrWithABoxOpen) {
    TempFolder folder;
    for (const char* entry : {"default", "bmp", "wave", "bgm", "e_bmp"})
        ASSERT_TRUE(platform::CopyTree(kReady + "/" + entry, folder.Full(entry))) << entry;
    ASSERT_TRUE(platform::CopyTree(kReady + "/default", folder.Full("data")));
    ASSERT_TRUE(platform::CopyFileBytes(kReady + "/System.ini", folder.Full("System.ini")));
    ASSERT_TRUE(platform::CopyFileBytes(T4_EDITOR_PROGRAM, folder.Full("Editor")));
    chmod(folder.Full("Editor").c_str(), 0700);
    const std::string runtime = folder.Full("run");
    ASSERT_TRUE(platform::MakeDirectory(runtime));
    chmod(runtime.c_str(), 0700);
    const std::string lock = runtime + "/torvex4-editor.lock";

    const struct {
        const char* what;
        int signal;
        bool boxOpen;  // the editor palette missing: the start's box about it stays open
    } steps[] = {
        {"SIGTERM at rest", SIGTERM, false},
        {"SIGINT at rest", SIGINT, false},
        {"SIGTERM with a box open", SIGTERM, true},
        {"SIGINT with a box open", SIGINT, true},
    };
    std::string previousSocket;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.boxOpen && folder.Exists("bmp/plt/Palette.bmp")) {
            ASSERT_TRUE(platform::RenameFile(folder.Full("bmp/plt/Palette.bmp"), folder.Full("Palette.bmp")));
        }
        ProgramRun editor(folder.Full("Editor"), runtime, {}, folder.Full("err.txt"));
        const pid_t pid = editor.Pid();
        ASSERT_TRUE(WaitUntil([pid] { return SoundThreadRuns(pid); })) << "the sound output never opened";
        ASSERT_TRUE(WaitUntil([pid] { return WaitsForEvents(pid); })) << "the start never came to rest";
        EXPECT_EQ(ReadAll(lock), std::to_string(pid) + "\n") << "the lock was not taken at once";
        if (!previousSocket.empty()) {
            EXPECT_FALSE(fs::exists(previousSocket)) << "the ended Editor's socket is removed";
        }
        previousSocket = runtime + "/torvex4-editor-" + std::to_string(pid) + ".sock";
        const std::map<std::string, std::string> before = ProjectFiles(folder);

        editor.Signal(step.signal);
        EXPECT_EQ(editor.WaitAtMost(10000), -1) << "it did not end by the signal";
        EXPECT_EQ(editor.EndSignal(), step.signal);
        EXPECT_EQ(Changed(before, ProjectFiles(folder)), std::vector<std::string>{});
    }
    platform::cInstanceLock next(lock);
    EXPECT_EQ(next.TryTake(), platform::LockResult::Taken);
    for (const std::string& file : FilesBelow(folder.Path()))
        EXPECT_EQ(file.find(".t4save"), std::string::npos) << file;
}

}  // namespace
}  // namespace t4test
