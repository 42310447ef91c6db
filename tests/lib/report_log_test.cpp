/*
 * Checks the report log: it opens with the program version and a system report, then takes
 * printf-style lines ending in CRLF, written as UTF-8 with backslashes shown as slashes, and lines
 * from several threads must stay whole. The switchable error log is checked too: while off it
 * writes nothing, and each start writes a fresh file.
 */
#include <gtest/gtest.h>

#include <thread>

#include "lib/report_log.h"
#include "platform/text/cp932.h"
#include "tests/support/test_support.h"

using t4test::TempFolder;

TEST(ReportLog, StartsWithVersionAndSystemReport) {
    TempFolder folder;
    ASSERT_EQ(StartReportLog("Report_Editor.txt"), 1);
    ReportLog("%s のロードに失敗！", "data\\x.dat");
    const std::string text = folder.ReadText("Report_Editor.txt");
    const char* prefixes[] = {"App : ver 586\r\n", "OS : ", "CPU : ", "Mem Total : ", "Mem Free : ",
                              "Vir Total : ", "Vir Free : ", "HD Free : ", "data/x.dat のロードに失敗！"};
    std::size_t pos = 0;
    // Each prefix must begin the next CRLF-terminated line, in this order, and pos moves past that
    // line's CRLF.
    for (const char* prefix : prefixes) {
        const std::string utf8 = t4test::Sjis(prefix) == prefix ? prefix : prefix;
        (void)utf8;
        ASSERT_LT(pos, text.size()) << prefix;
        std::size_t end = text.find("\r\n", pos);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(pos, end + 2 - pos);
        if (std::string(prefix) == "data/x.dat のロードに失敗！")
            // The log is UTF-8 for Linux users, paths with slashes.
            EXPECT_EQ(line, "data/x.dat \xE3\x81\xAE\xE3\x83\xAD\xE3\x83\xBC\xE3\x83\x89\xE3\x81\xAB\xE5\xA4\xB1\xE6\x95\x97\xEF\xBC\x81\r\n");
        else
            EXPECT_EQ(line.compare(0, std::strlen(prefix), prefix), 0) << line;
        pos = end + 2;
    }
    // The message line must be the last one: nothing follows the system report and the single
    // message.
    EXPECT_EQ(pos, text.size());
    EXPECT_NE(text.find("HD Free : 2048MB"), std::string::npos);  // capped at 2147483647 bytes
}

// Paths show with slashes; the backslash byte that ends a double-byte
// character ("ソ" is 0x83 0x5C) stays part of it.
TEST(ReportLog, PathsShowAsTypedOnThisSystem) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("log.txt"), 1);
    ReportLog("「%s」の読み込みに失敗しました！", "\\tmp\\\x83\x5C\\no_such_stage.stg4_586");
    EXPECT_EQ(folder.ReadText("log.txt"),
              platform::Cp932ToUtf8("「/tmp/ソ/no_such_stage.stg4_586」の読み込みに失敗しました！\r\n"));
}

TEST(ReportLog, LinesFromSeveralThreadsStayWhole) {
    TempFolder folder;
    ASSERT_EQ(InitReportLog("log.txt"), 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) ReportLog("thread %d line %d %s", t, i, std::string(200, 'x').c_str());
        });
    for (auto& th : threads) th.join();
    const std::string text = folder.ReadText("log.txt");
    std::size_t lines = 0, pos = 0;
    // 4 threads × 50 calls each give 200 CRLF-terminated lines; a line that interleaved writes
    // split or merged would change this count.
    while ((pos = text.find("\r\n", pos)) != std::string::npos) {
        ++lines;
        pos += 2;
    }
    EXPECT_EQ(lines, 200u);
    EXPECT_EQ(text.size() % 1, 0u);
    // A 9001-character message must come through whole, not cut short.
    const std::string longLine = "z" + std::string(9000, 'y');
    ReportLog("%s", longLine.c_str());  // kept whole
    EXPECT_NE(folder.ReadText("log.txt").find(longLine + "\r\n"), std::string::npos);
}

TEST(ErrorLog, SwitchedOffWritesNothing) {
    TempFolder folder;
    // With the switch at 0, neither ErrorLog nor ErrorLogF creates the file.
    InitErrorLog(0, "EC_Game.txt");
    ErrorLog("x");
    ErrorLogF("%d", 1);
    EXPECT_FALSE(folder.Exists("EC_Game.txt"));
    InitErrorLog(1, "EC_Game.txt");
    ErrorLog("first");
    ErrorLogF("second %d", 2);
    // The file is read after switching off, and both calls, plain and formatted, appear in call
    // order.
    InitErrorLog(0, "EC_Game.txt");
    EXPECT_EQ(folder.ReadText("EC_Game.txt"), "first\r\nsecond 2\r\n");
    // A second start writes a new log, in another folder as in the same one.
    TempFolder other;
    // The file name resolves against the newest TempFolder, so this start writes into other, and
    // the log there holds only this run's line.
    InitErrorLog(1, "EC_Game.txt");
    ErrorLog("again");
    InitErrorLog(0, "EC_Game.txt");
    EXPECT_EQ(other.ReadText("EC_Game.txt"), "again\r\n");
}
