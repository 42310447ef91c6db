// The code-execution command: the words of the play, what an assignment
// does to them, the error boxes and the silent failures.
#include "game/actors/code_exec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/command_table.h"
#include "game/actors/flow_run.h"
#include "game/loading/game_records.h"
#include "model/command.h"
#include "model/command_tables.h"
#include "model/flow.h"
#include "tests/game/actors/status_fixture.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

using ::testing::ElementsAre;

// CodeTest runs texts for the fixture's enemy unless another character is passed, and C reaches
// common variable n of the story.
class CodeTest : public StatusTest {
protected:
    // Runs the code for a character; the texts of the boxes it showed.
    std::vector<std::string> Run(const std::string& text, cChara& who) {
        // Boxes from earlier runs are cleared, so each call returns only its own.
        boxes.shown.clear();
        EvaluateCode(text, who);
        std::vector<std::string> texts;
        for (const auto& b : boxes.shown) texts.push_back(b.text);
        return texts;
    }
    std::vector<std::string> Run(const std::string& text) { return Run(text, enemy); }
    int32_t& C(int n) { return g_Story.m_CommonVars.At(n); }
    using Texts = std::vector<std::string>;
};

TEST_F(CodeTest, ValuesFollowTheLanguage) {
    struct Case {
        const char* text;
        int expected;
    };
    // Spaced operators follow precedence and left association, so 10 - 4 - 3 is 3; "1+2" without
    // spaces gives 1.
    const Case cases[] = {{"1 + 2 * 3", 7}, {"10 - 4 - 3", 3}, {"(1 + 2) * 3", 9}, {"1+2", 1}};
    for (const Case& c : cases) EXPECT_EQ(ParseExpression(c.text, enemy), c.expected) << c.text;
    EXPECT_EQ(EvalExpression("2 * 3 + 1", enemy), 7);
    // Fifty draws of rand(5,0) all fall in 0..5 and show no box.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Run("C5 = rand(5,0)"), Texts());
        EXPECT_GE(C(5), 0);
        EXPECT_LE(C(5), 5);
    }
}

TEST_F(CodeTest, ErrorsShowABoxAndLeaveTheRestUndone) {
    C(1) = 8;
    // The failed division leaves C1 at 8 and sets CodeErrorOccurred.
    EXPECT_THAT(Run("C1 = 5 / 0"), ElementsAre(SjisEq("0除算が行われました！(C1 = 5 / 0)")));
    EXPECT_EQ(C(1), 8);
    EXPECT_TRUE(CodeErrorOccurred());
    EXPECT_THAT(boxes.shown.at(0).caption, SjisEq("エラー"));
    EXPECT_THAT(Run("C1 = rand(1)"), ElementsAre(SjisEq("関数 rand の引数が不正です！")));
    EXPECT_THAT(Run("C1 = rand()"), ElementsAre(SjisEq("関数 rand の引数が不正です！")));
    EXPECT_THAT(Run("x.hp = 3"), ElementsAre(SjisEq("オブジェクト \"x.\" が認識できません！")));
    EXPECT_THAT(Run("1.5"), ElementsAre(SjisEq("オブジェクト \"1.\" が認識できません！")));
    EXPECT_EQ(C(1), 8);
    // After a word, an unknown name before a dot is dropped.
    EXPECT_EQ(Run("C1 = 1.5"), Texts());
    EXPECT_EQ(C(1), 5);
    enemy.m_nHp = 40;
    EXPECT_EQ(Run("C1 = x.hp"), Texts());
    EXPECT_EQ(C(1), 40);
    // A later run without an error clears the flag.
    EXPECT_FALSE(CodeErrorOccurred());
}

TEST_F(CodeTest, WordsNamingNothingFailSilently) {
    enemy.m_pTarget = nullptr;
    enemy.m_nHp = 70;
    C(1) = 8;
    // Each text fails without showing a box, including the ones on a missing target, yet each sets
    // the error flag.
    const char* const texts[] = {"tg.hp = 0", "C1 = tg.v1", "sys.hp = 1", "C1 = 3 = 4", "C1 = + 4", "tg.C1 = 2"};
    for (const char* text : texts) {
        EXPECT_EQ(Run(text), Texts()) << text;
        EXPECT_TRUE(CodeErrorOccurred()) << text;
    }
    EXPECT_EQ(enemy.m_nHp, 70);
    EXPECT_EQ(C(1), 3);  // "C1 = 3" went through before "3 = 4"
    EXPECT_EQ(scene.m_bDeathPending, 0);
}

