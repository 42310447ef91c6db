// System.ini: the byte-level reader against hand-written files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/shell/system_ini.h"
#include "model/system_data.h"
#include "tests/support/test_support.h"

namespace t4test {
namespace {

// Rows with defaults that differ from every value the files set.
cSafeVector<cEdSysText2> Rows() {
    const char* keys[] = {"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache",
                          "DD_FontCache", "DD_VideoStretch", "ShowFps"};
    cSafeVector<cEdSysText2> rows;
    for (int k = 0; k < 8; ++k) rows.PushBack(cEdSysText2(0, keys[k], 100 + k));
    cEdSysText2 stage(1, "FreeStage", 0);
    stage.m_Value = "data\\stg4\\first.stg4";
    rows.PushBack(stage);
    return rows;
}

cSystemConfig Defaults() {
    cSystemConfig config;
    SetSystemIniDefaults(config, Rows());
    return config;
}

void ExpectSame(cSystemConfig got, cSystemConfig want, const std::string& name) {
    for (int k = 0; k < 8; ++k) EXPECT_EQ(*got.IntField(k), *want.IntField(k)) << name << " field " << k;
    EXPECT_EQ(got.FreeStage, want.FreeStage) << name;
}

std::string WithCrLf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

struct Case {
    const char* name;
    std::string file;  // LF line ends; each case also runs with CR LF
    int result;
    std::function<void(cSystemConfig&)> change;  // the defaults as the file leaves them
};

class SystemIniTest : public ::testing::Test {
protected:
    int Read(const std::string& bytes, cSystemConfig& config) {
        folder.Write("System.ini", std::vector<uint8_t>(bytes.begin(), bytes.end()));
        config = Defaults();
        return ReadSystemIni("System.ini", config, Rows());
    }
    TempFolder folder;
};

TEST_F(SystemIniTest, ReadsLinesAsTheByteRulesSay) {
    std::string longValue = std::string(2046, '0') + "7" + std::string(953, '9');  // 3000 bytes
    std::string manyLines;
    for (int i = 0; i < 10000; ++i) manyLines += "Bpp=8\n";
    const Case cases[] = {
        {"one key", "Bpp=16\nExit\n", 1, [](cSystemConfig& c) { c.Bpp = 16; }},
        // Blanks go from the key, but a value that starts with one is empty;
        // "16" is then a line without "=".
        {"blanks around =", " Bpp = 16\nExit\n", 1, [](cSystemConfig& c) { c.Bpp = 0; }},
        {"comment after a blank", "Bpp=16 /x\nExit\n", 1, [](cSystemConfig& c) { c.Bpp = 16; }},
        {"two settings on a line", "Bpp=16/VSync=0\nExit\n", 1,
         [](cSystemConfig& c) {
             c.Bpp = 16;
             c.VSync = 0;
         }},
        {"the later of two", "Bpp=16\nBpp=32\nExit\n", 1, [](cSystemConfig& c) { c.Bpp = 32; }},
        {"a stage name", "FreeStage=data\\stg4\\x.stg4 /the stage\nExit\n", 1,
         [](cSystemConfig& c) { c.FreeStage = "data\\stg4\\x.stg4"; }},
        {"unknown keys and exit in lower case", "Speed=3\nexit\nShowFps=2\nExit\n", 1,
         [](cSystemConfig& c) { c.ShowFps = 2; }},
        {"exit without its line feed", "Bpp=16\nExit", 0, [](cSystemConfig& c) { c.Bpp = 16; }},
        {"the end inside a value", "Bpp=16", 0, [](cSystemConfig&) {}},
        {"NUL in the first key", std::string("Bp\0p=16\nExit\n", 13), 1, [](cSystemConfig&) {}},
        {"NUL ends a value only", std::string("Bpp=16\0VSync=5\nExit\n", 20), 1,
         [](cSystemConfig& c) {
             c.Bpp = 16;
             c.VSync = 5;
         }},
        {"10000 lines without exit", manyLines, 1, [](cSystemConfig& c) { c.Bpp = 8; }},
        {"a value of 3000 bytes", "Bpp=" + longValue + "\nVSync=1\nExit\n", 1,
         [](cSystemConfig& c) {
             c.Bpp = 7;  // its first 2047 bytes
             c.VSync = 1;
         }},
        {"a key of 3000 bytes", std::string(3000, 'K') + "=4\nWindowMode=3\nExit\n", 1,
         [](cSystemConfig& c) { c.WindowMode = 3; }},
    };
    for (const Case& k : cases) {
        for (bool crlf : {false, true}) {
            const std::string name = std::string(k.name) + (crlf ? " (CR LF)" : " (LF)");
            cSystemConfig got;
            EXPECT_EQ(Read(crlf ? WithCrLf(k.file) : k.file, got), k.result) << name;
            cSystemConfig want = Defaults();
            k.change(want);
            ExpectSame(got, want, name);
        }
    }
}

TEST_F(SystemIniTest, StageNamesOfTwoTo259BytesAndTheirCarriageReturn) {
    cSystemConfig got;
    // One character is too short: the default stays. Followed by a CR it is
    // two bytes, which the field takes, CR and all.
    Read("FreeStage=a\nExit\n", got);
    EXPECT_EQ(got.FreeStage, "data\\stg4\\first.stg4");
    Read("FreeStage=a\r\nExit\r\n", got);
    EXPECT_EQ(got.FreeStage, "a\r");
    Read("FreeStage=" + std::string(259, 's') + "\nExit\n", got);
    EXPECT_EQ(got.FreeStage.size(), 259u);
    Read("FreeStage=" + std::string(260, 's') + "\nExit\n", got);
    EXPECT_EQ(got.FreeStage, "data\\stg4\\first.stg4");
}

TEST_F(SystemIniTest, MissingFileAndShortRowLists) {
    cSystemConfig config = Defaults();
    EXPECT_EQ(ReadSystemIni("System.ini", config, Rows()), 0);
    ExpectSame(config, Defaults(), "missing file");

    // Fewer than nine rows: the checked access reports and row 0 stands in.
    CloseHookCounter closes;
    cSafeVector<cEdSysText2> rows = Rows();
    rows.resize(3);
    SetSystemIniDefaults(config, rows);
    EXPECT_EQ(config.ShowFps, 100);
    EXPECT_EQ(config.FreeStage, "");
    EXPECT_GT(closes.count, 0);
    // Rows are taken by position: row 2 feeds Bpp whatever its key.
    rows = Rows();
    rows.At(2).m_Key = "Depth";
    folder.Write("System.ini", "Depth=24\nBpp=8\nExit\n");
    config = Defaults();
    EXPECT_EQ(ReadSystemIni("System.ini", config, rows), 1);
    EXPECT_EQ(config.Bpp, 24);
}

}  // namespace
}  // namespace t4test
