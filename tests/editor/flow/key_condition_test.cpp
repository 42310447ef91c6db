// The key condition dialog 204: new records, the press time range, "1～∞",
// the key order of the combos and key lists of other lengths.
#include "editor/flow/key_condition_dlg.h"
#include "model/key_condition.h"
#include "tests/editor/flow/condition_test.h"
#include "tests/support/sjis_text.h"

namespace flowtest {
namespace {

using namespace keycondctl;
using t4test::Choose;
using t4test::IsEnabled;
using t4test::ModalScript;
using t4test::PressCancel;
using t4test::PressOk;
using t4test::SetCheck;
using t4test::SetText;
using t4test::TextOf;

class KeyConditionTest : public ConditionDialogTest {
protected:
    // Returns the dialog's result: 1 after OK, 0 after cancel or when there is no record.
    int Open(cEdKeyCondition& keys) { return OpenKeyConditionDlg(&page, &keys); }
};

// A new record shows "--" in every key combo and 1 in both times. OK stores kKeyCount zero keys
// and a range of 1 to 1.
TEST_F(KeyConditionTest, ANewKeyConditionShowsNoKeysAndStoresOneFrameBothWays) {
    cEdKeyCondition keys;
    ModalScript script({{cKeyConditionDlg::kDialogId, {[](cDialog& d) {
                                                           for (uint16_t id : kKeyCombos) EXPECT_EQ(TextOf(d, id), "--");
                                                           EXPECT_EQ(TextOf(d, kPressMin), "1");
                                                           EXPECT_EQ(TextOf(d, kPressMax), "1");
                                                       },
                                                       PressOk()}}});
    EXPECT_EQ(Open(keys), 1);
    EXPECT_EQ(keys.m_PressMin, 1);
    EXPECT_EQ(keys.m_PressMax, 1);
    EXPECT_EQ(keys.m_Keys, std::vector<uint8_t>(kKeyCount, 0));
}

// Raising the minimum to 50 pulls the maximum up to 50, and a maximum of 30 typed afterwards is
// put back to 50.
TEST_F(KeyConditionTest, TheLongestPressNeverLiesBelowTheShortest) {
    cEdKeyCondition keys;
    keys.m_PressMin = 10;
    keys.m_PressMax = 20;
    ModalScript script({{cKeyConditionDlg::kDialogId,
                         {SetText(kPressMin, "50"), [](cDialog& d) { EXPECT_EQ(TextOf(d, kPressMax), "50"); },
                          SetText(kPressMax, "30"), [](cDialog& d) { EXPECT_EQ(TextOf(d, kPressMax), "50"); },
                          PressOk()}}});
    EXPECT_EQ(Open(keys), 1);
    EXPECT_EQ(keys.m_PressMin, 50);
    EXPECT_EQ(keys.m_PressMax, 50);
}

// The unlimited check only disables the two edits. OK stores the flag and keeps 12 and 40.
TEST_F(KeyConditionTest, AnyDurationDisablesBothTimesAndKeepsThem) {
    cEdKeyCondition keys;
    keys.m_PressMin = 12;
    keys.m_PressMax = 40;
    ModalScript script({{cKeyConditionDlg::kDialogId, {SetCheck(kUnlimited, true), [](cDialog& d) {
                                                           EXPECT_FALSE(IsEnabled(d, kPressMin));
                                                           EXPECT_FALSE(IsEnabled(d, kPressMax));
                                                       },
                                                       PressOk()}}});
    EXPECT_EQ(Open(keys), 1);
    EXPECT_EQ(keys.m_PressUnlimited, 1);
    EXPECT_EQ(keys.m_PressMin, 12);
    EXPECT_EQ(keys.m_PressMax, 40);
}

// Combo ids do not follow key order: 1090 stores at index 10, while 1107 and 1106 land at indices
// 9 and 18.
TEST_F(KeyConditionTest, TheCombosStoreInTheKeyOrder) {
    cEdKeyCondition keys;
    ModalScript script({{cKeyConditionDlg::kDialogId,
                         {Choose(1107, kKeyPressed), Choose(1090, kKeyReleased), Choose(1106, kKeyPressed),
                          Choose(kMode, 2), SetCheck(kForwardBack, true), PressOk()}}});
    EXPECT_EQ(Open(keys), 1);
    std::vector<uint8_t> expected(kKeyCount, 0);
    expected[9] = kKeyPressed;
    expected[10] = kKeyReleased;
    expected[18] = kKeyPressed;
    EXPECT_EQ(keys.m_Keys, expected);
    EXPECT_EQ(keys.m_Mode, 2);
    EXPECT_EQ(keys.m_ForwardBack, 1);
}

// Cancel leaves a 5-key list and a 20-key list untouched. OK pads the short list with zeros up to
// kKeyCount, while the long list keeps its 20 entries and only key 3 changes.
TEST_F(KeyConditionTest, KeyListsOfAnotherLength) {
    cEdKeyCondition shortList;
    shortList.m_Keys = {1, 2, 1, 2, 1};
    cEdKeyCondition longList;
    longList.m_Keys.assign(20, 0);
    longList.m_Keys[19] = 2;
    longList.m_Keys[3] = 1;
    for (cEdKeyCondition* keys : {&shortList, &longList}) {
        SCOPED_TRACE(keys->m_Keys.size());
        const cEdKeyCondition before = *keys;
        ModalScript cancel({{cKeyConditionDlg::kDialogId, {Choose(1099, kKeyReleased), PressCancel()}}});
        EXPECT_EQ(Open(*keys), 0);
        EXPECT_TRUE(*keys == before);
    }
    // One script entry per opening, used in order: the first for the short list, the second for
    // the long one.
    ModalScript script({{cKeyConditionDlg::kDialogId, {[](cDialog& d) {
                                                           EXPECT_EQ(TextOf(d, kKeyCombos[4]), "押");
                                                           for (int key = 5; key < kKeyCount; ++key)
                                                               EXPECT_EQ(TextOf(d, kKeyCombos[key]), "--");
                                                       },
                                                       PressOk()}},
                        {cKeyConditionDlg::kDialogId, {Choose(kKeyCombos[3], kKeyNotTested), PressOk()}}});
    EXPECT_EQ(Open(shortList), 1);
    std::vector<uint8_t> written(kKeyCount, 0);
    // Key k holds 1 for even k and 2 for odd k, matching {1, 2, 1, 2, 1}.
    for (int key = 0; key < 5; ++key) written[static_cast<std::size_t>(key)] = static_cast<uint8_t>(key % 2 ? 2 : 1);
    EXPECT_EQ(shortList.m_Keys, written);
    EXPECT_EQ(Open(longList), 1);
    ASSERT_EQ(longList.m_Keys.size(), 20u);
    EXPECT_EQ(longList.m_Keys[3], 0);
    EXPECT_EQ(longList.m_Keys[19], 2);
}

// A null record returns 0 and opens no dialog.
TEST_F(KeyConditionTest, NoCurrentRowOpensNothing) {
    ModalScript none({});
    EXPECT_EQ(OpenKeyConditionDlg(&page, nullptr), 0);
}

}  // namespace
}  // namespace flowtest
