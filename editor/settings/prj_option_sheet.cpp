/*
 * Builds the two pages of the project options sheet and binds their controls to fields of the
 * context's live project options. The general page opens entry sheets for the default block, chara
 * and item records, chooses how old stage files are handled, and holds the test-play game path
 * with a browse button. For each of three palette classes, the inheritance page shows one combo
 * per use for the palette to inherit from, and a grid with one flag per group and use. The flags'
 * control ids come from one flat table. If that table does not match the group counts, the flag
 * grids are left out, an error is shown and the main window is asked to close.
 */
#include "editor/settings/prj_option_sheet.h"

#include <new>

#include "editor/settings/settings_sheet.h"
#include "editor/settings/settings_templates.h"
#include "editor/shell/editor_context.h"
#include "editor/shell/editor_templates.h"
#include "editor/shell/entry_sheet_opener.h"
#include "editor/shell/main_window_host.h"
#include "lib/app_hooks.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "lib/ui/file_dialogs.h"
#include "lib/ui/window_manager.h"
#include "model/prj_option.h"

namespace {

constexpr int kPathWidth = 40;
constexpr int kUses = kInheritUseCount;
constexpr int kClasses = kPaletteClassCount;

// ---- page "継承のデフォルト"

const char* const kClassNames[kClasses] = {"ブロック", "キャラ", "アイテム"};
const char* const kUseNames[kUses] = {"ステージ", "コモン→配置", "ステージ→配置"};
// "ステージ" and "コモン→配置" inherit from the common palette, "ステージ→配置" from the stage palette.
const char* const kCommonKinds[] = {"継承しない", "コモンパレット", ""};
const char* const kStageKinds[] = {"継承しない", "ステージパレット", ""};
// This value list goes only with the stage combo; the common combo gets none.
const cSafeVector<int32_t> kStageKindValues = {0, 2};

const char* const kBlockGroups[] = {"ブロック名", "出現条件", "グラフィック", "キャラより手前に表示", "透明", "マーク",
                                    "ブロックタイプ", "無効勢力", "アクション", "取得アイテム", "ブロック召喚を無効化"};
const char* const kCharaGroups[] = {
    "キャラ名",     "操作",           "勢力",         "キャラID",       "出現条件",       "右向き",
    "分身数",       "初期位置のズレX", "初期位置のズレY", "グラフィック", "アニメセット",   "Z座標",
    "透明",         "初期エフェクト", "死亡エフェクト", "マーク",       "向き固定",       "飛行",
    "無敵",         "ブロック",       "巨大化",       "オートスクロールとシンクロ", "視界", "HP",
    "SP",           "体当たりの当たり判定", "体当たりの威力", "体当たりの衝撃", "体当たりのエフェクト", "防御力",
    "衝撃耐性",     "止まりやすさ",   "行動条件",     "グループ",       "スコア",         "アイテムを所持",
    "行動"};
const char* const kItemGroups[] = {"アイテム名", "出現条件", "初期位置のズレX", "初期位置のズレY", "グラフィック",
                                   "Z座標", "透明", "マーク", "巨大化", "取得タイプ", "キャラの頭上にアイテム表示",
                                   "効果音", "効果"};
const char* const* const kGroupNames[kClasses] = {kBlockGroups, kCharaGroups, kItemGroups};
// These are the lengths of the name arrays, which InheritGroupCount need not equal.
constexpr int kGroupNameCounts[kClasses] = {sizeof kBlockGroups / sizeof *kBlockGroups,
                                            sizeof kCharaGroups / sizeof *kCharaGroups,
                                            sizeof kItemGroups / sizeof *kItemGroups};

// Where the flags of a class start in the id table, when every class has
// three uses of its group count.
int TableStart(int cls) {
    int start = 0;
    // Each earlier class takes three uses times its group count. With counts of 11, 37 and 13, as
    // the id table's rows are laid out, chara starts at 33, item at 144 and the end mark at 183.
    for (int c = 0; c < cls; ++c) start += kUses * InheritGroupCount(static_cast<ePaletteClass>(c));
    return start;
}

// True when the id table holds exactly one id per flag of every class and use.
bool InheritTableFits() {
    // ids is the number of flag ids: no negative id may come before it, and the -1 end mark must
    // sit exactly there.
    const int ids = TableStart(kClasses);
    for (int k = 0; k < ids; ++k)
        if (cInheritDefaultPage::kInheritCheckIds[k] < 0) return false;
    return cInheritDefaultPage::kInheritCheckIds[ids] == -1;
}

void ReportInheritMismatch() {
    // The mismatch is shown in a box, logged, and the main window is asked to close.
    ErrorBoxF("継承データの数が一致しません！(バグかデータファイルが破損しているかどちらか)");
    ReportLog("継承データの数が一致しません！");
    RequestMainWindowClose("継承データの数が一致しません！");
}

}  // namespace

