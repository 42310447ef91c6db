/*
 * Checks how a character judges key conditions against the recorded key history. MatchKeySequence
 * covers sequences within an ease, press windows, judgement modes, released keys and forward keys
 * that turn with facing. It also covers how a key condition starts flows under hold repeat, and
 * the untimed helpers CurrentDirectionIndex and KeyConditionHeld. Each case builds a fresh
 * cTestPlayScene and records its input through Hold and Press before matching, so no history
 * carries over between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/actors/chara.h"
#include "game/input/key_history.h"
#include "model/key_condition.h"
#include "tests/game/actors/flow_fixture.h"

namespace t4test {
namespace {

// Key positions of a key condition, and pad button bits.
enum { kNeutral = 0, kLeft = 1, kRight = 2, kDown = 4, kLeftUp = 5, kRightDown = 8, kAnyDirection = 9, kZ = 11, kX = 12 };
// Pad button bits, unlike the key positions above, which index m_Keys.
constexpr unsigned kButtonZ = 1;
constexpr unsigned kButtonX = 2;

// Wants the keys pressed, "1～∞" unless a press window is given.
cEdKeyCondition Pressed(std::initializer_list<int> keys, int mode = 0, int pressMin = 0, int pressMax = 0) {
    cEdKeyCondition k;
    // A key value of 1 asks for the key pressed; the tests below use 2 for a key that must be
    // released.
    for (int key : keys) k.m_Keys[key] = 1;
    k.m_Mode = static_cast<int8_t>(mode);
    // A pressMax of 0 means no upper limit, so a press window needs a pressMax above 0.
    k.m_PressUnlimited = pressMax == 0 ? 1 : 0;
    k.m_PressMin = static_cast<int16_t>(pressMin);
    k.m_PressMax = static_cast<int16_t>(pressMax);
    return k;
}

class KeyConditionTest : public FlowTest {
protected:
    // A character with no flows, enough for matching alone.
    void SetUp() override { Build({}); }
    // The pointers aim into the by-value copy of conditions, which lives only until
    // MatchKeySequence returns.
    int Match(std::vector<cEdKeyCondition> conditions, int ease) {
        cSafeVector<cEdKeyCondition*> list;
        for (cEdKeyCondition& k : conditions) list.push_back(&k);
        return chara.MatchKeySequence(list, ease);
    }
};

struct SequenceCase {
    const char* name;
    std::function<void(cTestPlayScene&)> input;
    std::vector<cEdKeyCondition> conditions;
    int ease;
    int expected;
};

TEST_F(KeyConditionTest, SequencesMatchWithinTheEase) {
    // Down for 5 frames, then gap neutral frames, then right for 5 frames; a gap of 0 puts right
    // straight after down.
    const auto downThenRight = [](int gap) {
        return [gap](cTestPlayScene& s) {
            s.Hold(5, kPadDown, 0);
            s.Hold(gap, 0, 0);
            s.Hold(5, kPadRight, 0);
        };
    };
    // Each toggle changes the buttons held, so each adds a segment after the first Z. Ten toggles
    // leave Z inside the 32 kept segments; forty push it out.
    const auto zWhileXToggles = [](int toggles) {
        return [toggles](cTestPlayScene& s) {
            s.Press(0, kButtonZ);
            for (int i = 0; i < toggles; ++i) s.Press(0, kButtonX | (i % 2 ? kButtonZ : 0));
        };
    };
    // After one neutral frame, Z and X start on the same frame. A sequence of Z then X matches
    // only when the ease allows the two to coincide.
    const auto together = [](cTestPlayScene& s) {
        s.Press(0, 0);
        s.Hold(4, 0, kButtonZ | kButtonX);
    };
    const std::vector<cEdKeyCondition> downRight = {Pressed({kDown}), Pressed({kRight})};
    const std::vector<cEdKeyCondition> zThenX = {Pressed({kZ}), Pressed({kX})};
    // The gap cases show that the ease is the number of frames allowed between steps: 0 allows
    // none, 3 allows 3 but not 4. A single condition on down fails because right is the latest
    // input.
    const SequenceCase cases[] = {
        {"down, right, ease 0", downThenRight(0), downRight, 0, 1},
        {"a gap of 1 with ease 0", downThenRight(1), downRight, 0, 0},
        {"a gap of 3 with ease 3", downThenRight(3), downRight, 3, 1},
        {"a gap of 4 with ease 3", downThenRight(4), downRight, 3, 0},
        {"Z and X together, ease 1", together, zThenX, 1, 1},
        {"Z and X together, ease 0", together, zThenX, 0, 0},
        {"right alone", downThenRight(0), {Pressed({kRight})}, 0, 1},
        {"down alone is not the present", downThenRight(0), {Pressed({kDown})}, 3, 0},
        {"Z 10 segments back", zWhileXToggles(10), zThenX, 0, 1},
        {"Z past the 32 kept segments", zWhileXToggles(40), zThenX, 0, 0},
    };
    for (const SequenceCase& c : cases) {
        cTestPlayScene scene;
        c.input(scene);
        EXPECT_EQ(Match(c.conditions, c.ease), c.expected) << c.name;
    }
}

// The window 10 to 20 is inclusive, so 9 and 21 frames fail. Mode 0 needs both Z and X. Mode 1
// needs at least one of them. Mode 2 passes with Z alone and fails with both.
TEST_F(KeyConditionTest, PressWindowsAndJudgementTypes) {
    struct Case {
        int frames;
        unsigned buttons;
        cEdKeyCondition condition;
        int expected;
    };
    const Case cases[] = {
        {9, kButtonZ, Pressed({kZ}, 0, 10, 20), 0},
        {10, kButtonZ, Pressed({kZ}, 0, 10, 20), 1},
        {20, kButtonZ, Pressed({kZ}, 0, 10, 20), 1},
        {21, kButtonZ, Pressed({kZ}, 0, 10, 20), 0},
        {1, kButtonZ, Pressed({kZ, kX}, 0), 0},
        {1, kButtonZ, Pressed({kZ, kX}, 1), 1},
        {1, kButtonZ, Pressed({kZ, kX}, 2), 1},
        {1, kButtonZ | kButtonX, Pressed({kZ, kX}, 2), 0},
        {1, kButtonZ | kButtonX, Pressed({kZ, kX}, 0), 1},
        {1, 0, Pressed({kZ, kX}, 1), 0},
    };
    for (const Case& c : cases) {
        cTestPlayScene scene;
        scene.Hold(c.frames, 0, c.buttons);
        EXPECT_EQ(Match({c.condition}, 0), c.expected)
            << c.frames << " frames, buttons " << c.buttons << ", mode " << int(c.condition.m_Mode);
    }
}

// With m_ForwardBack set, forward keys follow facing. Facing 0, pad left matches right and left
// plus down matches right-down; facing 1, pad right matches. A key value of 2 on Z matches only
// while Z is up.
TEST_F(KeyConditionTest, ReleasedKeysAndForwardForACharacterFacingLeft) {
    cEdKeyCondition forward = Pressed({kRight, kRightDown});
    forward.m_Mode = 1;
    forward.m_ForwardBack = 1;
    cEdKeyCondition released;
    released.m_Keys[kZ] = 2;
    struct Case {
        unsigned directions;
        int facing;
        const cEdKeyCondition* condition;
        int expected;
    };
    const Case cases[] = {
        {kPadLeft, 0, &forward, 1},  {kPadRight, 0, &forward, 0}, {kPadRight, 1, &forward, 1},
        {kPadLeft | kPadDown, 0, &forward, 1}, {kPadLeft, 0, &released, 1},
    };
    for (const Case& c : cases) {
        cTestPlayScene scene;
        scene.Press(c.directions, 0);
        chara.m_nFacing = c.facing;
        EXPECT_EQ(Match({*c.condition}, 0), c.expected) << c.directions << " facing " << c.facing;
    }
    cTestPlayScene scene;
    scene.Press(0, kButtonZ);
    EXPECT_EQ(Match({released}, 0), 0);
}

// Without repeat, holding right starts the flow only on the first frame and again after a neutral
// frame. With repeat, every frame with right held starts it. Either way the run records kRight as
// its key direction.
TEST_F(KeyConditionTest, WithoutHoldRepeatAHeldSequenceStartsTheFlowOnce) {
    for (int repeat = 0; repeat <= 1; ++repeat) {
        cEdFlow flow = Flow(trig::Always, {Command(cmd::Wait, "w", 0)});
        flow.m_KeyConditions.push_back(Pressed({kRight}));
        flow.m_KeyRepeat = static_cast<int8_t>(repeat);
        Build({flow});
        const unsigned input[] = {kPadRight, kPadRight, kPadRight, 0, kPadRight};
        const int startsWithout[] = {1, 0, 0, 0, 1};
        for (int frame = 0; frame < 5; ++frame) {
            scene.Press(input[frame], 0);
            // Clearing the tries before each step lets the Always flow be tried again on this
            // frame.
            chara.ResetFlowTries();
            const int started = static_cast<int>(Step(true).size());
            EXPECT_EQ(started, repeat ? (input[frame] != 0 ? 1 : 0) : startsWithout[frame]) << "frame " << frame;
        }
        EXPECT_EQ(Run(0).m_nKeyDirAtStart, kRight);
    }
}

// Both flows share group 1. While Z stays held, the keyed flow does not restart and also keeps
// "other" from starting; "other" starts only once Z is released.
TEST_F(KeyConditionTest, AHeldSequenceKeepsTheOtherAlwaysFlowsOfItsGroupBackForThePass) {
    cEdFlow keyed = Flow(trig::Always, {Command(cmd::Wait, "keyed", 0)}, 1);
    keyed.m_KeyConditions.push_back(Pressed({kZ}));
    Build({keyed, Flow(trig::Always, {Command(cmd::Wait, "other", 0)}, 1)});
    scene.Press(0, kButtonZ);
    EXPECT_EQ(Step(true), Labels{"keyed"});
    chara.ResetFlowTries();
    scene.Press(0, kButtonZ);
    EXPECT_EQ(Step(true), Labels{});
    chara.ResetFlowTries();
    scene.Press(0, 0);
    EXPECT_EQ(Step(true), Labels{"other"});
}

TEST_F(KeyConditionTest, CurrentKeysWithoutTiming) {
    struct Case {
        unsigned directions, buttons;
        int direction;
    };
    // Right and down give 8, left and up give 5; left and right together give the any-direction
    // index 9.
    const Case cases[] = {{0, 0, kNeutral}, {kPadRight | kPadDown, 0, kRightDown}, {kPadLeft | kPadUp, 0, kLeftUp},
                          {kPadLeft | kPadRight, 0, kAnyDirection}};
    for (const Case& c : cases) {
        cTestPlayScene scene;
        scene.Hold(3, c.directions, c.buttons);
        EXPECT_EQ(cChara::CurrentDirectionIndex(scene.KeyRuns(0)), c.direction) << c.directions;
    }
    cTestPlayScene scene;
    EXPECT_EQ(cChara::CurrentDirectionIndex(scene.KeyRuns(0)), kNeutral);  // nothing recorded yet
    // Z is held for 30 frames, far past the window of 1 to 2. KeyConditionHeld still passes, and
    // fails once X, which must be up, is pressed too.
    scene.Hold(30, 0, kButtonZ);
    cEdKeyCondition zNotX = Pressed({kZ}, 0, 1, 2);  // no timing: the press window does not count
    zNotX.m_Keys[kX] = 2;
    EXPECT_EQ(chara.KeyConditionHeld(scene.KeyRuns(0), zNotX), 1);
    scene.Press(0, kButtonZ | kButtonX);
    EXPECT_EQ(chara.KeyConditionHeld(scene.KeyRuns(0), zNotX), 0);
}

}  // namespace
}  // namespace t4test
