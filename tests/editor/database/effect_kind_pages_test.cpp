// The character and screen effect tabs: the kind tables drive labels,
// enable states, ranges, defaults and remarks; the colour sample.
#include <QComboBox>
#include <cstring>

#include "lib/ui/image.h"
#include "model/database.h"
#include "tests/editor/database/database_fixture.h"
#include "tests/support/sjis_text.h"

namespace dbtest {
namespace {

using t4test::SjisEq;
using namespace kindctl;

// Texts are read back with CR LF between lines.
std::string CrLf(std::string text) {
    // Each newline gets a carriage return before it, and the search resumes past both; for
    // example, "a\nb" becomes "a\r\nb" and the next search starts at 3.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
    return text;
}

// Pairs a tab index with the kind table that drives that tab's controls.
struct KindTable {
    int tab;
    const cEffectKindTable* kinds;
};

class KindTabsTest : public DatabaseWindowTest {
protected:
    KindTabsTest() {
        // An entry of kind 1 and one of kind 2 on both tabs.
        cEdDatabase& db = editor.Database();
        FillNames(db.m_vCharaEffect, "キャラ", 2);
        FillNames(db.m_vScrEffect, "画面", 2);
        // Entry 2 is of kind 2 on both tabs. Clicking it gives a real kind change when kind 1 is
        // picked afterwards.
        db.m_vCharaEffect[2].m_nKind = 2;
        db.m_vScrEffect[2].m_nKind = 2;
    }
    cDatabasePageBase& KindTab(int tab) {
        sheet->SelectPage(tab);
        return *sheet->Page(tab);
    }
    // The five parameter edits, read in parameter order.
    static std::vector<std::string> Params(cDialog& page) {
        std::vector<std::string> shown;
        for (uint16_t id : kParams) shown.push_back(Text(page, id));
        return shown;
    }
};

TEST_F(KindTabsTest, PickingAKindShowsItsLabelsDefaultsAndRemark) {
    Open();
    for (const KindTable& tab : {KindTable{5, &kCharaEffectKinds}, KindTable{6, &kScrEffectKinds}}) {
        cDatabasePageBase& page = KindTab(tab.tab);
        // The kind list has one row per kind, so row kind-1 stands for that kind.
        ASSERT_EQ(t4test::RowsOf(page, kKind).size(), static_cast<std::size_t>(tab.kinds->kindCount));
        for (int kind = 1; kind <= tab.kinds->kindCount; ++kind) {
            SCOPED_TRACE(testing::Message() << "tab " << tab.tab << " kind " << kind);
            // Clicking an entry of a different kind first makes the pick below an actual change.
            // For kind 1 that is row 1 (entry 2); otherwise it is row 0 (entry 1).
            ClickRow(page, kind == 1 ? 1 : 0);  // an entry of another kind
            t4test::Choose(kKind, kind - 1)(page);
            EXPECT_THAT(Text(page, kRemark), SjisEq(CrLf(EffectKindRemark(*tab.kinds, kind))));
            for (int i = 0; i < kEffectParamCount; ++i) {
                const cEffectParamDesc& desc = EffectParamDesc(*tab.kinds, kind, i);
                EXPECT_THAT(Text(page, kLabels[i]), SjisEq(desc.label)) << "parameter " << i;
                // A parameter is enabled exactly when its label is non-empty.
                EXPECT_EQ(t4test::IsEnabled(page, kParams[i]), desc.label[0] != '\0') << "parameter " << i;
                // Picking a kind puts each parameter's default into its edit.
                EXPECT_EQ(Text(page, kParams[i]), std::to_string(desc.def)) << "parameter " << i;
            }
        }
    }
    // One kind spelled out: "円" on the character tab.
    cDatabasePageBase& charas = KindTab(5);
    ClickRow(charas, 0);
    // Row 9 is kind 10.
    t4test::Choose(kKind, 9)(charas);
    EXPECT_EQ(Params(charas), (std::vector<std::string>{"5", "32", "0", "2", "0"}));
    EXPECT_FALSE(t4test::IsEnabled(charas, kParams[4]));
    EXPECT_THAT(Text(charas, kRemark), SjisEq("Direct3D有効時：やや遅い\r\nDirect3D無効時：やや遅い"));
    EXPECT_THAT(Text(charas, kLabels[3]), SjisEq("円の粗さ(dot)"));
    // The defaults reach the working entry as well as the edits.
    EXPECT_EQ(static_cast<cCharaEffectPage&>(charas).Working()[1].m_anParam[1], 32);
}

TEST_F(KindTabsTest, SelectingAnEntryShowsItsStoredValuesInItsKindsRanges) {
    cEdCharaEffect& stored = editor.Database().m_vCharaEffect[1];
    const int32_t params[kEffectParamCount] = {7, 5000, 12, 0, 0};
    std::memcpy(stored.m_anParam, params, sizeof params);
    Open();
    cCharaEffectPage& charas = Tab<cCharaEffectPage>(5);
    // Clicking entry 2 and then entry 1 loads entry 1's stored values through its own kind's
    // ranges.
    ClickRow(charas, 1);  // kind 2 has other ranges
    ClickRow(charas, 0);
    // The stored 5000 shows as 999, the top of the range, while the working entry keeps 5000.
    EXPECT_EQ(Params(charas), (std::vector<std::string>{"7", "999", "12", "0", "0"}));
    EXPECT_EQ(charas.Working()[1].m_anParam[1], 5000);

    // Opening the list without a pick, or picking the kind shown, changes nothing.
    auto* combo = qobject_cast<QComboBox*>(ToWidget(charas.GetDlgItem(kKind)));
    // Opening and closing the list without choosing must not apply a kind.
    combo->showPopup();
    combo->hidePopup();
    uitest::Flush();
    t4test::Choose(kKind, 0)(charas);
    EXPECT_EQ(Params(charas), (std::vector<std::string>{"7", "999", "12", "0", "0"}));
    // Re-picking the kind already shown leaves the values and the applied kind unchanged.
    EXPECT_EQ(charas.AppliedKind(), 1);

    // "ぼかし" takes only 1 for its parameter 2.
    t4test::Choose(kKind, 15)(charas);
    Type(charas, kParams[1], "5");
    // Only 1 is allowed for that parameter here. The typed 5 is replaced in the edit and in the
    // working entry.
    EXPECT_EQ(Text(charas, kParams[1]), "1");
    EXPECT_EQ(charas.Working()[1].m_anParam[1], 1);
}

TEST_F(KindTabsTest, TheColourChangeKindPaintsItsPaletteColour) {
    // The palette is global, so it is restored at the end for the tests that follow.
    const cPaletteTable saved = g_ProgramPalette;
    // Each palette entry takes four bytes, so entry 200 starts at byte 800.
    uint8_t* entry = &g_ProgramPalette.entries[200 * 4];
    entry[0] = 0x30, entry[1] = 0x20, entry[2] = 0x10;  // blue, green, red
    Open();
    cCharaEffectPage& charas = Tab<cCharaEffectPage>(5);
    EXPECT_FALSE(t4test::IsShown(charas, kColourSample));
    t4test::Choose(kKind, kColourKind - 1)(charas);
    EXPECT_TRUE(t4test::IsShown(charas, kColourSample));
    Type(charas, kParams[3], "200");
    // The stored blue, green and red bytes come out as the colour with red 0x10, green 0x20 and
    // blue 0x30.
    EXPECT_EQ(charas.ColourSample().GetPixel(5, 5), win::Rgb(0x10, 0x20, 0x30));
    t4test::Choose(kKind, 13)(charas);
    EXPECT_FALSE(t4test::IsShown(charas, kColourSample));
    // The screen effect tab has no colour sample control at all.
    EXPECT_EQ(sheet->Page(6)->GetDlgItem(kColourSample), nullptr);
    g_ProgramPalette = saved;
}

TEST_F(KindTabsTest, AKindWithoutAnItemShowsNothingAndIsKept) {
    editor.Database().m_vScrEffect[1].m_nKind = 0;
    // Kinds 0 and 14 match no row of the kind list, whose first and last rows are checked next.
    editor.Database().m_vScrEffect[2].m_nKind = 14;
    Open();
    cScrEffectPage& screens = Tab<cScrEffectPage>(6);
    EXPECT_THAT(t4test::RowsOf(screens, kKind).front(), SjisEq("移動"));
    EXPECT_THAT(t4test::RowsOf(screens, kKind).back(), SjisEq("モザイク"));
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ClickRow(screens, row);
        // No kind row is selected, and labels, remark and parameters stay empty and disabled.
        EXPECT_EQ(t4test::RowOf(screens, kKind), -1);
        EXPECT_EQ(Text(screens, kRemark), "");
        for (int i = 0; i < kEffectParamCount; ++i) {
            EXPECT_EQ(Text(screens, kLabels[i]), "");
            EXPECT_FALSE(t4test::IsEnabled(screens, kParams[i]));
        }
        // Editing the name writes the entry back; the kind checks below show that this does not
        // rewrite the kind.
        Type(screens, dbctl::kName, "名前");
    }
    EXPECT_EQ(screens.Working()[1].m_nKind, 0);
    EXPECT_EQ(screens.Working()[2].m_nKind, 14);
}

}  // namespace
}  // namespace dbtest
