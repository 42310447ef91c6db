// The sword type tab: its position rows, the position dialog, the position
// list's own clipboard and the name that follows the left-facing bitmap.
#include <QListWidget>
#include <filesystem>

#include "model/database.h"
#include "tests/editor/database/database_fixture.h"
#include "tests/support/sjis_text.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;
using t4test::ModalScript;
using t4test::SjisEq;
using namespace swordctl;

// This is the text of the row that ends each list, where a double-click appends; it is 64 dashes.
const std::string kAppendRow(64, '-');

// Builds one sword position. flipX defaults to 1, so only the mirror-flag test has to pass 0.
cEdSwordPos Position(int direction, int x, int y, int width, int height, int time, int flipX = 1) {
    cEdSwordPos pos;
    pos.m_nDirection = direction;
    pos.m_nShiftX = x;
    pos.m_nShiftY = y;
    pos.m_nWidth = width;
    pos.m_nHeight = height;
    pos.m_nTime = time;
    pos.m_bFlipShiftX = flipX;
    return pos;
}

TEST(SwordPosRowTextTest, NamesTheDirectionOffsetsSizeAndTime) {
    struct Case {
        cEdSwordPos pos;
        const char* text;
    };
    // Direction 0 prints 前 and 3 prints 下. Both 4 and the out-of-range -1 print no direction word,
    // only the offsets, size and time.
    const Case cases[] = {
        {Position(0, 16, -8, 32, 16, 3), "前(16,-8) 横32 縦16 時間3"},
        {Position(3, 0, 0, 0, 0, 0), "下(0,0) 横0 縦0 時間0"},
        {Position(4, 1, 2, 3, 4, 5), "(1,2) 横3 縦4 時間5"},
        {Position(-1, 1, 2, 3, 4, 5), "(1,2) 横3 縦4 時間5"},
    };
    for (const Case& c : cases) {
        std::string text;
        SwordPosRowText(text, 0, &c.pos);
        EXPECT_THAT(text, SjisEq(c.text));
    }
}

class SwordTabTest : public DatabaseWindowTest {
protected:
    cSwordTypePage& Swords() { return Tab<cSwordTypePage>(3); }
    // Rows of the position list on the sword tab (page 3), including the append row.
    std::vector<std::string> Positions() { return ListRows(*sheet->Page(3), kPosList); }
};

TEST_F(SwordTabTest, AnEmptyTableGivesOneSwordTypeWithOnePosition) {
    // With an empty table, the page still starts with one unnamed type, shown as "1 ", holding one
    // position whose time is 1.
    editor.Database().m_vSwordType.clear();
    Open();
    cSwordTypePage& swords = Swords();
    EXPECT_EQ(Rows(swords), (std::vector<std::string>{"1 ", kAppendRow}));
    EXPECT_EQ(Positions(), (std::vector<std::string>{"前(0,0) 横0 縦0 時間1", kAppendRow}));
}

TEST_F(SwordTabTest, InsertedPositionsOpenInTheDialogAndCancelTakesThemOut) {
    cEdSwordType sword;
    sword.m_vPos = {Position(1, 1, 1, 8, 8, 1), Position(2, 2, 2, 8, 8, 2), Position(3, 3, 3, 8, 8, 3)};
    editor.Database().m_vSwordType.assign(1, sword);
    Open();
    cSwordTypePage& swords = Swords();
    // With row 2 selected, Insert adds a blank position at index 2 before the dialog opens, so the
    // script can read it from the list while the dialog is up.
    ClickListRow(swords, kPosList, 2);
    std::string opened;
    bool flipChecked = false;
    {
        ModalScript script({{cSwordPosDlg::kResourceId,
                             {[&](cDialog&) { opened = Positions()[2]; },
                              [&](cDialog& dialog) { flipChecked = t4test::IsCheckedBox(dialog, kFlipX); },
                              t4test::SetText(kShiftX, "16"), t4test::SetText(kShiftY, "-8"),
                              t4test::SetText(kWidth, "32"), t4test::SetText(kHeight, "16"),
                              t4test::SetText(kTime, "3"), t4test::PressOk()}}});
        Click(swords, kPosInsert);
    }
    // The inserted position starts with direction 前, zero offsets and size, time 0, and the mirror
    // box checked.
    EXPECT_THAT(opened, SjisEq("前(0,0) 横0 縦0 時間0"));
    EXPECT_TRUE(flipChecked);
    ASSERT_EQ(Positions().size(), 5u);
    // Three positions became four, plus the append row. The edited one is at index 2, the current
    // row moves on to 3, and exactly one row is selected.
    EXPECT_THAT(Positions()[2], SjisEq("前(16,-8) 横32 縦16 時間3"));
    EXPECT_EQ(swords.PosList().m_nCurRow, 3);
    EXPECT_EQ(swords.PosList().CountSelected(swords.PosList().m_Flags), 1);
    EXPECT_EQ(swords.Working()[0].m_vPos.Size(), 4);

    {
        // Cancel takes the inserted blank row out again, leaving five list rows and four positions
        // as before.
        ModalScript script({{cSwordPosDlg::kResourceId, {t4test::SetText(kTime, "9"), t4test::PressCancel()}}});
        Click(swords, kPosInsert);
    }
    EXPECT_EQ(Positions().size(), 5u);
    EXPECT_EQ(swords.Working()[0].m_vPos.Size(), 4);
}

