// The world map on a small hand-made map: walking, blocking, invisible
// events, the confirmation, the returns from play and from the menu, the
// automatic save and the lives box.
#include <string>
#include <vector>

#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/shell/game_globals.h"
#include "game/shell/world_map_scene.h"
#include "game/video/dd_font.h"
#include "lib/app_hooks.h"
#include "model/world_map.h"
#include "tests/game/shell/menu_scene_fixture.h"
#include "tests/support/sjis_text.h"

namespace t4test {
namespace {

constexpr int kPassable = 5;
constexpr int kImpassable = 0;

cEdWorldEvent Event(int x, int y, std::vector<cEdWorldEventEntry> pages) {
    cEdWorldEvent event;
    event.m_nX = x;
    event.m_nY = y;
    event.m_vEntry.assign(pages.begin(), pages.end());
    return event;
}

cEdWorldEventEntry Page(int kind, int world, int graphic = 0) {
    cEdWorldEventEntry page;
    page.m_nKind = kind;
    page.m_nWorld = world;
    page.m_nGraphic = graphic;
    return page;
}

cEdWorldEventEntry WorldPage(int world, const char* stage, bool passable, bool replay) {
    cEdWorldEventEntry page = Page(0, world);
    page.m_strStageFile = stage;
    page.m_strWorldName = "ワールド";
    page.m_bPassBeforeClear = passable ? 1 : 0;
    page.m_bReplayAfterClear = replay ? 1 : 0;
    return page;
}

// 10 x 6 cells of a passable chip; an impassable chip at (1, 1); a wall at
// (3, 1); at (5, 1) an event whose pages all fail; worlds at the bottom:
// (1, 4) world 1, to be cleared (its stage exists); (5, 4) world 2, cleared,
// not playable again; (7, 4) world 3, cleared, playable again.
void SmallMap(cProjectFiles& p) {
    cEdWorldMap& map = p.m_WorldMap;
    map.SetSize(10, 6);
    for (int32_t& cell : map.m_vGrid) cell = kPassable;
    map.Cell(1, 1) = kImpassable;
    map.m_nStartX = 2;
    map.m_nStartY = 2;
    map.m_vEvent.clear();
    map.m_vEvent.push_back(Event(3, 1, {Page(2, 0)}));
    cEdWorldEventEntry later = Page(1, 0, 1);
    later.m_nAfterWorld = 7;
    cEdWorldEventEntry byVariable = Page(1, 0, 1);
    byVariable.m_nVar = 3;
    byVariable.m_nVarValue = 5;
    map.m_vEvent.push_back(Event(5, 1, {later, byVariable}));
    map.m_vEvent.push_back(Event(1, 4, {WorldPage(1, "data\\stg4\\w1-1.stg4", false, false)}));
    map.m_vEvent.push_back(Event(5, 4, {WorldPage(2, "data\\stg4\\w2-1.stg4", false, false)}));
    map.m_vEvent.push_back(Event(7, 4, {WorldPage(3, "data\\stg4\\w3-1.stg4", false, true)}));
}

// Numbers from the map outside their lists read as nothing there.
TEST(WorldMapPages, NumbersOutsideTheirListsReadSafely) {
    g_Story.Reset();
    EXPECT_TRUE(IsWorldCleared(0));
    EXPECT_FALSE(IsWorldCleared(-1));
    EXPECT_FALSE(IsWorldCleared(1000));
    cEdWorldEvent event = Event(0, 0, {Page(1, 5000)});
    event.m_vEntry[0].m_nVar = 999;  // reads 0, which equals the value 0
    EXPECT_EQ(CurrentPage(event), &event.m_vEntry[0]);
    event.m_vEntry[0].m_nCompare = 4;  // 0 > 0 does not hold
    EXPECT_EQ(CurrentPage(event), nullptr);
    event.m_vEntry[0].m_nVar = 0;
    event.m_vEntry[0].m_nAfterWorld = 5000;
    EXPECT_EQ(CurrentPage(event), nullptr);
    EXPECT_FALSE(CanPass(event.m_vEntry[0]));
    g_Story.Reset();
}

class WorldMapTest : public MenuSceneTest {
protected:
    void StartMap(const std::function<void(cProjectFiles&)>& more = {}) {
        Start(
            [&more](cProjectFiles& p) {
                SmallMap(p);
                if (more) more(p);
            },
            [](TempFolder& f) { WriteTestStage(f, "data/stg4/w1-1.stg4_586", "w1"); });
        g_Story.Reset();
        g_Story.m_WorldCleared[2] = 1;
        g_Story.m_WorldCleared[3] = 1;
        g_Story.m_nLives = 2;
    }
    // The map entered with the hero at (x, y).
    void EnterAt(int x, int y, int from = kSceneTitle) {
        g_Story.m_nMapX = x;
        g_Story.m_nMapY = y;
        Switch(kSceneWorldMap, from);
    }
    cWorldMapScene* Map() const { return dynamic_cast<cWorldMapScene*>(g_SceneManager.Scene(kSceneWorldMap)); }
    int Col() const { return g_MenuCursor.Current()->col; }
    int Row() const { return g_MenuCursor.Current()->row; }
};

TEST_F(WorldMapTest, MovesAreBlockedByChipsAndWallsWhileTheFacingTurns) {
    StartMap();
    EnterAt(2, 2);
    ASSERT_NE(Map(), nullptr);
    ASSERT_EQ(Map()->m_nPhase, cWorldMapScene::kWalk);

    PressTogether(win::VK_LEFT, win::VK_UP);  // left wins
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(g_Story.m_nMapDir, kFaceLeft);

    Press(win::VK_UP);  // (1, 1) is an impassable chip
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(Map()->m_nFacing, kFaceUp);

    Press(win::VK_RIGHT);
    Press(win::VK_UP);
    EXPECT_EQ(Col(), 2);
    EXPECT_EQ(Row(), 1);
    Press(win::VK_RIGHT);  // the wall at (3, 1)
    EXPECT_EQ(Col(), 2);
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(Map()->m_nFacing, kFaceRight);
}

TEST_F(WorldMapTest, AnEventWithoutAPageIsWalkedOverUnseen) {
    StartMap();
    EnterAt(4, 1);
    Press(win::VK_RIGHT);  // onto the event whose pages all fail
    EXPECT_EQ(Col(), 5);
    EXPECT_EQ(Map()->m_nEvent, 1);
    EXPECT_EQ(Map()->m_nPage, -1);
    // Its cell, under the hero at (288, 224), looks like the cell of the
    // same chip to its right, except where the hero stands.
    game->Step(1);
    const std::vector<uint32_t> plain = [this] {
        std::vector<uint32_t> cell;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) cell.push_back(Pixel(320 + x, 224 + y));
        return cell;
    }();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(Pixel(288 + x, 224 + y), plain[y * 32 + x]) << x << "," << y;

