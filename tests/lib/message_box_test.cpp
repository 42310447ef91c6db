/*
 * Checks that error boxes carry the error caption and the full text, that a full-screen box
 * switches the display to GDI mode around the box and back, and that running out of memory shows a
 * message and asks the program to close once. ScriptedMessageBox records each box shown and
 * answers from a script.
 */
#include <gtest/gtest.h>

#include "lib/gfx_state.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::ScriptedMessageBox;

TEST(MessageBox, ErrorBoxesCarryTheCaption) {
    ScriptedMessageBox boxes;
    ErrorBoxF("%s のロードに失敗！", "a.dat");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].caption, t4test::SjisEq("エラー"));
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("a.dat のロードに失敗！"));
    const std::string longText(3000, 'x');
    ErrorBox(longText);
    EXPECT_EQ(boxes.shown[1].text, longText);  // no 1024-byte cut
    // With the error log set up with 0, DebugErrorBoxF returns 0 and shows no further box.
    InitErrorLog(0, "EC_Game.txt");
    EXPECT_EQ(DebugErrorBoxF("%d", 1), 0);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST(MessageBox, FullScreenBoxReturnsTheButtonAndRestoresTheScreen) {
    ScriptedMessageBox boxes;
    std::vector<bool> switches;
    g_Graphics.bInitDone = true;
    g_Graphics.bWindowed = false;
    g_Graphics.setGdiMode = [&](bool on) {
        switches.push_back(on);
        return true;
    };
    // The scripted answer is what MessageBoxActive returns.
    boxes.answers = {win::IDYES};
    EXPECT_EQ(MessageBoxActive("q", "c", win::MB_YESNO), win::IDYES);
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));

    // A refused switch shows nothing.
    g_Graphics.setGdiMode = [](bool) { return false; };
    // When the mode switch fails, the call returns 0 without showing a box.
    EXPECT_EQ(MessageBoxActive("q", "c", win::MB_YESNO), 0);
    EXPECT_EQ(boxes.shown.size(), 1u);

    // Windowed: an ordinary box, no switch.
    switches.clear();
    g_Graphics.bWindowed = true;
    EXPECT_EQ(MessageBoxActive("q", "c", win::MB_OK), win::IDOK);
    EXPECT_TRUE(switches.empty());
    // Releasing the graphics state clears the init flag set at the start.
    DDReleaseState();
    EXPECT_FALSE(g_Graphics.bInitDone);
}

TEST(MessageBox, OutOfMemoryAsksToClose) {
    ScriptedMessageBox boxes;
    t4test::CloseHookCounter close;
    OutOfMemory();
    EXPECT_THAT(boxes.shown.at(0).text, t4test::SjisEq("メモリが不足しています！"));
    EXPECT_EQ(close.count, 1);
}
