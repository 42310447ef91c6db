/*
 * Checks how the animation and effect records of a database become step tables, and how
 * cAnimSequence plays the tables it is given. Steps flattens each step into frame, duration and
 * no-interrupt flag for comparison, and Pattern and Frame build the input records. Entry 0 of each
 * table loops, with zero durations and a closing -2 step. Every other entry plays once, its
 * display times multiplied by 6, and closes with a -4 step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/loading/game_database.h"
#include "game/loading/sequences.h"

namespace {

std::vector<std::vector<int>> Steps(const cAnimSeq& seq) {
    std::vector<std::vector<int>> steps;
    for (const sAnimEntry& e : seq) steps.push_back({e.frame, e.duration, e.noInterrupt});
    return steps;
}

cEdAnimePattern Pattern(int frame, int time, int mark) {
    cEdAnimePattern p;
    p.m_nFrame = frame;
    p.m_nTime = time;
    p.m_bRunCommand = mark;
    return p;
}

cEdEffectFrame Frame(int frame, int time) {
    cEdEffectFrame f;
    f.m_nFrame = frame;
    f.m_nTime = time;
    return f;
}

using Expected = std::vector<std::vector<int>>;

}  // namespace

TEST(Sequences, AnimationsPlayOnceAndTheNoneEntryLoops) {
    cEdDatabase db;
    db.m_vAnime.resize(4);
    const cSafeVector<cEdAnimePattern> patterns = {Pattern(3, 2, 0), Pattern(4, 1, 1), Pattern(5, 1, 0)};
    db.m_vAnime[0].m_vPattern = patterns;
    db.m_vAnime[1].m_vPattern = patterns;
    db.m_vAnime[2].m_vPattern.clear();
    db.m_vAnime[3].m_vPattern = {Pattern(1, INT_MAX, 0), Pattern(2, -1, 0)};
    cAnimTable table = {cAnimSeq(1)};  // replaced whole
    BuildAnimeSequences(table, db);

    ASSERT_EQ(table.size(), 4u);
    // Entry 0 ignores both times and marks: each step gets duration 0 and the flag set.
    EXPECT_EQ(Steps(table[0]), (Expected{{3, 0, 1}, {4, 0, 1}, {5, 0, 1}, {-2, 0, 1}}));
    // Times 2, 1, 1 become 12, 6, 6. The flag turns on at the marked second pattern and stays on
    // for the unmarked third.
    EXPECT_EQ(Steps(table[1]), (Expected{{3, 12, 0}, {4, 6, 1}, {5, 6, 1}, {-4, 0, 0}}));
    EXPECT_EQ(Steps(table[2]), (Expected{{-4, 0, 0}}));
    // A display time from a file cannot overflow the frame count.
    EXPECT_EQ(Steps(table[3]), (Expected{{1, INT_MAX, 0}, {2, -6, 0}, {-4, 0, 0}}));

    cEdDatabase noFrames;
    noFrames.m_vAnime[0].m_vPattern.clear();
    // The default database already holds an entry 0; emptying it leaves only the loop step.
    BuildAnimeSequences(table, noFrames);
    EXPECT_EQ(Steps(table[0]), (Expected{{-2, 0, 1}}));
}

TEST(Sequences, EffectsPlayOnceAndTheNoneEntryLoops) {
    cEdDatabase db;
    db.m_vEffect.resize(3);
    db.m_vEffect[0].m_vFrame = {Frame(0, 1), Frame(1, 1)};
    db.m_vEffect[1].m_vFrame = {Frame(0, 1), Frame(1, 1)};
    db.m_vEffect[2].m_vFrame.clear();
    cAnimTable table;
    BuildEffectSequences(table, db);

    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(Steps(table[0]), (Expected{{0, 0, 1}, {1, 0, 1}, {-2, 0, 1}}));
    // Effect frames carry no mark, so time 1 becomes 6 and the flag stays 0.
    EXPECT_EQ(Steps(table[1]), (Expected{{0, 6, 0}, {1, 6, 0}, {-4, 0, 0}}));
    EXPECT_EQ(Steps(table[2]), (Expected{{-4, 0, 0}}));
}

TEST(Sequences, PlayersRunTheBuiltTables) {
    g_Database.m_vAnime[0].m_vPattern = {Pattern(3, 1, 0), Pattern(4, 1, 0)};
    g_Database.m_vAnime[1].m_vPattern = {Pattern(7, 1, 0), Pattern(8, 1, 1)};
    BuildAnimeSequences(g_AnimeSequences);
    BuildEffectSequences(g_EffectSequences);
    EXPECT_EQ(g_EffectSequences.size(), g_Database.m_vEffect.size());

    // The none entry moves one step a call and comes round again.
    cAnimSequence none;
    none.SetTable(g_AnimeSequences);
    std::vector<int> frames;
    // Durations of 0 move one step a call: the first call already gives 4, and the -2 step brings
    // the sequence back to 3.
    for (int i = 0; i < 4; ++i) frames.push_back(none.Advance());
    EXPECT_EQ(frames, (std::vector<int>{4, 3, 4, 3}));
    EXPECT_FALSE(none.Set(1, false));

    // A one-shot animation ends on the end mark and stays there.
    cAnimSequence once;
    once.SetTable(g_AnimeSequences);
    ASSERT_TRUE(once.Set(1, true));
    frames.clear();
    for (int i = 0; i < 14; ++i) frames.push_back(once.Advance());
    // Frame 8 arrives at call 5 and the end mark at call 11, six calls later, matching duration 6.
    EXPECT_EQ(frames[4], 7);
    EXPECT_EQ(frames[5], 8);
    EXPECT_EQ(frames[11], kAnimEnd);
    EXPECT_EQ(frames[13], kAnimEnd);
}
