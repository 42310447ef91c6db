// The sample game's windows as the player sees them (sample_game_fixture.h):
// in the frames the Game presents, every text, cursor and mark inside a
// window's frame keeps at least 2 px from the frame, in the pause menu, the
// old man's message window once the view has scrolled on, the pause menu
// with its retry item, the result board of a stage end and the ranking
// board; and the pause shows the stage it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/actors/hero.h"
#include "game/actors/message.h"
#include "game/actors/npc.h"
#include "game/shell/game_globals.h"
#include "game/play/play_lists.h"
#include "game/video/dd_state.h"
#include "lib/win_types.h"
#include "tests/e2e/sample_game_fixture.h"
#include "tools/make_resources/palette.h"

namespace t4test {
namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kTitleChallengeRow = 2;
constexpr int kPausePhase = 3;

uint32_t Rgb(int index) {
    const PALETTEENTRY& e = PalEntries[index];
    return (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
}

// The lines of a window's frame, in screen dots.
struct sFrame {
    int left = -1, top = -1, right = -1, bottom = -1;
};

// The frame around a point inside a window: up from the point to the top
// line, along that line to its corners, then down to the first row that
// is frame from corner to corner. Following whole lines, a mark drawn
// against the frame in its colour (or over it) is not taken for a side. A
// side with no frame (a window pushed off the screen) stays -1.
sFrame FindFrame(const std::vector<uint32_t>& frame, int x, int y) {
    const uint32_t line = Rgb(resources::kFrameColour);
    auto on = [&](int px, int py) {
        return px >= 0 && px < kWidth && py >= 0 && py < kHeight &&
               (frame[static_cast<std::size_t>(py) * kWidth + px] & 0xFFFFFF) == line;
    };
    sFrame f;
    for (int py = y; py >= 0 && f.top < 0; --py)
        if (on(x, py)) f.top = py;
    if (f.top < 0) return f;
    int left = x, right = x;
    while (on(left - 1, f.top)) --left;
    while (on(right + 1, f.top)) ++right;
    if (on(left, f.top + 1)) f.left = left;
    if (on(right, f.top + 1)) f.right = right;
    if (f.left < 0) return f;
    auto wholeRow = [&](int py) {
        for (int px = left; px <= right; ++px)
            if (!on(px, py)) return false;
        return true;
    };
    for (int py = f.top + 2; py < kHeight && f.bottom < 0; ++py)
        if (wholeRow(py)) f.bottom = py;
    return f;
}

// Every pixel inside the frame that is not the window's background (its
// plain blue with darker dots) lies at least 2 px inside the frame; in the
// first `titleRows` rows, whose cells the Game's layout starts on the frame
// itself (the ranking board's title), at least 1 px.
void ExpectInsideItsFrame(const std::vector<uint32_t>& frame, int x, int y, const std::string& what, int titleRows = 0) {
    const sFrame f = FindFrame(frame, x, y);
    ASSERT_TRUE(f.left >= 0 && f.top >= 0 && f.right > f.left && f.bottom > f.top)
        << what << ": no whole frame around (" << x << ", " << y << "): " << f.left << ", " << f.top << ", "
        << f.right << ", " << f.bottom;
    // The window's background: its two commonest colours (the plain blue
    // and its dots). A pixel shows something (text, a cursor, a mark) where
    // it stands out from both by a quarter of white's distance from them; the
    // faint fringe of a smoothed glyph does not.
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
    int pressed = 0, firstX = 0, firstY = 0, content = 0;
    uint32_t firstColour = 0;
    for (int py = f.top + 1; py < f.bottom; ++py)
        for (int px = f.left + 1; px < f.right; ++px) {
            if (!shows(rgb(px, py))) continue;
            ++content;
            const int inset = std::min({px - f.left, f.right - px, py - f.top, f.bottom - py});
            const int minimum = py - f.top <= titleRows ? 1 : 2;
            if (inset < minimum && pressed++ == 0) firstX = px, firstY = py, firstColour = rgb(px, py);
        }
    EXPECT_GT(content, 0) << what << ": an empty window";
    EXPECT_EQ(pressed, 0) << what << ": " << pressed << " pixels against the frame (" << f.left << ", " << f.top
                          << ") - (" << f.right << ", " << f.bottom << "), the first at (" << firstX << ", " << firstY
                          << ") in " << std::hex << firstColour;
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
    ExpectInsideItsFrame(game->LastFrame(), 200, 200, "the ranking board", 16);
}

}  // namespace
}  // namespace t4test
