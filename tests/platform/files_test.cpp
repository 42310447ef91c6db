#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/os/files.h"
#include "tests/support/file_rights.h"
#include "tests/support/test_support.h"

using t4test::TempFolder;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

}  // namespace

TEST(Files, AtomicWriteLeavesNoTemporaryBehind) {
    TempFolder folder;
    ASSERT_TRUE(platform::WriteFileAtomic("f.dat", "abc", 3));
    ASSERT_TRUE(platform::WriteFileAtomic("f.dat", "de", 2));
    EXPECT_EQ(folder.ReadText("f.dat"), "de");
    EXPECT_EQ(platform::ListFolder("."), (std::vector<std::string>{"f.dat"}));
    int error = 0;
    EXPECT_FALSE(platform::WriteFileAtomic("missing/f.dat", "x", 1, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(platform::SystemErrorText(error), "No such file or directory");
    EXPECT_FALSE(platform::WriteFileAtomic(std::string("f.dat\0x", 7), "x", 1));
    EXPECT_EQ(folder.ReadText("f.dat"), "de");
}

// Each case saves "new" over a prepared target, on a file system with unnamed
// temporary files and on one without, as a user who cannot override modes.
TEST(Files, SavesRespectTheTargetAndReportWhyTheyFail) {
    const std::string longName = std::string(251, 'n') + ".dat";
    const struct {
        const char* what;
        std::string target;
        std::function<void(const TempFolder&)> prepare;
        const char* reason;  // null when the save succeeds
        std::function<void(const TempFolder&)> check;
    } cases[] = {
        {"a 255-byte name", longName, [&](const TempFolder& f) { f.Write(longName, "old"); }, nullptr,
         [&](const TempFolder& f) { EXPECT_EQ(f.ReadText(longName), "new"); }},
        {"a read-only file", "ro.dat",
         [](const TempFolder& f) {
             f.Write("ro.dat", "old");
             ::chmod(f.Full("ro.dat").c_str(), 0444);
         },
         "Permission denied",
         [](const TempFolder& f) {
             EXPECT_EQ(f.ReadText("ro.dat"), "old");
             EXPECT_EQ(ModeOf(f.Full("ro.dat")) & 0777, 0444u);
         }},
        {"a private file", "private.dat",
         [](const TempFolder& f) {
             f.Write("private.dat", "old");
             ::chmod(f.Full("private.dat").c_str(), 0600);
         },
         nullptr,
         [](const TempFolder& f) {
             EXPECT_EQ(f.ReadText("private.dat"), "new");
             EXPECT_EQ(ModeOf(f.Full("private.dat")) & 0777, 0600u);
         }},
        {"a link", "link.dat",
         [](const TempFolder& f) {
             f.Write("real/pointed.dat", "old");
             ::symlink("real/pointed.dat", f.Full("link.dat").c_str());
         },
         nullptr,
         [](const TempFolder& f) {
             EXPECT_TRUE(S_ISLNK(ModeOf(f.Full("link.dat"))));
             EXPECT_EQ(f.ReadText("real/pointed.dat"), "new");
             EXPECT_EQ(platform::ListFolder("real"), std::vector<std::string>{"pointed.dat"});
         }},
        {"a link to a file not there yet", "ahead.dat",
         [](const TempFolder& f) {
             f.Write("real/other.dat", "");
             ::symlink(f.Full("real/later.dat").c_str(), f.Full("ahead.dat").c_str());
         },
         nullptr,
         [](const TempFolder& f) {
             EXPECT_TRUE(S_ISLNK(ModeOf(f.Full("ahead.dat"))));
             EXPECT_EQ(f.ReadText("real/later.dat"), "new");
             EXPECT_EQ(platform::ListFolder("real"), (std::vector<std::string>{"later.dat", "other.dat"}));
         }},
        {"a folder", "folder", [](const TempFolder& f) { f.Write("folder/x", ""); }, "Is a directory",
         [](const TempFolder& f) { EXPECT_TRUE(f.Exists("folder/x")); }},
    };
    for (bool namedTemporary : {false, true}) {
        platform::SetSaveTestHooks(nullptr, namedTemporary);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (namedTemporary ? ", named temporary" : ""));
            TempFolder folder;
            c.prepare(folder);
            const std::vector<std::string> before = platform::ListFolder(".");
            int error = 0;
            bool saved;
            {
                t4test::WithoutFileOverride lowered;
                saved = platform::WriteFileAtomic(c.target, "new", 3, &error);
            }
            EXPECT_EQ(saved, c.reason == nullptr);
            if (c.reason) {
                EXPECT_EQ(platform::SystemErrorText(error), c.reason);
            }
            c.check(folder);
            EXPECT_EQ(platform::ListFolder("."), before);
        }
    }
    platform::SetSaveTestHooks(nullptr, false);
}

