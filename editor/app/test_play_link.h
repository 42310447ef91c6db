#pragma once
// The Editor's end of a test play: it listens from start-up on its local
// socket (named in the game program's environment as TORVEX4_EDITOR_SOCKET)
// for the game program's notices, starts the game program as its own child
// and watches that child's end. Both reach the main thread as events of
// Qt's loop; nothing polls or sleeps. A notice is one connection carrying 12
// bytes: int32 little-endian code (dwData), size 4 (cbData), payload; any
// other content is ignored. Closing the Editor leaves a running game
// program alone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
struct sChildStart;
struct sChild;
}  // namespace platform

// A notice of the game program, as the frame window's handler takes it.
struct sCopyData {
    uint32_t dwData;  // 1 the game program's window exists, 0 it has gone
    uint32_t cbData;  // always 4
    int32_t payload;  // 1, or 0 after a failed start (the Editor does not read it)
};

constexpr const char* kEditorSocketVariable = "TORVEX4_EDITOR_SOCKET";

class cTestPlayLink {
public:
    using cNoticeHandler = std::function<void(const sCopyData&)>;
    // A started child ended; its id as Launch answered it.
    using cEndHandler = std::function<void(int child)>;
    // Starts a child (tests answer it): false when it could not be started;
    // a child without a pid is taken as started but is not watched.
    using cLauncher = std::function<bool(const platform::sChildStart&, platform::sChild*)>;

    cTestPlayLink(cNoticeHandler onNotice, cEndHandler onEnd);
    ~cTestPlayLink();
    cTestPlayLink(const cTestPlayLink&) = delete;
    cTestPlayLink& operator=(const cTestPlayLink&) = delete;

    // Listens on "torvex4-editor-<pid>.sock" in the runtime folder (else in
    // a private folder in the temporary folder); false when it cannot.
    bool Listen(const std::string& runtimeFolder);
    // The socket and its file (and a private folder made for it) removed.
    void Close();
    // Empty while the Editor does not listen.
    const std::string& SocketPath() const;

    // Starts the child through the launcher and watches its end: its id
    // (above 0), or 0 when it could not be started.
    int Launch(const platform::sChildStart& start);
    void SetLauncher(cLauncher launcher);
    // Told of every notice the Editor takes, before its handler (tests).
    void SetNoticeWatch(cNoticeHandler watch);

    // What tests read: the children still watched, the exit status of the
    // last one reaped (-1 when it did not exit by itself), and the
    // connections read to their end or dropped.
    int WatchedChildren() const;
    int LastExitStatus() const;
    int ConnectionsDone() const;

private:
    struct sImpl;
    std::unique_ptr<sImpl> m;
};
