/*
 * Sends the test-play notices to the Editor's local socket when one was set; each notice is a
 * fresh 12-byte message of three little-endian words.
 */
#include "game/shell/editor_link.h"

#include <vector>

#include "lib/little_endian.h"
#include "platform/os/local_socket.h"

namespace {

std::string& EditorSocket() {
    // A function-local static, so the path exists before any other static initialiser can use it.
    static std::string path;
    return path;
}

void Notify(int32_t code, int32_t payload) {
    if (EditorSocket().empty()) return;
    std::vector<uint8_t> message;
    AppendLe32(message, static_cast<uint32_t>(code));
    AppendLe32(message, 4);
    AppendLe32(message, static_cast<uint32_t>(payload));
    platform::SendToLocalSocket(EditorSocket(), message.data(), message.size());
}

}  // namespace

void SetEditorSocket(const std::string& nativePath) { EditorSocket() = nativePath; }

void NotifyEditorStart() { Notify(1, 1); }

void NotifyEditorExit(int32_t result) { Notify(0, result); }
