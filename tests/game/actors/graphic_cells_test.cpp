/*
 * Tests for GraphicCell, SurfaceVariant and DrawCellIcon. GraphicCell turns a graphic kind, cell
 * and frame into the first and second surface sets, their mirrors, the surface drawn and the pixel
 * offset. The lookup fixture points the global system slots at 69 size-only 640 x 480 records and
 * builds a three-entry exclusive-bitmap table with eight scene surfaces; the draw fixture creates
 * real surfaces instead. Both fixtures put lpSystemSD, nSystemCount and g_VideoStretch back at the
 * end, since later tests read the same globals.
 */
#include "game/actors/graphic_cells.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/actors/game_object.h"
#include "game/loading/game_database.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "tests/game/actors/test_play_scene.h"
#include "tests/game/actors/actor_fixture.h"

using t4test::cTestPlayScene;

namespace {

// Number of system slots both fixtures provide; the highest slot these tests reach is 64.
constexpr int kSystemSlots = 69;

// System slots whose records have sizes but no pixels (a lookup reads only
// the sizes): character sheets of 20 x 15 cells. Exclusive bitmaps: entry 1
// of large cells of side 2, entry 2 of plain cells.
class GraphicCellTest : public ::testing::Test {
protected:
    GraphicCellTest() : slots(kSystemSlots) {
        // At 640 x 480 each sheet holds 20 columns and 15 rows of 32-dot cells, the bounds the
        // fallback tests cross.
        for (DDSURFACEDATA& sd : slots) sd.nWidth = 640, sd.nHeight = 480;
        // The globals point into this vector, so the destructor clears them before the vector is
        // freed.
        lpSystemSD = slots.data();
        nSystemCount = kSystemSlots;
        g_Database.m_vBmpCharaExc.assign(3, cEdBmpCharaExc());
        g_Database.m_vBmpCharaExc[1].m_bGiant = 1;
        g_Database.m_vBmpCharaExc[1].m_nGiantScale = 2;
        // Four surfaces per entry from entry 1: the first set left and right, then the second set
        // left and right, as the indices 0, 2 and 4, 5, 7 below show.
        scene.m_vExcSurfaces.resize(8);
        chara.m_nFacing = 1;
    }
    ~GraphicCellTest() override {
        lpSystemSD = nullptr;
        nSystemCount = 0;
        g_VideoStretch = false;
    }
    DDSURFACEDATA* Slot(int n) { return &slots[n]; }

