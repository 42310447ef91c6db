// Pages "4" to "6" of the system settings sheet: the status window and the
// menus, the terms, and the System.ini keys.
#include "editor/settings/system_pages.h"

#include "editor/shell/editor_context.h"
#include "model/system_data.h"

namespace {

// Edit widths come from this count as 2 * chars + 2, so 5 characters give a width of 12.
constexpr int kItemTextChars = 5;
constexpr int kMenuTextChars = 8;
constexpr int kTextWidth = 18;
constexpr int kLongTextWidth = 50;

const char* const kItemNames[cSystemPage4::kItems] = {"ワールドスコア", "スコア", "HP", "SP", "残り人数"};
// The upper bound of each item's digit spin; read only for items where ShowsDigits holds.
const int kItemMaxDigits[cSystemPage4::kItems] = {9, 9, 0, 0, 2};

struct cMenuDef {
    const char* group;
    int count;
};
// The menus in the order their rows run through kMenuLabels and the id tables; a menu's rows start
// where the previous menu's count ends.
const cMenuDef kMenus[] = {{"タイトルメニュー", kTitleMenuCount},
                           {"ワールドマップメニュー", kMapMenuCount},
                           {"オプションメニュー", kOptionMenuCount}};
// One label per menu row, flat across all three menus.
const char* const kMenuLabels[cSystemPage4::kMenuRows] = {
    "はじめから → ", "つづきから → ", "チャレンジ → ",        "フリー → ",          "リプレイ → ",
    "オプション → ", "しゅうりょう → ", "セーブ → ",          "オートセーブ → ",    "もどる → ",
    "タイトルへ → ", "カラー → ",     "BGM → ",               "SE → ",              "ランキング登録 → ",
    "ランキング登録名 → ", "もどる → "};

struct cTermLabel {
    const char* group;  // a new group starts where the group changes
    const char* label;
};
// Groups form from consecutive runs of equal group text; cSystemPage5 opens a group only when the
// text changes.
const cTermLabel kTermLabels[cSystemPage5::kTerms] = {
    {"全般", "ワールド →"},
    {"全般", "ステージ →"},
    {"全般", "スコア →"},
    {"全般", "ハイスコア →"},
    {"全般", "トータルスコア →"},
    {"ランキング", "スコア →"},
    {"ランキング", "残り時間 →"},
    {"ランキング", "クリア時間 →"},
    {"ランキング", "残りHP →"},
    {"ランキング", "残りSP →"},
    {"ワールドマップのプレイ確認メニュー", "ステージに挑む →"},
    {"ワールドマップのプレイ確認メニュー", "やっぱりやめる →"},
    {"ワールドマップメニューの「セーブ」確認メニュー", "セーブする →"},
    {"ワールドマップメニューの「セーブ」確認メニュー", "やっぱりやめる →"},
    {"ワールドマップメニューの「オートセーブ」メニュー", "オートセーブＯＮ →"},
    {"ワールドマップメニューの「オートセーブ」メニュー", "オートセーブＯＦＦ →"},
    {"ワールドマップメニューの「オートセーブ」メニュー", "保存先が不明です！一度は「セーブ」して下さい！→"},
    {"ワールドマップメニューの「タイトルへ」メニュー", "タイトルへ戻る →"},
    {"ワールドマップメニューの「タイトルへ」メニュー", "やっぱりやめる →"},
    {"ポーズメニュー", "しゅうりょう →"},
    {"ポーズメニュー", "つづける →"},
    {"ポーズメニュー", "リトライ →"},
    {"死亡後メニュー", "リトライ →"},
    {"死亡後メニュー", "マップへ戻る →"},
    {"操作説明", "Vキーでジャンルの切り替え →"},
    {"操作説明", "スペースキーでタイトルへ戻る →"},
    {"操作説明", "スペースキーで終了 →"},
    {"操作説明", "Ｆ3キーでランキングへ登録 →"},
};

// One label per System.ini row, in the order of the record's m_IniKeys.
const char* const kIniLabels[cSystemPage6::kRows] = {"Direct3Dの使用", "ウインドウモード", "色数",
                                                     "垂直同期",       "D3D_FontCache",   "DD_FontCache",
                                                     "DD_VideoStretch", "FPSの表示",      "遊ぶステージ"};

}  // namespace

