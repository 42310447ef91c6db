#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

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

void EnterPrivateFolder() {
    static bool done = false;
    if (done) return;
    done = true;
    // tmpfs when there is one: the inputs are written as files at every run.
    char pattern[] = "/dev/shm/t4fuzz_XXXXXX";
    char fallback[] = "/tmp/t4fuzz_XXXXXX";
    if (::mkdtemp(pattern))
        platform::SetCurrentFolder(pattern);
    else if (::mkdtemp(fallback))
        platform::SetCurrentFolder(fallback);
}

}  // namespace

void InitProgram(bool game) {
    static cSilentBox box;
    g_DataVersion = kCurrentDataVersion;
    g_StripCR = game;
    SetMessageBoxSeam(&box);
    EnterPrivateFolder();
}

void WriteInput(const std::string& path, const uint8_t* data, std::size_t size) {
    EnterPrivateFolder();
    std::string folder = path;
    GetFileName(folder);
    if (folder.size() < path.size()) CreateFolders(path.substr(0, path.size() - folder.size() - 1));
    WriteWholeFile(path, std::vector<uint8_t>(data, data + size));
}

}  // namespace t4fuzz
