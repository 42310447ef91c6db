/*
 * Checks project options: the default inheritance kind and flags for each use and palette class,
 * the upgrade of old option files whose flag vectors lack later groups, and the saving of template
 * records with inheritance turned off. OldFile builds an old file by hand, Stored gives every flag
 * byte a value that shows where it came from, and Inserted predicts where the upgrade shifts those
 * bytes. A damaged file must leave the options untouched.
 */
#include <gtest/gtest.h>

#include "model/prj_option.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::Bytes;
using t4test::TempFolder;

namespace {

constexpr int kUses = kInheritUseCount;
constexpr int kClasses = kPaletteClassCount;

// The stored flag vectors of a hand-made file: byte i of vector (use, class)
// is 10 * use + class + i % 2 * 100, so that moved bytes can be told apart.
std::vector<uint8_t> Stored(int use, int cls, int size) {
    std::vector<uint8_t> v;
    // For example, use 1 and class 2 give 12, 112, 12, 112 and so on.
    for (int i = 0; i < size; ++i) v.push_back(static_cast<uint8_t>(10 * use + cls + i % 2 * 100));
    return v;
}

// A project options file of a version from 71 to 119: no template records,
// eleven window placements, nine flag vectors of the given sizes.
Bytes OldFile(int version, const int sizes[kClasses]) {
    Bytes b;
    b.i32(version);
    const int scalars = 1 + 9 + 1;
    b.i32(scalars).i32(0);
    for (int use = 0; use < kUses; ++use)
        for (int cls = 0; cls < kClasses; ++cls) b.i32(use == 2 ? 2 * (cls % 2) : use);
    b.i32(0);  // no automatic detection
    b.i32(4).str("a").str("b").str("c").str("game.exe");
    for (int i = 0; i < 11; ++i) {
        // Placements before version 72 hold four words; from 72 on, a fifth word, the leading 1,
        // is written and counted.
        const bool valid = version >= 72;
        b.i32(valid ? 5 : 4);
        if (valid) b.i32(1);
        b.i32(i).i32(i).i32(100).i32(100).i32(0);
    }
    for (int use = 0; use < kUses; ++use)
        for (int cls = 0; cls < kClasses; ++cls) {
            const std::vector<uint8_t> v = Stored(use, cls, sizes[cls]);
            b.i32(static_cast<int>(v.size())).raw(v.data(), v.size());
        }
    return b;
}

// The stored vector with inserts applied as the upgrade does: made the full
// size, a gap opened at each index (the last byte falls off), the value stored.
std::vector<uint8_t> Inserted(std::vector<uint8_t> v, int size, const std::vector<int>& at, uint8_t value) {
    for (int index : at) {
        v.resize(size);
        // For example, size 11 with an insert at 5: bytes from 5 on move up one, the inserted
        // value takes 5, and the twelfth byte is dropped.
        v.insert(v.begin() + index, value);
        v.pop_back();
    }
    v.resize(size);
    return v;
}

}  // namespace

TEST(PrjOption, Defaults) {
    cEdPrjOption option;
    EXPECT_EQ(option.m_bAutoDetectGame, 1);
    EXPECT_EQ(option.m_DefBlock.m_GraphicNo, 1);
    EXPECT_EQ(option.m_DefChara.m_GraphicNo, 1);
    EXPECT_EQ(option.m_DefItem.m_GraphicNo, 1);
    for (eInheritUse use : {eInheritUse::StagePalette, eInheritUse::PlacedFromCommon, eInheritUse::PlacedFromStage}) {
        // The stage palette defaults to kind 0, placed from common to 1 and placed from stage to
        // 2.
        const int expectedKind = use == eInheritUse::StagePalette ? 0 : use == eInheritUse::PlacedFromCommon ? 1 : 2;
        for (ePaletteClass cls : {ePaletteClass::Block, ePaletteClass::Chara, ePaletteClass::Item}) {
            const cInheritDefault d = option.DefaultInherit(cls, use);
            EXPECT_EQ(d.kind, expectedKind);
            ASSERT_EQ(static_cast<int>(d.flags.size()), InheritGroupCount(cls));
            int zeros = static_cast<int>(std::count(d.flags.begin(), d.flags.end(), 0));
            // The stage palette use inherits nothing; the placed uses have every group on except
            // four for characters and one for blocks and items.
            if (use == eInheritUse::StagePalette)
                EXPECT_EQ(zeros, InheritGroupCount(cls));
            else
                EXPECT_EQ(zeros, cls == ePaletteClass::Chara ? 4 : 1);
        }
    }
    const std::vector<uint8_t>& chara = option.InheritCheck(eInheritUse::PlacedFromStage, ePaletteClass::Chara);
    for (int group : {4, 5, 33, 35}) EXPECT_EQ(chara[group], 0) << group;
    EXPECT_EQ(option.InheritCheck(eInheritUse::PlacedFromCommon, ePaletteClass::Item)[1], 0);
}

