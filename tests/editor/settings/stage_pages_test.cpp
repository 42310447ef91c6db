// The background list of the basic page with its background dialog, and
// the two advanced pages.
#include <cstring>

#include "editor/settings/world_map_wnd.h"
#include "tests/editor/settings/stage_sheet_fixture.h"

namespace t4test {
namespace {

using P = cStageBasicPage;
using B = cStageBackDlg;
// The list's last row is 64 dashes: the row used to append a layer.
const std::string kAppendRow(64, '-');

class StageBackTest : public StageSheetTest {
public:
    // The program palette is saved here and restored by the destructor, because tests change
    // entries through SetPaletteEntry.
    StageBackTest() { std::memcpy(m_SavedPalette, g_ProgramPalette.entries, sizeof m_SavedPalette); }
    ~StageBackTest() override { std::memcpy(g_ProgramPalette.entries, m_SavedPalette, sizeof m_SavedPalette); }

    // The background dialog opened by a button of the page, run by the script.
    void RunBackDlg(uint16_t button, std::initializer_list<ModalAction> actions) {
        // The script has to live while Click runs the modal dialog. Remaining 0 shows every
        // scripted action was used.
        ModalScript script({{B::kResourceId, actions}});
        Click(Basic(), button);
        EXPECT_EQ(script.Remaining(), 0);
    }

private:
    uint8_t m_SavedPalette[sizeof g_ProgramPalette.entries];
};

TEST_F(StageBackTest, ANewStageHasOneColourLayerAndAFullListOpensNothing) {
    OpenSheet();
    EXPECT_EQ(BackRows(Basic()), (std::vector<std::string>{"1 ○ 色番号16", kAppendRow}));
    SheetClose();

    // Eight layers fill the list. Insert then only beeps, opening no dialog (the empty script),
    // and the list keeps 8 layer rows plus the append row.
    stage.m_Backs.resize(8);
    OpenSheet();
    ModalScript none({});
    Click(Basic(), P::kInsertBackId);
    EXPECT_EQ(editor.boxes.beeps, 1);
    EXPECT_EQ(BackRows(Basic()).size(), 9u);
}

TEST_F(StageBackTest, InsertThenCancelLeavesTheListAndOkKeepsTheLayerWithTheRowAfterItCurrent) {
    stage.m_Backs[0].m_Picture = "bmp\\back\\sky.bmp";
    stage.m_Backs[0].m_ByColour = 0;
    OpenSheet();
    const std::vector<std::string> before = BackRows(Basic());
    RunBackDlg(P::kInsertBackId, {PressCancel()});
    EXPECT_EQ(BackRows(Basic()), before);
    // The inserted layer takes row 1, with show-at-start off, and the old layer moves to row 2.
    // The current row is the one after the insert. Rows show the picture path with slashes.
    RunBackDlg(P::kInsertBackId, {SetCheck(B::kShowAtStartId, false), PressOk()});
    EXPECT_EQ(BackRows(Basic()), (std::vector<std::string>{"1 ‐ ", "2 ○ bmp/back/sky.bmp", kAppendRow}));
    EXPECT_EQ(Basic().BackList().GetCurSel(), 1);
    EXPECT_EQ(stage.m_Backs.Size(), 1) << "nothing reaches the stage before the sheet applies";
    Apply();
    EXPECT_EQ(stage.m_Backs.Size(), 2);

    // Deleted on the page, then the sheet cancelled: the last apply stands.
    Click(Basic(), P::kDeleteBackId);
    EXPECT_EQ(BackRows(Basic()).size(), 2u);
    Press(win::IDCANCEL);
    EXPECT_EQ(stage.m_Backs.Size(), 2);
}

TEST_F(StageBackTest, TheColourStaysInItsRangeThePreviewFollowsItAndColourLayersKeepTheirSpeeds) {
    // Entries 16 and 207 get distinct colours, so the preview pixel shows which entry is in use.
    SetPaletteEntry(16, win::Rgb(1, 2, 3));
    SetPaletteEntry(207, win::Rgb(9, 8, 7));
    OpenSheet();
    const auto preview = [](cDialog& dialog) { return static_cast<B&>(dialog).Preview().GetPixel(16, 16); };
    // 5 is raised to 16 and 300 lowered to 207, so the box holds 16 to 207, and the preview
    // follows the clamped entry.
    RunBackDlg(P::kEditBackId,
               {SetText(B::kColourId, "5"),
                [&](cDialog& dialog) {
                    EXPECT_EQ(TextOf(dialog, B::kColourId), "16");
                    EXPECT_EQ(preview(dialog), win::Rgb(1, 2, 3));
                },
                SetText(B::kColourId, "300"),
                [&](cDialog& dialog) {
                    EXPECT_EQ(TextOf(dialog, B::kColourId), "207");
                    EXPECT_EQ(preview(dialog), win::Rgb(9, 8, 7));
                },
                SetCheck(B::kByColourId, false),
                [](cDialog& dialog) {
                    EXPECT_FALSE(IsEnabled(dialog, B::kColourId));
                    EXPECT_TRUE(IsEnabled(dialog, B::kSpeedXId));
                },
                SetText(B::kSpeedXId, "2.5"), SetCheck(B::kAutoYId, true), SetCheck(B::kByColourId, true),
                [](cDialog& dialog) {
                    EXPECT_TRUE(IsEnabled(dialog, B::kColourId));
                    for (uint16_t id : {B::kPictureId, B::kBrowseId, B::kSpeedXId, B::kSpeedYId, B::kAutoXId, B::kAutoYId})
                        EXPECT_FALSE(IsEnabled(dialog, id)) << id;
                },
                PressOk()});
    EXPECT_EQ(BackRows(Basic())[0], "1 ○ 色番号207");
    Apply();
    const cEdStageBack& back = stage.m_Backs[0];
    EXPECT_EQ(back.m_ColourNo, 207);
    EXPECT_DOUBLE_EQ(back.m_ScrollRateX, 2.5);
    EXPECT_EQ(back.m_AutoY, 1);
}

TEST_F(StageBackTest, CancelAndTheCloseBoxLeaveTheRowAndAChosenImageOutsideTheFolderIsIgnored) {
    folder.Write("bmp/back/hill.bmp", "");
    OpenSheet();
    const std::vector<std::string> before = BackRows(Basic());
    // Cancel and the close box both leave the row as it was.
    RunBackDlg(P::kEditBackId, {SetText(B::kColourId, "99"), PressCancel()});
    RunBackDlg(P::kEditBackId, {SetCheck(B::kShowAtStartId, false), CloseBox()});
    EXPECT_EQ(BackRows(Basic()), before);

    // The first chosen file lies outside the program folder, so the picture box stays empty. The
    // second, inside it, becomes a relative path.
    editor.chooser.files.push_back({"/nowhere/else.bmp"});
    editor.chooser.files.push_back({folder.Full("bmp/back/hill.bmp")});
    RunBackDlg(P::kEditBackId, {SetCheck(B::kByColourId, false), t4test::Press(B::kBrowseId),
                                [](cDialog& dialog) { EXPECT_EQ(TextOf(dialog, B::kPictureId), ""); },
                                t4test::Press(B::kBrowseId), PressOk()});
    EXPECT_EQ(BackRows(Basic())[0], "1 ○ ./bmp/back/hill.bmp");
    Apply();
    EXPECT_EQ(stage.m_Backs[0].m_Picture, ".\\bmp\\back\\hill.bmp") << "the record keeps its form";
}

// ---- The advanced pages

TEST_F(StageSheetTest, AdvancedPageStoresLevelRowsFromOneAndMarginsWhoseFlagIsOff) {
    // Class 4's second margin starts at 10 with its flag on.
    stage.m_AutoRemove[4].Set(1, 10);
    OpenSheet();
    cStageAdvPage& adv = Adv();
    // Combo row 10 is stored as hit level 11.
    Choose(cStageAdvPage::kHitLevelId, 10)(adv);  // "レベル1 (速度制限=600)"
    Choose(cStageAdvPage::kShotPrecisionId, 3)(adv);
    SetCheck(cStageAdvPage::kUseDepthId, false)(adv);
    // Flag and margin ids run four per class from their base ids, so class 4, item 1 is base + 4 *
    // 4 + 1.
    const uint16_t flag = cStageAdvPage::kVanishFlagId + 4 * 4 + 1, margin = cStageAdvPage::kMarginId + 4 * 4 + 1;
    EXPECT_TRUE(IsEnabled(adv, margin));
    // Turning the flag off disables the margin box, yet the stored margin of 10 stays, as the
    // checks after Apply show.
    SetCheck(flag, false)(adv);
    EXPECT_FALSE(IsEnabled(adv, margin));
    EXPECT_FALSE(IsEnabled(adv, cStageAdvPage::kMarginId)) << "the first class starts with every flag off";
    SetCheck(cStageAdvPage::kVanishFlagId, true)(adv);
    // Class 0's flag is turned on first, so its margin box accepts 12.
    Type(adv, cStageAdvPage::kMarginId, "12");
    Apply();
    EXPECT_EQ(stage.m_HitLevel, 11);
    EXPECT_EQ(stage.m_ShotPrecision, 3);
    EXPECT_EQ(stage.m_UseDepth, 0);
    EXPECT_EQ(stage.m_AutoRemove[4].m_OnRight, 0);
    EXPECT_EQ(stage.m_AutoRemove[4].m_Right, 10);
    EXPECT_EQ(stage.m_AutoRemove[0].m_OnLeft, 1);
    EXPECT_EQ(stage.m_AutoRemove[0].m_Left, 12);
}

TEST_F(StageSheetTest, SecondAdvancedPageLabelsItsDefaultsAndStoresOddSizesAsTyped) {
    OpenSheet();
    cStageAdv2Page& adv2 = Adv2();
    const uint16_t label = cStageAdv2Page::kRowLabelId;
    EXPECT_EQ(Text(adv2, label), "歩行時：対ブロック (16,24,下)");
    EXPECT_EQ(Text(adv2, label + 1), "飛行時：対ブロック (16,16,中)");
    EXPECT_EQ(Text(adv2, label + 5), "対ショット (12,8)");
    EXPECT_EQ(Text(adv2, label + 11), "対キャラ (28,28)");
    // Box 1319 starts disabled and is enabled by choosing row 2 of combo 1318.
    EXPECT_FALSE(IsEnabled(adv2, 1319));
    Choose(1318, 2)(adv2);
    EXPECT_TRUE(IsEnabled(adv2, 1319));
    Choose(1319, 7)(adv2);
    Choose(1268, 1)(adv2);
    Choose(1268, 0)(adv2);
    EXPECT_FALSE(IsEnabled(adv2, 1269));
    Type(adv2, 1312, "15");
    // 15 is stored as typed, while 40 is stored as 16.
    Type(adv2, 1284, "40");  // shot boxes end at 16
    Choose(1314, 0)(adv2);
    Apply();
    EXPECT_EQ(stage.m_HeroWalkVsBlockW, 15);
    EXPECT_EQ(stage.m_HeroWalkVsBlockPos, 0);
    EXPECT_EQ(stage.m_HeroShotVsCharaW, 16);
    EXPECT_EQ(stage.m_HeroBlockBoxShow, 2);
    EXPECT_EQ(stage.m_HeroBlockBoxColour, 7);
}

TEST_F(StageSheetTest, PagesNeverShownStoreNothing) {
    stage.m_FrameRate = 200;  // beyond the page's range: a store would bring it to 120
    OpenSheet();
    // Only the basic page has been shown, so this Apply leaves the frame rate at 200. Once Adv()
    // shows the advanced page, the next Apply stores 120.
    Type(Basic(), P::kNameId, "a");
    Apply();
    EXPECT_EQ(stage.m_FrameRate, 200);
    Adv();
    Type(Basic(), P::kNameId, "b");
    Apply();
    EXPECT_EQ(stage.m_FrameRate, 120);
}

}  // namespace
}  // namespace t4test
