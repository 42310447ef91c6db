// Page "3" of the system settings sheet: stock, sound effects, menu music
// and the bitmap format.
#include "editor/settings/system_pages.h"

#include "editor/shell/editor_context.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/ui/file_dialogs.h"
#include "model/system_data.h"

namespace {

// One name per stock row, in the order of kStockIds and kResetIds; the bound makes more names than
// kStockRows a compile error.
const char* const kStockNames[cSystemPage3::kStockRows] = {
    "グラフィック", "基本アニメセット", "Z座標",       "透明",       "キャラエフェクト",
    "向き固定",     "飛行",             "無敵",        "巨大化",     "オートスクロールとシンクロ",
    "視界",         "残りHP",           "残りSP",      "最大HP",     "最大SP",
    "体当たりの当たり判定範囲", "体当たりの威力", "体当たりの衝撃", "防御力", "衝撃耐性",
    "慣性移動時の止まりやすさ", "行動", "残り時間", "人数", "BGM"};

const char* const kSoundNames[cSystemPage3::kSoundRows] = {
    "カーソル移動", "決定",       "キャンセル",     "エラー",         "メニュー呼出し", "セーブ",
    "ページ切り替え", "ダメージ", "主人公死亡",     "敵死亡",         "ブロックジャンプ", "メッセージ通知",
    "メッセージ進行", "警告カウント", "ステージクリア", "クリア後の1UP", "ランキング登録"};

const char* const kMusicNames[cSystemPage3::kMusicRows] = {"タイトル", "ストーリー", "チャレンジ", "オプション"};

constexpr int kPathWidth = 32;
constexpr int kMusicWidth = 24;
// With the 26-character target, a name of 24 characters gets its space and one hyphen.
constexpr int kStockLabelChars = 26;  // the hyphens lead every row's name to its reset check

// "名前 ------" as wide as the longest name with its leader.
std::string StockLabel(const char* name) {
    std::string label = std::string(name) + " ";
    while (CountTextChars(label) < kStockLabelChars) label += "-";
    return label;
}

// Scans the id table in order and returns the first matching row, or -1 when the id is not in it,
// which lets OnPageCommand try each table in turn.
template <std::size_t N>
int RowOf(const uint16_t (&ids)[N], int id) {
    for (std::size_t row = 0; row < N; ++row)
        if (ids[row] == id) return static_cast<int>(row);
    return -1;
}

}  // namespace

