// A stand-in for the game program in the test-play tests, marked as the Game
// is (or, built with T4_STUB_SMALL_MARK, with the mark in small letters). It
// writes its arguments, working folder and Editor socket to
// "stub_record.txt" in its working folder, sends the start notice (1, 1),
// then does what "stub_mode.txt" there says: "notice" sends the end notice
// (0, 1) and exits; "hold" sends it, then exits only once the test opens the
// fifo "stub_release" for writing; anything else exits without a notice.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/little_endian.h"
#include "platform/os/local_socket.h"
#include "platform/os/program_note.h"

#ifdef T4_STUB_SMALL_MARK
T4_PROGRAM_NOTE("game");
#else
T4_PROGRAM_NOTE("GAME");
#endif

namespace {

void Notify(const char* socket, uint32_t code) {
    std::vector<uint8_t> message;
    AppendLe32(message, code);
    AppendLe32(message, 4);
    AppendLe32(message, 1);
    platform::SendToLocalSocket(socket, message.data(), message.size());
}

}  // namespace

int main(int argc, char** argv) {
    const char* socket = std::getenv("TORVEX4_EDITOR_SOCKET");
    char folder[4096] = {};
    if (!getcwd(folder, sizeof folder)) return 3;
    {
        std::ofstream record("stub_record.txt", std::ios::app);
        for (int i = 1; i < argc; ++i) record << "arg:" << argv[i] << "\n";
        record << "cwd:" << folder << "\n";
        record << "socket:" << (socket ? socket : "(none)") << "\n";
    }
    if (!socket) return 0;
    Notify(socket, 1);
    std::ifstream modeFile("stub_mode.txt");
    std::string mode;
    modeFile >> mode;
    if (mode == "notice" || mode == "hold") Notify(socket, 0);
    if (mode == "hold") {
        const int release = open("stub_release", O_RDONLY);
        if (release >= 0) close(release);
    }
    return 0;
}