    std::vector<DDSURFACEDATA> slots;
    cTestPlayScene scene;
    cGameObject chara;
    sGraphicCell r;
};

TEST_F(GraphicCellTest, ACharacterFramePastTheSheetFallsBackToTheFirstCell) {
    // Cell 3 is row 3 of the first sheet and frame 19 its last column, read from slot 4 with the
    // second set in slot 22.
    GraphicCell(r, 0, kGraphicChara, 3, 19, nullptr, 0);
    EXPECT_EQ(r.pFirst, Slot(4));
    EXPECT_EQ(r.nX, 19 * 32);
    EXPECT_EQ(r.nY, 3 * 32);
    // Frames 40 and -1 lie outside both the 0..19 half and the mirrored 20..39 half, so the lookup
    // falls back to the sheet's first cell, offset 0, 0, not row 3.
    for (int frame : {40, -1}) {
        sGraphicCell past;
        GraphicCell(past, 0, kGraphicChara, 3, frame, nullptr, 0);
        EXPECT_EQ(past.pFirst, Slot(4)) << frame;
        EXPECT_EQ(past.pSecond, Slot(22));
        EXPECT_EQ(past.nX, 0);
        EXPECT_EQ(past.nY, 0);
    }
    sGraphicCell byFacing;
    GraphicCell(byFacing, kCellByFacing, kGraphicChara, 3, 18, &chara, 2);
    EXPECT_EQ(byFacing.pSecond, Slot(22));
    EXPECT_EQ(byFacing.nX, 0);
}

TEST_F(GraphicCellTest, CharacterSheets) {
    // Frame 20 without facing: frame 0 of the mirrored sheet.
    GraphicCell(r, 0, kGraphicChara, 16, 20, nullptr, 0);
    // Cell 16 is row 1 of the second sheet, 15 rows to a sheet, so its slots are 6 and 7, with 24
    // and 25 for the second set, and y is 32.
    EXPECT_EQ(r.pFirst, Slot(7));
    EXPECT_EQ(r.pSecond, Slot(25));
    EXPECT_EQ(r.nX, 0);
    EXPECT_EQ(r.nY, 32);
    // By facing: the right-facing sheet with the left-facing one as its mirror.
    sGraphicCell f;
    GraphicCell(f, kCellByFacing, kGraphicChara, 16, 2, &chara, 1);
    EXPECT_EQ(f.pFirst, Slot(7));
    EXPECT_EQ(f.pFirstMirror, Slot(6));
    EXPECT_EQ(f.pSecond, Slot(25));
    EXPECT_EQ(f.pSecondMirror, Slot(24));
    EXPECT_EQ(f.nX, 96);
    // Without stretching, the drawn surface comes from the second set.
    EXPECT_EQ(f.pSurface, Slot(25));
    g_VideoStretch = true;  // under DirectDraw the first set is used
    GraphicCell(f, kCellByFacing, kGraphicChara, 16, 2, &chara, 1);
    EXPECT_EQ(f.pSurface, Slot(7));
    EXPECT_EQ(f.pMirror, Slot(6));
}

TEST_F(GraphicCellTest, BlocksItemsAndTheGeneratedSheet) {
    // Blocks read slots 2 and 3 and items 40 and 41; the generated sheet uses one slot for both
    // sets, 64 by facing and 63 otherwise.
    struct {
        int purpose, kind, cell, extra;
        int first, second, x, y;
    } cases[] = {
        {0, kGraphicBlock, 17, 0, 2, 3, 32, 64},
        {kCellItemFrame, kGraphicItem, 16, 1, 40, 41, 96, 32},
        {0, kGraphicItem, 16, 1, 40, 41, 64, 32},
        {kCellByFacing, kGraphicGenerated, 31, 0, 64, 64, 64, 32},
        {0, kGraphicGenerated, 31, 0, 63, 63, 64, 32},
    };
    for (const auto& c : cases) {
        sGraphicCell g;
        GraphicCell(g, c.purpose, c.kind, c.cell, 0, &chara, c.extra);
        EXPECT_EQ(g.pFirst, Slot(c.first)) << c.kind << " " << c.purpose;
        EXPECT_EQ(g.pSecond, Slot(c.second)) << c.kind << " " << c.purpose;
        EXPECT_EQ(g.nX, c.x) << c.kind << " " << c.purpose;
        EXPECT_EQ(g.nY, c.y) << c.kind << " " << c.purpose;
    }
    // By facing, the generated sheet's mirror is slot 63, the one used without facing.
    GraphicCell(r, kCellByFacing, kGraphicGenerated, 0, 0, &chara, 0);
    EXPECT_EQ(r.pFirstMirror, Slot(63));
}

TEST_F(GraphicCellTest, ExclusiveBitmapsOfLargeCells) {
    // Cell side 2: 8 cells of 64 dots per row.
    GraphicCell(r, 0, kGraphicExclusive, 1, 9, nullptr, 0);
    EXPECT_EQ(r.bLarge, 1);
    EXPECT_EQ(r.nScale, 2);
    EXPECT_EQ(r.nX, 64);
    EXPECT_EQ(r.nY, 64);
    EXPECT_EQ(r.pFirst, &scene.m_vExcSurfaces[0]);
    EXPECT_EQ(r.pSecond, &scene.m_vExcSurfaces[2]);

    sGraphicCell plain;
    GraphicCell(plain, kCellByFacing, kGraphicExclusive, 2, 16, &chara, 1);
    EXPECT_EQ(plain.bLarge, 0);
    EXPECT_EQ(plain.nX, 32);
    EXPECT_EQ(plain.nY, 32);
    EXPECT_EQ(plain.pFirst, &scene.m_vExcSurfaces[5]);
    EXPECT_EQ(plain.pFirstMirror, &scene.m_vExcSurfaces[4]);
    EXPECT_EQ(plain.pSecond, &scene.m_vExcSurfaces[7]);

    // A damaged table's cell side still gives whole cells per row.
    for (int side : {0, -3, 40}) {
        // Zero, negative and oversized sides must all end as a scale from 1 to 16.
        g_Database.m_vBmpCharaExc[1].m_nGiantScale = side;
        sGraphicCell g;
        GraphicCell(g, 0, kGraphicExclusive, 1, 9, nullptr, 0);
        EXPECT_GE(g.nScale, 1);
        EXPECT_LE(g.nScale, 16);
    }
}

// Real surfaces for drawing: SetUp points the globals at the array, and TearDown releases every
// system and exclusive surface before the base teardown runs.
class GraphicCellDrawTest : public t4test::ActorDrawTest {
protected:
    void SetUp() override {
        ActorDrawTest::SetUp();
        lpSystemSD = slots;
        nSystemCount = kSystemSlots;
    }
    void TearDown() override {
        for (DDSURFACEDATA& sd : slots) DDReleaseSurface(&sd);
        for (DDSURFACEDATA& sd : scene.m_vExcSurfaces) DDReleaseSurface(&sd);
        lpSystemSD = nullptr;
        nSystemCount = 0;
        g_VideoStretch = false;
        ActorDrawTest::TearDown();
    }
    DDSURFACEDATA slots[kSystemSlots];
    cTestPlayScene scene;
};

TEST_F(GraphicCellDrawTest, SurfaceVariantTakesThePartnerThatExists) {
    // Only slots 20 and 38 get surfaces; the pairs in these cases lie 18 apart, 20 with 38 and 21
    // with 39.
    ASSERT_TRUE(DDCreateSurface(&slots[20], 16, 16, 1, 0));
    ASSERT_TRUE(DDCreateSurface(&slots[38], 16, 16, 1, 0));
    // Without stretching, the slot comes back unchanged.
    EXPECT_EQ(cGameObject::SurfaceVariant(21, 0), 21);
    g_VideoStretch = true;
    EXPECT_EQ(cGameObject::SurfaceVariant(20, 0), 20);
    EXPECT_EQ(cGameObject::SurfaceVariant(21, 0), 39);
    EXPECT_EQ(cGameObject::SurfaceVariant(20, 1), 38);
    EXPECT_EQ(cGameObject::SurfaceVariant(21, 1), 21);
}

TEST_F(GraphicCellDrawTest, AnIconOfALargeCellShrinksTheWholeCell) {
    // Entry 1, cells of side 2: the icon comes from its second set's
    // left-facing surface, frame 1 being the 64-dot square right of frame 0.
    g_Database.m_vBmpCharaExc.assign(2, cEdBmpCharaExc());
    g_Database.m_vBmpCharaExc[1].m_bGiant = 1;
    g_Database.m_vBmpCharaExc[1].m_nGiantScale = 2;
    scene.m_vExcSurfaces.resize(4);
    // The 128 x 64 bitmap's two halves get two colours, so frame 1, the right 64-dot square, reads
    // as the second.
    LoadHalves(&scene.m_vExcSurfaces[2], "x.bmp", 128, 64, 0xC00000, 0x00C000);
    // Cleared so that a dot the icon does not cover reads 0.
    ClearBackBuffer();
    // The 64-dot cell is drawn as a 16-dot icon at 5, 5: dots 5 to 20 take its colour and dot 21
    // stays clear.
    DrawCellIcon(&BackBuffer, 5, 5, kGraphicExclusive, 1, 1);
    EXPECT_EQ(RgbAt(&BackBuffer, 5, 5), 0x00C000u);
    EXPECT_EQ(RgbAt(&BackBuffer, 20, 20), 0x00C000u);
    EXPECT_EQ(RgbAt(&BackBuffer, 21, 5), 0u);
}

}  // namespace
