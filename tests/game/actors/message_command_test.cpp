// The message command: windows with IDs that are reset, replaced or erased,
// the waits of held messages, the character a window belongs to, and the
// message hold of flows and items.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "game/actors/hero.h"
#include "game/actors/message.h"
#include "game/actors/stage_commands.h"
#include "tests/game/actors/flow_fixture.h"
#include "tests/game/actors/screen_fixture.h"

namespace t4test {
namespace {

// Parameters of the message command.
enum : int { kPosition = 0, kUntil = 6, kTime = 7, kHold = 8, kHasId = 12, kId = 13, kErase = 15 };

// The character command set uses cmd::Message; any other set uses command number 4.
cEdCommand Message(const char* text, int set = kCommandSetChara) {
    cEdCommand c = CommandWith(set == kCommandSetChara ? cmd::Message : 4, {}, set);
    c.m_Text = text;
    return c;
}

// An ID takes effect only with the has-ID flag also set.
cEdCommand WithId(cEdCommand c, int id) {
    c.m_Params[kHasId] = 1;
    c.m_Params[kId] = id;
    return c;
}

class MessageCommandTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartScreen(Path::DD32);
        chara = &MakeChara(100, 100);
    }
    // DoMessage is called on the fixture's character, with the message hold passed on unchanged.
    int Show(const cEdCommand& command, int messageHold = 0) { return DoMessage(*chara, command, messageHold); }
    cSafeList<cMessage>& Messages() { return scene->m_lstMessages; }
    std::size_t Surfaces() const { return scene->m_lstMessageSurfaces.size(); }

    cTestChara* chara = nullptr;
};

// Because "12" and "34" measure the same, the command with ID 5 updates the existing window: the
// same object, place in the list and surface, with the new text and offset.
TEST_F(MessageCommandTest, ATextOfTheSameSizeResetsTheWindowInPlace) {
    Show(WithId(Message("12"), 5));
    Messages().emplace_back(sMessageArgs());  // shown after it
    cMessage* shown = &Messages().front();
    DDSURFACEDATA* surface = shown->m_pSurface;
    int w1, h1, w2, h2;
    MeasureMessageText("12", false, w1, h1);
    MeasureMessageText("34", false, w2, h2);
    // These asserts guard the premise that both texts are the same size.
    ASSERT_EQ(w1, w2);
    ASSERT_EQ(h1, h2);
    cEdCommand again = WithId(Message("34"), 5);
    again.m_Params[3] = 7;  // offset x
    Show(again);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(&Messages().front(), shown);
    EXPECT_EQ(shown->m_strText, "34");
    EXPECT_EQ(shown->m_nOffsetX, 7);
    EXPECT_EQ(shown->m_pSurface, surface);
    EXPECT_EQ(Surfaces(), 1u);
}

// A text that measures larger replaces the window with ID 5 in its place, second in the list. Only
// the surfaces of "first" and the new window remain.
TEST_F(MessageCommandTest, ALongerTextTakesTheOldWindowsPlace) {
    Show(Message("first"));
    Show(WithId(Message("12"), 5));
    Messages().emplace_back(sMessageArgs());
    Show(WithId(Message("12345678"), 5));
    ASSERT_EQ(Messages().size(), 3u);
    const cMessage& replaced = *std::next(Messages().begin());
    EXPECT_EQ(replaced.m_strText, "12345678");
    EXPECT_EQ(Messages().front().m_strText, "first");
    // An entry made from default sMessageArgs has the wait kind.
    EXPECT_EQ(Messages().back().m_nKind, kMessageWait);
    EXPECT_EQ(Surfaces(), 2u);  // the old window's surface went with it
}

// Erase removes a window only when the command's ID matches, and takes its surface with it.
TEST_F(MessageCommandTest, EraseNeedsTheId) {
    Show(WithId(Message("12"), 5));
    cEdCommand erase = Message("");
    erase.m_Params[kErase] = 1;
    Show(erase);  // no ID: nothing
    Show(WithId(erase, 6));
    EXPECT_EQ(Messages().size(), 1u);
    Show(WithId(erase, 5));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Surfaces(), 0u);
}

// With m_bQuit set, even a held message neither opens a window nor starts a modal wait.
TEST_F(MessageCommandTest, NothingWhileTheSceneCloses) {
    scene->m_bQuit = 1;
    cEdCommand held = Message("12");
    held.m_Params[kHold] = 1;
    Show(held);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(scene->modalWaits.empty());
}

