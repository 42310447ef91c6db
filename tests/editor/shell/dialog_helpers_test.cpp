// The numbered name lists of database tables and palettes, the refill of a
// bound list on a palette switch, and the sound preview.
#include <gtest/gtest.h>

#include <QComboBox>

#include "editor/shell/dialog_helpers.h"
#include "lib/ui/dialog.h"
#include "model/chara.h"
#include "model/common_palette.h"
#include "model/database.h"
#include "model/item.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/support/sjis_text.h"

namespace {

using t4test::SjisEq;

// The rows are copied into a std::vector<std::string>, so EXPECT_EQ can compare them and print
// them on failure.
std::vector<std::string> Rows(const cTextList& texts) { return {texts.begin(), texts.end()}; }

// A dialog with a sound list (1) and an item list (2), each a 16-bit value
// whose rows start at entry 0 and entry 1.
class ListsDialog : public cDialog {
public:
    // The name lists are built before Create, so DataToControls in OnInitDialog finds their rows.
    // The last argument of each Param.Set is the entry of row 0: 0 for sounds and 1 for items.
    ListsDialog() : cDialog(901, nullptr, 0, &EditorContext().WindowManager()) {
        cDialogTemplate table;
        table.ctrls = {{kCtrlCombo, 1, "効果音"}, {kCtrlCombo, 2, "アイテム"}};
        SetTemplate(table);
        // "なし" takes the row of entry 0, and the entries after it follow, numbered with at least
        // two digits.
        MakeDbNameList(soundNames, EditorContext().Database().m_vSound, "なし", 0, 2, 0);
        MakeItemNameList(itemNames, EditorContext().CommonPalette().m_Items);
        combos.resize(2);
        combos[0].Param.Set(1, &sound, &soundNames, 0);
        combos[1].Param.Set(2, &item, &itemNames, 1);
        Create(0, false);
    }
    void OnInitDialog() override {
        cDialog::OnInitDialog();
        AttachCtrls(combos);
        DataToControls();
        m_bReady = 1;
    }
    void Select(uint16_t id, int row) { qobject_cast<QComboBox*>(ToWidget(GetDlgItem(id)))->setCurrentIndex(row); }
    int Row(uint16_t id) { return qobject_cast<QComboBox*>(ToWidget(GetDlgItem(id)))->currentIndex(); }

    int16_t sound = 0;
    int16_t item = 0;
    cTextList soundNames, itemNames;
    cSafeVector<cCtrlEntry<cCtrlCombo<int16_t>>> combos;
};

template <class T>
cSafeVector<T> Named(std::vector<const char*> names) {
    cSafeVector<T> entries(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) entries[i].m_strName = names[i];
    return entries;
}

TEST(DialogHelpers, DatabaseNameLists) {
    const auto anime = Named<cEdAnime>({"立ち", "歩き", "跳び"});
    cSafeVector<cEdAnime> large(124);
    large[123].m_strName = "最後";
    const auto onlyNone = Named<cEdSound>({"無音"});
    // Each number is the entry index plus base, padded to at least digits. A first text takes the
    // row of entry firstIndex: with firstIndex 1, "なし" replaces entry 1, so the next row is "02
    // 跳び".
    struct Case {
        const char* name;
        const cSafeVector<cEdAnime>* table;
        const char* first;
        int firstIndex, digits, base;
        std::vector<std::string> rows;
    } cases[] = {
        {"none first", &anime, "なし", 0, 2, 0, {"なし", "01 歩き", "02 跳び"}},
        {"from entry 1", &anime, nullptr, 1, 3, 0, {"001 歩き", "002 跳び"}},
        {"base 1", &anime, nullptr, 0, 3, 1, {"001 立ち", "002 歩き", "003 跳び"}},
        {"a first text from entry 1", &anime, "なし", 1, 2, 0, {"なし", "02 跳び"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with "old" shows that the list is replaced, not appended to.
        cTextList texts{"old"};
        MakeDbNameList(texts, *c.table, c.first, c.firstIndex, c.digits, c.base);
        ASSERT_EQ(texts.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_THAT(texts[i], SjisEq(c.rows[i]));
    }
    cTextList texts;
    // Index 123 with 2 digits still prints all three digits.
    MakeDbNameList(texts, large, nullptr, 1, 2, 0);
    EXPECT_THAT(texts.back(), SjisEq("123 最後"));  // the digit count is a minimum, never a cut
    // A one-entry table listed from entry 1 gives no rows at all.
    MakeDbNameList(texts, onlyNone, nullptr, 1, 2, 0);
    EXPECT_TRUE(texts.empty());
    MakeDbNameList(texts, onlyNone, "なし", 0, 2, 0);
    EXPECT_EQ(Rows(texts), std::vector<std::string>{"なし"});
}

TEST(DialogHelpers, PaletteNameListsLeaveEntryZeroOut) {
    cSafeVector<cEdChara> charas(3);
    charas[1].m_Name = "勇者";
    charas[2].m_Name = "魔王";
    cSafeVector<cEdItem> items(2);
    items[1].m_Name = "鍵";
    cTextList texts;
    // Entries 1 and 2 become rows 0 and 1, numbered by their index from 001.
    MakeCharaNameList(texts, charas);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], SjisEq("001 勇者"));
    EXPECT_THAT(texts[1], SjisEq("002 魔王"));
    MakeItemNameList(texts, items);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], SjisEq("001 鍵"));
}

