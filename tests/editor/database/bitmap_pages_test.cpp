// The bitmap tabs: the giant size of a chara-specific bitmap, the rebuild of
// those bitmaps on Apply, and an effect's frames edited in their dialog.
#include <filesystem>

#include "model/database.h"
#include "tests/editor/database/database_fixture.h"
#include "tests/support/sjis_text.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;
using t4test::ModalScript;
using t4test::SjisEq;
using namespace bmpctl;

// Tests three tabs on the shared DatabaseWindowTest fixture. The first covers the giant-size box
// on the chara-specific bitmap tab. The second covers Apply when a chara bitmap file cannot be
// read. The third covers effect frames inserted and edited through a scripted modal dialog.
// kAppendRow is the 64-dash row that ends each frame list, and pressing on it opens no dialog.
const std::string kAppendRow(64, '-');

TEST_F(DatabaseWindowTest, TheGiantSizeIsOfferedOnlyForAGiant) {
    Open();
    cBmpCharaExcPage& bitmaps = Tab<cBmpCharaExcPage>(2);
    // The size box stays disabled until the giant box is checked.
    EXPECT_FALSE(t4test::IsEnabled(bitmaps, kGiantScale));
    t4test::SetCheck(kGiant, true)(bitmaps);
    EXPECT_TRUE(t4test::IsEnabled(bitmaps, kGiantScale));
    // Once checked, it shows ×4 by default among nine sizes, the last of which is ×100.
    EXPECT_THAT(Text(bitmaps, kGiantScale), SjisEq("×4"));
    const std::vector<std::string> sizes = t4test::RowsOf(bitmaps, kGiantScale);
    ASSERT_EQ(sizes.size(), 9u);
    EXPECT_THAT(sizes.back(), SjisEq("×100"));
    // The last row reads ×100 yet stores 10, so the stored scale is not the number shown.
    t4test::Choose(kGiantScale, 8)(bitmaps);
    EXPECT_EQ(bitmaps.Working()[1].m_bGiant, 1);
    EXPECT_EQ(bitmaps.Working()[1].m_nGiantScale, 10);
}

TEST_F(DatabaseWindowTest, ACharaBitmapThatCannotBeReadIsReportedAndTheTablesAreSavedAllTheSame) {
    cEdDatabase& db = editor.Database();
    db.m_vBmpCharaExc.resize(2);
    db.m_vBmpCharaExc[1].m_strPath = "bmp\\chara_sp\\none.bmp";
    // With every table file removed first, the ten files counted afterwards can only come from
    // this Apply.
    for (const char* name : kDatabaseFileNames) fs::remove(folder.Full(std::string("data/database/") + name));
    Open();
    // A change on the sound tab, tab 8, gives Apply something to save.
    t4test::SetText(dbctl::kName, "ジャンプ")(Tab<cSoundPage>(8));
    Press(cPropertySheet::kApplyId);
    // The bitmap reader's own box comes first.
    const auto& boxes = editor.boxes.shown;
    ASSERT_GE(boxes.size(), 2u);
    // The reader's message naming the path comes second to last, and the build failure comes last
    // with caption エラー.
    EXPECT_THAT(boxes[boxes.size() - 2].text, SjisEq("bmp\\chara_sp\\none.bmp の読み込みに失敗！"));
    EXPECT_THAT(boxes.back().text, SjisEq("キャラの専用bmpの生成に失敗しました！"));
    EXPECT_THAT(boxes.back().caption, SjisEq("エラー"));
    // Despite both errors, all ten tables are written, and a fresh load matches the editor's
    // database, new sound name included.
    EXPECT_EQ(TableFiles().size(), 10u);
    cEdDatabase onDisk;
    onDisk.LoadAll();
    EXPECT_TRUE(onDisk == editor.Database());
    EXPECT_EQ(onDisk.m_vSound[1].m_strName, "ジャンプ");
}

TEST_F(DatabaseWindowTest, EffectFramesAreInsertedAndEditedInTheirDialog) {
    Open();
    cEffectPage& effects = Tab<cEffectPage>(4);
    Click(effects, dbctl::kNew);
    // A new effect has no frames, only the append row.
    EXPECT_EQ(ListRows(effects, kFrameList), (std::vector<std::string>{kAppendRow}));
    {
        ModalScript script({{cEffectFrameDlg::kResourceId, {t4test::PressOk()}}});
        // OK with the dialog's defaults inserts a 0-1 row (frame-time) before the append row.
        Click(effects, kFrameInsert);
    }
    EXPECT_EQ(ListRows(effects, kFrameList), (std::vector<std::string>{"0-1", kAppendRow}));
    {
        // Cancel discards the typed 9 and inserts nothing.
        ModalScript script({{cEffectFrameDlg::kResourceId, {t4test::SetText(kFrameNo, "9"), t4test::PressCancel()}}});
        Click(effects, kFrameInsert);
    }
    EXPECT_EQ(ListRows(effects, kFrameList), (std::vector<std::string>{"0-1", kAppendRow}));
    {
        ModalScript none({});
        ClickListRow(effects, kFrameList, 1, true);  // the append row opens nothing
    }
    ClickListRow(effects, kFrameList, 0);
    {
        ModalScript script({{cEffectFrameDlg::kResourceId,
                             {t4test::SetText(kFrameNo, "7"), t4test::SetText(kFrameTime, "3"), t4test::PressOk()}}});
        // Edit changes the selected row 0 in place, turning it into 7-3.
        Click(effects, kFrameEdit);
    }
    EXPECT_EQ(ListRows(effects, kFrameList), (std::vector<std::string>{"7-3", kAppendRow}));
    Press(cPropertySheet::kApplyId);
    // Apply copies the working frames into the database's last effect, the one just created.
    const cEdEffect& applied = editor.Database().m_vEffect.back();
    ASSERT_EQ(applied.m_vFrame.Size(), 1);
    EXPECT_EQ(applied.m_vFrame[0].m_nFrame, 7);
    EXPECT_EQ(applied.m_vFrame[0].m_nTime, 3);
}

}  // namespace
}  // namespace dbtest