// Until-key plays system sound 11 with a delay of 10 unless a message hold is given, which drops
// both. Show-for-time 3 waits 18 frames. Until-stage-end leaves the preset wait state as it was.
TEST_F(MessageCommandTest, AHeldMessageWaitsAndIsTakenAwayAfterwards) {
    struct {
        int until, time, messageHold, sounds;
        sWaitState wait;
    } const cases[] = {
        {kShowUntilKey, 0, 0, 1, {kWaitMessage, 10, 1, 0, 0}},
        {kShowUntilKey, 0, 1, 0, {kWaitMessage, 0, 1, 0, 0}},
        {kShowForTime, 3, 0, 0, {kWaitMessage, 0, 0, 18, 0}},
        {kShowUntilStageEnd, 0, 0, 0, {kWaitTally, 1, 1, 77, 5}},  // the wait state is left as it is
    };
    for (const auto& c : cases) {
        scene->calls.clear();
        scene->modalWaits.clear();
        // A preset with every field set shows which fields the command wrote.
        scene->m_WaitState = sWaitState{kWaitTally, 1, 1, 77, 5};
        cEdCommand held = Message("12");
        held.m_Params[kUntil] = c.until;
        held.m_Params[kTime] = c.time;
        held.m_Params[kHold] = 1;
        bool shownDuringTheWait = false;
        // Runs inside the modal wait, so it sees the message while it is still shown.
        scene->duringModalWait = [&] {
            shownDuringTheWait = Messages().size() == 1 && Messages().back().m_strText == "12";
        };
        Show(held, c.messageHold);
        EXPECT_EQ(scene->CallCount("PlaySystemSe"), c.sounds) << "mode " << c.until;
        if (c.sounds) {
            EXPECT_EQ(scene->calls[0].args, std::vector<int>{11});
        }
        ASSERT_EQ(scene->modalWaits.size(), 1u);
        const sWaitState& w = scene->modalWaits[0];
        EXPECT_EQ(w.mode, c.wait.mode) << "mode " << c.until;
        EXPECT_EQ(w.delay, c.wait.delay) << "mode " << c.until;
        EXPECT_EQ(w.waitForKey, c.wait.waitForKey) << "mode " << c.until;
        EXPECT_EQ(w.frames, c.wait.frames) << "mode " << c.until;
        EXPECT_EQ(w.elapsed, c.wait.elapsed) << "mode " << c.until;
        EXPECT_TRUE(shownDuringTheWait);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Surfaces(), 0u);
    }
}

TEST_F(MessageCommandTest, AHeldMessageThatEndedDuringTheWaitLeavesTheOthers) {
    Show(Message("other"));
    cEdCommand held = Message("12");
    held.m_Params[kUntil] = kShowForTime;
    held.m_Params[kHold] = 1;
    // The callback erases the held message during the wait; afterwards the command must not remove
    // any other message.
    scene->duringModalWait = [&] { scene->EraseMessage(std::prev(Messages().end())); };
    Show(held);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages().front().m_strText, "other");
}

TEST_F(MessageCommandTest, TheWindowBelongsToTheCharacterOrTheHero) {
    cHero hero;
    scene->hero = &hero;
    // Position modes 1 to 3 attach the window to the character, 4 to 6 to the hero, and 0, 7 and 8
    // to nothing.
    const cChara* const targets[] = {nullptr, chara, chara, chara, &hero, &hero, &hero, nullptr, nullptr};
    for (int mode = 0; mode < 9; ++mode) {
        cEdCommand c = Message("12");
        c.m_Params[kPosition] = mode;
        Show(c);
        EXPECT_EQ(Messages().back().m_pTarget, targets[mode]) << "mode " << mode;
    }
}

TEST_F(MessageCommandTest, AMessageThatFollowsAMessageOfItsFlowOpensWithoutZoom) {
    chara->SetFlows(cSafeVector<cEdFlow>{Flow(trig::None, {Message("a"), Message("b")})}, 0, 1);
    chara->m_vFlowRuns.At(0).Start(*chara);
    // Steps until both messages are shown, with at most four steps.
    for (int step = 0; step < 4 && Messages().size() < 2; ++step) chara->StepFlows(0);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages().front().m_bZoom, 1);
    EXPECT_EQ(Messages().back().m_bZoom, 0);
}

// Only the first of two item messages zooms in. After them the scene's item message hold is left
// at 1.
TEST_F(MessageCommandTest, AnItemsSecondMessageOpensWithoutZoom) {
    cHero hero;
    scene->hero = &hero;
    cEdChara def;
    def.m_Control = 0;
    def.m_HP = 10;
    hero.InitHeroForStage(1, def, 0, 0);
    EXPECT_EQ(hero.RunItemCommands(cSafeVector<cEdCommand>{Message("a", kCommandSetItem), Message("b", kCommandSetItem)}),
              0);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages().front().m_bZoom, 1);
    EXPECT_EQ(Messages().back().m_bZoom, 0);
    EXPECT_EQ(scene->m_nItemMessageHold, 1);
}

}  // namespace
}  // namespace t4test
