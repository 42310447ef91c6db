/*
 * Checks character and screen effect states: how many advances an effect takes before it reports
 * its end, what reversed, there-and-back and looping runs do, how the builders fill the forward
 * and reversed prepared tables, and what Start does with a bad number. Each test adds entries
 * after the database's entry 0 and calls Build before any Start, because Start reads the prepared
 * tables that Build fills.
 */
#include "game/actors/effect_states.h"

#include <gtest/gtest.h>

#include "game/loading/game_database.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/support/test_support.h"

namespace {

// A local database whose effect tables hold entry 0 and the entries a test
// adds; the prepared tables are built from it.
class EffectStatesTest : public ::testing::Test {
protected:
    int AddChara(int kind, int p1, int p2, int p3) {
        cEdCharaEffect e;
        e.m_nKind = kind;
        e.m_anParam[0] = p1, e.m_anParam[1] = p2, e.m_anParam[2] = p3;
        db.m_vCharaEffect.push_back(e);
        // Entry 0 already exists, so the first entry added gets index 1.
        return db.m_vCharaEffect.Size() - 1;
    }
    int AddScreen(int kind, int p1, int p2, int p3, int p4 = 0, int p5 = 0) {
        cEdScrEffect e;
        e.m_nKind = kind;
        e.m_anParam[0] = p1, e.m_anParam[1] = p2, e.m_anParam[2] = p3, e.m_anParam[3] = p4, e.m_anParam[4] = p5;
        db.m_vScrEffect.push_back(e);
        return db.m_vScrEffect.Size() - 1;
    }
    void Build() {
        // The working tables are copied first; both builders then fill the forward and reversed
        // prepared tables from db.
        db.CopyWorkingTables();
        BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev, db);
        BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev, db);
    }
    // Advances until the effect ends; the number of the advance that ended it.
    template <class Advance>
    static int AdvancesToEnd(Advance advance, int limit = 100000) {
        for (int n = 1; n <= limit; ++n)
            if (advance()) return n;
        // Returns 0 when the effect has not ended within limit advances; the loop test relies on
        // this.
        return 0;
    }

    cGameDatabase db;
    t4test::PreparedStatesScope prepared;
    t4test::CloseHookCounter closes;
};

TEST_F(EffectStatesTest, ACharacterEffectStopsPastItsEndAndAScreenEffectOneLater) {
    const int c = AddChara(1, 8, 0, 24);
    const int s = AddScreen(4, 8, 0, 24, 15);
    Build();
    cCharaEffect chara;
    chara.Start(c, kEffectRunForward, 0);
    // With these parameters the step is 0.5. Advance 49 takes the value to 24.5, just past 24, and
    // ends the run.
    EXPECT_EQ(chara.m_dStep, 0.5);
    EXPECT_EQ(AdvancesToEnd([&] { return chara.Advance(); }), 49);
    EXPECT_EQ(chara.m_dValue, 24.5);

    cScreenEffect screen;
    screen.Start(s, kEffectRunForward, 0);
    const cEdScrEffect& e = *screen.m_pEntry;
    // The screen effect ends one advance later, at 50, with its value at 25.
    EXPECT_EQ(AdvancesToEnd([&] { return screen.Advance(e.m_anParam[1], e.m_anParam[2], screen.m_dStep); }), 50);
    EXPECT_EQ(screen.m_dValue, 25);
}