// A save killed midway keeps the old file. Only the named temporary can
// outlive its process; the next save of that target removes it, and so does
// the cleaning of the folder at the next start of either program.
TEST(Files, AKilledSaveLeavesTheOldFileAndNoLeftoverAfterTheNextSaveOrStart) {
    const std::vector<uint8_t> large(16u << 20, 7);
    for (bool namedTemporary : {false, true})
        for (bool byStart : {false, true}) {
            SCOPED_TRACE(std::string(namedTemporary ? "named temporary" : "unnamed temporary") +
                         (byStart ? ", cleaned at the start" : ", cleaned by the next save"));
            TempFolder folder;
            folder.Write("big.stg4_586", "old");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                platform::SetSaveTestHooks([](std::size_t written) {
                    if (written >= (4u << 20)) ::raise(SIGKILL);
                    return 0;
                }, namedTemporary);
                platform::WriteFileAtomic("big.stg4_586", large.data(), large.size());
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            EXPECT_EQ(folder.ReadText("big.stg4_586"), "old");
            EXPECT_EQ(platform::ListFolder(".").size(), namedTemporary ? 2u : 1u);
            if (byStart) {
                platform::RemoveStaleSaveTemporaries(folder.Path());
                EXPECT_EQ(platform::ListFolder("."), (std::vector<std::string>{"big.stg4_586"}));
            }
            platform::SetSaveTestHooks(nullptr, namedTemporary);
            EXPECT_TRUE(platform::WriteFileAtomic("big.stg4_586", large.data(), large.size()));
            platform::SetSaveTestHooks(nullptr, false);
            EXPECT_EQ(folder.Read("big.stg4_586"), large);
            EXPECT_EQ(platform::ListFolder("."), (std::vector<std::string>{"big.stg4_586"}));
        }
}

// The cleaning at a start takes only what is surely a killed save's: a
// temporary name of the saves, a regular file of this user that no save
// holds. A running save's file, other names, a link, a FIFO or a second
// name of a file under such a name and another user's file stay.
TEST(Files, TheStartCleaningRemovesNothingButStaleTemporariesOfOurOwn) {
    TempFolder folder;
    const std::vector<std::string> stale = {".0123456789abcdef-fedcba9876543210.t4save", ".0123456789abcdef.t4save"};
    std::vector<std::string> kept = {"notes.t4save", ".0123456789abcdef-fedcba987654321.t4save",
                                     ".0123456789abcdeg.t4save", "w1-1.stg4_586", ".1111111111111111-held.t4save",
                                     ".1111111111111111-2222222222222222.t4save"};
    for (const std::string& name : stale) folder.Write(name, "left");
    for (const std::string& name : kept) folder.Write(name, "kept");
    const int held = ::open(folder.Full(kept.back()).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);  // a save running in another process
    const std::string fifo = ".3333333333333333-4444444444444444.t4save";
    ASSERT_EQ(::mkfifo(folder.Full(fifo).c_str(), 0644), 0);
    const std::string link = ".5555555555555555-6666666666666666.t4save";
    ASSERT_EQ(::symlink(folder.Full("w1-1.stg4_586").c_str(), folder.Full(link).c_str()), 0);
    const std::string second = ".9999999999999999-aaaaaaaaaaaaaaaa.t4save";
    ASSERT_EQ(::link(folder.Full("w1-1.stg4_586").c_str(), folder.Full(second).c_str()), 0);
    kept.insert(kept.end(), {fifo, link, second});
    const std::string foreign = ".7777777777777777-8888888888888888.t4save";
    folder.Write(foreign, "theirs");
    if (::chown(folder.Full(foreign).c_str(), 54321, 54321) == 0) {
        kept.push_back(foreign);
    } else {
        EXPECT_NE(::getuid(), 0u) << "only root may give a file to another user";
        ::unlink(folder.Full(foreign).c_str());
    }

    platform::RemoveStaleSaveTemporaries(folder.Path());
    ::close(held);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(platform::ListFolder("."), kept);
    EXPECT_EQ(folder.ReadText("w1-1.stg4_586"), "kept");
}

// Only regular files are read: a FIFO (which would block the open until a
// writer came), a device or a folder in a file's place is refused at once;
// a file larger than its kind may be is refused by its size, unread.
TEST(Files, OnlyRegularFilesOfTheirKindsSizeAreRead) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.Full("fifo.dat").c_str(), 0644), 0);
    folder.Write("folder/x", "");
    folder.Write("small.dat", "four");
    const int sparse = ::open(folder.Full("huge.dat").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(sparse, 0);
    ASSERT_EQ(::ftruncate(sparse, off_t{64} << 30), 0);  // 64 GB of holes
    ::close(sparse);
    const struct {
        std::string path;
        std::size_t limit;
        platform::eFileRead result;
        std::size_t bytes;
    } cases[] = {
        {folder.Full("fifo.dat"), 100, platform::eFileRead::Unreadable, 0},
        {"/dev/zero", 100, platform::eFileRead::Unreadable, 0},
        {folder.Full("folder"), 100, platform::eFileRead::Unreadable, 0},
        {folder.Full("missing.dat"), 100, platform::eFileRead::Missing, 0},
        {folder.Full("small.dat"), 4, platform::eFileRead::Read, 4},
        {folder.Full("small.dat"), 3, platform::eFileRead::TooLarge, 0},
        {folder.Full("huge.dat"), platform::kLargestFileRead, platform::eFileRead::TooLarge, 0},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(7, 1);
        EXPECT_EQ(platform::ReadRegularFile(c.path, bytes, c.limit), c.result) << c.path;
        EXPECT_EQ(bytes.size(), c.bytes) << c.path;
        EXPECT_EQ(platform::ReadWholeFile(c.path, bytes, c.limit), c.result == platform::eFileRead::Read) << c.path;
    }
    EXPECT_EQ(platform::OpenRegularFile(folder.Full("fifo.dat")), -1);
}

