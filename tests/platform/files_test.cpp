#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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
    std::string reason;
    EXPECT_FALSE(platform::WriteFileAtomic("missing/f.dat", "x", 1, &reason));
    EXPECT_EQ(reason, "No such file or directory");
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
            std::string reason;
            bool saved;
            {
                t4test::WithoutFileOverride lowered;
                saved = platform::WriteFileAtomic(c.target, "new", 3, &reason);
            }
            EXPECT_EQ(saved, c.reason == nullptr);
            if (c.reason) {
                EXPECT_EQ(reason, c.reason);
            }
            c.check(folder);
            EXPECT_EQ(platform::ListFolder("."), before);
        }
    }
    platform::SetSaveTestHooks(nullptr, false);
}

TEST(Files, AKilledSaveLeavesTheOldFileAndNoLeftoverAfterTheNextSave) {
    const std::vector<uint8_t> large(16u << 20, 7);
    for (bool namedTemporary : {false, true}) {
        SCOPED_TRACE(namedTemporary ? "named temporary" : "unnamed temporary");
        TempFolder folder;
        folder.Write("big.stg4_586", "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::SetSaveTestHooks([](std::size_t written) {
                if (written >= (4u << 20)) ::raise(SIGKILL);
            }, namedTemporary);
            platform::WriteFileAtomic("big.stg4_586", large.data(), large.size());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(folder.ReadText("big.stg4_586"), "old");
        // Only the named temporary can outlive its process; the next save of
        // that target removes it.
        EXPECT_EQ(platform::ListFolder(".").size(), namedTemporary ? 2u : 1u);
        platform::SetSaveTestHooks(nullptr, namedTemporary);
        EXPECT_TRUE(platform::WriteFileAtomic("big.stg4_586", large.data(), large.size()));
        platform::SetSaveTestHooks(nullptr, false);
        EXPECT_EQ(folder.Read("big.stg4_586"), large);
        EXPECT_EQ(platform::ListFolder("."), (std::vector<std::string>{"big.stg4_586"}));
    }
}
