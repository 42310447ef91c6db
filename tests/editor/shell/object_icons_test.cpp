// Object icons: which sheet and cell each graphic kind draws from, where the
// full and the mini icon go, and the damaged data that draws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/shell/editor_objects.h"
#include "editor/shell/object_icons.h"
#include "tests/editor/shell/map_sheets.h"
#include "tests/editor/support/editor_context_double.h"

namespace {

using t4test::CellColour;

// Every test starts from the shared 32-bit test sheets and a 64 x 64 canvas of zeros; CellColour
// never gives 0, so any nonzero pixel was drawn.
class ObjectIcons : public ::testing::Test {
protected:
    ObjectIcons() {
        t4test::UseTestSheets(editor.Sheets());
        canvas.Create(64, 64, 32);
        canvas.Fill(0);
    }
    uint32_t At(int x, int y) const { return canvas.GetRaw(x, y); }
    // True when nothing but the mark's pixels changed.
    bool Blank(int x0, int y0, int w, int h) const {
        // Only the given rectangle is checked for zeros, so callers leave the quarter where a mark
        // or mini icon goes outside it.
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (canvas.GetRaw(x, y) != 0) return false;
        return true;
    }

    t4test::EditorContextDouble editor;
    cImage canvas;
};

TEST_F(ObjectIcons, EachKindDrawsItsCell) {
    struct Case {
        const char* name;
        int kind, number, column, mini;
        int probeX, probeY;  // a pixel of the icon
        uint32_t colour;
    };
    // Sheets number their cells down each column, fifteen to a column, so block 17 is column 1,
    // row 2. For kind 1, number / 15 picks the character sheet and the remainder the row, and
    // columns from 20 on are the mirrored sheet, so column 25 is column 5 there. Items take two
    // sheet columns each, which puts item 16 at column 2, row 1.
    const Case cases[] = {
        {"block full", 0, 17, 0, 0, 16, 16, CellColour(kSheetBlocks, 1, 2)},
        {"block mini in the top-right quarter", 0, 17, 0, 1, 24, 8, CellColour(kSheetBlocks, 1, 2)},
        {"chara sheet 2, column 3", 1, 15 + 4, 3, 0, 16, 16, CellColour(CharaSheet(1, false), 3, 4)},
        {"a column from 20 on is the mirrored sheet", 1, 1, 25, 0, 16, 16, CellColour(CharaSheet(0, true), 5, 1)},
        {"item full: two frames a column", 2, 16, 0, 0, 16, 16, CellColour(kSheetItems, 2, 1)},
        {"item mini from the mini sheet", 2, 16, 0, 1, 24, 8, CellColour(kSheetItemsMini, 2, 1)},
        {"shot full in the middle", 3, 31, 0, 0, 16, 16, CellColour(kSheetShots, 2, 1)},
        {"shot mini", 3, 31, 0, 1, 24, 8, CellColour(kSheetShots, 2, 1)},
    };
    for (const Case& c : cases) {
        canvas.Fill(0);
        // The last argument asks for the mini icon, drawn in the 16 x 16 top-right quarter, so
        // (24, 8) probes it and the left half must stay zero.
        DrawObjectIcon(canvas, 0, 0, kIconBlock, c.kind, c.number, c.column, nullptr, 0, 0, c.mini);
        EXPECT_EQ(At(c.probeX, c.probeY), c.colour) << c.name;
        if (c.mini) {
            EXPECT_TRUE(Blank(0, 0, 16, 32)) << c.name << ": the left half stays";
        }
    }
    // The shot's full icon is 16 x 16 in the middle of the cell; the mini 8 x 8.
    canvas.Fill(0);
    // The full shot covers dots 8 to 23 of the 32-dot cell: (8, 8) is inside, (7, 16) and (24, 24)
    // are outside. The mini covers 20 to 27 across, so (28, 4) is outside.
    DrawObjectIcon(canvas, 0, 0, kIconBlock, 3, 31, 0, nullptr, 0, 0, 0);
    EXPECT_EQ(At(7, 16), 0u);
    EXPECT_EQ(At(8, 8), CellColour(kSheetShots, 2, 1));
    EXPECT_EQ(At(24, 24), 0u);
    canvas.Fill(0);
    DrawObjectIcon(canvas, 0, 0, kIconBlock, 3, 31, 0, nullptr, 0, 0, 1);
    EXPECT_EQ(At(20, 4), CellColour(kSheetShots, 2, 1));
    EXPECT_EQ(At(28, 4), 0u);
}

TEST_F(ObjectIcons, ACharaChoosesItsFacingAndAddsItsAnimationOffsets) {
    cEdChara chara;
    chara.m_GraphicSource = 1;
    chara.m_GraphicNo = 2;
    chara.m_GraphicShift = 3;
    chara.m_FacesRight = 1;
    // Graphic number 2 is row 2 of the first sheet, the shift 3 gives its column, and facing right
    // sends it to the mirrored sheet.
    DrawCharaIcon(canvas, 0, 0, chara, 0);
    EXPECT_EQ(At(16, 16), CellColour(CharaSheet(0, true), 3, 2));

    cEdAnimeSet set;
    set.m_nFlyShift = 1;
    set.m_nInvincibleShift = 4;
    set.m_nBlockShift = 8;
    // Two sets are made so that index 1 exists. With flight and the block flag set, the fly and
    // block shifts add 1 + 8 to the column; the invincible shift is not added, and facing left
    // keeps the plain sheet.
    editor.Database().m_vAnimeSet.assign(2, set);
    chara.m_AnimeSet = 1;
    chara.m_FacesRight = 0;
    chara.m_Flight = 1;
    chara.m_BlockFlag = 1;
    DrawCharaIcon(canvas, 0, 0, chara, 0);
    EXPECT_EQ(At(16, 16), CellColour(CharaSheet(0, false), 3 + 1 + 8, 2));
    // A block of the same graphic ignores the chara's offsets and facing rules.
    canvas.Fill(0);
    DrawObjectIcon(canvas, 0, 0, kIconBlock, 1, 2, 3, &chara, 0, 0, 0);
    EXPECT_EQ(At(16, 16), CellColour(CharaSheet(0, false), 3, 2));
}

TEST_F(ObjectIcons, CharaBitmapsTakeTheirCellsByScale) {
    editor.Database().m_vBmpCharaExc.resize(3);
    cEdBmpCharaExc& large = editor.Database().m_vBmpCharaExc[2];
    large.m_bGiant = 1;
    large.m_nGiantScale = 3;
    // Entry 2 is large at scale 3, so its images hold 96-dot cells. Number 2 draws from image 4,
    // or image 5 when facing right. Here cells run along rows, and 512 / 96 gives five to a row.
    t4test::MakeCharaBitmap(editor.CharaBitmaps(), 4, 96);
    t4test::MakeCharaBitmap(editor.CharaBitmaps(), 5, 96);
    t4test::MakeCharaBitmap(editor.CharaBitmaps(), 2, 32);
    // Scale 3: five cells a row, cell 7 at (192, 96), shrunk to 32 x 32.
    DrawObjectIcon(canvas, 0, 0, kIconBlock, 4, 2, 7, nullptr, 0, 0, 0);
    EXPECT_EQ(At(0, 0), CellColour(100 + 4, 2, 1));
    EXPECT_EQ(At(31, 31), CellColour(100 + 4, 2, 1));
    EXPECT_EQ(At(32, 32), 0u);
    // A chara facing right takes the second image of the pair.
    cEdChara chara;
    chara.m_GraphicSource = 4;
    chara.m_GraphicNo = 2;
    chara.m_GraphicShift = 7;
    chara.m_FacesRight = 1;
    DrawCharaIcon(canvas, 0, 0, chara, 1);
    EXPECT_EQ(At(20, 4), CellColour(100 + 5, 2, 1));
    // Without the large-cell flag: sixteen 32-dot cells a row.
    large.m_bGiant = 0;
    canvas.Fill(0);
    // Number 1 reads image 2, which was made in 32-dot cells; at sixteen to a row, cell 17 is
    // column 1, row 1.
    DrawObjectIcon(canvas, 0, 0, kIconBlock, 4, 1, 17, nullptr, 0, 0, 0);
    EXPECT_EQ(At(16, 16), CellColour(100 + 2, 1, 1));
}

TEST_F(ObjectIcons, MarksFollowTheIconAndNothingDrawsForNumberZero) {
    // Mark number 16 is column 1, row 1 of the marks sheet. It is drawn over the full icon, or in
    // the top-right quarter with the mini flag; object number 0 draws neither.
    DrawObjectIcon(canvas, 0, 0, kIconBlock, 0, 17, 0, nullptr, 1, 16, 0);
    EXPECT_EQ(At(16, 16), CellColour(kSheetMarks, 1, 1));
    canvas.Fill(0);
    DrawObjectIcon(canvas, 0, 0, kIconBlock, 0, 17, 0, nullptr, 1, 16, 1);
    EXPECT_EQ(At(24, 8), CellColour(kSheetMarks, 1, 1));
    EXPECT_TRUE(Blank(0, 0, 16, 32));
    canvas.Fill(0);
    DrawObjectIcon(canvas, 0, 0, kIconBlock, 0, 0, 0, nullptr, 1, 16, 0);
    EXPECT_TRUE(Blank(0, 0, 64, 64));
}

TEST_F(ObjectIcons, DamagedDataDrawsNoIconButItsMark) {
    editor.Database().m_vBmpCharaExc.resize(3);
    editor.Database().m_vBmpCharaExc[1].m_bGiant = 1;
    editor.Database().m_vBmpCharaExc[1].m_nGiantScale = 17;
    editor.Database().m_vBmpCharaExc[2].m_bGiant = 1;
    editor.Database().m_vBmpCharaExc[2].m_nGiantScale = 0;
    // Images 0 to 5 exist for table entries 0 to 2, so each chara bitmap case fails on the table:
    // scale 17, scale 0, or entry 3 past its end.
    for (int image = 0; image < 6; ++image) t4test::MakeCharaBitmap(editor.CharaBitmaps(), image, 32);
    cEdChara outsideSet;
    outsideSet.m_AnimeSet = 5;
    struct Case {
        const char* name;
        int objectClass, kind, number, column;
        const cEdChara* chara;
    };
    // Number 120 is the ninth character sheet (120 / 15 = 8), and the last block cell is 119.
    // Columns run from 0 to 39 over the plain and mirrored sheets.
    const Case cases[] = {
        {"character sheet past the eighth", kIconBlock, 1, 120, 0, nullptr},
        {"negative graphic number", kIconBlock, 1, -3, 0, nullptr},
        {"large cell of scale 17", kIconBlock, 4, 1, 0, nullptr},
        {"large cell of scale 0", kIconBlock, 4, 2, 0, nullptr},
        {"chara bitmap past the table", kIconBlock, 4, 3, 0, nullptr},
        {"animation set past the table", kIconChara, 1, 1, 0, &outsideSet},
        {"block cell past the sheet", kIconBlock, 0, 120, 0, nullptr},
        {"chara column past the sheet", kIconBlock, 1, 1, 40, nullptr},
        {"negative column", kIconBlock, 1, 1, -1, nullptr},
        {"unknown kind", kIconBlock, 9, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        canvas.Fill(0);
        // Mark number 0 is a real cell, column 0, row 0, so the mark still lands in the mini
        // quarter while the icon's half stays zero.
        DrawObjectIcon(canvas, 0, 0, c.objectClass, c.kind, c.number, c.column, c.chara, 1, 0, 1);
        EXPECT_TRUE(Blank(0, 0, 16, 32)) << c.name;
        EXPECT_EQ(At(24, 8), CellColour(kSheetMarks, 0, 0)) << c.name << ": the mark follows";
    }
    // A mark past its sheet draws nothing either.
    canvas.Fill(0);
    // The marks sheet holds 8 x 15 = 120 cells, so 500 has no cell.
    DrawMarkIcon(canvas, 0, 0, 500, 0);
    EXPECT_TRUE(Blank(0, 0, 64, 64));
}

}  // namespace