TEST_F(CodeTest, AssignmentsKeepEachStatusInItsRange) {
    struct Case {
        const char* text;
        int32_t& cell;
        int32_t expected;
    };
    // hp stops at the enemy's maximum of 200, sp at 0, and variables and the score at 999999;
    // power takes -7; the stage-variable text goes below the 32-bit minimum and still ends at
    // 999999.
    const Case cases[] = {
        {"hp = 999", enemy.m_nHp, 200},  {"sp = 0 - 5", enemy.m_nSp, 0},     {"v8 = 2000000", enemy.m_vVars.At(8), 999999},
        {"power = 0 - 7", enemy.m_Def.m_BodyPower, -7}, {"pl.def = 12", hero.m_Def.m_Defence, 12},
        {"sys.score = 1234567", g_Story.m_nScore, 999999}, {"S3 = 0 - 2147483647 - 2", scene.m_vStageVars.At(3), 999999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.text), Texts()) << c.text;
        EXPECT_EQ(c.cell, c.expected) << c.text;
    }
    EXPECT_EQ(Run("z = 300"), Texts());
    // z, mark and stop are held to their own ranges: 300 gives 7, -5 gives 0 and 500 gives 200.
    EXPECT_EQ(enemy.m_Def.m_Depth, 7);
    EXPECT_EQ(Run("mark = 0 - 5"), Texts());
    EXPECT_EQ(enemy.m_Def.m_MarkNo, 0);
    EXPECT_EQ(Run("stop = 500"), Texts());
    EXPECT_EQ(enemy.m_Def.m_InertiaBrake, 200);
}

TEST_F(CodeTest, AssignmentsDoWhatFollowsThem) {
    enemy.m_nHp = 0;
    // Raising the maximum lifts HP from 0 to 1, and a maximum SP of 0 becomes 1 with SP 1.
    Run("mhp = 50");
    EXPECT_EQ(enemy.m_Def.m_HP, 50);
    EXPECT_EQ(enemy.m_nHp, 1);
    Run("msp = 0");
    EXPECT_EQ(enemy.m_Def.m_SP, 1);
    EXPECT_EQ(enemy.m_nSp, 1);

    g_Story.m_nLives = kInfiniteLives;
    Run("life = 5");
    // With infinite lives, an assignment to life changes nothing, and life reads as 0.
    EXPECT_EQ(g_Story.m_nLives, kInfiniteLives);
    Run("C2 = life");
    EXPECT_EQ(C(2), 0);

    Run("sight = 5");  // an enemy keeps the value only
    EXPECT_EQ(enemy.m_Def.m_SightRange, 5);
    EXPECT_EQ(scene.CallCount("RebuildViewMask"), 0);
    Run("tg.sight = 5");
    // On the hero, a sight of 5 becomes 80 and the view mask is rebuilt once.
    EXPECT_EQ(hero.m_nSight, 80);
    EXPECT_EQ(scene.CallCount("RebuildViewMask"), 1);

    g_LoadedStage.m_ScrollKindX = 1;
    Run("sys.scrlx = 20");
    // With ScrollKindX set to 1, a scroll value of 20 gives an automatic speed of 2.0.
    EXPECT_DOUBLE_EQ(scene.m_AxisX.m_dAutoSpeed, 2.0);

    scene.m_nTimeLeft = 100;
    scene.m_bNoTimeLimit = 1;
    Run("C3 = time");
    // Without a time limit, time reads 0 whatever time is left.
    EXPECT_EQ(C(3), 0);

    Run("hp = 0", hero);  // its own HP: its flow pass ends on it
    EXPECT_EQ(scene.m_bDeathPending, 0);
    // The hero setting the enemy's HP to 0 marks a death as pending in the scene.
    Run("tg.hp = 0", hero);
    EXPECT_EQ(enemy.m_nHp, 0);
    EXPECT_EQ(scene.m_bDeathPending, 1);
}

TEST_F(CodeTest, ChangesOfHpAndSpShowTheirGauges) {
    enemy.m_nHp = 50;
    Run("hp = hp + 10");
    EXPECT_EQ(enemy.m_nHp, 60);
    EXPECT_EQ(enemy.m_HpGauge.timer, 120);
    // 10 × 50 / 200 gives 2.5 a frame for the enemy's maximum of 200.
    EXPECT_EQ(enemy.m_HpGauge.perFrame, 10.0 * 50 / 200);
    EXPECT_EQ(enemy.m_SpGauge.timer, 0);
    // An error after the change: the change stays, no gauge.
    EXPECT_EQ(Run("sp = sp - 5 = 3"), Texts());
    // sp - 5 is stored as 45 before "= 3" fails.
    EXPECT_EQ(enemy.m_nSp, 45);
    EXPECT_EQ(enemy.m_SpGauge.timer, 0);
}

TEST_F(CodeTest, TheCommandRunsItsTextEveryStep) {
    cEdCommand code;
    code.m_Kind = cmd::RunCode;
    code.m_Time = 1;
    code.m_Text = "v1 = v1 + 1";
    cEdFlow flow;
    flow.m_Trigger = 0;
    flow.m_Commands.push_back(code);
    cEdChara def = enemy.m_Def;
    def.m_Flows.assign(1, flow);
    enemy.SetUp(def);
    enemy.FireTrigger(0);
    // Ten steps run a command of time 1, which lasts six steps, so the text adds 1 to v1 six
    // times.
    for (int i = 0; i < 10; ++i) enemy.StepFlows(0);
    EXPECT_EQ(enemy.m_vVars.At(1), 6);  // time 1 at N = 1: six steps
}

}  // namespace
}  // namespace t4test