TEST(PrjOption, OldFilesGainTheirNewGroups) {
    TempFolder folder;
    struct Case {
        int version;
        int sizes[kClasses];
        std::vector<int> blockAt, charaAt, itemAt;
    };
    // Versions 71 to 85 store 10, 32 and 12 flags and gain every insert; version 100 already
    // stores 11, 33 and 13 and gains only the four character inserts after 14.
    const Case cases[] = {
        {71, {10, 32, 12}, {5}, {14, 3, 27, 24, 21}, {7}},
        {75, {10, 32, 12}, {5}, {14, 3, 27, 24, 21}, {7}},
        {85, {10, 32, 12}, {5}, {14, 3, 27, 24, 21}, {7}},
        {100, {11, 33, 13}, {}, {3, 27, 24, 21}, {}},
    };
    for (const Case& c : cases) {
        folder.Write("PrjOption.dat", OldFile(c.version, c.sizes));
        cEdPrjOption option;
        // Set to 2 beforehand to show that loading an old file resets it to 0.
        option.m_nOldStageFiles = 2;
        ASSERT_TRUE(LoadRecordFile(option, "PrjOption.dat")) << c.version;
        EXPECT_EQ(option.m_GamePath, "game.exe");
        EXPECT_EQ(option.m_bAutoDetectGame, 0);
        EXPECT_EQ(option.m_nOldStageFiles, 0);
        EXPECT_EQ(option.m_DefInheritPalette[2][1], 2);
        for (int use = 0; use < kUses; ++use) {
            // Inserted groups are off for the stage palette use and on for both placed uses.
            const uint8_t value = use == 0 ? 0 : 1;
            EXPECT_EQ(option.m_DefInheritCheck[use][0], Inserted(Stored(use, 0, c.sizes[0]), 11, c.blockAt, value))
                << c.version << " use " << use;
            EXPECT_EQ(option.m_DefInheritCheck[use][1], Inserted(Stored(use, 1, c.sizes[1]), 37, c.charaAt, value))
                << c.version << " use " << use;
            EXPECT_EQ(option.m_DefInheritCheck[use][2], Inserted(Stored(use, 2, c.sizes[2]), 13, c.itemAt, value))
                << c.version << " use " << use;
        }
        // Not in the file: the templates keep their state, inheriting nothing.
        EXPECT_EQ(option.m_DefBlock.m_GraphicNo, 1);
        EXPECT_EQ(option.m_DefChara.m_bbInherit, std::vector<uint8_t>(37, 0));
    }
}

TEST(PrjOption, TemplateRecordsNeverInherit) {
    TempFolder folder;
    cEdPrjOption option;
    // Flags turned on in the templates, to show they come back off after a save and load.
    option.m_DefBlock.m_bbInherit.assign(11, 1);
    option.m_DefChara.m_bbInherit[36] = 1;
    option.m_DefItem.m_Name = "鍵";
    option.m_GamePath = "Game";
    option.m_nOldStageFiles = 1;
    option.PaletteKind(eInheritUse::StagePalette, ePaletteClass::Chara) = 1;
    option.InheritCheck(eInheritUse::PlacedFromStage, ePaletteClass::Block)[3] = 0;
    ASSERT_EQ(option.Save("PrjOption.dat"), 1);

    cEdPrjOption read;
    ASSERT_TRUE(LoadRecordFile(read, "PrjOption.dat"));
    EXPECT_EQ(read.m_DefBlock.m_bbInherit, std::vector<uint8_t>(11, 0));
    EXPECT_EQ(read.m_DefChara.m_bbInherit[36], 0);
    EXPECT_THAT(read.m_DefItem.m_Name, t4test::SjisEq("鍵"));
    EXPECT_EQ(read.m_nOldStageFiles, 1);
    EXPECT_EQ(read.DefaultInherit(ePaletteClass::Chara, eInheritUse::StagePalette).kind, 1);
    EXPECT_EQ(read.InheritCheck(eInheritUse::PlacedFromStage, ePaletteClass::Block)[3], 0);

    // Once the same flags are cleared in the original, it equals what was read, and both save to
    // the same bytes.
    option.m_DefBlock.m_bbInherit.assign(11, 0);
    option.m_DefChara.m_bbInherit[36] = 0;
    EXPECT_TRUE(read == option);
    ASSERT_EQ(read.Save("again.dat"), 1);
    ASSERT_EQ(option.Save("expected.dat"), 1);
    EXPECT_EQ(folder.Read("again.dat"), folder.Read("expected.dat"));
}

TEST(PrjOption, DamagedFileChangesNothing) {
    TempFolder folder;
    cEdPrjOption option;
    ASSERT_EQ(option.Save("PrjOption.dat"), 1);
    std::vector<uint8_t> bytes = folder.Read("PrjOption.dat");
    bytes.resize(bytes.size() - 2);
    folder.Write("PrjOption.dat", bytes);
    cEdPrjOption read;
    read.m_GamePath = "kept";
    // Two bytes short makes the load fail and leaves the path that was set before.
    EXPECT_FALSE(LoadRecordFile(read, "PrjOption.dat"));
    EXPECT_EQ(read.m_GamePath, "kept");
}