// Eight threads save one file a hundred times each while a reader watches
// it: every save succeeds, the file is always one whole save, and no
// temporary file stays; on file systems with unnamed temporary files and
// without.
TEST(Files, ConcurrentSavesOfOneFileNeverMeet) {
    constexpr int kThreads = 8;
    constexpr int kSaves = 100;
    constexpr std::size_t kSize = 64 << 10;
    for (bool namedTemporary : {false, true}) {
        SCOPED_TRACE(namedTemporary ? "named temporary" : "unnamed temporary");
        TempFolder folder;
        platform::SetSaveTestHooks(nullptr, namedTemporary);
        ASSERT_TRUE(platform::WriteFileAtomic("shared.dat", std::vector<uint8_t>(kSize, 0).data(), kSize));
        std::atomic<int> failures{0}, torn{0};
        std::atomic<bool> done{false};
        std::thread reader([&] {
            while (!done.load()) {
                std::vector<uint8_t> bytes;
                if (!platform::ReadWholeFile("shared.dat", bytes)) continue;
                // A whole save is kSize copies of one byte.
                if (bytes.size() != kSize || std::count(bytes.begin(), bytes.end(), bytes[0]) != long(kSize)) ++torn;
            }
        });
        std::vector<std::thread> savers;
        for (int t = 0; t < kThreads; ++t)
            savers.emplace_back([&, t] {
                for (int i = 0; i < kSaves; ++i) {
                    const std::vector<uint8_t> bytes(kSize, static_cast<uint8_t>(t * kSaves + i));
                    if (!platform::WriteFileAtomic("shared.dat", bytes.data(), bytes.size())) ++failures;
                }
            });
        for (std::thread& s : savers) s.join();
        done = true;
        reader.join();
        platform::SetSaveTestHooks(nullptr, false);
        EXPECT_EQ(failures.load(), 0);
        EXPECT_EQ(torn.load(), 0);
        EXPECT_EQ(platform::ListFolder("."), std::vector<std::string>{"shared.dat"});
    }
}

// The logs are made afresh as files of their own: a link at the name (even
// one leading out), a FIFO or a socket gives way; a folder does not. Appends
// go only to a regular file.
TEST(Files, ALogIsMadeAfreshNeverThroughALinkOrIntoAFifo) {
    TempFolder folder;
    TempFolder outside;
    outside.Write("target.txt", "outside");
    ASSERT_EQ(::symlink(outside.Full("target.txt").c_str(), folder.Full("linked.txt").c_str()), 0);
    ASSERT_EQ(::symlink(outside.Full("made.txt").c_str(), folder.Full("dangling.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder.Full("fifo.txt").c_str(), 0644), 0);
    folder.Write("folder.txt/x", "");
    for (const char* name : {"linked.txt", "dangling.txt", "fifo.txt", "plain.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(platform::CreateFreshFile(folder.Full(name)));
        EXPECT_TRUE(S_ISREG(ModeOf(folder.Full(name))));
        ASSERT_TRUE(platform::AppendToRegularFile(folder.Full(name), "line\n", 5));
        ASSERT_TRUE(platform::AppendToRegularFile(folder.Full(name), "more\n", 5));
        EXPECT_EQ(folder.ReadText(name), "line\nmore\n");
    }
    EXPECT_FALSE(platform::CreateFreshFile(folder.Full("folder.txt")));
    EXPECT_TRUE(folder.Exists("folder.txt/x"));
    EXPECT_EQ(outside.ReadText("target.txt"), "outside");
    EXPECT_FALSE(outside.Exists("made.txt"));

    ASSERT_EQ(::symlink(outside.Full("target.txt").c_str(), folder.Full("later.txt").c_str()), 0);
    ASSERT_EQ(::mkfifo(folder.Full("later.fifo").c_str(), 0644), 0);
    EXPECT_FALSE(platform::AppendToRegularFile(folder.Full("later.txt"), "x", 1));
    EXPECT_FALSE(platform::AppendToRegularFile(folder.Full("later.fifo"), "x", 1));
    EXPECT_FALSE(platform::AppendToRegularFile(folder.Full("none.txt"), "x", 1));
    EXPECT_EQ(outside.ReadText("target.txt"), "outside");
}
