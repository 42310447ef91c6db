/*
 * Runs the Editor's side of a test play on Qt's event loop. Listen opens the local socket with a
 * notifier whose signal makes AcceptWaiting take the waiting connections, each of which gets its
 * own read notifier and byte buffer in connections. ReadConnection gathers a connection's bytes
 * until it ends, then closes it and passes a well-formed notice to the test watch and then to the
 * handler. Launch starts a child through the replaceable launcher and, when the child exposes an
 * end descriptor, keeps it in children under a rising id so that ChildEnded can reap it and call
 * the end handler. Close drops the listener and the open connections but leaves watched children,
 * which only the destructor lets go.
 */
#include "editor/app/test_play_link.h"

#include <QSocketNotifier>
#include <map>
#include <vector>

#include "lib/little_endian.h"
#include "platform/os/child_process.h"
#include "platform/os/local_socket.h"
#include "platform/os/process.h"
#include "platform/os/runtime_folder.h"

namespace {

// Passed to platform::ReadConnection on each read, and the exact length ReadConnection demands
// before it takes the bytes as a notice.
constexpr std::size_t kNoticeSize = 12;
// The Editor's socket: "torvex4-editor-<process id>.sock".
constexpr char kSocketPrefix[] = "torvex4-editor-";
// More connections at once than any game program makes are dropped unread.
constexpr std::size_t kMostConnections = 16;

// A notifier is deleted once its signal has returned.
void Retire(QSocketNotifier* notifier) {
    notifier->setEnabled(false);
    notifier->deleteLater();
}

}  // namespace

struct cTestPlayLink::sImpl {
    struct sConnection {
        QSocketNotifier* notifier;
        std::vector<uint8_t> bytes;
    };
    struct sWatch {
        platform::sChild child;
        QSocketNotifier* notifier;
    };

    cNoticeHandler onNotice;
    cNoticeHandler watch;
    cEndHandler onEnd;
    cLauncher launcher = platform::StartChild;
    platform::cLocalListener listener;
    std::unique_ptr<QSocketNotifier> listening;
    std::map<int, sConnection> connections;  // by descriptor
    std::map<int, sWatch> children;          // by id
    // Ids start at 1 and only grow, so 0 stays free for Launch's failure answer and no id is used
    // twice.
    int nextChild = 1;
    int lastExitStatus = -1;
    // Counts dropped connections and connections read to their end alike.
    int connectionsDone = 0;

    // Takes every waiting connection in one signal, until AcceptOwn answers a negative descriptor.
    // Once 16 connections are open, each further one is closed at once but still counted.
    void AcceptWaiting() {
        for (int fd = listener.AcceptOwn(); fd >= 0; fd = listener.AcceptOwn()) {
            if (connections.size() >= kMostConnections) {
                platform::CloseConnection(fd);
                ++connectionsDone;
                continue;
            }
            auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
            connections[fd] = sConnection{notifier, {}};
            QObject::connect(notifier, &QSocketNotifier::activated, [this, fd] { ReadConnection(fd); });
        }
    }

    // A descriptor no longer in the map is ignored. While the state is More, the bytes stay
    // buffered for the next signal. Any other state ends the connection: the buffer is moved out
    // before the entry is erased, and the notifier is retired rather than deleted because this
    // runs inside its own signal.
    void ReadConnection(int fd) {
        auto found = connections.find(fd);
        if (found == connections.end()) return;
        const platform::eReadState state = platform::ReadConnection(fd, found->second.bytes, kNoticeSize);
        if (state == platform::eReadState::More) return;
        const std::vector<uint8_t> bytes = std::move(found->second.bytes);
        Retire(found->second.notifier);
        connections.erase(found);
        platform::CloseConnection(fd);
        ++connectionsDone;
        // Only a clean end with exactly 12 bytes whose second word is 4 becomes a notice. For
        // example, the bytes 00 00 00 00, 04 00 00 00, 01 00 00 00 give dwData 0 and payload 1.
        if (state != platform::eReadState::Ended || bytes.size() != kNoticeSize || ReadLe32(&bytes[4]) != 4) return;
        const sCopyData notice{ReadLe32(&bytes[0]), 4, static_cast<int32_t>(ReadLe32(&bytes[8]))};
        if (watch) watch(notice);
        if (onNotice) onNotice(notice);
    }

