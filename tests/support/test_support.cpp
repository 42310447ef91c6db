/*
 * Implements the shared test helpers: a temporary folder that is the current folder while it
 * lives, a message-box seam that records boxes and answers from a queue, the close-request guard
 * with its stack of expecting counters, and small converters and file builders. The counters form
 * a stack linked through m_Outer under one mutex. The hook installed by the guard looks only at
 * the innermost counter, so nested counters count into the innermost one while it lives.
 */
#include "tests/support/test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/os/files.h"
#include "platform/text/cp932.h"

namespace t4test {

TempFolder::TempFolder() {
    // The earlier current folder is saved, so the destructor can switch back to it before removing
    // the temporary tree.
    m_Previous = platform::CurrentFolder();
    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    m_Path = platform::MakeTempFolder(base && *base ? base : "/tmp", "t4test_");
    platform::SetCurrentFolder(m_Path);
}

TempFolder::~TempFolder() {
    platform::SetCurrentFolder(m_Previous);
    if (!m_Path.empty()) platform::RemoveTree(m_Path);
}

std::string TempFolder::Full(const std::string& relative) const {
    // The relative path is converted from CP932 to UTF-8 and joined with '/', so "data/x.dat"
    // becomes m_Path + "/data/x.dat".
    return m_Path + "/" + platform::Cp932ToUtf8(relative);
}

void TempFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::string full = Full(relative);
    // Full always inserts a '/', so rfind always finds one: "data/x.dat" gives the parent m_Path +
    // "/data", which is created before writing.
    const std::size_t slash = full.rfind('/');
    platform::MakeDirectories(full.substr(0, slash));
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
    Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TempFolder::Read(const std::string& relative) const {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(Full(relative), bytes);
    return bytes;
}

std::string TempFolder::ReadText(const std::string& relative) const {
    std::vector<uint8_t> b = Read(relative);
    return std::string(b.begin(), b.end());
}

bool TempFolder::Exists(const std::string& relative) const {
    return platform::FileExists(Full(relative));
}

int ScriptedMessageBox::Show(win::HWND, const std::string& text, const std::string& caption, unsigned type) {
    shown.push_back({text, caption, type});
    // Every box is recorded first. Answers are taken from the front in queue order, and when none
    // are left the answer is IDOK.
    if (answers.empty()) return win::IDOK;
    int a = answers.front();
    answers.erase(answers.begin());
    return a;
}

namespace {

std::mutex g_CloseMutex;
CloseHookCounter* g_ExpectedCloses = nullptr;  // the innermost counter alive

void OnCloseRequest() {
    std::lock_guard<std::mutex> lock(g_CloseMutex);
    // While any counter is alive, a request is only counted and never fails the test.
    if (g_ExpectedCloses) {
        ++g_ExpectedCloses->count;
        return;
    }
    const std::string& reason = CloseRequestReason();
    ADD_FAILURE() << "the main window was asked to close, which this test does not expect (a t4test::CloseHookCounter "
                     "declares it): "
                  << (reason.empty() ? std::string("no reason given") : platform::Cp932ToUtf8(reason));
}

}  // namespace

CloseHookCounter::CloseHookCounter() {
    std::lock_guard<std::mutex> lock(g_CloseMutex);
    // The constructor pushes this counter and the destructor pops it by restoring m_Outer, so
    // counters must end in reverse order of creation, as scoped objects do.
    m_Outer = g_ExpectedCloses;
    g_ExpectedCloses = this;
}

CloseHookCounter::~CloseHookCounter() {
    std::lock_guard<std::mutex> lock(g_CloseMutex);
    g_ExpectedCloses = m_Outer;
}

void CloseRequestGuard::OnTestStart(const ::testing::TestInfo&) { SetMainWindowCloseHook(OnCloseRequest); }

// The hook is removed after each test, so close requests between tests reach no test's failure.
void CloseRequestGuard::OnTestEnd(const ::testing::TestInfo&) { SetMainWindowCloseHook(nullptr); }

std::string Sjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }

std::vector<std::string> FilesBelow(const std::string& root) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.push_back(std::filesystem::relative(e.path(), root).string());
    // recursive_directory_iterator gives no set order, so the list is sorted for stable
    // comparisons.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> Wave8(int frames) {
    Bytes b;
    // The RIFF size counts "WAVE" (4), the fmt header (8) and body (16), the data header (8) and
    // the samples: 100 frames give 136.
    b.raw("RIFF", 4).i32(4 + 8 + 16 + 8 + frames).raw("WAVE", 4);
    // PCM format 1, one channel, 22050 Hz, byte rate 22050, block align 1 and 8 bits, so one byte
    // per frame.
    b.raw("fmt ", 4).i32(16).i16(1).i16(1).i32(22050).i32(22050).i16(1).i16(8);
    b.raw("data", 4).i32(frames);
    // The unsigned samples ramp from 108 to 147 around the 128 midpoint and repeat every 40
    // frames, so the sound is audible.
    for (int i = 0; i < frames; ++i) b.i8(128 + (i % 40) - 20);
    return b.vec();
}

std::string LoggedPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace t4test
