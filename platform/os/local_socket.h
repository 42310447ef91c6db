#pragma once
// Messages over a local (Unix-domain) stream socket: one message is one
// connection (connect, write, close). The sender never waits; the listener
// hands out descriptors that an event loop watches.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// False when nothing listens at the path (or the path is too long for a
// socket address); the call never waits for a busy listener.
bool SendToLocalSocket(const std::string& nativePath, const void* data, std::size_t size);

// Removes the sockets "<prefix>*" of this user in the folder that nothing
// listens at any more (a killed program's).
void RemoveStaleSockets(const std::string& folder, const std::string& prefix);

// A listening socket at a path; the socket file goes with it.
class cLocalListener {
public:
    cLocalListener() = default;
    ~cLocalListener() { Close(); }
    cLocalListener(const cLocalListener&) = delete;
    cLocalListener& operator=(const cLocalListener&) = delete;

    // Listens at the path (a leftover socket there is replaced); false when
    // it cannot.
    bool Listen(const std::string& nativePath);
    void Close();
    int Fd() const { return m_Fd; }
    const std::string& Path() const { return m_Path; }
    // One waiting connection of a process of this user, non-blocking; -1
    // when none waits. Connections of other users are closed unread.
    int AcceptOwn();

private:
    int m_Fd = -1;
    std::string m_Path;
};

enum class eReadState { More, Ended, Failed };
// Appends what the connection holds now, at most `limit` bytes in all:
// Ended when the peer closed it, Failed past the limit or on an error,
// More while it stays open.
eReadState ReadConnection(int fd, std::vector<uint8_t>& bytes, std::size_t limit);
// Closes a connection AcceptOwn handed out.
void CloseConnection(int fd);

}  // namespace platform
