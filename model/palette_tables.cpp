/*
 * Defines the option name lists that the entry pages and the project options page show. Each list
 * ends with an empty string, so a reader counts its entries up to that terminator, and a stored
 * field value is a position in its list.
 */
#include "model/palette_tables.h"

// The placed list holds the three kinds at positions 0 to 2, so a position equals the stored
// palette kind. The stage entry and common entry lists are shorter prefixes of it and offer only
// the kinds such a record can take.
const char* const kPaletteKindPlacedNames[] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const char* const kPaletteKindStageEntryNames[] = {"継承しない", "コモンパレット", ""};
// Here position 1 names the stage palette, so the position does not equal the kind value 2 that
// the default of this use stores.
const char* const kPaletteKindFromStageNames[] = {"継承しない", "ステージパレット", ""};
const char* const kPaletteKindCommonEntryNames[] = {"継承しない", ""};
// This list runs in the opposite order: position 0 is the stage palette and position 1 the common
// palette.
const char* const kPaletteKindReversedNames[] = {"ステージパレット", "コモンパレット", ""};
const char* const kMarkDisplayNames[] = {"表示しない", "表示する", "エディターでのみ表示", ""};
const char* const kBlockTypeNames[] = {"当たらない", "当たる", "主人公が当たると即死", ""};
// Nine names: position 0 is none, and the factions 0 to 7 sit at positions 1 to 8, one past their
// value.
const char* const kPassFactionNames[] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const char* const kBlockActionNames[] = {"なし", "ジャンプ X=高さ(hbl)", "ジャンプ禁止", "移動速度変更 X=％",
                                         "左移動 X=移動速度", "右移動 X=移動速度", ""};
// These are the same three kinds as the placed palette kinds; the common variant drops the stage
// palette for records that cannot refer to a stage.
const char* const kItemKindNames[] = {"なし", "コモンパレット", "ステージパレット", ""};
const char* const kItemKindCommonNames[] = {"なし", "コモンパレット", ""};
const char* const kTakeRuleNames[] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};

const char* const kControlNames[] = {"プレイヤー", "コンピューター", ""};
const char* const kPlayerNoNames[] = {"1", ""};
const char* const kFlightNames[] = {"OFF", "ON (ブロックをすり抜ける)", "ON (ブロックに当たる)",
                                    "ON (ブロックに当たると即死)", ""};
const char* const kInvincibleNames[] = {"OFF", "ON (ショットが当たる)", "ON (ショットがすり抜ける)", ""};
const char* const kInvincibleColourNames[] = {"なし", "白", "黒", "赤", "緑", "青", "黄", "赤紫", "青紫", "4色", ""};
const char* const kSightShapeNames[] = {"画面内全て", "キャラを中心とした円形", "キャラの前方に円形",
                                        "キャラを中心とした正方形", "キャラの前方に正方形", ""};
const char* const kBodyHitBoxNames[] = {"キャラ対キャラの当たり判定範囲（推奨）", "キャラ対ショットの当たり判定範囲",
                                        "ショット対キャラの当たり判定範囲", "32×32", ""};
const char* const kActionRangeNames[] = {"画面内", "X座標のみ画面内", "Y座標のみ画面内", "全範囲", ""};
const char* const kActionRuleNames[] = {"範囲かグループが真なら成立", "一度範囲かグループが真になると、以後無条件で成立",
                                        "範囲とグループが偽なら成立", ""};

// Eleven captions, one per block group; position 1 holds the appearance conditions, which the
// project options leave uninherited for placed blocks.
const char* const kBlockGroupNames[] = {"ブロック名",
                                        "出現条件",
                                        "グラフィック",
                                        "キャラより手前に表示",
                                        "透明",
                                        "マーク",
                                        "ブロックタイプ",
                                        "無効勢力",
                                        "アクション",
                                        "取得アイテム",
                                        "ブロック召喚を無効化（ブロック召喚による変更を許可しない）",
                                        ""};
// Thirty-six captions; positions 4, 5, 33 and 35 hold the conditions, facing, group and carried
// item, which the project options leave uninherited for placed characters.
const char* const kCharaGroupNames[] = {"キャラ名",
                                        "操作",
                                        "勢力",
                                        "キャラID",
                                        "出現条件",
                                        "右向き",
                                        "分身数",
                                        "初期位置のズレX(dot)",
                                        "初期位置のズレY(dot)",
                                        "グラフィック",
                                        "アニメセット",
                                        "Z座標",
                                        "透明",
                                        "初期のキャラエフェクト",
                                        "死亡時のキャラエフェクト",
                                        "マーク",
                                        "向き固定（自動で進行方向へ向かない）",
                                        "飛行",
                                        "無敵",
                                        "ブロック",
                                        "巨大化",
                                        "オートスクロールとシンクロ（飛行の主人公か飛行で誘導移動する敵なら推奨）",
                                        "視界",
                                        "HP",
                                        "SP",
                                        "体当たりの当たり判定範囲",
                                        "体当たりの威力",
                                        "体当たりの衝撃(hbl)",
                                        "体当たりのエフェクト",
                                        "防御力",
                                        "衝撃耐性",
                                        "慣性移動時の止まりやすさ",
                                        "行動条件",
                                        "グループあり",
                                        "スコア",
                                        "キャラと同位置のアイテムを所持",
                                        ""};
// Thirteen captions; position 1, the appearance conditions, is the item group that placed objects
// do not inherit by default.
const char* const kItemGroupNames[] = {"アイテム名",
                                       "出現条件",
                                       "初期位置のズレX(dot)",
                                       "初期位置のズレY(dot)",
                                       "グラフィック",
                                       "Z座標",
                                       "透明",
                                       "マーク",
                                       "巨大化",
                                       "取得タイプ",
                                       "取得時、キャラの頭上にアイテムを表示",
                                       "効果音",
                                       "効果",
                                       ""};