TEST(DialogHelpers, ASwitchedPaletteKeepsTheItemWhereItExists) {
    t4test::EditorContextDouble editor;
    // With five items, the rows hold entries 1 to 4, so item 3 sits on row 2, which is 3 minus the
    // offset of 1.
    editor.CommonPalette().m_Items.resize(5);
    ListsDialog dialog;
    dialog.item = 3;
    dialog.DataToControls();
    EXPECT_EQ(dialog.Row(2), 2);
    cSafeVector<cEdItem> stageItems(4);  // items 1 to 3
    stageItems[3].m_Name = "宝";
    // Four stage items cover 1 to 3, so item 3 keeps row 2 and that row's text is refilled from
    // the stage table.
    FillItemCombo(dialog.combos, 2, dialog.itemNames, stageItems);
    EXPECT_EQ(dialog.Row(2), 2);
    EXPECT_THAT(dialog.itemNames[2], SjisEq("003 宝"));
    cSafeVector<cEdItem> fewItems(3);  // items 1 and 2
    // Three items cover only 1 and 2, so the selection falls back to row 0.
    FillItemCombo(dialog.combos, 2, dialog.itemNames, fewItems);
    EXPECT_EQ(dialog.Row(2), 0);
    EXPECT_EQ(dialog.item, 3);  // the value changes only when the dialog stores
    // Storing turns row 0 plus the offset of 1 into item 1.
    dialog.ControlsToData();
    EXPECT_EQ(dialog.item, 1);
}

TEST(DialogHelpers, TheSoundPreview) {
    t4test::EditorContextDouble editor;
    cSafeVector<cEdSound>& sounds = editor.Database().m_vSound;
    sounds.resize(3);
    sounds[1].m_strPath = "wave\\coin.wav";
    sounds[2].m_strPath = "wave\\missing.wav";
    ListsDialog dialog;

    // Row 0 is "なし" for entry 0; it plays nothing and answers 0.
    dialog.Select(1, 0);  // "なし"
    EXPECT_EQ(PlaySoundPreview(&dialog, dialog.combos, 1), 0);
    EXPECT_TRUE(editor.previewPaths.empty());

    dialog.Select(1, 1);
    // Row 1 plays entry 1's path and answers 1 without a message box.
    EXPECT_EQ(PlaySoundPreview(&dialog, dialog.combos, 1), 1);
    EXPECT_EQ(editor.previewPaths, std::vector<std::string>{"wave\\coin.wav"});
    EXPECT_TRUE(editor.boxes.shown.empty());

    // With previewPlays false the play fails, so an error box is shown and the call answers 0.
    editor.previewPlays = false;
    dialog.Select(1, 2);
    EXPECT_EQ(PlaySoundPreview(&dialog, dialog.combos, 1), 0);
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("読み込み失敗！"));
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("エラー"));
    EXPECT_EQ(dialog.sound, 0);  // the preview changes nothing in the dialog

    sounds.resize(2);  // a row past the table plays nothing
    EXPECT_EQ(PlaySoundPreview(&dialog, dialog.combos, 1), 0);
    // The failed attempt was still recorded, so there are two paths; row 2, now past the two-entry
    // table, adds none.
    EXPECT_EQ(editor.previewPaths.size(), 2u);
}

}  // namespace
