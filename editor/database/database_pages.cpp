/*
 * Holds the ten tab specs in table order and the sword type page, which uses the pattern with no
 * fields of its own.
 */
#include "editor/database/database_pages.h"

#include "editor/shell/editor_context.h"

// SpecOf and DbPageSpec index this array by table, so each row must stay at its table's position.
const cDbPageSpec kDatabasePageSpecs[kDbTableCount] = {
    {"基本アニメセット", 212, 1159, 0, 1, 999},
    {"アニメ", 226, 1160, 1, 2, 999},
    {"キャラの専用bmp", 141, 1054, 1, 2, 999},
    {"ソードタイプ", 222, 1207, 0, 1, 99},
    {"エフェクト", 211, 1158, 1, 2, 999},
    {"キャラエフェクト", 210, 1157, 1, 2, 999},
    {"画面エフェクト", 235, 1224, 1, 2, 999},
    {"ピクチャー", 237, 1232, 1, 2, 999},
    {"効果音", 199, 1057, 1, 2, 999},
    {"BGM", 220, 1198, 1, 2, 999},
};

namespace {
const cDbPageSpec& SpecOf(eDbTable table) { return kDatabasePageSpecs[static_cast<int>(table)]; }
cEdDatabase& Db() { return EditorContext().Database(); }
}  // namespace


cSwordTypePage::cSwordTypePage(cWindow* owner, cWindowManager* manager)
    : cDatabasePage(SpecOf(eDbTable::SwordType), Db().m_vSwordType, owner, manager) {}