// ---- page "全般"

cPrjGeneralPage::cPrjGeneralPage(cWindow* owner, cWindowManager* manager)
    : cSheetPage(kDialogId, "全般", owner, manager) {
    // Each control is bound by pointer to a field of the live project options.
    cEdPrjOption& option = EditorContext().PrjOption();
    Group("パレットデータのデフォルト設定");
    AddButton(kDefaultRecordIds[0], "ブロック");
    AddButton(kDefaultRecordIds[1], "キャラ", kStyleSameRow);
    AddButton(kDefaultRecordIds[2], "アイテム", kStyleSameRow);
    EndGroup();
    Note("Torvex4バージョンアップ後の「ステージの上書き保存」");
    AddCombo(kOldStageFilesId, "", &option.m_nOldStageFiles, kOldStageFileNames, 0);
    Note("※「stg4」フォルダにステージを保存していないとこの設定は機能しません。");
    Group("テストプレイ用ゲームプログラムのパス");
    AddCheck(kAutoDetectId, "自動で取得", &option.m_bAutoDetectGame);
    AddText(kGamePathId, "", &option.m_GamePath, kPathChars, 0, kPathWidth, kStylePath);
    AddButton(kBrowseId, "参照", kStyleSameRow);
    UseTable();
}

cPrjGeneralPage::~cPrjGeneralPage() {
    // Each default record sheet still open is deleted along with the page, and its slot is
    // cleared.
    for (cPropertySheet*& sheet : m_pEntrySheets) {
        delete sheet;
        sheet = nullptr;
    }
}

// The path can be typed only while automatic detection is off.
void cPrjGeneralPage::UpdateControlStates() { EnableId(kGamePathId, !IsChecked(kAutoDetectId)); }

void cPrjGeneralPage::OnPageCommand(int id, int code) {
    // Only clicks act; other notifications from these controls are ignored.
    if (code != kNotifyClick) return;
    for (int kind = 0; kind < 3; ++kind)
        if (id == kDefaultRecordIds[kind]) OpenDefaultRecordSheet(kind);
    if (id == kBrowseId) BrowseGameProgram();
}

void cPrjGeneralPage::OpenDefaultRecordSheet(int kind) {
    cEdPrjOption& option = EditorContext().PrjOption();
    cEntrySheetOpening opening;
    opening.target = kEditDefaultRecord;
    opening.owner = this;
    // Each kind has its own slot, which the destructor deletes.
    opening.slot = &m_pEntrySheets[kind];
    if (kind == 0) OpenEntrySheet(&option.m_DefBlock, opening);
    if (kind == 1) OpenEntrySheet(&option.m_DefChara, opening);
    if (kind == 2) OpenEntrySheet(&option.m_DefItem, opening);
}

void cPrjGeneralPage::BrowseGameProgram() {
    std::string path;
    // Every file is offered: whether a file is the Game is the test play's
    // check of its marker, not its name.
    if (!OpenFileDialog(m_hWnd, path, ".\\", "ゲームプログラムの選択", "ProgramFile ( * )|*|", "", false, nullptr))
        return;
    // A path that cannot be made relative is dropped, and the field keeps its old text.
    if (!MakeRelativePath(path)) return;
    // If the path control is not found, the chosen path is dropped.
    if (cCtrlEditStr* edit = TextEdit(kGamePathId)) edit->SetText(path);
}

// ---- page "継承のデフォルト"

const int cInheritDefaultPage::kInheritCheckIds[] = {
    // block: "ステージ", "コモン→配置", "ステージ→配置"
    1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 11301, 1366,
    1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1328, 1367,
    1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 11300, 1365,
    // chara
    1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286,
    1287, 1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297, 1298, 1299, 1301, 1303, 1369, 1371, 1375,
    1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339, 1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348,
    1349, 1316, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325, 1326, 1327, 1329, 1370, 1373, 1374, 1376,
    1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215,
    1216, 1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1300, 1302, 1368, 1372, 1377,
    // item
    1229, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253, 1363,
    1350, 1351, 1352, 1353, 1354, 1355, 1356, 1357, 1358, 1359, 1360, 1361, 1364,
    1242, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239, 1240, 1241, 1362,
    -1};

int cInheritDefaultPage::CheckIdOf(int cls, int use, int group) {
    // Returns -1 when the table does not fit or when the class or use is out of range.
    if (!InheritTableFits() || cls < 0 || cls >= kClasses || use < 0 || use >= kUses) return -1;
    const int count = InheritGroupCount(static_cast<ePaletteClass>(cls));
    if (group < 0 || group >= count) return -1;
    // Ids run class by class, then use by use, then group by group. Chara, use 2, group 3 gives 33
    // + 2 * 37 + 3 = 110, which holds 1200 when the counts are 11, 37 and 13.
    return kInheritCheckIds[TableStart(cls) + use * count + group];
}

