/*
 * Keeps the process-wide state behind the shared set-up: one private working folder, made and
 * entered once and removed at exit, and a message box seam that answers OK without showing
 * anything.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "lib/app_hooks.h"
#include "lib/paths.h"
#include "lib/record.h"
#include "platform/os/files.h"

namespace t4fuzz {
namespace {

class cSilentBox : public cMessageBoxSeam {
public:
    int Show(win::HWND, const std::string&, const std::string&, unsigned) override { return win::IDOK; }
};

std::string g_PrivateFolder;

void RemovePrivateFolder() {
    if (!g_PrivateFolder.empty()) platform::RemoveTree(g_PrivateFolder);
}

void EnterPrivateFolder() {
    // Runs once per process; if no temporary folder can be made or entered, the run stays in the
    // current folder and nothing is removed at exit.
    static bool done = false;
    if (done) return;
    done = true;
    // tmpfs when there is one: the inputs are written as files at every run.
    std::string folder = platform::MakeTempFolder("/dev/shm", "t4fuzz_");
    if (folder.empty()) folder = platform::MakeTempFolder("/tmp", "t4fuzz_");
    if (folder.empty() || !platform::SetCurrentFolder(folder)) return;
    g_PrivateFolder = folder;
    std::atexit(RemovePrivateFolder);
}

}  // namespace

void InitProgram(bool game) {
    static cSilentBox box;
    static bool hooked = false;
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = game;
    SetMessageBoxSeam(&box);
    // The close hook is set once; the globals and the seam are set again at each call.
    if (!hooked) {
        hooked = true;
        SetMainWindowCloseHook([] { Fault("a checked container was indexed past its end"); });
    }
    EnterPrivateFolder();
}

void WriteInput(const std::string& path, const uint8_t* data, std::size_t size) {
    EnterPrivateFolder();
    const std::size_t nameLength = FileNameOf(path).size();
    // A path with a folder part gets that folder created first, without its trailing separator.
    if (nameLength < path.size()) CreateFolders(path.substr(0, path.size() - nameLength - 1));
    WriteWholeFile(path, std::vector<uint8_t>(data, data + size));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

void Fault(const char* what) {
    std::fprintf(stderr, "t4fuzz: %s\n", what);
    __builtin_trap();
}

}  // namespace t4fuzz
