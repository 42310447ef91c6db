// Pages "1" and "2" of the system settings sheet.
#include "editor/settings/system_pages.h"

#include "editor/shell/editor_context.h"
#include "model/system_data.h"

namespace {

// Maximum characters of the game title edit.
constexpr int kTitleChars = 30;
constexpr int kTitleWidth = 40;
constexpr int kFontWidth = 24;

}  // namespace

// Half-width Latin, kana and kanji, so one line shows the face across all three kinds of
// character.
const char* const cSystemPage1::kPreviewText = "abc ABC あいう 剣弾魔龍";

// Rows are added in the order written; Group opens a section, and Note with kStyleSameRow stays on
// the row of the control before it.
cSystemPage1::cSystemPage1(cWindow* owner, cWindowManager* manager)
    : cSheetPage(kDialogId, "1", owner, manager) {
    cEdSystem& s = EditorContext().System();
    Group("全般");
    AddText(kTitleId, "ゲームタイトル", &s.m_GameTitle, kTitleChars, 1, kTitleWidth);
    AddCheck(1318, "ポーズ中に配置物を表示しない", &s.m_bHideObjectsOnPause);
    AddCheck(1319, "シンボル画像の表示に対応", &s.m_bSymbolLetters);
    Note("☆文字の表示において、「a」～「z」でシンボル画像を表示する。\n  画像のパスは「bmp\\Symbol.bmp」（相対パス）。");
    AddCombo(kFontId, "フォント", &s.m_nFont, kSystemFontNames, kFontWidth);
    Note("※「ＭＳ Ｐゴシック」を推奨", kStyleSameRow);
    AddPicture(m_Preview, kPreviewId, kPreviewWidth, kPreviewHeight);
    AddCheck(1349, "文字の表示で文字間を均一にする　※実行速度は落ちます", &s.m_bUniformPitch);
    AddCheck(1360,
             "「ステータスの操作」や「コードの実行」コマンドによってキャラが死亡するとき、死亡エフェクトを実行し、"
             "死亡時の効果音も再生する",
             &s.m_bDeathEffectByStatus);
    AddCheck(k1UpOnClearId, "ステージクリア時に1UP処理をする", &s.m_b1UpOnClear);
    // Score per extra life, 1..999999; enabled only while the 1UP check is set.
    AddValue(kScoreId, "スコア", &s.m_n1UpScore, 1, 999999, kScoreSpinId);
    Note("につき1UP", kStyleSameRow);
    AddCheck(1344, "テストプレイでなくてもテストプレイ専用フローを有効にする", &s.m_bTestFlowsAlways);
    AddCheck(1356, "F1・F2キーによるリプレイの保存を許可する", &s.m_bReplayKeys);
    AddCheck(kInvincibleId, "無敵エフェクトを実行する", &s.m_bInvincibleEffect);
    // Effect speed 1..32; enabled only while the invincible effect check is set.
    AddValue(kSpeedId, "エフェクトの速度", &s.m_nInvincibleEffectSpeed, 1, 32, kSpeedSpinId);
    AddCheck(1362, "画面が256色(8bit)のとき、カラーアニメーション（無敵色が目まぐるしく変化する）を実行する",
             &s.m_bColourAnimation8);
    Group("互換性 （あえて旧バージョンの動作をさせたい場合のみチェックを入れること）");
    AddCheck(1358,
             "オートスクロール中におけるキャラの「突撃移動」や「誘導移動」コマンド、及び移動タイプが「～を狙う」や"
             "「～へ誘導」のショットは、旧バージョンの動作を適用する（キャラやショットの速度がオートスクロール速度分落ちる）",
             &s.m_bOldAutoScrollMoves);
    AddCheck(1359,
             "飛行キャラを巨大化させたときの初期位置の変化は旧バージョンの動作を適用する\n"
             "(大きくするほど初期位置が下にずれる)",
             &s.m_bOldGiantFlyer);
    AddCheck(1364,
             "フローの実行条件判定の動作は旧バージョンの動作を適用する（特定の条件下で1フレームに複数回条件判定が"
             "行われる）",
             &s.m_bOldFlowConditions);
    AddCheck(1365, "フォーメーションが「落雷」のショットの動作は旧バージョンの動作を適用する（「間隔」が反映されない）",
             &s.m_bOldThunderShots);
    UseTable();
}

// Only enables or disables the two edits; unlike page 2, a cleared check leaves their values as
// they are.
void cSystemPage1::UpdateControlStates() {
    EnableId(kScoreId, IsChecked(k1UpOnClearId));
    EnableId(kSpeedId, IsChecked(kInvincibleId));
}