cSystemPage4::cSystemPage4(cWindow* owner, cWindowManager* manager) : cSheetPage(kDialogId, "4", owner, manager) {
    cEdSystem& s = EditorContext().System();
    Group("ステータスウインドウ");
    Note("※文字数や最大桁数を上げ過ぎるとウインドウからはみ出ます。");
    for (int i = 0; i < kItems; ++i) {
        cEdSysItem& item = s.m_StatusItems[i];
        Group(kItemNames[i]);
        // Both checks bind straight to the item's fields in the system record.
        AddCheck(kItemShowIds[i], "表示", &item.m_bShow);
        AddCheck(kItemSymbolIds[i], "シンボルを表示", &item.m_bSymbol, kStyleSameRow);
        AddText(kItemTextIds[i], "文字", &item.m_Text, kItemTextChars, 1, 2 * kItemTextChars + 2);
        // The last control of a row shares kItemLastIds: a digits spin from 1 to the item's
        // maximum, or else a check for showing the number.
        if (ShowsDigits(i))
            AddValue(kItemLastIds[i], "最大桁数", &item.m_nDigits, 1, kItemMaxDigits[i], kItemSpinIds[i],
                     kStyleSameRow);
        else
            AddCheck(kItemLastIds[i], "数値を表示", &item.m_bShowNumber, kStyleSameRow);
    }
    // Pointers let one loop walk the three menus, while row keeps counting across them to index
    // the flat id and label tables.
    cSafeVector<cEdSysText>* const menus[] = {&s.m_TitleMenu, &s.m_MapMenu, &s.m_OptionMenu};
    int row = 0;
    for (int menu = 0; menu < 3; ++menu) {
        Group(kMenus[menu].group);
        for (int entry = 0; entry < kMenus[menu].count; ++entry, ++row) {
            // Each menu vector must hold at least its menu's count of entries.
            cEdSysText& text = (*menus[menu])[entry];
            AddCheck(kMenuCheckIds[row], kMenuLabels[row], &text.m_bShow);
            AddText(kMenuTextIds[row], "", &text.m_Text, kMenuTextChars, 1, kTextWidth, kStyleSameRow);
            // The note goes only after the first entry of the option menu.
            if (menu == 2 && entry == 0) Note("※画面が256色(8bit)の環境でのみ有効", kStyleSameRow);
        }
    }
    // Ends the last menu group so the title image check stands outside it.
    EndGroup();
    AddCheck(kTitleImageId, "タイトル画面では画像を表示\n画像のパスは「bmp\\GameMode.bmp」", &s.m_bTitleImage);
    UseTable();
}

void cSystemPage4::UpdateControlStates() {
    for (int i = 0; i < kItems; ++i) {
        const bool shown = IsChecked(kItemShowIds[i]);
        // The symbol check follows the show check.
        EnableId(kItemSymbolIds[i], shown);
        // The text is kept while the symbol image stands in for it.
        EnableId(kItemTextIds[i], shown && !IsChecked(kItemSymbolIds[i]));
        // Only digit rows follow; a number-display check stays enabled.
        if (ShowsDigits(i)) EnableId(kItemLastIds[i], shown);
    }
    // A menu entry's text can be edited only while its check is set.
    for (int row = 0; row < kMenuRows; ++row) EnableId(kMenuTextIds[row], IsChecked(kMenuCheckIds[row]));
}

// Edit id and character limit for each term, in the order of kTermLabels.
const cSystemPage5::cTermEdit cSystemPage5::kTermEdits[kTerms] = {
    {1375, 8},  {1376, 8},  {1377, 8},  {1378, 8},  {1379, 8},  {1380, 8},  {1381, 8},
    {1382, 8},  {1383, 8},  {1384, 8},  {1385, 12}, {1386, 12}, {1387, 12}, {1388, 12},
    {1389, 12}, {1390, 12}, {1391, 24}, {1392, 12}, {1393, 12}, {1394, 12}, {1395, 12},
    {1396, 12}, {1397, 12}, {1398, 12}, {1399, 16}, {1400, 16}, {1401, 16}, {1402, 16},
};

cSystemPage5::cSystemPage5(cWindow* owner, cWindowManager* manager) : cSheetPage(kDialogId, "5", owner, manager) {
    cEdSystem& s = EditorContext().System();
    std::string group;
    for (int k = 0; k < kTerms; ++k) {
        // group starts empty, so the first term always opens a group; later terms open one only on
        // a change of text.
        if (group != kTermLabels[k].group) Group(group = kTermLabels[k].group);
        const cTermEdit& edit = kTermEdits[k];
        // Width example: 12 characters give 2 * 12 + 2 = 26; 24 characters exceed 16 and take
        // kLongTextWidth.
        AddText(edit.id, kTermLabels[k].label, &s.m_Terms[k], edit.maxChars, 1,
                edit.maxChars > 16 ? kLongTextWidth : 2 * edit.maxChars + 2);
    }
    UseTable();
}

cSystemPage6::cSystemPage6(cWindow* owner, cWindowManager* manager) : cSheetPage(kDialogId, "6", owner, manager) {
    cEdSystem& s = EditorContext().System();
    Group("System.ini");
    Note("識別文字列");
    Note("デフォルト値", kStyleSameRow);
    for (int row = 0; row < kRows; ++row) {
        cEdSysText2& key = s.m_IniKeys[row];
        AddText(kKeyIds[row], kIniLabels[row], &key.m_Key, kKeyBytes, 0, kTextWidth);
        // The kind of the row as the record holds it now decides the edit.
        if (key.m_nKind == 0)
            AddValue(kDefaultIds[row], "", &key.m_nValue, 0, 99, kSpinIds[row], kStyleSameRow);
        else
            AddText(kDefaultIds[row], "", &key.m_Value, kTextBytes, 0, kTextWidth, kStyleSameRow);
    }
    // The note follows all rows, under both columns.
    Note("☆System.iniで識別文字列が見つからなかった場合はデフォルト値になります。");
    UseTable();
}
