// The sample game's windows as the player sees them (sample_game_fixture.h):
// in the frames the Game presents, every text, cursor and mark inside a
// window's frame keeps at least 2 dots of the window between it and each
// line of the frame, in every window that holds text: the pause menu (with
// and without its retry item), the old man's message window once the view
// has scrolled on, the menu after a miss, the result board of a stage end,
// the ranking board in play, on the stage select and on the world map, the
// stage select and options pages, the world map's lives, world name, best
// score and stage confirmation, the map's menu with the total score and its
// dialogs (the save slots and their confirmation, the automatic save's
// switch and its notice, the way back to the title), the title's save slots
// and its menu drawn as text, and the frame rate; and the pause shows the
// stage it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/actors/hero.h"
#include "game/actors/message.h"
#include "game/actors/npc.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/shell/world_map_scene.h"
#include "game/shell/game_globals.h"
#include "game/play/play_lists.h"
#include "game/video/dd_state.h"
#include "lib/win_types.h"
#include "model/world_map.h"
#include "tests/e2e/sample_game_fixture.h"
#include "tools/make_resources/palette.h"

namespace t4test {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kTitleChallengeRow = 2;
constexpr int kTitleOptionsRow = 5;
constexpr int kPausePhase = 3;
constexpr int kToMapPhase = 5;
constexpr int kButton3 = 'C';  // the ranking board on the map and the stage select
// Rows of the map's menu.
constexpr int kMenuSave = 0, kMenuAutoSave = 1, kMenuQuit = 3;

uint32_t Rgb(int index) {
    const PALETTEENTRY& e = PalEntries[index];
    return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

// The lines of a window's frame, in screen dots.
struct sFrame {
    int left = -1, top = -1, right = -1, bottom = -1;
};

// The frame around a point inside a window: up from the point to the first
// line whose ends both turn down (a row divider in the frame's colour does
// not), along that line to its corners, then down to the first row that is
// frame from corner to corner. Following whole lines, a mark drawn against
// the frame in its colour (or over it) is not taken for a side. A side with
// no frame (a window pushed off the screen) stays -1.
sFrame FindFrame(const std::vector<uint32_t>& frame, int x, int y) {
    const uint32_t line = Rgb(resources::kFrameColour);
    auto on = [&](int px, int py) {
        return px >= 0 && px < kWidth && py >= 0 && py < kHeight &&
               (frame[static_cast<std::size_t>(py) * kWidth + px] & 0xFFFFFF) == line;
    };
    sFrame f;
    int left = x, right = x;
    for (int py = y; py >= 0 && f.top < 0; --py) {
        if (!on(x, py)) continue;
        left = right = x;
        while (on(left - 1, py)) --left;
        while (on(right + 1, py)) ++right;
        if (on(left, py + 1) && on(right, py + 1)) f = sFrame{left, py, right, -1};
    }
    if (f.top < 0) return sFrame{};
    auto wholeRow = [&](int py) {
        for (int px = left; px <= right; ++px)
            if (!on(px, py)) return false;
        return true;
    };
    for (int py = f.top + 2; py < kHeight && f.bottom < 0; ++py)
        if (wholeRow(py)) f.bottom = py;
    return f;
}

// The fewest dots between what a window shows (text, a cursor, a mark) and
// each line of its frame; -1 on a side when it shows nothing.
struct sGaps {
    int left = -1, top = -1, right = -1, bottom = -1;
    int Smallest() const { return std::min({left, top, right, bottom}); }
};

std::ostream& operator<<(std::ostream& out, const sGaps& g) {
    return out << "left " << g.left << ", top " << g.top << ", right " << g.right << ", bottom " << g.bottom;
}

sGaps GapsInside(const std::vector<uint32_t>& frame, const sFrame& f) {
    // The window's background: its two commonest colours (the plain blue
    // and its dots). A pixel shows something where it stands out from both
    // by a quarter of white's distance from them; the faint fringe of a
    // smoothed glyph does not.
    auto rgb = [&](int px, int py) { return frame[static_cast<std::size_t>(py) * kWidth + px] & 0xFFFFFF; };
    std::map<uint32_t, int> colours;
    for (int py = f.top + 1; py < f.bottom; ++py)
        for (int px = f.left + 1; px < f.right; ++px) ++colours[rgb(px, py)];
    std::vector<std::pair<int, uint32_t>> byCount;
    for (const auto& [colour, count] : colours) byCount.push_back({count, colour});
    std::sort(byCount.rbegin(), byCount.rend());
    auto distance = [](uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
        return d;
    };
    auto shows = [&](uint32_t c) {
        for (std::size_t i = 0; i < byCount.size() && i < 2; ++i)
            if (distance(c, byCount[i].second) <= 160) return false;
        return true;
    };
    sGaps g;
    auto fewer = [](int& side, int gap) { side = side < 0 ? gap : std::min(side, gap); };
    for (int py = f.top + 1; py < f.bottom; ++py)
        for (int px = f.left + 1; px < f.right; ++px) {
            if (!shows(rgb(px, py))) continue;
            fewer(g.left, px - f.left - 1);
            fewer(g.right, f.right - px - 1);
            fewer(g.top, py - f.top - 1);
            fewer(g.bottom, f.bottom - py - 1);
        }
    return g;
}

// The window around (x, y) shows something, and all of it at least 2 dots
// clear of every line of its frame.
void ExpectInsideItsFrame(const std::vector<uint32_t>& frame, int x, int y, const std::string& what) {
    const sFrame f = FindFrame(frame, x, y);
    ASSERT_TRUE(f.left >= 0 && f.top >= 0 && f.right > f.left && f.bottom > f.top)
        << what << ": no whole frame around (" << x << ", " << y << "): " << f.left << ", " << f.top << ", "
        << f.right << ", " << f.bottom;
    const sGaps gaps = GapsInside(frame, f);
    ASSERT_GE(gaps.Smallest(), 0) << what << ": an empty window";
    EXPECT_GE(gaps.Smallest(), 2) << what << ": too close to its frame (" << f.left << ", " << f.top << ") - ("
                                  << f.right << ", " << f.bottom << "), dots to spare: " << gaps;
}

class SampleFramesTest : public SampleGameTest {
protected:
    // From the title: a new story, the first world's first stage in play.
    void PlayTheFirstStage() {
        Press(kButton1);
        EnterScene(kSceneWorldMap);
        for (int i = 0; i < 3; ++i) {
            Press(win::VK_RIGHT);
            game->Step(8);
        }
        game->Step(30);
        Press(win::VK_UP);  // the confirmation opens on "やっぱりやめる"
        Press(kButton1);
        ASSERT_TRUE(StepUntil([] { return PlayPhase() == kPlayPhase; }, 1200));
    }

    void Pause() {
        Press(win::VK_SPACE);
        ASSERT_TRUE(StepUntil([] { return PlayPhase() == kPausePhase; }, 60));
        game->Step(2);
    }

    // The hero on the map `cells` cells to the right.
    void WalkRight(int cells) {
        for (int i = 0; i < cells; ++i) {
            Press(win::VK_RIGHT);
            game->Step(8);
        }
        game->Step(30);
    }

    // From the map's menu: the item on `row` chosen.
    void ChooseMenuRow(int row) {
        while (Row() != row) Press(win::VK_DOWN);
        Press(kButton1);
        game->Step(2);
    }

    // The pause menu's window: centred on x 320 from y 272.
    void ExpectPauseMenuInsideItsFrame(const std::string& what) {
        ExpectInsideItsFrame(game->LastFrame(), 320, 280, what);
    }
};

TEST_F(SampleFramesTest, ThePauseShowsTheStageUnderItsMenuWithTheMenuInsideItsFrame) {
    Start();
    PlayTheFirstStage();
    game->Step(10);
    const std::vector<uint32_t> before = game->LastFrame();
    Pause();
    const std::vector<uint32_t> paused = game->LastFrame();
    // The ground and the status line show as they did in play.
    for (const int y : {4, 12, 420, 460}) {
        int same = 0;
        for (int x = 0; x < kWidth; ++x) same += paused[y * kWidth + x] == before[y * kWidth + x];
        EXPECT_GT(same, kWidth * 9 / 10) << "row " << y << " of the stage is gone under the pause";
    }
    ExpectPauseMenuInsideItsFrame("the pause menu");
}

TEST_F(SampleFramesTest, TheOldMansWindowKeepsItsTextInsideItsFrameAsTheViewScrollsOn) {
    Start();
    PlayTheFirstStage();
    // ピコ walks on past the old man while he speaks, until the view has
    // scrolled on by more than the window's width would allow at his side.
    game->Key(true, win::VK_RIGHT);
    ASSERT_TRUE(StepUntil([] { return !Scene()->m_lstMessages.empty(); }, 300)) << "he says nothing";
    ASSERT_TRUE(StepUntil([] { return Scene()->m_AxisX.m_dPos > Scene()->m_AxisX.m_nStageMin + 120; }, 300));
    game->Key(false, win::VK_RIGHT);
    game->Step(1);
    ASSERT_FALSE(Scene()->m_lstMessages.empty()) << "his window closed too early to be seen";
    const cMessage& window = Scene()->m_lstMessages.front();
    // The window stands above him, a little over the ground.
    SCOPED_TRACE(testing::Message() << "kept at " << window.m_nLatchedX << ", " << window.m_nLatchedY << ", "
                                    << window.m_nWidth << " x " << window.m_nHeight);
    ExpectInsideItsFrame(game->LastFrame(), 200, 366, "the old man's window");
    // It stays where it opened: one that followed him would be pushed
    // against the screen's left edge, its frame on the edge.
    const sFrame f = FindFrame(game->LastFrame(), 200, 366);
    EXPECT_TRUE(f.left > 0 && f.right < kWidth - 1) << "the window's frame at " << f.left << " - " << f.right;
}

TEST_F(SampleFramesTest, ThePauseMenuWithItsRetryItemKeepsItsTextInsideItsFrame) {
    Start();
    PlayStageFile("w1-1");
    Pause();
    ExpectPauseMenuInsideItsFrame("the pause menu with retry");
    Press(win::VK_DOWN);  // the cursor on "リトライ", by the bottom of the frame
    game->Step(2);
    ExpectPauseMenuInsideItsFrame("the pause menu on retry");
}

// A challenge run of the first stage cleared by walking right: its result
// board at the stage end, then the ranking board it is registered on.
TEST_F(SampleFramesTest, TheResultAndRankingBoardsKeepTheirTextsInsideTheirFrames) {
    Start(3, "TST");
    for (int i = 0; i < kTitleChallengeRow; ++i) Press(win::VK_DOWN);
    Press(kButton1);
    EnterScene(kSceneStageSelect);
    Press(kButton1);
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kPlayPhase; }, 1200));
    game->Key(true, win::VK_RIGHT);
    for (int f = 0; f < 3600 && !Cleared() && PlayPhase() == kPlayPhase; ++f) {
        game->Key(f % 8 == 0, kButton2);  // shooting ahead
        // A jump over every wall and every enemy close ahead.
        const cHero& hero = g_PlayerList.front();
        bool ahead = false;
        for (const cNpc& npc : g_NpcList)
            ahead = ahead || (npc.m_nFaction == 1 && !npc.m_bDead && npc.m_dX > hero.m_dRight && npc.m_dX < hero.m_dRight + 40);
        game->Key(ahead || f % 90 < 20, kButton1);
        game->Step(1);
    }
    for (int vk : {win::VK_RIGHT, kButton1, kButton2}) game->Key(false, vk);
    ASSERT_TRUE(Cleared()) << "the first stage was not cleared";
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kStageEndPhase; }, 600));
    game->Step(90);  // the clear banner, then the board
    ExpectInsideItsFrame(game->LastFrame(), 560, 228, "the result board");
    Press(kButton1);  // leaving registers the new record and shows the ranking board
    game->Step(5);
    ExpectInsideItsFrame(game->LastFrame(), 200, 200, "the ranking board with the new record");
    Press(kButton1);
    EnterScene(kSceneStageSelect);
    ExpectInsideItsFrame(game->LastFrame(), 16, 240, "the stage select page");
    Press(kButton3);  // the board of the first world, over the page
    game->Step(2);
    ExpectInsideItsFrame(game->LastFrame(), 400, 200, "the stage select's ranking board");
}

