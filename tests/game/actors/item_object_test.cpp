/*
 * Checks how an item object is set up, sized, animated and drawn. Init takes a stage item
 * definition, and PlaceItemAtCell then puts the item's box on a 32-dot cell. DrawItem draws it to
 * the back buffer from the item sheet in system slots 40 and 41, or from the mark sheet in slots
 * 43 and 44. The draw fixture loads these sheets into its own slot array before each test and
 * releases them afterwards. Every expected dot is read back by colour.
 */
#include "game/actors/item_object.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/actors/graphic_cells.h"
#include "game/loading/game_records.h"
#include "game/video/dd_state.h"
#include "tests/game/actors/actor_fixture.h"
#include "tests/game/actors/test_play_scene.h"

namespace t4test {
namespace {

// Graphic number 1 is fixed here; the size is cut to int8_t, so sizes outside that range wrap.
cEdItem ItemOfSize(int size) {
    cEdItem def;
    def.m_GraphicNo = 1;
    def.m_Size = static_cast<int8_t>(size);
    return def;
}

// The bottom edge of the drawn graphic in stage dots.
double GraphicBottom(const cItemObject& item) { return item.m_dY - item.m_nGraphicOffsetY + item.m_nGraphicHeight; }

// A 20 by 12 item box sits centred in a 32-dot cell: (32 - 20) / 2 = 6 and (32 - 12) / 2 = 10 give
// the graphic offsets checked below.
TEST(ItemObject, SetUpCentresTheStagesItemBoxOnItsCell) {
    cTestPlayScene scene;
    g_LoadedStage.m_ItemVsCharaW = 20;
    g_LoadedStage.m_ItemVsCharaH = 12;
    cEdItem def = ItemOfSize(0);
    cItemObject item;
    item.Init(7, def, 0);
    EXPECT_EQ(def.m_Size, 1);  // made 1 in the definition given
    EXPECT_EQ(item.m_Def.m_Size, 1);
    EXPECT_EQ(item.m_nId, 7);
    EXPECT_EQ(item.m_nGraphic, 1);
    EXPECT_EQ(item.m_nGraphicOffsetX, 6);
    EXPECT_EQ(item.m_nGraphicOffsetY, 10);
    EXPECT_EQ(item.m_nWidth, 20);
    EXPECT_EQ(item.m_nHeight, 12);
    EXPECT_EQ(item.m_bFlying, 1);
    EXPECT_EQ(item.m_cBlockMode, kBlockPass);
    EXPECT_EQ(item.m_bPresent, 0);
    // The expected position is ten cells past the cell given on each axis, plus the box offset; x
    // also carries half a dot.
    EXPECT_EQ(item.PlaceItemAtCell(2, 3), 0);
    EXPECT_EQ(item.m_dX, 12 * 32 + 6 + 0.5);
    EXPECT_EQ(item.m_dY, 13 * 32 + 10);
}

// The third Init argument marks the item as carried. A size-3 definition still gives the size-1
// box of 28 and graphic of 32.
TEST(ItemObject, ACarriedItemIsPresentAtOnceAndKeepsSizeOne) {
    cTestPlayScene scene;
    cEdItem def = ItemOfSize(3);
    cItemObject item;
    item.Init(1, def, 1);
    EXPECT_EQ(item.m_bCarried, 1);
    EXPECT_EQ(item.m_bPresent, 1);
    EXPECT_EQ(item.m_nWidth, 28);
    EXPECT_EQ(item.m_nGraphicWidth, 32);
}

// Size 2 doubles both the box (28 to 56) and the graphic (32 to 64). The item is placed so that
// GraphicBottom and the box's horizontal centre match the size-1 item on the same cell.
TEST(ItemObject, AtSizeTwoTheBodyDoublesAndTheGraphicKeepsItsBottomEdge) {
    cTestPlayScene scene;
    cEdItem small = ItemOfSize(1);
    cEdItem large = ItemOfSize(2);
    cItemObject one, two;
    one.Init(1, small, 0);
    two.Init(2, large, 0);
    one.PlaceItemAtCell(4, 6);
    two.PlaceItemAtCell(4, 6);
    EXPECT_EQ(two.m_nWidth, 56);
    EXPECT_EQ(two.m_nHeight, 56);
    EXPECT_EQ(two.m_nGraphicWidth, 64);
    EXPECT_EQ(two.m_nGraphicHeight, 64);
    EXPECT_EQ(GraphicBottom(two), GraphicBottom(one));
    // The horizontal centre stays too.
    EXPECT_EQ(two.m_dX + two.m_nWidth / 2.0, one.m_dX + one.m_nWidth / 2.0);
}

// Advance returns 0 for the first 14 calls and 1 from the 15th (i = 14, (14 + 1) / 15 = 1). It
// flips back at i = 29 and again at i = 44, so 46 calls cover three switches.
TEST(ItemObject, TheAnimationAlternatesTwoFramesEveryFifteen) {
    cTestPlayScene scene;
    cEdItem def = ItemOfSize(1);
    cItemObject item;
    item.Init(1, def, 0);
    std::vector<int> frames;
    for (int i = 0; i < 46; ++i) frames.push_back(item.m_Anime.Advance());
    // Counting from the frame shown at set-up.
    for (int i = 0; i < 46; ++i) EXPECT_EQ(frames[i], ((i + 1) / 15) % 2) << i;
}

// The fixture's own array backs the global system surfaces. Only slots 40, 41, 43 and 44 are
// loaded.
constexpr int kSystemSlots = 69;
// Each half of the item cell and the mark has its own colour, so one dot read back shows which
// frame or sheet was drawn.
constexpr uint32_t kLeftColour = 0xC00000;
constexpr uint32_t kRightColour = 0x00C000;
constexpr uint32_t kMarkColour = 0x0000C0;

// Item cell 0 of the sheet: frame 0 is its left 32-dot half, frame 1 its
// right half. The mark sheet has one coloured cell: mark 17, at (32, 64).
class ItemDrawTest : public ActorDrawTest {
protected:
    void SetUp() override {
        ActorDrawTest::SetUp();
        lpSystemSD = slots;
        nSystemCount = kSystemSlots;
        // Both item slots get the same 64 by 32 sheet, with its left half and right half in
        // different colours.
        LoadHalves(&slots[40], "item.bmp", 64, 32, kLeftColour, kRightColour);
        LoadHalves(&slots[41], "item.bmp", 64, 32, kLeftColour, kRightColour);
        // Every dot outside the coloured mark cell keeps the fill colour 0xFF00FF.
        std::vector<uint32_t> marks(64 * 96, 0xFF00FF);
        for (int y = 64; y < 96; ++y)
            for (int x = 32; x < 64; ++x) marks[y * 64 + x] = kMarkColour;
        folder.Write("mark.bmp", Bmp24(64, 96, marks));
        // ASSERT_EQ ends SetUp when a mark surface fails to load, so no test runs against
        // half-loaded sheets.
        for (int slot : {43, 44}) ASSERT_EQ(DDCreateSurfaceFromFile(&slots[slot], "mark.bmp", 1, dwBpp, 0), DDCS_OK);
        scene.SelectMarkSurfaces();
        ClearBackBuffer();
    }
    // Releases every slot, then clears the globals so nothing keeps pointing at this fixture's
    // array once it is destroyed.
    void TearDown() override {
        for (DDSURFACEDATA& sd : slots) DDReleaseSurface(&sd);
        lpSystemSD = nullptr;
        nSystemCount = 0;
        ActorDrawTest::TearDown();
    }
    // An item of cell 0 whose graphic lies at (96, 96) on the screen.
    void SetUpItem(cItemObject& item, cEdItem def) {
        // Forces cell 0 of the sheet whatever the definition held.
        def.m_GraphicNo = 0;
        item.Init(1, def, 0);
        item.PlaceItemAtCell(3, 3);
        item.UpdateScreenRect();
        // For size 1 the left edge is 96. For size 2 it is 96 - 32 * 1 / 2 = 80, so the 64-dot
        // graphic grows 16 dots on each side of the same centre.
        ASSERT_EQ(item.m_rcScreen.left, 96 - 32 * (def.m_Size - 1) / 2);
    }
    uint32_t At(int x, int y) { return RgbAt(&BackBuffer, x, y); }

