/*
 * Carries one-connection messages between processes of the same user over Unix-domain stream
 * sockets. A sender connects without blocking, writes the whole buffer and closes. The listener
 * binds at a path, narrows the socket file to its owner, and hands out only connections whose peer
 * has its user id, which ReadConnection then drains up to a limit. Socket files are removed by
 * Close, or by RemoveStaleSockets after a process ended without closing.
 */
#include "platform/os/local_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/os/files.h"

namespace platform {

namespace {

bool MakeAddress(const std::string& nativePath, sockaddr_un* address) {
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    // The path and its terminating NUL must fit in sun_path, so a path of exactly sizeof sun_path
    // bytes is refused, as is an empty one.
    if (nativePath.empty() || nativePath.size() >= sizeof address->sun_path) return false;
    std::memcpy(address->sun_path, nativePath.c_str(), nativePath.size() + 1);
    return true;
}

}  // namespace

bool SendToLocalSocket(const std::string& nativePath, const void* data, std::size_t size) {
    sockaddr_un address;
    if (!MakeAddress(nativePath, &address)) return false;
    // Non-blocking: a listener whose queue is full does not hold the program up.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool sent = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const char* p = static_cast<const char*>(data);
    while (sent && size > 0) {
        // MSG_NOSIGNAL makes a peer that closed early an error return instead of SIGPIPE; a short
        // write advances p and loops, while a would-block on this non-blocking socket ends with
        // false.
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

void RemoveStaleSockets(const std::string& folder, const std::string& prefix) {
    for (const std::string& name : ListFolder(folder)) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string path = folder + "/" + name;
        struct stat st;
        // lstat does not follow links, so only socket files owned by this user are probed; other
        // entries with the prefix are left alone.
        if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid()) continue;
        sockaddr_un address;
        if (!MakeAddress(path, &address)) continue;
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // A failing socket() ends the whole scan, not just this entry.
        if (fd < 0) return;
        // Refused: nothing listens; a busy listener answers otherwise.
        const bool stale = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                           errno == ECONNREFUSED;
        close(fd);
        // Only ECONNREFUSED unlinks; a full queue or any other error keeps the file.
        if (stale) unlink(path.c_str());
    }
}

bool cLocalListener::Listen(const std::string& nativePath) {
    Close();
    sockaddr_un address;
    if (!MakeAddress(nativePath, &address)) return false;
    // A socket left by an earlier process of the same id gives way; any
    // other file there is not ours to remove.
    struct stat st;
    if (lstat(nativePath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == getuid())
        unlink(nativePath.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return false;
    }
    m_Path = nativePath;
    m_Fd = fd;
    // AcceptOwn's peer check still filters connections from other users.
    chmod(nativePath.c_str(), 0600);
    if (listen(fd, 16) != 0) {
        // m_Fd and m_Path are already set, so Close also unlinks the socket file bind just
        // created.
        Close();
        return false;
    }
    return true;
}

void cLocalListener::Close() {
    if (m_Fd >= 0) {
        close(m_Fd);
        unlink(m_Path.c_str());
    }
    m_Fd = -1;
    m_Path.clear();
}

int cLocalListener::AcceptOwn() {
    while (m_Fd >= 0) {
        const int connection = accept4(m_Fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            // ECONNABORTED is a peer that gave up before being accepted; EAGAIN means nothing
            // waits and yields -1.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return -1;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        // A connection from another uid, or whose credentials cannot be read, is closed and the
        // loop accepts the next.
        if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid())
            return connection;
        close(connection);
    }
    return -1;
}

void CloseConnection(int fd) { close(fd); }

eReadState ReadConnection(int fd, std::vector<uint8_t>& bytes, std::size_t limit) {
    for (;;) {
        uint8_t buffer[64];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got == 0) return eReadState::Ended;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? eReadState::More : eReadState::Failed;
        }
        // The check precedes the append, so bytes never exceeds limit: limit 100, 90 held, 20
        // received gives Failed with 90 kept.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) return eReadState::Failed;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

}  // namespace platform