TEST_F(SwordTabTest, TheDialogKeepsAStoredMirrorFlag) {
    cEdSwordType sword;
    sword.m_vPos = {Position(0, 4, 4, 8, 8, 2, 0)};
    editor.Database().m_vSwordType.assign(1, sword);
    Open();
    cSwordTypePage& swords = Swords();
    bool flipChecked = true;
    {
        ModalScript script({{cSwordPosDlg::kResourceId,
                             {[&](cDialog& dialog) { flipChecked = t4test::IsCheckedBox(dialog, kFlipX); },
                              t4test::Choose(kDirection, 2), t4test::PressOk()}}});
        // The true argument opens the existing position by double-click. The stored mirror flag of
        // 0 shows unchecked and survives OK, while direction 2 turns the text into 上.
        ClickListRow(swords, kPosList, 0, true);
    }
    EXPECT_FALSE(flipChecked);
    EXPECT_EQ(swords.Working()[0].m_vPos[0], Position(2, 4, 4, 8, 8, 2, 0));
    EXPECT_THAT(Positions()[0], SjisEq("上(4,4) 横8 縦8 時間2"));
    {
        // The script is empty, so double-clicking the append row is expected to open no dialog.
        ModalScript none({});
        ClickListRow(swords, kPosList, 1, true);  // the append row
    }
}

TEST_F(SwordTabTest, PositionsCopiedInOneSwordTypePasteIntoAnother) {
    cEdSwordType first, second;
    first.m_vPos = {Position(1, 1, 0, 0, 0, 1), Position(2, 2, 0, 0, 0, 1)};
    second.m_vPos = {Position(3, 3, 0, 0, 0, 1)};
    editor.Database().m_vSwordType = {first, second};
    Open();
    cSwordTypePage& swords = Swords();
    auto* positions = qobject_cast<QListWidget*>(ToWidget(swords.GetDlgItem(kPosList)));
    positions->setFocus();
    // These calls leave both of the first type's positions selected, as the pasted result shows.
    // The list has focus, so Ctrl+C goes to the list's own clipboard.
    swords.PosList().SelectOnly(0, 1);
    swords.PosList().SetCurSel(1, 1);
    uitest::PressKey(positions, Qt::Key_C, true);
    ClickRow(swords, 1);
    ClickListRow(swords, kPosList, 0);
    positions->setFocus();
    // Pasting with position 0 of the second type selected puts the two copied positions before it,
    // giving first[0], first[1], second[0]. The first type keeps its positions.
    uitest::PressKey(positions, Qt::Key_V, true);
    EXPECT_EQ(swords.Working()[1].m_vPos,
              (cSafeVector<cEdSwordPos>{first.m_vPos[0], first.m_vPos[1], second.m_vPos[0]}));
    EXPECT_EQ(swords.Working()[0].m_vPos, first.m_vPos);
}

TEST_F(SwordTabTest, TheNameFollowsOnlyTheLeftFacingBitmap) {
    fs::create_directories(folder.Full("bmp/sword"));
    // Both bitmaps exist in bmp/sword; the right-facing one carries the _r suffix.
    folder.Write("bmp/sword/katana.bmp", std::string("BM"));
    folder.Write("bmp/sword/katana_r.bmp", std::string("BM"));
    editor.Database().m_vSwordType.assign(1, cEdSwordType());
    editor.Database().m_vSwordType[0].m_strName = "剣";
    Open();
    cSwordTypePage& swords = Swords();
    t4test::SetCheck(dbctl::kNameIsFile, true)(swords);
    EXPECT_EQ(Text(swords, dbctl::kName), "剣");
    editor.chooser.files.push_back({folder.Full("bmp/sword/katana_r.bmp")});
    // Choosing the right-facing bitmap stores its relative path but keeps the name 剣, even with
    // the box ticked.
    Click(swords, kBrowseRight);
    EXPECT_EQ(Text(swords, dbctl::kName), "剣");
    EXPECT_EQ(swords.Working()[0].m_strPathRight, ".\\bmp\\sword\\katana_r.bmp");
    editor.chooser.files.push_back({folder.Full("bmp/sword/katana.bmp")});
    Click(swords, kBrowseLeft);
    ASSERT_EQ(editor.chooser.requests.size(), 2u);
    EXPECT_THAT(editor.chooser.requests[1].title, SjisEq("ビットマップの選択"));
    // The left-facing bitmap sets the name to katana (its file name without extension), locks the
    // name field and renames row 0.
    EXPECT_EQ(Text(swords, dbctl::kName), "katana");
    EXPECT_FALSE(t4test::IsEnabled(swords, dbctl::kName));
    EXPECT_EQ(swords.Working()[0].m_strName, "katana");
    EXPECT_EQ(Rows(swords)[0], "1 katana");
}

}  // namespace
}  // namespace dbtest
