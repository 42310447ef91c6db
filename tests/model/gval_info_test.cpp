/*
 * MakeVarNameList turns a list of global-variable names into numbered display texts, and
 * LoadProjectGValInfo chooses where the names come from. With no files, it takes the built-in 256
 * names and writes them to data. When the data file fails to load, it shows one message box and
 * reads the copy under default.
 */
#include <gtest/gtest.h>

#include "model/gval_info.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

using t4test::TempFolder;

TEST(GValInfo, NameListOfTheVariables) {
    cSafeVector<cEdGValInfo> names(256);
    names[1].m_strName = "体力";
    names[255].m_strName = "last";
    std::vector<std::string> texts = {"old"};
    // Entry 0 is left out, so 256 names give 255 texts numbered from 001, and the old "old" is
    // replaced. With 1001 names the last number widens to "1000".
    MakeVarNameList(texts, names);
    ASSERT_EQ(texts.size(), 255u);
    EXPECT_THAT(texts[0], t4test::SjisEq("001 体力"));
    EXPECT_EQ(texts[1], "002 ");
    EXPECT_EQ(texts[254], "255 last");
    names.resize(1001);
    MakeVarNameList(texts, names);
    EXPECT_EQ(texts.back(), "1000 ");
}

TEST(GValInfo, ProjectNamesFallBackAndAreWrittenToData) {
    TempFolder folder;
    cSafeVector<cEdGValInfo> names;
    EXPECT_EQ(LoadProjectGValInfo(names), eFileSource::BuiltIn);
    EXPECT_EQ(names.size(), 256u);
    // version, count, then one record per name: no scalars, one string.
    const std::vector<uint8_t> file = folder.Read("data/GValInfo.dat");
    // 8 header bytes, then 12 bytes for each of the 256 records, with the count in bytes 4 and 5,
    // low byte first.
    ASSERT_EQ(file.size(), 8u + 256u * 12u);
    EXPECT_EQ(file[4] | file[5] << 8, 256);

    cSafeVector<cEdGValInfo> factory(3);
    factory[2].m_strName = "工場";
    ASSERT_TRUE(CreateFolder("default"));
    ASSERT_EQ(cEdGValInfo::SaveFile(factory, "default\\GValInfo.dat"), 1);
    folder.Write("data/GValInfo.dat", std::vector<uint8_t>());  // damaged: no version word
    t4test::ScriptedMessageBox boxes;
    cSafeVector<cEdGValInfo> read;
    EXPECT_EQ(LoadProjectGValInfo(read), eFileSource::Factory);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_THAT(read[2].m_strName, t4test::SjisEq("工場"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("data\\GValInfo.dat のロードに失敗！"));
    EXPECT_TRUE(folder.Read("data/GValInfo.dat").empty());  // left for the author

    ASSERT_EQ(cEdGValInfo::SaveFile(read, "data\\GValInfo.dat"), 1);
    cSafeVector<cEdGValInfo> again;
    EXPECT_EQ(LoadGValInfo(again, "data\\GValInfo.dat"), 1);
    EXPECT_TRUE(again == read);
    // LoadGValInfo returns 1 when it reads the file and 0 when the file is absent.
    EXPECT_EQ(LoadGValInfo(again, "none.dat"), 0);
}