cSystemPage3::cSystemPage3(cWindow* owner, cWindowManager* manager) : cSheetPage(kDialogId, "3", owner, manager) {
    cEdSystem& s = EditorContext().System();
    // Filled before the combos below are given its address.
    FillBgmList(m_MusicNames);

    Group("ストックの対象");
    for (int row = 0; row < kStockRows; ++row) {
        // Both flags of a row bind to the same index of the record's two arrays, so a row's stock
        // target and reset setting stay paired.
        AddFlag(kStockIds[row], StockLabel(kStockNames[row]), &s.m_StockTargets[row]);
        AddFlag(kResetIds[row], "死亡後にリセット", &s.m_StockResetAfterDeath[row], kStyleSameRow);
    }
    Note("☆「死亡後にリセット」なら、主人公が死亡したとき次のプレイではステージデータの(主人公の)設定が適用される。");

    Group("効果音");
    for (int row = 0; row < kSoundRows; ++row) {
        // Path edits are bound directly to the record's effect file strings, limited to
        // kPathBytes.
        AddText(kSoundPathIds[row], kSoundNames[row], &s.m_SeFiles[row], kPathBytes, 0, kPathWidth, kStylePath);
        AddButton(kSoundBrowseIds[row], "参照", kStyleSameRow);
        AddButton(kSoundPlayIds[row], "再生", kStyleSameRow);
    }

    Group("BGM");
    for (int row = 0; row < kMusicRows; ++row) {
        AddCombo(kMusicComboIds[row], kMusicNames[row], &s.m_MenuBgm[row], &m_MusicNames, kMusicWidth);
        AddButton(kMusicPlayIds[row], "再生", kStyleSameRow);
        AddFlag(kMusicLoopIds[row], "ループ再生", &s.m_MenuBgmLoop[row], kStyleSameRow);
    }

    Group("ビットマップの形式 （設定反映にはエディターの再起動が必要）");
    AddCombo(kColourModeId, "ビットマップの色数", &s.m_nColourMode, kColourModeNames, 0);
    // Pointers to the three key channels let one loop add R, G and B; only the first carries the
    // label and starts a row, the other two follow on the same row.
    uint8_t* const colour[3] = {&s.m_byKeyR, &s.m_byKeyG, &s.m_byKeyB};
    for (int i = 0; i < 3; ++i)
        AddByteValue(kColourIds[i], i == 0 ? "1677万色(24bit)時の透過色(R,G,B)" : "", colour[i], 0, 255,
                     kColourSpinIds[i], i == 0 ? 0u : unsigned(kStyleSameRow));
    Note("※1677万色（24bit）で透過色を（0,177,0）以外にする場合、画像ファイル「Palette.bmp」の(0,0)と(0,8)のピクセルを"
         "透過色に描き変えて下さい。そうしないと透過に失敗する可能性があります。\n"
         "Palette.bmpのパスは「bmp\\plt\\Palette.bmp」（相対パス）。\nその他、注意点などはヘルプを参照。");
    UseTable();
}

void cSystemPage3::UpdateControlStates() {
    cCtrlCombo<int32_t>* mode = Combo(kColourModeId);
    // The colour is kept, and stored, while 8-bit bitmaps do not use it.
    const bool colourBitmaps = mode && mode->GetCurData() == 1;
    for (uint16_t id : kColourIds) EnableId(id, colourBitmaps);
    // A reset flag can be changed only while its stock flag is checked.
    for (int row = 0; row < kStockRows; ++row) EnableId(kResetIds[row], IsChecked(kStockIds[row]));
}

void cSystemPage3::OnPageCommand(int id, int code) {
    // Only clicks act; each button table is checked, so an id runs the handler of the table that
    // holds it.
    if (code != kNotifyClick) return;
    if (int row = RowOf(kMusicPlayIds, id); row >= 0) PlayMenuBgm(row);
    if (int row = RowOf(kSoundBrowseIds, id); row >= 0) BrowseSound(row);
    if (int row = RowOf(kSoundPlayIds, id); row >= 0) PlaySound(row);
}

void cSystemPage3::PlayMenuBgm(int row) {
    cCtrlCombo<int32_t>* combo = Combo(kMusicComboIds[row]);
    // Plays the combo's current choice, so a choice not yet stored can be heard.
    if (combo) PlayBgmPreview(combo->GetCurData());
}

void cSystemPage3::BrowseSound(int row) {
    std::string path;
    // A cancelled dialog returns with the edit unchanged.
    if (!OpenFileDialog(m_hWnd, path, "wave\\", "効果音の選択", "WaveFile ( *.wav )|*.wav|", "wav", false, nullptr))
        return;
    // A file outside the program folder cannot be named by the record: the
    // Game reads no path that leaves its folder.
    if (!MakeRelativePath(path)) return;
    if (cCtrlEditStr* edit = TextEdit(kSoundPathIds[row])) edit->SetText(path);
}

void cSystemPage3::PlaySound(int row) {
    cCtrlEditStr* edit = TextEdit(kSoundPathIds[row]);
    if (!edit) return;
    std::string path;
    edit->GetText(path);
    // An empty path plays nothing and shows no error.
    if (path.empty()) return;
    // Plays the path as typed, so an unstored path can be tried; a failed load shows an error box.
    if (!EditorContext().PlayPreviewSound(m_hWnd, path)) ErrorBoxF("読み込み失敗！");
}