// Runs from both OnPaint and AfterMessage, so a new choice in the font combo is redrawn after the
// message that made it. It returns early until the page is ready or while the canvas is null.
void cSystemPage1::DrawFontPreview() {
    cImage& preview = m_Preview.m_Ctrl.m_Canvas;
    if (!m_bReady || preview.IsNull()) return;
    cCtrlCombo<int32_t>* font = Combo(kFontId);
    // A font number the table does not hold (a foreign file) shows no row;
    // the Game draws such a number in the default face, and so does the preview.
    const int row = font ? font->GetCurData() : -1;
    // With a combo row of 2 and at least three faces, face 2 is drawn; a row of -1 (nothing shown,
    // or no combo) or one past the table uses kDefaultSystemFont.
    const int face = row >= 0 && row < kSystemFontCount ? row : kDefaultSystemFont;
    // Cleared to black on each draw, since the text below is drawn transparent and would otherwise
    // land on the previous face's text.
    preview.Fill(0);
    // Normal weight; the height is the face's default for that width.
    preview.CreateFont(kSystemFontNames[face], kPreviewCharWidth, 0);
    // White text one dot from the top, with no background box.
    preview.TextOut(0, 1, kPreviewText, 0xFFFFFF, win::TRANSPARENT);
    m_Preview.m_Ctrl.Present();
}

cSystemPage2::cSystemPage2(cWindow* owner, cWindowManager* manager)
    : cSheetPage(kDialogId, "2", owner, manager) {
    cEdSystem& s = EditorContext().System();
    // Mode index 0, 1 and 2 selects the story, challenge and free rows of the id tables and of the
    // lives arrays; each mode's lives range over 1..99.
    auto livesRow = [&](int mode) {
        AddValue(kLivesIds[mode], "初期人数", &s.m_InitialLives[mode], 1, 99, kLivesSpinIds[mode]);
        AddCheck(kInfiniteIds[mode], "∞", &s.m_InfiniteLives[mode], kStyleSameRow);
    };
    // A mode's ranking: "ランキングON" and the five values it ranks by.
    auto rankingGroup = [&](int mode) {
        static const char* const kItemLabels[kRankingValueCount] = {"スコア", "残り時間", "クリア時間", "残りHP",
                                                                     "残りSP"};
        cEdSysFlags& ranking = s.m_Ranking[mode];
        Group("ランキング");
        AddCheck(kRankingOnIds[mode], "ランキングON", &ranking.m_bOn);
        // The first ranked value starts a row and the other four follow on that same row.
        for (int item = 0; item < kRankingValueCount; ++item)
            AddFlag(kRankingItemIds[mode][item], kItemLabels[item], &ranking.m_Flags[item],
                    item == 0 ? 0u : unsigned(kStyleSameRow));
    };
    // Labels shared by the four groups so that each group's checks read the same.
    const char* const kRestoreVars = "死亡したらコモン変数をステージ開始前の状態に戻す";
    const char* const kRetry = "一度クリアしたワールドではポーズメニューからリトライできる";

    Group("ストーリーモード（「はじめから」、「つづきから」）");
    livesRow(0);
    AddCheck(kSharedLivesId, "ストーリーモード全体で人数を共有", &s.m_bSharedLives);
    AddCheck(kMapOnDeathId, "死亡する度にワールドマップへ戻れる", &s.m_bMapOnDeath);
    AddCheck(kMapShowsLivesId, "ワールドマップで残り人数を表示", &s.m_bMapShowsLives);
    AddCheck(1345, "ハイスコアを表示", &s.m_bStoryHighScore);
    AddCheck(1346, "トータルスコアを表示", &s.m_bStoryTotalScore);
    AddCheck(1349, kRestoreVars, &s.m_bStoryRestoreVars);
    AddCheck(1361, kRetry, &s.m_bStoryRetry);
    rankingGroup(0);

    Group("チャレンジモード");
    livesRow(1);
    AddValue(kWorldCountId, "ワールド数", &s.m_nWorldCount, 1, 99, kWorldCountSpinId);
    AddCheck(1329, "最初から全ワールドを選択できる", &s.m_bAllWorldsOpen);
    AddCheck(1347, "ハイスコアを表示", &s.m_bChallengeHighScore);
    AddCheck(1348, "トータルスコアを表示", &s.m_bChallengeTotalScore);
    AddCheck(1357, kRestoreVars, &s.m_bChallengeRestoreVars);
    AddCheck(1362, kRetry, &s.m_bChallengeRetry);
    rankingGroup(1);

    Group("フリーモード");
    livesRow(2);
    AddCheck(1359, kRestoreVars, &s.m_bFreeRestoreVars);
    rankingGroup(2);

    Group("ステージ単体のテストプレイ");
    AddCheck(1360, kRestoreVars, &s.m_bTestRestoreVars);
    UseTable();
}

// For each mode, the lives edit is disabled while its ∞ check is set, and the five ranking values
// are enabled only while ranking is on. Those values keep their checks when disabled.
void cSystemPage2::UpdateControlStates() {
    for (int mode = 0; mode < 3; ++mode) {
        EnableId(kLivesIds[mode], !IsChecked(kInfiniteIds[mode]));
        const bool ranked = IsChecked(kRankingOnIds[mode]);
        for (uint16_t item : kRankingItemIds[mode]) EnableId(item, ranked);
    }
    // Without shared lives the two story options below it are off, and are stored so.
    const bool shared = IsChecked(kSharedLivesId);
    // Clearing shared lives clears both checks, for example turning off "死亡する度にワールドマップへ戻れる" even
    // if it was set.
    for (uint16_t id : {kMapOnDeathId, kMapShowsLivesId}) {
        EnableId(id, shared);
        if (!shared) SetChecked(id, false);
    }
}