cInheritDefaultPage::cInheritDefaultPage(cWindow* owner, cWindowManager* manager)
    : cSheetPage(kDialogId, "継承のデフォルト", owner, manager) {
    cEdPrjOption& option = EditorContext().PrjOption();
    // Checked once: a mismatch leaves out every flag grid but keeps every combo.
    const bool fits = InheritTableFits();
    for (int cls = 0; cls < kClasses; ++cls) {
        const auto paletteClass = static_cast<ePaletteClass>(cls);
        const int count = InheritGroupCount(paletteClass);
        Group(kClassNames[cls]);
        Note("継承パレットのデフォルト");
        for (int use = 0; use < kUses; ++use) {
            int32_t* kind = &option.PaletteKind(static_cast<eInheritUse>(use), paletteClass);
            // Only placing from a stage offers the stage palette; the other two uses offer the
            // common palette.
            if (use == static_cast<int>(eInheritUse::PlacedFromStage))
                AddCombo(kPaletteComboIds[cls][use], kUseNames[use], kind, kStageKinds, &kStageKindValues, 0);
            else
                AddCombo(kPaletteComboIds[cls][use], kUseNames[use], kind, kCommonKinds, 0);
        }
        Note("継承パラメーターのデフォルト");
        Note("左から、「ステージ」、「コモン→配置」、「ステージ→配置」");
        // Without a matching table, CheckIdOf would return -1 for every flag, so the grid is
        // skipped.
        if (!fits) continue;
        for (int use = 0; use < kUses; ++use) {
            // A foreign file's short vector gets the missing flags as 0.
            std::vector<uint8_t>& flags = option.InheritCheck(static_cast<eInheritUse>(use), paletteClass);
            if (static_cast<int>(flags.size()) < count) flags.resize(static_cast<std::size_t>(count), 0);
        }
        // Groups form the outer loop and uses the inner one, so each row holds one group's three
        // flags: the first starts the row, and the group name appears only beside the last.
        for (int group = 0; group < count; ++group)
            for (int use = 0; use < kUses; ++use) {
                std::vector<uint8_t>& flags = option.InheritCheck(static_cast<eInheritUse>(use), paletteClass);
                const bool last = use == kUses - 1;
                // InheritGroupCount may exceed the name array; such groups get an empty label.
                const char* name = group < kGroupNameCounts[cls] ? kGroupNames[cls][group] : "";
                // flags was resized above to at least count entries, so indexing by group stays
                // inside it.
                AddFlag(static_cast<uint16_t>(CheckIdOf(cls, use, group)), last ? name : "",
                        &flags[static_cast<std::size_t>(group)], use == 0 ? 0u : unsigned(kStyleSameRow));
            }
    }
    EndGroup();
    Note("※ここでは、\n●「ステージ」\nステージパレットのデータを新規作成したとき\n●「コモン→配置」\n"
         "コモンパレットのデータをステージに配置したとき\n●「ステージ→配置」\n"
         "ステージパレットのデータをステージに配置したとき\n\nをそれぞれ意味します。");
    UseTable();
    // The mismatch is reported after the page layout is finished.
    if (!fits) ReportInheritMismatch();
}

// ---- the sheet

cPrjOptionSheet::cPrjOptionSheet(cDialog* owner, cWindowManager* manager, cPropertySheet** slot)
    : cSettingsSheet(owner, manager, slot, EditorContext().PrjOption(), kPrjOptionFileName) {}

cPrjOptionSheet::~cPrjOptionSheet() {
    // The pages are released first; then the main window host, if there is one, is told the
    // project options window has closed.
    ReleasePages();
    if (cMainWindowHost* host = EditorContext().MainWindowHost()) host->WindowClosed(eEditorWindow::ProjectOptions);
}

void cPrjOptionSheet::Create() {
    CreatePages({PageMaker<cPrjGeneralPage>(m_pOwner, m_pWindowManager),
                 PageMaker<cInheritDefaultPage>(m_pOwner, m_pWindowManager)},
                "プロジェクトオプション");
}

cPrjOptionSheet* OpenPrjOptionSheet() {
    // Static, so the slot handed to OpenSettingsSheet stays valid between calls.
    static cPropertySheet* s_Unowned = nullptr;
    return OpenSettingsSheet<cPrjOptionSheet>(eEditorWindow::ProjectOptions, &s_Unowned);
}

void RegisterPrjOptionSheetTemplates() {
    // Both page constructors read EditorContext(); the scratch context lives until both
    // registrations return.
    const cScratchEditorContext scratch;
    RegisterSheetPageTemplate<cPrjGeneralPage>();
    RegisterSheetPageTemplate<cInheritDefaultPage>();
}
