// The process facts of platform/os: the program note, the instance lock and
// the local-socket message.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/instance_lock.h"
#include "platform/os/local_socket.h"
#include "platform/os/program_note.h"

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
    // A link in the lock's place is never followed.
    ASSERT_EQ(symlink(path.c_str(), folder.Full("link.lock").c_str()), 0);
    platform::cInstanceLock linked(folder.Full("link.lock"));
    EXPECT_EQ(linked.TryTake(), platform::LockResult::Unavailable);
    EXPECT_EQ(linked.HolderPid(), 0);
    EXPECT_NE(platform::InstanceLockPath("", "game").find("game-" + std::to_string(getuid()) + ".lock"),
              std::string::npos);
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
    bool made = true;
    EXPECT_EQ(platform::LocalSocketFolder(folder.Full(""), &made), folder.Full(""));
    EXPECT_FALSE(made);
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
            if (c.state == platform::eReadState::Ended) EXPECT_EQ(got, c.sent);
            close(connection);
        }
    }
    EXPECT_FALSE(platform::FileExists(folder.Full("editor.sock")));

    // Without a runtime folder a private one is made, and goes with the socket.
    const std::string own = platform::LocalSocketFolder("", &made);
    ASSERT_TRUE(made);
    struct stat st;
    ASSERT_EQ(stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    {
        platform::cLocalListener listener;
        ASSERT_TRUE(listener.Listen(own + "/e.sock", own));
    }
    EXPECT_FALSE(platform::FileExists(own));
}

}  // namespace