    DDSURFACEDATA slots[kSystemSlots];
    cTestPlayScene scene;
};

// DrawItem returns 1 here. The 32-dot cell covers dots 96 to 127, and dot 128 stays black.
TEST_F(ItemDrawTest, SizeOneDrawsItsCellAndAnimates) {
    cItemObject item;
    SetUpItem(item, ItemOfSize(1));
    EXPECT_EQ(item.DrawItem(&BackBuffer, 0), 1);
    EXPECT_EQ(At(96, 96), kLeftColour);
    EXPECT_EQ(At(127, 127), kLeftColour);
    EXPECT_EQ(At(128, 96), 0u);
    // After 16 unheld draws the animation has passed its switch at 15, so frame 1 (the right half)
    // shows and the timer stands at 1.
    for (int i = 0; i < 15; ++i) item.DrawItem(&BackBuffer, 0);
    EXPECT_EQ(At(96, 96), kRightColour);
    // Held, the frame stands still.
    item.DrawItem(&BackBuffer, 1);
    EXPECT_EQ(item.m_Anime.Timer(), 1);
}

TEST_F(ItemDrawTest, SizeTwoIsDrawnScaledTo64Dots) {
    cItemObject item;
    SetUpItem(item, ItemOfSize(2));
    const int left = item.m_rcScreen.left;
    const int top = item.m_rcScreen.top;
    item.DrawItem(&BackBuffer, 0);
    EXPECT_EQ(At(left, top), kLeftColour);
    EXPECT_EQ(At(left + 63, top + 63), kLeftColour);
    // Only the left 32-dot half is scaled up to 64 dots, so even dot 40 from the left edge still
    // shows the left colour.
    EXPECT_EQ(At(left + 40, top + 20), kLeftColour);  // the right half of the sheet does not show
    EXPECT_EQ(At(left + 64, top), 0u);
    EXPECT_EQ(At(left, top + 64), 0u);
}

// With m_MarkDisplay set, the mark sheet replaces the item cell and is scaled to 32 times the
// size.
TEST_F(ItemDrawTest, MarksComeFromTheMarkSheet) {
    for (int size : {1, 2}) {
        ClearBackBuffer();
        cEdItem def = ItemOfSize(size);
        def.m_MarkDisplay = 1;
        def.m_MarkNo = 17;
        cItemObject item;
        SetUpItem(item, def);
        const int side = 32 * size;
        const int left = item.m_rcScreen.left;
        const int top = item.m_rcScreen.top;
        item.DrawItem(&BackBuffer, 0);
        EXPECT_EQ(At(left, top), kMarkColour) << size;
        EXPECT_EQ(At(left + side - 1, top + side - 1), kMarkColour) << size;
    }
}

// A transparent value of 3 is returned by DrawItem as it is. No dot is drawn and the animation
// timer does not move.
TEST_F(ItemDrawTest, ATransparentItemDrawsNothing) {
    cEdItem def = ItemOfSize(1);
    def.m_Transparent = 3;
    cItemObject item;
    SetUpItem(item, def);
    EXPECT_EQ(item.DrawItem(&BackBuffer, 0), 3);
    EXPECT_EQ(At(100, 100), 0u);
    EXPECT_EQ(item.m_Anime.Timer(), 0);
}

}  // namespace
}  // namespace t4test