// A story that has played the first world and has its best score: the world
// map's windows (the lives, the world's name over its score, its
// confirmation; once the world is cleared, the ranking board), the map's
// menu with the total score and each of its dialogs, then back at the title
// the saved slot's list and the options page.
TEST_F(SampleFramesTest, TheStoryWindowsKeepTheirTextsInsideTheirFrames) {
    Start();
    Press(kButton1);
    EnterScene(kSceneWorldMap);
    ExpectInsideItsFrame(game->LastFrame(), 600, 26, "the lives on the map");
    const cEdWorldEventEntry* firstWorld = CurrentPage(g_WorldMap.m_vEvent.At(0));
    ASSERT_NE(firstWorld, nullptr);
    g_Story.SetStageFile(firstWorld->m_strStageFile.c_str());
    g_Story.AddBestScore(g_Story.m_StageFile, 12345);  // and the total score
    WalkRight(3);  // onto the first world
    ExpectInsideItsFrame(game->LastFrame(), 304, 191, "the world's name over its score");
    ExpectInsideItsFrame(game->LastFrame(), 304, 213, "the world's best score");
    ExpectInsideItsFrame(game->LastFrame(), 304, 268, "the stage's confirmation");
    Press(win::VK_UP);
    ExpectInsideItsFrame(game->LastFrame(), 304, 268, "the stage's confirmation on its first item");
    Press(kButton2);  // the hero steps back off the world
    g_Story.m_WorldCleared.At(1) = 1;
    WalkRight(1);
    Press(kButton3);
    game->Step(2);
    ExpectInsideItsFrame(game->LastFrame(), 500, 100, "the ranking board on the map");
    Press(kButton3);

    Press(kButton2);
    EnterScene(kSceneWorldMenu);
    ExpectInsideItsFrame(game->LastFrame(), 300, 196, "the map's menu");
    ExpectInsideItsFrame(game->LastFrame(), 320, 264, "the total score");
    ChooseMenuRow(kMenuAutoSave);
    ExpectInsideItsFrame(game->LastFrame(), 320, 236, "the notice that nothing was saved yet");
    Press(kButton1);
    ChooseMenuRow(kMenuSave);
    ExpectInsideItsFrame(game->LastFrame(), 300, 164, "the save slots");
    Press(kButton1);
    ExpectInsideItsFrame(game->LastFrame(), 320, 404, "the save's confirmation");
    Press(win::VK_UP);
    Press(kButton1);  // saved in the first slot
    Press(kButton2);
    ChooseMenuRow(kMenuAutoSave);
    ExpectInsideItsFrame(game->LastFrame(), 320, 228, "the automatic save's switch");
    Press(kButton2);
    ChooseMenuRow(kMenuQuit);
    ExpectInsideItsFrame(game->LastFrame(), 320, 228, "the way back to the title");
    Press(win::VK_UP);
    ExpectInsideItsFrame(game->LastFrame(), 320, 228, "the way back to the title on its first item");
    Press(kButton1);
    EnterScene(kSceneTitle);

    Press(win::VK_DOWN);  // "つづきから"
    Press(kButton1);
    game->Step(2);
    ExpectInsideItsFrame(game->LastFrame(), 300, 164, "the title's save slots");
    Press(kButton2);
    for (int i = 1; i < kTitleOptionsRow; ++i) Press(win::VK_DOWN);
    Press(kButton1);
    EnterScene(kSceneOptions);
    ExpectInsideItsFrame(game->LastFrame(), 16, 240, "the options page");
}

