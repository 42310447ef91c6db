/*
 * Tests of the editor's settings record: its defaults, reading old versions whose fields and
 * strings differ, and what saving and loading do to window placements. Each test writes or saves
 * EditConfig.dat in the fixture's TempFolder and reads it back through LoadRecordFile.
 */
#include <gtest/gtest.h>

#include "model/edit_config.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::TempFolder;

namespace {

class EditConfig : public ::testing::Test {
protected:
    // Every test ends with the placement screen size back at 0 by 0, so a size set by one test
    // cannot clamp the placements loaded by the next.
    void TearDown() override { SetPlacementScreenSize(0, 0); }
    TempFolder folder;
};

// Writes the bytes as EditConfig.dat and returns LoadRecordFile's result for that file.
bool ReadConfig(TempFolder& folder, cEditConfig& config, const Bytes& file) {
    folder.Write("EditConfig.dat", file);
    return LoadRecordFile(config, "EditConfig.dat");
}

}  // namespace

TEST_F(EditConfig, Defaults) {
    cEditConfig config;
    EXPECT_EQ(config.m_nStatusBarHeight, 20);
    EXPECT_EQ(config.m_nToolBarHeight, 28);
    EXPECT_EQ(config.m_NewStagePalette, 1);
    EXPECT_EQ(config.m_nLineColourOut, 15);
    EXPECT_EQ(config.m_NewStageTemplate, "data\\stg4\\Default.stg4_***");
    EXPECT_EQ(config.m_ConvertOutputFolder, "bmp\\convert");
    for (const cWindowPlacement& p : config.m_Placements) {
        EXPECT_EQ(p.m_bValid, 0);
        EXPECT_EQ(p.m_bShow, 1);
    }
    // At version 586 the registry lists 17 scalar and 4 string fields.
    EXPECT_EQ(config.Registry(586).scalars.size(), 17u);
    EXPECT_EQ(config.Registry(586).strings.size(), 4u);
}

TEST_F(EditConfig, Version129KeepsTheDefaultPlacements) {
    // Sheet pages, the event palette and bitmap tool settings; then the last
    // stage and the output folder. No placements follow.
    Bytes file;
    file.i32(129).i32(12).i32(1).i32(2).i32(3).i32(1).i32(0).i32(0).i32(0).i32(9).i32(1).i32(4).i32(12).i32(1);
    file.i32(2).str("data\\stg4\\a.stg4_129").str("out");
    cEditConfig config;
    config.m_nWidthChangeSide = 1;
    config.m_nStatusBarHeight = 33;
    ASSERT_TRUE(ReadConfig(folder, config, file));
    EXPECT_EQ(config.m_SheetPage[2], 3);
    EXPECT_EQ(config.m_nTransparentColour, 9);
    EXPECT_EQ(config.m_nLineColourOut, 12);
    EXPECT_EQ(config.m_LastStage, "data\\stg4\\a.stg4_129");
    EXPECT_EQ(config.m_ConvertOutputFolder, "out");
    EXPECT_EQ(config.m_NewStageTemplate, "data\\stg4\\Default.stg4_***");
    // Fields the version-129 file lacks return to their defaults rather than keeping what config
    // held before: 1 and 33 become 0 and 20.
    EXPECT_EQ(config.m_nWidthChangeSide, 0);
    EXPECT_EQ(config.m_nStatusBarHeight, 20);
    EXPECT_TRUE(config.m_Placements == cEditConfig().m_Placements);
}

TEST_F(EditConfig, DroppedStringsOfOldVersions) {
    struct Case {
        int version;
        std::vector<std::string> strings;  // as the file holds them
    };
    const Case cases[] = {
        {128, {"dropped", "last", "out"}},
        {130, {"last", "template", "palette", "dropped", "out"}},
        {131, {"last", "template", "palette", "out"}},
    };
    for (const Case& c : cases) {
        Bytes file;
        // Version 128 holds a dropped first string and 130 a dropped fourth, so kept strings are
        // placed by position. Version 131 holds only the four it keeps. From 130 on, an extra
        // scalar and the placements follow.
        file.i32(c.version).i32(c.version >= 130 ? 13 : 12);
        if (c.version >= 130) file.i32(2);
        for (int i = 0; i < 12; ++i) file.i32(0);
        file.i32(static_cast<int>(c.strings.size()));
        for (const std::string& s : c.strings) file.str(s);
        if (c.version >= 130)
            for (int i = 0; i < kWindowPlacementCount; ++i) file.i32(6).i32(1).i32(i).i32(i).i32(100).i32(80).i32(1).i32(0);
        cEditConfig config;
        ASSERT_TRUE(ReadConfig(folder, config, file)) << c.version;
        EXPECT_EQ(config.m_LastStage, "last");
        EXPECT_EQ(config.m_ConvertOutputFolder, "out");
        if (c.version >= 130) {
            EXPECT_EQ(config.m_NewStageTemplate, "template");
            EXPECT_EQ(config.m_NewStagePaletteFile, "palette");
            EXPECT_EQ(config.m_Placements[kPlaceEvents].m_nX, 10);
            EXPECT_EQ(config.m_Placements[kPlaceEvents].m_bValid, 1);
        }
    }
}

// The screen size is set only after Save, so the clamping happens on load. At 1280 by 1024, x 5000
// loads as 1280, y -7 as 0 and y 2000 as 1024, while widths and in-range values stay.
TEST_F(EditConfig, PlacementsStayOnTheScreen) {
    cEditConfig config;
    config.m_Placements[kPlaceMain].Set(5000, -7, 640, 480);
    config.m_Placements[kPlaceWorldMap].Set(300, 2000, 10, 10);
    ASSERT_EQ(config.Save("EditConfig.dat"), 1);
    SetPlacementScreenSize(1280, 1024);
    cEditConfig read;
    ASSERT_TRUE(LoadRecordFile(read, "EditConfig.dat"));
    EXPECT_EQ(read.m_Placements[kPlaceMain].m_nX, 1280);
    EXPECT_EQ(read.m_Placements[kPlaceMain].m_nY, 0);
    EXPECT_EQ(read.m_Placements[kPlaceMain].m_nWidth, 640);
    EXPECT_EQ(read.m_Placements[kPlaceWorldMap].m_nX, 300);
    EXPECT_EQ(read.m_Placements[kPlaceWorldMap].m_nY, 1024);
}

// Save changes config itself: the common character and item palettes take the hidden state of the
// common blocks, and the stage characters follow the shown stage blocks. The reloaded record then
// equals config.
TEST_F(EditConfig, PalettesAreShownTogether) {
    cEditConfig config;
    config.m_Placements[kPlaceCommonBlocks].m_bShow = 0;
    config.m_Placements[kPlaceStageCharas].m_bShow = 0;  // follows the stage blocks (shown)
    ASSERT_EQ(config.Save("EditConfig.dat"), 1);
    EXPECT_EQ(config.m_Placements[kPlaceCommonCharas].m_bShow, 0);
    EXPECT_EQ(config.m_Placements[kPlaceCommonItems].m_bShow, 0);
    EXPECT_EQ(config.m_Placements[kPlaceStageCharas].m_bShow, 1);
    cEditConfig read;
    ASSERT_TRUE(LoadRecordFile(read, "EditConfig.dat"));
    EXPECT_TRUE(read == config);
}
