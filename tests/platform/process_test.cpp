// The process facts of platform/os: the program note, the instance lock and
// the local-socket message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/instance_lock.h"
#include "platform/os/local_socket.h"
#include "platform/os/program_note.h"
#include "platform/os/runtime_folder.h"

namespace {

class Folder {
public:
    Folder() : m_Path(platform::MakeTempFolder("/tmp", "t4platform_")) {}
    ~Folder() { platform::RemoveTree(m_Path); }
    std::string Full(const std::string& name) const { return m_Path + "/" + name; }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        platform::WriteFileAtomic(Full(name), bytes.data(), bytes.size());
    }

private:
    std::string m_Path;
};

void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A little-endian ELF64 file with one note segment holding the given notes
// (owner, type, text), written byte by byte as the format lays them out.
std::vector<uint8_t> Elf64WithNotes(const std::vector<std::tuple<std::string, int, std::string>>& notes) {
    std::vector<uint8_t> body;
    for (const auto& [owner, type, text] : notes) {
        Put(body, owner.size() + 1, 4);
        Put(body, text.size(), 4);
        Put(body, static_cast<uint64_t>(type), 4);
        body.insert(body.end(), owner.begin(), owner.end());
        body.push_back(0);
        while (body.size() % 4) body.push_back(0);
        body.insert(body.end(), text.begin(), text.end());
        while (body.size() % 4) body.push_back(0);
    }
    std::vector<uint8_t> f = {0x7F, 'E', 'L', 'F', 2, 1, 1, 0};
    f.resize(16, 0);
    Put(f, 2, 2);        // executable
    Put(f, 62, 2);       // x86-64
    Put(f, 1, 4);        // version
    Put(f, 0, 8);        // entry
    Put(f, 64, 8);       // program headers right after this header
    Put(f, 0, 8);        // no section headers
    Put(f, 0, 4);        // flags
    Put(f, 64, 2);       // header size
    Put(f, 56, 2);       // program header size
    Put(f, 1, 2);        // one program header
    Put(f, 64, 2);
    Put(f, 0, 2);
    Put(f, 0, 2);
    Put(f, 4, 4);        // PT_NOTE
    Put(f, 4, 4);        // readable
    Put(f, 120, 8);      // its offset
    Put(f, 0, 8);
    Put(f, 0, 8);
    Put(f, body.size(), 8);
    Put(f, body.size(), 8);
    Put(f, 4, 8);
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

TEST(ProgramNote, TheOwnersNoteNamesTheProgram) {
    Folder folder;
    folder.Write("game", Elf64WithNotes({{"GNU", 3, "abcdefgh"}, {"Torvex4", 1, "GAME"}}));
    folder.Write("other", Elf64WithNotes({{"GNU", 1, "GAME"}, {"Torvex4", 2, "GAME"}}));
    folder.Write("text", {'G', 'A', 'M', 'E'});
    std::vector<uint8_t> cut = Elf64WithNotes({{"Torvex4", 1, "GAME"}});
    cut.resize(cut.size() - 6);
    folder.Write("cut", cut);
    EXPECT_EQ(platform::ReadProgramNote(folder.Full("game")), "GAME");
    EXPECT_EQ(platform::ReadProgramNote(folder.Full("other")), "");
    EXPECT_EQ(platform::ReadProgramNote(folder.Full("text")), "");
    EXPECT_EQ(platform::ReadProgramNote(folder.Full("cut")), "");
    EXPECT_EQ(platform::ReadProgramNote(folder.Full("missing")), "");
    // This test program carries no note; no process 0.
    EXPECT_EQ(platform::ReadProcessProgramNote(getpid()), "");
    EXPECT_EQ(platform::ReadProcessProgramNote(0), "");
}

TEST(InstanceLock, OneHolderAtATimeAndItsPid) {
    Folder folder;
    const std::string path = platform::InstanceLockPath(folder.Full(""), "game");
    EXPECT_EQ(path, folder.Full("") + "/game.lock");
    platform::cInstanceLock first(path), second(path);
    EXPECT_EQ(first.TryTake(), platform::LockResult::Taken);
    EXPECT_EQ(second.TryTake(), platform::LockResult::Held);  // another open of the file
    EXPECT_EQ(second.HolderPid(), getpid());
    first.Release();
    EXPECT_EQ(second.TryTake(), platform::LockResult::Taken);
    EXPECT_EQ(platform::cInstanceLock("").TryTake(), platform::LockResult::Unavailable);  // no folder for it
}

// What another user planted at the lock's name while the user's own folder
// was open to all (a file, a FIFO, a link, a second name of a file) gives
// way to the user's own lock file: the first holder takes it, the second
// sees it held. A link's target and a linked file stay as they were.
TEST(InstanceLock, AnEntryPlantedInTheUsersFolderGivesWayToTheLock) {
    const bool root = getuid() == 0;
    auto plantedBy = [root](const std::string& path) {
        return !root || lchown(path.c_str(), 54321, 54321) == 0;  // as another user when the test may
    };
    const struct {
        const char* what;
        std::function<bool(const Folder&, const std::string&)> plant;
    } planted[] = {
        {"another user's file",
         [&](const Folder& f, const std::string& lock) {
             f.Write("torvex4-game.lock", {'6', '6', '6', '\n'});
             return root && plantedBy(lock);
         }},
        {"a FIFO", [&](const Folder&, const std::string& lock) { return mkfifo(lock.c_str(), 0666) == 0 && plantedBy(lock); }},
        {"a link to a file of the user's",
         [&](const Folder& f, const std::string& lock) {
             f.Write("victim", {'k', 'e', 'p', 't'});
             return symlink(f.Full("victim").c_str(), lock.c_str()) == 0 && plantedBy(lock);
         }},
        {"a second name of a file of the user's",
         [&](const Folder& f, const std::string& lock) {
             f.Write("victim", {'k', 'e', 'p', 't'});
             return link(f.Full("victim").c_str(), lock.c_str()) == 0;
         }},
    };
    for (const auto& p : planted) {
        SCOPED_TRACE(p.what);
        Folder run;
        chmod(run.Full("").c_str(), 0777);  // open to all, as it was when the entry was planted
        const std::string lock = platform::InstanceLockPath(run.Full(""), "torvex4-game");
        struct stat st;
        ASSERT_EQ(lstat(run.Full("").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 022, 0u) << "closed to the writes of others before it is used";
        if (!p.plant(run, lock)) {
            EXPECT_FALSE(root) << "only root may plant another user's entry";
            continue;
        }
        platform::cInstanceLock first(lock), second(lock);
        EXPECT_EQ(first.HolderPid(), 0);  // at once: a FIFO there keeps no open waiting
        EXPECT_EQ(first.TryTake(), platform::LockResult::Taken);
        EXPECT_EQ(second.TryTake(), platform::LockResult::Held);
        EXPECT_EQ(second.HolderPid(), getpid());
        ASSERT_EQ(lstat(lock.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode) && st.st_uid == getuid() && st.st_nlink == 1);
        if (lstat(run.Full("victim").c_str(), &st) == 0) {
            FILE* victim = fopen(run.Full("victim").c_str(), "rb");
            char text[8] = {};
            ASSERT_NE(victim, nullptr);
            EXPECT_EQ(fread(text, 1, sizeof text, victim), 4u);
            fclose(victim);
            EXPECT_STREQ(text, "kept");
        }
    }
}

// Without a runtime folder the locks and sockets live in a folder of the
// user's own in the temporary folder, 0700 and checked: one planted there by
// another user, a link, or a file in its place is not taken, and the user's
// cache folder serves instead.
TEST(InstanceLock, WithoutARuntimeFolderTheUsersOwnFolderHoldsIt) {
    Folder temporary, home;
    const std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    const std::string cache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
    ::setenv("TMPDIR", temporary.Full("").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", home.Full("cache").c_str(), 1);
    const std::string own = temporary.Full("") + "/torvex4-" + std::to_string(getuid());
    const std::string fallback = home.Full("cache") + "/torvex4";
    auto mode = [](const std::string& path) {
        struct stat st;
        return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
    };

    EXPECT_EQ(platform::InstanceLockPath("", "torvex4-game"), own + "/torvex4-game.lock");
    EXPECT_EQ(mode(own) & 07777, 0700u);
    chmod(own.c_str(), 0777);  // ours, but opened to others: closed again
    EXPECT_EQ(platform::PrivateRuntimeFolder(""), own);
    EXPECT_EQ(mode(own) & 07777, 0700u);

    const struct {
        const char* what;
        std::function<bool()> plant;
    } planted[] = {
        {"a folder of another user", [&] { return mkdir(own.c_str(), 0700) == 0 && chown(own.c_str(), 54321, 54321) == 0; }},
        {"a link to a folder", [&] { return mkdir(home.Full("elsewhere").c_str(), 0700) == 0 &&
                                            symlink(home.Full("elsewhere").c_str(), own.c_str()) == 0; }},
        {"a file", [&] { return close(open(own.c_str(), O_WRONLY | O_CREAT, 0600)) == 0; }},
    };
    for (const auto& p : planted) {
        SCOPED_TRACE(p.what);
        platform::RemoveTree(own);
        unlink(own.c_str());
        rmdir(home.Full("elsewhere").c_str());
        if (!p.plant()) {
            EXPECT_NE(getuid(), 0u) << "only root may plant another user's folder";
            continue;
        }
        EXPECT_EQ(platform::InstanceLockPath("", "torvex4-game"), fallback + "/torvex4-game.lock");
        EXPECT_EQ(mode(fallback) & 07777, 0700u);
        platform::cInstanceLock lock(platform::InstanceLockPath("", "torvex4-game"));
        EXPECT_EQ(lock.TryTake(), platform::LockResult::Taken);
    }
    platform::RemoveTree(own);
    unlink(own.c_str());
    if (tmpdir.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", tmpdir.c_str(), 1);
    if (cache.empty()) unsetenv("XDG_CACHE_HOME"); else setenv("XDG_CACHE_HOME", cache.c_str(), 1);
}

TEST(LocalSocket, NothingListeningIsNotDelivered) {
    Folder folder;
    const char message[] = "notice";
    EXPECT_FALSE(platform::SendToLocalSocket(folder.Full("none.sock"), message, sizeof message));
    EXPECT_FALSE(platform::SendToLocalSocket(folder.Full(std::string(200, 's')), message, sizeof message));
    EXPECT_FALSE(platform::SendToLocalSocket("", message, sizeof message));
}

TEST(LocalSocket, TheListenerReadsEachMessageToItsEndAndLeavesNothingBehind) {
    Folder folder;
    {
        platform::cLocalListener listener;
        // A leftover socket of an earlier process gives way.
        ASSERT_TRUE(listener.Listen(folder.Full("editor.sock")));
        ASSERT_TRUE(listener.Listen(folder.Full("editor.sock")));
        EXPECT_EQ(listener.AcceptOwn(), -1) << "nothing waits";
        struct Case {
            std::vector<uint8_t> sent;
            platform::eReadState state;
        };
        for (const Case& c : {Case{{1, 2, 3}, platform::eReadState::Ended}, Case{{}, platform::eReadState::Ended},
                              Case{std::vector<uint8_t>(13, 7), platform::eReadState::Failed}}) {
            ASSERT_TRUE(platform::SendToLocalSocket(listener.Path(), c.sent.data(), c.sent.size()));
            const int connection = listener.AcceptOwn();
            ASSERT_GE(connection, 0);
            std::vector<uint8_t> got;
            EXPECT_EQ(platform::ReadConnection(connection, got, 12), c.state);
            if (c.state == platform::eReadState::Ended) {
                EXPECT_EQ(got, c.sent);
            }
            close(connection);
        }
    }
    EXPECT_FALSE(platform::FileExists(folder.Full("editor.sock")));

}

// A socket a killed program left (nothing listens) goes; a listening one,
// another user's and other names stay.
TEST(LocalSocket, StaleSocketsOfTheUserGo) {
    Folder folder;
    platform::cLocalListener live;
    ASSERT_TRUE(live.Listen(folder.Full("torvex4-editor-1.sock")));
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = folder.Full("torvex4-editor-2.sock");
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        close(fd);  // bound, never listened, file left: as after a kill
    }
    folder.Write("torvex4-editor-3.sock", {1});
    folder.Write("other.sock", {1});
    platform::RemoveStaleSockets(folder.Full(""), "torvex4-editor-");
    EXPECT_TRUE(platform::FileExists(folder.Full("torvex4-editor-1.sock")));
    EXPECT_FALSE(platform::FileExists(folder.Full("torvex4-editor-2.sock")));
    EXPECT_TRUE(platform::FileExists(folder.Full("torvex4-editor-3.sock")));
    EXPECT_TRUE(platform::FileExists(folder.Full("other.sock")));
}

}  // namespace
