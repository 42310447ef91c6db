/*
 * Tests how cAnimSequence steps through a cAnimTable of sequences whose entries hold a frame, a
 * duration and a no-interrupt flag, with kAnimLoop, kAnimHold and kAnimJump as control entries.
 * Table builds a table from nested vectors, and AdvanceTimes records the frame each Advance
 * returns. The tests cover looping, holding and jumping, and when Set and Change are refused or
 * forced. They also check SetRuns building tables from runs, equal tables being shared, and empty
 * input. CloseHookCounter confirms that no out-of-range index reached the close hook.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/anim_sequence.h"
#include "tests/support/test_support.h"

namespace {

cAnimTable Table(std::vector<std::vector<sAnimEntry>> sequences) {
    cAnimTable table;
    for (auto& seq : sequences) table.PushBack(cAnimSeq(seq));
    return table;
}

// Returns one frame per call in order, so expected vectors read as the frames shown call after
// call.
std::vector<int> AdvanceTimes(cAnimSequence& anim, int calls) {
    std::vector<int> frames;
    for (int i = 0; i < calls; ++i) frames.push_back(anim.Advance());
    return frames;
}

}  // namespace

// In "loop", frame 5 shows once and later twice, because the starting position counts as its first
// tick. In "durations 0 and 1" both entries show for one call. kAnimLoop and kAnimHold never
// appear as frames, but -4 is shown like any other frame.
TEST(AnimSequence, AdvanceFollowsItsTableAndNeverLeavesIt) {
    struct Case {
        const char* name;
        std::vector<sAnimEntry> seq;
        std::vector<int> frames;
    } cases[] = {
        {"loop", {{5, 2, 0}, {6, 2, 0}, {kAnimLoop, 0, 0}}, {5, 6, 6, 5, 5, 6}},
        {"hold at the end", {{5, 1, 0}, {7, 2, 0}, {kAnimHold, 0, 0}}, {7, 7, 7, 7, 7}},
        {"durations 0 and 1", {{1, 0, 0}, {2, 1, 0}, {kAnimLoop, 0, 0}}, {2, 1, 2, 1}},
        {"no closing entry", {{3, 1, 0}, {4, 1, 0}}, {4, 4, 4}},
        {"hold at entry 0", {{kAnimHold, 0, 0}, {kAnimHold, 0, 0}}, {0, 0, 0}},
        {"lone loop", {{kAnimLoop, 0, 0}}, {0, 0}},
        {"end marker is a frame", {{2, 1, 0}, {-4, 1, 0}, {kAnimHold, 0, 0}}, {-4, -4, -4}},
    };
    t4test::CloseHookCounter closes;
    for (const Case& c : cases) {
        cAnimSequence anim;
        anim.SetTable(Table({c.seq}));
        EXPECT_EQ(AdvanceTimes(anim, static_cast<int>(c.frames.size())), c.frames) << c.name;
        // After holds and loops the position must still index a real entry of the sequence.
        EXPECT_GE(anim.Position(), 0) << c.name;
        EXPECT_LT(anim.Position(), static_cast<int>(c.seq.size())) << c.name;
    }
    EXPECT_EQ(closes.count, 0);  // no bad index was ever touched
}

TEST(AnimSequence, JumpIsForcedAndControlValuesAreNeverShown) {
    cAnimSequence anim;
    anim.SetTable(Table({
        {{1, 1, 1}, {kAnimJump, 4, 0}},
        {{kAnimHold, 0, 0}},
        {},
        {},
        {{9, 2, 0}, {kAnimJump, 1, 0}},
    }));
    // Before any Advance the first entry's frame is already current.
    EXPECT_EQ(anim.GetFrame(), 1);
    // Entry 0 lasts one call; the jump entry moves to sequence 4 even though entry 0 carried the
    // no-interrupt flag.
    EXPECT_EQ(anim.Advance(), 9);  // the no-interrupt entry does not hold a jump back
    EXPECT_EQ(anim.Sequence(), 4);
    EXPECT_EQ(anim.Position(), 0);
    EXPECT_EQ(anim.Advance(), 9);
    // Sequence 4 shows 9 for its two calls, then jumps to sequence 1, which has only a hold, so
    // frame 9 stays.
    EXPECT_EQ(anim.Advance(), 9);  // sequence 1 holds a control entry only: the last frame stays
    EXPECT_EQ(anim.Sequence(), 1);
    EXPECT_EQ(anim.GetFrame(), 9);
    EXPECT_EQ(anim.Advance(), 9);
}

TEST(AnimSequence, SetRespectsTheNoInterruptFlagUnlessForced) {
    cAnimSequence anim;
    anim.SetTable(Table({{{1, 3, 1}, {2, 3, 0}}, {{7, 3, 0}}}));
    anim.Advance();
    // After one Advance the sequence is inside entry 0, marked no-interrupt, with timer 1, so an
    // unforced Set is refused and changes nothing.
    EXPECT_FALSE(anim.Set(1, false));
    EXPECT_EQ(anim.Sequence(), 0);
    EXPECT_EQ(anim.Timer(), 1);
    EXPECT_TRUE(anim.Set(1, true));
    EXPECT_EQ(anim.GetFrame(), 7);
    anim.Advance();
    // Unlike Change, Set on the sequence already running resets its timer.
    EXPECT_TRUE(anim.Set(1, false));  // restarts even the current sequence
    EXPECT_EQ(anim.Timer(), 0);
}

TEST(AnimSequence, EmptyTableShowsFrameZero) {
    t4test::CloseHookCounter closes;
    cAnimSequence anim;
    EXPECT_EQ(anim.Advance(), 0);
    EXPECT_EQ(anim.GetFrame(), 0);
    // A sequence index past an empty table is accepted without touching any entry.
    EXPECT_TRUE(anim.Set(2, false));
    EXPECT_EQ(anim.Advance(), 0);
    EXPECT_EQ(closes.count, 0);
}

TEST(AnimSequence, SetRunsBuildsOneSequencePerRun) {
    const sAnimRunEntry walk[] = {{3, 10, 0}, {4, 10, 1}, {kAnimLoop, 0, 0}};
    const sAnimRunEntry lone[] = {{kAnimHold, 0, 0}, {9, 9, 0}};  // a control entry first: one entry
    const sAnimRunEntry end[] = {{7, 1, 0}, {-4, 0, 0}};          // any negative frame ends a run
    const sAnimRunEntry* const runs[] = {walk, lone, end, nullptr};
    cAnimSequence anim;
    anim.SetTable(Table({{{1, 1, 0}}, {{2, 1, 0}}, {{3, 1, 0}}, {{4, 1, 0}}}));
    // Moves away from sequence 0 so the reset done by SetRuns can be seen.
    anim.Set(2, true);
    anim.Advance();
    // Each run is copied up to and including its first negative frame, so walk keeps its loop (3
    // entries), lone stops at once (1) and end keeps -4 (2); position and timer go back to 0.
    anim.SetRuns(runs);
    ASSERT_EQ(anim.Table().size(), 3u);
    EXPECT_EQ(anim.Table()[0].size(), 3u);
    EXPECT_EQ(anim.Table()[1].size(), 1u);
    EXPECT_EQ(anim.Table()[2].size(), 2u);
    EXPECT_EQ(anim.Table()[0][1].noInterrupt, 1);
    EXPECT_EQ(anim.Sequence(), 0);
    EXPECT_EQ(anim.Position(), 0);
    EXPECT_EQ(anim.Timer(), 0);
    // Frames 3 and 4 loop, ten calls each; frame 4 cannot be interrupted.
    std::vector<int> frames = AdvanceTimes(anim, 30);
    // With duration 10 from a fresh start, frame 3 covers calls 0-8, frame 4 covers 9-18 and frame
    // 3 returns at 19; call 29 is frame 4 again, so the unforced Set fails.
    EXPECT_EQ(frames[8], 3);
    EXPECT_EQ(frames[9], 4);
    EXPECT_EQ(frames[19], 3);
    EXPECT_FALSE(anim.Set(1, false));
    // Calls 30-38 finish frame 4 and call 39 is back on frame 3, so the next Set succeeds.
    AdvanceTimes(anim, 10);
    EXPECT_TRUE(anim.Set(1, false));

    anim.SetRuns(nullptr);  // nothing changes
    EXPECT_EQ(anim.Table().size(), 3u);
    EXPECT_EQ(anim.Sequence(), 1);
    const sAnimRunEntry* const none[] = {nullptr};
    anim.SetRuns(none);
    EXPECT_TRUE(anim.Table().empty());
}

// Sequences given equal entries (by table or by runs) share one table and
// still step on their own; a table that differs in any entry's frame,
// duration or no-interrupt flag, in the order of its entries or in where a
// sequence ends is its own.
TEST(AnimSequence, EqualTablesAreSharedAndOthersKeepTheirOwnEntries) {
    const std::vector<std::vector<sAnimEntry>> base = {{{1, 2, 0}, {2, 2, 0}, {kAnimLoop, 0, 0}},
                                                       {{7, 1, 1}, {kAnimHold, 0, 0}}};
    cAnimSequence a, b;
    a.SetTable(Table(base));
    b.SetTable(Table(base));
    // Equal contents resolve to the same table object, yet a and b below keep separate positions.
    EXPECT_EQ(&a.Table(), &b.Table());
    EXPECT_EQ(AdvanceTimes(a, 3), (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(AdvanceTimes(b, 1), (std::vector<int>{1}));
    const sAnimRunEntry walk[] = {{1, 2, 0}, {2, 2, 0}, {kAnimLoop, 0, 0}};
    const sAnimRunEntry still[] = {{7, 1, 1}, {kAnimHold, 0, 0}};
    const sAnimRunEntry* const runs[] = {walk, still, nullptr};
    cAnimSequence fromRuns;
    fromRuns.SetRuns(runs);
    EXPECT_EQ(&fromRuns.Table(), &a.Table());

    const std::vector<std::vector<std::vector<sAnimEntry>>> others = {
        {{{1, 2, 0}, {2, 2, 0}, {kAnimLoop, 0, 0}}, {{8, 1, 1}, {kAnimHold, 0, 0}}},      // a frame
        {{{1, 2, 0}, {2, 3, 0}, {kAnimLoop, 0, 0}}, {{7, 1, 1}, {kAnimHold, 0, 0}}},      // a duration
        {{{1, 2, 0}, {2, 2, 0}, {kAnimLoop, 0, 0}}, {{7, 1, 0}, {kAnimHold, 0, 0}}},      // a flag
        {{{2, 2, 0}, {1, 2, 0}, {kAnimLoop, 0, 0}}, {{7, 1, 1}, {kAnimHold, 0, 0}}},      // the order
        {{{1, 2, 0}, {2, 2, 0}}, {{kAnimLoop, 0, 0}, {7, 1, 1}, {kAnimHold, 0, 0}}},      // where one ends
        {{{1, 2, 0}, {2, 2, 0}, {kAnimLoop, 0, 0}}, {{7, 1, 1}, {kAnimHold, 0, 0}}, {}},  // one more
    };
    // Each variant differs from base in one way and must keep its own entries exactly, not the
    // shared base table's.
    for (std::size_t k = 0; k < others.size(); ++k) {
        cAnimSequence c;
        c.SetTable(Table(others[k]));
        const cAnimTable& t = c.Table();
        ASSERT_EQ(t.size(), others[k].size()) << k;
        for (std::size_t j = 0; j < t.size(); ++j) {
            ASSERT_EQ(t[j].size(), others[k][j].size()) << k;
            for (std::size_t i = 0; i < t[j].size(); ++i) {
                EXPECT_EQ(t[j][i].frame, others[k][j][i].frame) << k;
                EXPECT_EQ(t[j][i].duration, others[k][j][i].duration) << k;
                EXPECT_EQ(t[j][i].noInterrupt, others[k][j][i].noInterrupt) << k;
            }
        }
    }
}

TEST(AnimSequence, ChangeKeepsTheCurrentSequenceRunning) {
    cAnimSequence anim;
    anim.SetTable(Table({{{1, 3, 1}, {2, 3, 0}}, {{7, 3, 0}}}));
    anim.Advance();
    // The current sequence, in the middle of an uninterruptible entry.
    EXPECT_TRUE(anim.Change(0, false));
    EXPECT_EQ(anim.Sequence(), 0);
    EXPECT_EQ(anim.Timer(), 1);
    // Switching away during entry 0, marked no-interrupt, is refused unless forced.
    EXPECT_FALSE(anim.Change(1, false));
    EXPECT_EQ(anim.Sequence(), 0);
    EXPECT_EQ(anim.Timer(), 1);
    EXPECT_TRUE(anim.Change(1, true));
    EXPECT_EQ(anim.Sequence(), 1);
    EXPECT_EQ(anim.Timer(), 0);
    anim.Advance();
    // On the sequence already running, Change keeps timer 1 where Set would reset it.
    EXPECT_TRUE(anim.Change(1, false));
    EXPECT_EQ(anim.Timer(), 1);

    // Clear empties the table and resets sequence and timer, so Advance falls back to frame 0.
    anim.Clear();
    EXPECT_TRUE(anim.Table().empty());
    EXPECT_EQ(anim.Sequence(), 0);
    EXPECT_EQ(anim.Timer(), 0);
    EXPECT_EQ(anim.Advance(), 0);
}
