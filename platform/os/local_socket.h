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

// Where a program's socket lives: the user's runtime folder when there is
// one, else a private folder (0700) it makes in the temporary folder; empty
// when neither can be had. `madeFolder` says which, so that the owner
// removes a folder it made.
std::string LocalSocketFolder(const std::string& runtimeFolder, bool* madeFolder);

// A listening socket at a path; the socket file (and a private folder the
// caller hands over) goes with it.
class cLocalListener {
public:
    cLocalListener() = default;
    ~cLocalListener() { Close(); }
    cLocalListener(const cLocalListener&) = delete;
    cLocalListener& operator=(const cLocalListener&) = delete;

    // Listens at the path (a leftover socket there is replaced); false when
    // it cannot. `ownedFolder`, when not empty, is removed at Close.
    bool Listen(const std::string& nativePath, const std::string& ownedFolder = std::string());
    void Close();
    int Fd() const { return m_Fd; }
    const std::string& Path() const { return m_Path; }
    // One waiting connection of a process of this user, non-blocking; -1
    // when none waits. Connections of other users are closed unread.
    int AcceptOwn();

private:
    int m_Fd = -1;
    std::string m_Path;
    std::string m_OwnedFolder;
};

enum class eReadState { More, Ended, Failed };
// Appends what the connection holds now, at most `limit` bytes in all:
// Ended when the peer closed it, Failed past the limit or on an error,
// More while it stays open.
eReadState ReadConnection(int fd, std::vector<uint8_t>& bytes, std::size_t limit);
// Closes a connection AcceptOwn handed out.
void CloseConnection(int fd);

}  // namespace platform