TEST_F(EffectStatesTest, TheBuildersReverseOnlyTheWorkingTable) {
    const int c = AddChara(9, 10, 10, 50);
    const int s = AddScreen(1, 10, 1, 2, 3, 4);
    Build();
    // The working entry keeps 10 and 50 while its reversed copy swaps them. The reversed state
    // then starts at 50 and points at the reversed entry.
    EXPECT_EQ(db.m_vCharaEffect[c].m_anParam[1], 10);
    EXPECT_EQ(db.m_vCharaEffect[c].m_anParam[2], 50);
    EXPECT_EQ(db.m_vCharaEffectRev[c].m_anParam[1], 50);
    EXPECT_EQ(db.m_vCharaEffectRev[c].m_anParam[2], 10);
    EXPECT_EQ(g_CharaEffectStates[c].m_nStart, 10);
    EXPECT_EQ(g_CharaEffectStates[c].m_nEnd, 50);
    EXPECT_EQ(g_CharaEffectStatesRev[c].m_nStart, 50);
    EXPECT_EQ(g_CharaEffectStatesRev[c].m_dValue, 50);
    EXPECT_EQ(g_CharaEffectStatesRev[c].m_pEntry, &db.m_vCharaEffectRev[c]);
    // A move swaps its start and end points.
    const auto& rev = db.m_vScrEffectRev[s].m_anParam;
    // A move's parameters 1..4 swap in pairs, so 1, 2 trades places with 3, 4.
    EXPECT_EQ((std::vector<int>{rev[1], rev[2], rev[3], rev[4]}), (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(g_ScrEffectStatesRev[s].m_nA, 3);
    EXPECT_EQ(g_ScrEffectStatesRev[s].m_nB, 4);
    EXPECT_EQ(g_ScrEffectStates[s].m_nA, 1);
}

TEST_F(EffectStatesTest, AReversedRunStartsFromTheEnd) {
    const int c = AddChara(7, 10, 0, 1440);
    Build();
    cCharaEffect e;
    e.Start(c, kEffectRunReversed, 0);
    EXPECT_EQ(e.m_bReversed, 1);
    // A reversed start puts the value at the end, 1440, and the target at 0, and each advance here
    // takes off 24.
    EXPECT_EQ(e.m_dValue, 1440);
    EXPECT_EQ(e.m_nEnd, 0);
    e.Advance();
    EXPECT_EQ(e.m_dValue, 1440 - 24);
    // From 1416, 59 advances reach 0, and the 60th passes it and ends the run.
    EXPECT_EQ(AdvancesToEnd([&] { return e.Advance(); }), 60);
}

TEST_F(EffectStatesTest, ThereAndBackTurnsOnceAndALoopNeverEnds) {
    const int c = AddChara(1, 1, 0, 6);  // one tenth: 6 frames of 1
    const int s = AddScreen(9, 1, 0, 6);
    Build();
    cCharaEffect e;
    e.Start(c, kEffectRunThereAndBack, 0);
    // With a step of 1 over 0..6, 7 advances pass 6, the run turns, and 7 more pass 0, leaving the
    // reversed flag set.
    EXPECT_EQ(AdvancesToEnd([&] { return e.Advance(); }), 14);  // 7 out, turn, 7 back
    EXPECT_EQ(e.m_bReversed, 1);
    e.Start(c, kEffectRunThereAndBack, 1);
    // With the loop flag set, the run has not ended after 1000 advances.
    EXPECT_EQ(AdvancesToEnd([&] { return e.Advance(); }, 1000), 0);

    cScreenEffect screen;
    screen.Start(s, kEffectRunThereAndBack, 0);
    auto advance = [&] {
        const auto& p = screen.m_pEntry->m_anParam;
        return screen.Advance(p[1], p[2], screen.m_dStep);
    };
    EXPECT_EQ(AdvancesToEnd(advance), 14);
}

TEST_F(EffectStatesTest, AnEntryWithoutTimeEndsAtItsFirstAdvance) {
    const int wave = AddChara(4, 0, 0, 32);
    const int blink = AddChara(6, -3, 0, 0);
    const int screen = AddScreen(10, 0, 640, 0);
    Build();
    for (int c : {wave, blink}) {
        cCharaEffect e;
        e.Start(c, kEffectRunForward, 0);
        // With no time given, the run ends at its first advance in either direction.
        EXPECT_EQ(e.Advance(), 1) << c;
        e.Start(c, kEffectRunReversed, 0);
        EXPECT_EQ(e.Advance(), 1) << c;
    }
    cScreenEffect e;
    e.Start(screen, kEffectRunForward, 0);
    EXPECT_EQ(e.Advance(640, 0, e.m_dStep), 1);
}

TEST_F(EffectStatesTest, ResetKeepsTheExecutionTypeAndABadEffectIsReported) {
    const int c = AddChara(1, 5, 0, 32);
    Build();
    cCharaEffect e;
    e.Start(c, kEffectRunThereAndBack, 1);
    // Reset clears the effect number, entry and loop flag but keeps the execution type.
    e.ResetEffectState();
    EXPECT_EQ(e.m_sEffect, 0);
    EXPECT_EQ(e.m_pEntry, nullptr);
    EXPECT_EQ(e.m_bLoop, 0);
    EXPECT_EQ(e.m_nExecType, kEffectRunThereAndBack);

    EXPECT_EQ(closes.count, 0);
    // 30000 is outside the table, so the close hook is called once and entry 0 is used instead.
    e.Start(30000, kEffectRunForward, 0);
    EXPECT_EQ(closes.count, 1);
    EXPECT_EQ(e.m_pEntry, &db.m_vCharaEffect[0]);
}

}  // namespace
