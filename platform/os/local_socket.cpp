#include "platform/os/local_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace platform {

bool SendToLocalSocket(const std::string& nativePath, const void* data, std::size_t size) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (nativePath.empty() || nativePath.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, nativePath.c_str(), nativePath.size() + 1);
    // Non-blocking: a listener whose queue is full does not hold the program up.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool sent = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const char* p = static_cast<const char*>(data);
    while (sent && size > 0) {
        const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n <= 0) {
            sent = false;
            break;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    close(fd);
    return sent;
}

}  // namespace platform