    // Once the variable holds, the event shows its second page.
    g_Story.m_CommonVars[3] = 5;
    Press(win::VK_LEFT);
    Press(win::VK_RIGHT);
    EXPECT_EQ(Map()->m_nPage, 1);
    game->Step(1);
    bool differs = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) differs = differs || Pixel(288 + x, 224 + y) != plain[y * 32 + x];
    EXPECT_TRUE(differs);
}

TEST_F(WorldMapTest, AWorldToBeClearedAsksAtOnceAndCancelStepsBack) {
    StartMap([](cProjectFiles& p) {
        p.m_System.m_bSharedLives = 1;
        p.m_System.m_InfiniteLives[0] = 0;
    });
    EnterAt(1, 3);
    Press(win::VK_DOWN);
    ASSERT_EQ(Map()->m_nPhase, cWorldMapScene::kConfirm);
    game->Step(1);
    EXPECT_EQ(g_Story.m_nMapX, 1);
    EXPECT_EQ(g_Story.m_nMapY, 4);
    EXPECT_TRUE(Map()->m_bStageLoaded);
    EXPECT_EQ(g_MenuCursor.Current()->row, 1);  // "やっぱりやめる"
    sounds.clear();
    Press(kButton2);
    EXPECT_EQ(sounds, std::vector<int>{2});
    EXPECT_EQ(Map()->m_nPhase, cWorldMapScene::kWalk);
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(Row(), 3);
    EXPECT_TRUE(game->Boxes().empty());

    // Choosing the first row enters the world: world 1, stage 1, the page kept.
    Press(win::VK_DOWN);
    ASSERT_EQ(Map()->m_nPhase, cWorldMapScene::kConfirm);
    Press(win::VK_UP);
    Press(kButton1);
    EXPECT_EQ(Map()->m_nPhase, cWorldMapScene::kLeave);
    EXPECT_EQ(g_SceneRoute.m_nNextScene, kScenePlay);
    EXPECT_EQ(g_Story.m_nWorld, 1);
    EXPECT_EQ(g_Story.m_nPart, 1);
    EXPECT_EQ(g_Story.m_nMapEvent, 2);
    EXPECT_EQ(g_Story.m_nMapEventPage, 0);
    EXPECT_EQ(g_Story.m_StageFile, "data\\stg4\\w1.");
    EXPECT_EQ(g_Story.m_nStartLives, 3);  // shared lives: the carried ones and the one in play
}

TEST_F(WorldMapTest, AMissingStageFileIsSaidAndConfirmingDoesNothing) {
    StartMap();
    EnterAt(7, 3);
    Press(win::VK_DOWN);
    Press(kButton1);  // world 3 is cleared and may be played again
    ASSERT_EQ(Map()->m_nPhase, cWorldMapScene::kConfirm);
    game->Step(1);
    ASSERT_EQ(game->Boxes().size(), 1u);
    EXPECT_THAT(game->Boxes()[0].text, SjisHasSubstr("ステージファイル data\\stg4\\w3-1.stg4 が読み込めません！"));
    Press(win::VK_UP);
    Press(kButton1);
    EXPECT_EQ(Map()->m_nPhase, cWorldMapScene::kWalk);  // passable: back on the world itself
    EXPECT_EQ(Col(), 7);
    EXPECT_EQ(Row(), 4);
    EXPECT_EQ(g_MenuCursor.Depth(), 1);
    EXPECT_FALSE(game->Ended());
}