// A miss in the story: the menu that asks whether to retry the stage or go
// back to the map, on each of its items.
TEST_F(SampleFramesTest, TheMenuAfterAMissKeepsItsTextInsideItsFrame) {
    Start();
    PlayTheFirstStage();
    g_PlayerList.front().Die();
    ASSERT_TRUE(StepUntil([] { return PlayPhase() == kToMapPhase; }, 600)) << "no menu after the miss";
    game->Step(2);
    ExpectInsideItsFrame(game->LastFrame(), 320, 280, "the menu after a miss");
    Press(win::VK_DOWN);  // the cursor on "マップへ戻る", by the bottom of the frame
    ExpectInsideItsFrame(game->LastFrame(), 320, 280, "the menu after a miss on its last item");
    ExpectInsideItsFrame(game->LastFrame(), 560, 470, "the frame rate");
}

// A game whose title menu is text in a window: the items and the cursor on
// the first and the last of them.
TEST_F(SampleFramesTest, TheTitleMenuInItsWindowKeepsItsTextInsideItsFrame) {
    Start(0, "", [](cEdSystem& system) { system.m_bTitleImage = 0; });
    ExpectInsideItsFrame(game->LastFrame(), 260, 260, "the title menu");
    Press(win::VK_UP);  // round to the last item
    ExpectInsideItsFrame(game->LastFrame(), 260, 260, "the title menu on its last item");
}

}  // namespace
}  // namespace t4test