    // Unknown ids are ignored. When ReapChild answers false nothing changes, and the watch stays
    // for a later signal. Once the child is reaped, its status is kept for LastExitStatus and the
    // end handler is told the id that Launch answered.
    void ChildEnded(int id) {
        auto found = children.find(id);
        if (found == children.end()) return;
        int status = -1;
        if (!platform::ReapChild(&found->second.child, &status)) return;
        lastExitStatus = status;
        Retire(found->second.notifier);
        children.erase(found);
        if (onEnd) onEnd(id);
    }
};

cTestPlayLink::cTestPlayLink(cNoticeHandler onNotice, cEndHandler onEnd) : m(new sImpl) {
    m->onNotice = std::move(onNotice);
    m->onEnd = std::move(onEnd);
}

cTestPlayLink::~cTestPlayLink() {
    Close();
    // Running children go on by themselves.
    for (auto& [id, watch] : m->children) {
        // Deleted outright here, since none of these notifiers' signals is running.
        delete watch.notifier;
        platform::ReleaseChild(&watch.child);
    }
}

// Closes any earlier socket first, so a second call leaves one listener. An empty folder answer
// fails before anything is created.
bool cTestPlayLink::Listen(const std::string& runtimeFolder) {
    Close();
    const std::string folder = platform::PrivateRuntimeFolder(runtimeFolder);
    if (folder.empty()) return false;
    // What a killed Editor left goes first.
    platform::RemoveStaleSockets(folder, kSocketPrefix);
    // With process id 4242 the path is the folder, then "/torvex4-editor-4242.sock".
    const std::string path = folder + "/" + kSocketPrefix + std::to_string(platform::CurrentProcessId()) + ".sock";
    if (!m->listener.Listen(path)) {
        m->listener.Close();
        return false;
    }
    // The accept notifier is owned by listening, so Close's reset deletes it before the listener
    // it watches is closed.
    m->listening.reset(new QSocketNotifier(m->listener.Fd(), QSocketNotifier::Read));
    QObject::connect(m->listening.get(), &QSocketNotifier::activated, [this] { m->AcceptWaiting(); });
    return true;
}

void cTestPlayLink::Close() {
    m->listening.reset();
    for (auto& [fd, connection] : m->connections) {
        delete connection.notifier;
        platform::CloseConnection(fd);
    }
    m->connections.clear();
    m->listener.Close();
}

const std::string& cTestPlayLink::SocketPath() const { return m->listener.Path(); }

// An empty launcher or a failed start answers 0 without using an id. A started child that lacks a
// pid or an end descriptor still gets an id but no entry, so no end handler ever fires for it.
int cTestPlayLink::Launch(const platform::sChildStart& start) {
    platform::sChild child;
    if (!m->launcher || !m->launcher(start, &child)) return 0;
    const int id = m->nextChild++;
    if (child.pid <= 0 || child.endFd < 0) return id;  // started, but its end cannot be watched
    auto* notifier = new QSocketNotifier(child.endFd, QSocketNotifier::Read);
    m->children[id] = sImpl::sWatch{child, notifier};
    QObject::connect(notifier, &QSocketNotifier::activated, [this, id] { m->ChildEnded(id); });
    return id;
}

void cTestPlayLink::SetLauncher(cLauncher launcher) { m->launcher = std::move(launcher); }

void cTestPlayLink::SetNoticeWatch(cNoticeHandler watch) { m->watch = std::move(watch); }

int cTestPlayLink::WatchedChildren() const { return static_cast<int>(m->children.size()); }

int cTestPlayLink::LastExitStatus() const { return m->lastExitStatus; }

int cTestPlayLink::ConnectionsDone() const { return m->connectionsDone; }