TEST_F(WorldMapTest, AClearedWorldNotPlayableAgainIgnoresButtonOne) {
    StartMap();
    EnterAt(5, 3);
    Press(win::VK_DOWN);
    EXPECT_EQ(Row(), 4);
    Press(kButton1);
    EXPECT_EQ(Map()->m_nPhase, cWorldMapScene::kWalk);
    EXPECT_TRUE(game->Boxes().empty());
}

TEST_F(WorldMapTest, TheFadeInsReturnRules) {
    struct Case {
        const char* name;
        int from;
        bool leftStage;
        int phase;
        int col, row;
    };
    const Case cases[] = {
        // A world failed in play: the hero is back on the cell it came from.
        {"back from a failed world", kScenePlay, true, cWorldMapScene::kWalk, 1, 3},
        // From the menu onto a world to be cleared: no stage starts; the walk asks.
        {"back from the menu", kSceneWorldMenu, false, cWorldMapScene::kConfirm, 1, 4},
        // From the title (a save made on the world): the stage starts.
        {"from the title", kSceneTitle, false, cWorldMapScene::kLeave, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMap();
        g_Story.m_nPrevMapX = 1;
        g_Story.m_nPrevMapY = 3;
        g_Story.m_bLeftStage = c.leftStage ? 1 : 0;
        EnterAt(1, 4, c.from);
        game->Step(1);
        ASSERT_NE(Map(), nullptr);
        EXPECT_EQ(Map()->m_nPhase, c.phase);
        // The confirmation works on a state pushed over the map's.
        const sCursorState& hero =
            c.phase == cWorldMapScene::kConfirm ? *g_MenuCursor.Previous() : *g_MenuCursor.Current();
        EXPECT_EQ(hero.col, c.col);
        EXPECT_EQ(hero.row, c.row);
        EXPECT_EQ(g_Story.m_bLeftStage, 0);
        EXPECT_EQ(g_SceneRoute.m_nNextScene == kScenePlay, c.phase == cWorldMapScene::kLeave);
        game.reset();
    }
}

TEST_F(WorldMapTest, BackFromPlayTheAutoSaveRewritesTheLastSlot) {
    StartMap();
    g_Story.m_bAutoSave = 1;
    g_Story.m_nSlot = 2;
    g_Story.m_nScore = 1234;
    EnterAt(2, 2, kScenePlay);
    ASSERT_TRUE(folder().Exists("user_data/story/Story03.dat"));
    cEdStory saved;
    ASSERT_EQ(saved.Load("user_data\\story\\Story03.dat"), 1);
    EXPECT_EQ(saved.m_nScore, 1234);
    EXPECT_EQ(saved.m_nMapX, 2);

    // From the menu nothing is saved.
    game.reset();
    StartMap();
    g_Story.m_bAutoSave = 1;
    g_Story.m_nSlot = 2;
    EnterAt(2, 2, kSceneWorldMenu);
    EXPECT_FALSE(folder().Exists("user_data/story/Story03.dat"));
}

TEST_F(WorldMapTest, TheLivesBoxGrowsWithTheDigits) {
    struct Case {
        int lives;
        int left;  // the first cell's column; the frame stands the margin and one column further left
    };
    for (const Case c : {Case{999999, 589}, Case{12, 573}, Case{3, 589}}) {
        SCOPED_TRACE(c.lives);
        StartMap([](cProjectFiles& p) { p.m_System.m_bMapShowsLives = 1; });
        g_Story.m_nLives = c.lives;
        EnterAt(2, 2);
        game->Step(1);
        const uint32_t frame = GameFolderColour(240);
        const int out = DDTextWindowOutset(1);
        EXPECT_EQ(Pixel(c.left - out, 30), frame);
        EXPECT_EQ(Pixel(621 - 1 + out, 30), frame);  // the cells end at 605 + 16
        EXPECT_NE(Pixel(c.left - out - 1, 30), frame);
        EXPECT_NE(Pixel(c.left + 4, 30), frame);
        game.reset();
    }
}

TEST_F(WorldMapTest, ButtonTwoOpensTheMenuKeepingThePosition) {
    StartMap();
    EnterAt(2, 2);
    Press(win::VK_RIGHT);
    sounds.clear();
    Press(kButton2);
    EXPECT_EQ(sounds, std::vector<int>{4});
    EXPECT_EQ(g_Story.m_nMapX, 3);
    EXPECT_EQ(g_Story.m_nMapY, 2);
    game->Step(kFadeFrames);
    EXPECT_EQ(g_SceneRoute.m_nScene, kSceneWorldMenu);
    EXPECT_EQ(g_SceneRoute.m_nPrevScene, kSceneWorldMap);
}

}  // namespace
}  // namespace t4test
