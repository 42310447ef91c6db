// The built Game on a copy of the ready folder, run headless as a player
// would start it: the data question, the title, Escape.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/bmp_file.h"
#include "platform/os/files.h"
#include "platform/text/cp932.h"
#include "tests/support/program_run.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

const std::string kReady = T4_READY_DIR;

cBmpFile ReadPicture(const std::string& nativePath) {
    cBmpFile bmp;
    EXPECT_EQ(ReadBmpFile(nativePath, bmp), BmpStatus::Ok) << nativePath;
    return bmp;
}

uint32_t PixelOf(const cBmpFile& bmp, int x, int y) {
    const uint8_t* row = bmp.Row(y);
    if (bmp.bitCount == 8) return bmp.IndexColour(row[x]);
    const int step = bmp.bitCount / 8;
    return (uint32_t(row[x * step + 2]) << 16) | (uint32_t(row[x * step + 1]) << 8) | row[x * step];
}

// A copy of what the ready folder ships (not a data folder a developer's run left there).
class ReadyFolderTest : public ::testing::Test {
protected:
    ReadyFolderTest() {
        for (const char* entry : {"default", "bmp", "wave", "bgm"})
            EXPECT_TRUE(platform::CopyTree(kReady + "/" + entry, folder.Full(entry))) << entry;
        EXPECT_TRUE(platform::CopyFileBytes(kReady + "/Game", folder.Full("Game")));
        EXPECT_TRUE(platform::CopyFileBytes(kReady + "/System.ini", folder.Full("System.ini")));
        chmod(folder.Full("Game").c_str(), 0700);
        platform::MakeDirectory(folder.Full("run"));
        chmod(folder.Full("run").c_str(), 0700);
        folder.Write("script.txt", "box yes\nshot 60 shot.bmp\nkey 61 down 27\n");
    }
    // Boot.dat: the renderer kept, do not ask.
    void KeepRenderer(int renderer) {
        folder.Write("user_data/Boot.dat", Bytes().i32(586).i32(2).i32(renderer).i32(1).i32(0).vec());
    }
    // One run to its end: the exit status; the boxes' lines go to `asked`.
    int Run(std::string& asked) {
        GameProgramRun game(folder.Full("Game"), folder.Full("run"), folder.Full("script.txt"), folder.Full("err.txt"));
        const int status = game.Wait();
        asked = folder.ReadText("err.txt");
        return status;
    }
    static int Answers(const std::string& asked) {
        int n = 0;
        for (std::size_t at = asked.find(" -> "); at != std::string::npos; at = asked.find(" -> ", at + 1)) ++n;
        return n;
    }
    // The shot's rows 0 to 239 are the title picture through its colours, and
    // the opaque pixels of the cursor cell stand at (160, 240).
    void ExpectTitleShown(const std::string& what) {
        const cBmpFile shot = ReadPicture(folder.Full("shot.bmp"));
        ASSERT_EQ(shot.width, 640) << what;
        ASSERT_EQ(shot.height, 480) << what;
        const cBmpFile title = ReadPicture(folder.Full("bmp/Title.bmp"));
        int wrong = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 640; ++x) wrong += PixelOf(shot, x, y) != PixelOf(title, x, y);
        EXPECT_EQ(wrong, 0) << what;
        const cBmpFile accessory = ReadPicture(folder.Full("bmp/Accessory.bmp"));
        int opaque = 0;
        wrong = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (accessory.Row(y)[x] == 0) continue;
                ++opaque;
                wrong += PixelOf(shot, 160 + x, 240 + y) != PixelOf(accessory, x, y);
            }
        EXPECT_GT(opaque, 0) << what;
        EXPECT_EQ(wrong, 0) << what;
    }

    TempFolder folder;
};

// The first start builds data\ from default\ after its one question; the
// second asks nothing; both show the title.
class ReadyFolderRun : public ReadyFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadyFolderRun, TheGameReachesItsTitleAndEndsOnEscape) {
    KeepRenderer(GetParam());
    std::string asked;
    ASSERT_EQ(Run(asked), 0) << asked;
    EXPECT_EQ(Answers(asked), 1) << asked;
    EXPECT_NE(asked.find(platform::Cp932ToUtf8("データが存在しません！デフォルトデータを作成しますか？")), std::string::npos)
        << asked;
    const std::vector<std::string> factory = FilesBelow(folder.Full("default"));
    ASSERT_FALSE(factory.empty());
    EXPECT_EQ(FilesBelow(folder.Full("data")), factory);
    for (const std::string& file : factory) EXPECT_EQ(folder.Read("data/" + file), folder.Read("default/" + file)) << file;
    const std::string report = folder.ReadText("Report_Game.txt");
    EXPECT_EQ(report.rfind("App : ver 586", 0), 0u) << report;
    EXPECT_EQ(report.find("err V["), std::string::npos) << report;
    EXPECT_EQ(report.find("did not stop"), std::string::npos) << report;
    ExpectTitleShown("first start");

    ASSERT_EQ(Run(asked), 0) << asked;
    EXPECT_EQ(Answers(asked), 0) << asked;
    ExpectTitleShown("second start");
}

INSTANTIATE_TEST_SUITE_P(Renderers, ReadyFolderRun, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "RendererPath" : "SurfacePath");
                         });

TEST_F(ReadyFolderTest, EightBitFullScreenShowsTheSameTitle) {
    KeepRenderer(0);
    std::string ini = folder.ReadText("System.ini");
    const std::size_t at = ini.find("WindowMode=1");
    ASSERT_NE(at, std::string::npos) << ini;
    ini.replace(at, 12, "WindowMode=0");
    folder.Write("System.ini", ini);
    std::string asked;
    ASSERT_EQ(Run(asked), 0) << asked;
    EXPECT_EQ(Answers(asked), 1) << asked;
    EXPECT_NE(folder.ReadText("Report_Game.txt").find("Bpp : 8"), std::string::npos);
    ExpectTitleShown("8-bit full screen");
}

}  // namespace
}  // namespace t4test
