// A stage made from nothing through the windows, as an author works: Ctrl+N
// with the factory settings, a name and a width in the stage settings, the
// sample's ground laid with the rectangle tool, its hero, one of its enemies
// given a flow of its own on its chara sheet, and its goal placed with the
// pen by mouse on the map; saved under a new name, closed and opened again.
#include <gmock/gmock.h>

#include <cstdio>

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "editor/flow/command_select.h"
#include "editor/flow/flow_page.h"
#include "editor/flow/move_command_dlg.h"
#include "editor/flow/wait_and_straight_move.h"
#include "editor/app/new_stage_dlg.h"
#include "editor/settings/stage_basic_page.h"
#include "editor/settings/stage_sheet.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/app/palette_wnd.h"
#include "editor/shell/stage_doc.h"
#include "editor/app/test_play_link.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "lib/bmp_file.h"
#include "lib/record_stream.h"
#include "lib/ui/image_qt.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/ui_codes.h"
#include "model/command_tables.h"
#include "model/common_palette.h"
#include "model/edit_config.h"
#include "model/model_context.h"
#include "model/prj_option.h"
#include "model/stage.h"
#include "tests/e2e/editor_session.h"
#include "tests/e2e/window_steps.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/sjis_text.h"
#include "tools/sample_world.h"

namespace {

using e2e::EditorSession;
using t4test::ModalScript;

const char* const kSaved = "data/stg4/e2e.stg4_586";
constexpr int kWidth = 30;
constexpr int kHeroX = 2, kEnemyX = 12, kGoalX = 16, kStandY = 12;
constexpr int kCell = 32;
// Command ids of the main window and of the palette windows' toolbar.
constexpr int kSaveAs = 40076, kCloseStage = 40130;
constexpr int kCharaLayer = 40055, kItemLayer = 40056;
constexpr int kPenTool = 40044, kRectTool = 40046;
constexpr int kDirectionLeft = 2;     // "左"
constexpr uint16_t kStraightMoveButton = 1268;  // "直線移動" of the command selection
constexpr int kWalkerFlows = 2;                 // the sample walker's walk and its death

std::vector<uint8_t> BytesOf(cEdStage& stage) {
    cRecordWriter out;
    stage.Save(out);
    return out.Bytes();
}

class StageFromNothing : public ::testing::Test {
protected:
    StageFromNothing() : session(T4_READY_DIR) { EXPECT_TRUE(session.Start({win::IDYES})); }

    cMainWnd& Main() { return session.Main(); }
    cEdStage& Stage() { return session.Editor().Stage(); }
    cStageDoc& Doc() { return session.Editor().StageDoc(); }
    // A layer's common (0) or stage (1) palette window.
    cPaletteWnd& PaletteWindow(int layer, int stage) {
        auto* palette = dynamic_cast<cPaletteWnd*>(Main().ToolWindow(cMainWnd::PaletteSlot(layer, stage)));
        EXPECT_NE(palette, nullptr);
        return *palette;
    }
    // A click on a common palette entry makes it the brush (the factory
    // settings give a new stage a palette of its own without the sample's
    // entries).
    void PickEntry(int layer, int entry) {
        cPaletteWnd& palette = PaletteWindow(layer, 0);
        const QPoint at(palette.m_nViewX + entry % cPaletteWnd::kColumns * kCell + kCell / 2,
                        palette.m_nViewY + entry / cPaletteWnd::kColumns * kCell + kCell / 2);
        QTest::mouseClick(ToWidget(palette.m_hWnd), Qt::LeftButton, {}, at);
        session.Flush();
    }
    // A tool from the palette window's toolbar.
    void PickTool(int layer, int id) {
        PaletteWindow(layer, 0).SendCommand(id, kNotifyClick);
        session.Flush();
    }
    // The middle of a stage cell on the main window, as the view shows it now.
    QPoint CellPoint(int x, int y) {
        return {Main().m_nViewX + (x - Main().m_nScrollX) * kCell + kCell / 2,
                Main().m_nViewY + (y - Main().m_nScrollY) * kCell + kCell / 2};
    }
    // A left drag on the map from one cell to another (a click when they are one).
    void LeftDrag(int x0, int y0, int x1, int y1) {
        QWidget* map = session.MainWidget();
        QTest::mousePress(map, Qt::LeftButton, {}, CellPoint(x0, y0));
        QTest::mouseMove(map, CellPoint(x1, y1));
        QTest::mouseRelease(map, Qt::LeftButton, {}, CellPoint(x1, y1));
        session.Flush();
    }
    // The horizontal scroll bar moved to its end or its start.
    void ScrollToEnd(bool end, int cellX) {
        auto* bar = qobject_cast<QScrollBar*>(ToWidget(Main().m_HScroll.m_Ctrl.m_hWnd));
        ASSERT_NE(bar, nullptr);
        bar->triggerAction(end ? QAbstractSlider::SliderToMaximum : QAbstractSlider::SliderToMinimum);
        session.Flush();
        ASSERT_EQ(Main().m_nScrollX, cellX);
    }
    const cEdChara& CharaAt(int x, int y) { return Stage().m_CharaLayer[static_cast<std::size_t>(Stage().CellIndex(x, y))]; }

    void MakeTheStage();
    void GiveTheEnemyItsOwnFlow();

    EditorSession session;
};

void StageFromNothing::MakeTheStage() {
    {
        ModalScript script({{247, {t4test::PressOk()}}});
        session.PressKey(Qt::Key_N, true);
        EXPECT_EQ(script.Remaining(), 0);
    }
    ASSERT_EQ(Doc().m_bOpen, 1);
    const int height = Stage().m_Height;
    ASSERT_GE(height, kStandY + 3);
    const std::pair<int, int> templateHero = Stage().FindHero();
    ASSERT_GE(templateHero.first, 0) << "the template has a hero";

    cStageSheet& sheet = e2e::OpenStageSheet(session);
    cStageBasicPage& basic = *sheet.BasicPage();
    t4test::SetText(cStageBasicPage::kNameId, "はじめての面")(basic);
    t4test::SetText(cStageBasicPage::kWidthId, std::to_string(kWidth))(basic);
    e2e::PressSheetButton(session, &sheet, cPropertySheet::kApplyId);
    ASSERT_EQ(Stage().m_Width, kWidth);
    e2e::PressSheetButton(session, &sheet, win::IDOK);
    EXPECT_THAT(Stage().m_Name, t4test::SjisEq("はじめての面"));

    // The ground over the two bottom rows: the view shows 20 columns, so two
    // rectangles, the second after the view was scrolled to the right end.
    ASSERT_EQ(Doc().m_nLayer, 0);
    PickEntry(0, sample::kBlockGround);
    PickTool(0, kRectTool);
    LeftDrag(0, height - 2, 19, height - 1);
    ScrollToEnd(true, kWidth - 20);
    LeftDrag(kWidth - 20, height - 2, kWidth - 1, height - 1);
    ScrollToEnd(false, 0);

    session.Command(kCharaLayer);
    PickTool(1, kPenTool);
    PickEntry(1, sample::kCharaHero);
    LeftDrag(kHeroX, kStandY, kHeroX, kStandY);
    PickEntry(1, sample::kCharaWalker);
    LeftDrag(kEnemyX, kStandY, kEnemyX, kStandY);
    EXPECT_EQ(Stage().FindHero(), std::make_pair(kHeroX, kStandY));
    EXPECT_EQ(CharaAt(templateHero.first, templateHero.second).m_GraphicNo, 0) << "the template's hero gave way";

    GiveTheEnemyItsOwnFlow();

    session.Command(kItemLayer);
    PickEntry(2, sample::kItemGoal);
    LeftDrag(kGoalX, kStandY, kGoalX, kStandY);

    const cEdCommonPalette& common = session.Editor().CommonPalette();
    for (int y = height - 2; y < height; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(Stage().m_BlockLayer[static_cast<std::size_t>(Stage().CellIndex(x, y))].m_GraphicNo,
                      common.m_Blocks[sample::kBlockGround].m_GraphicNo)
                << x << "," << y;
    EXPECT_EQ(CharaAt(kEnemyX, kStandY).m_GraphicNo, common.m_Charas[sample::kCharaWalker].m_GraphicNo);
    EXPECT_EQ(Stage().m_ItemLayer[static_cast<std::size_t>(Stage().CellIndex(kGoalX, kStandY))].m_GraphicNo,
              common.m_Items[sample::kItemGoal].m_GraphicNo);
}

void StageFromNothing::GiveTheEnemyItsOwnFlow() {
    // A double right click on the enemy opens its chara sheet.
    QTest::mouseDClick(session.MainWidget(), Qt::RightButton, {}, CellPoint(kEnemyX, kStandY));
    session.Flush();
    auto* sheet = dynamic_cast<cPropertySheet*>(PaletteWindow(1, 1).DataSheet());
    ASSERT_NE(sheet, nullptr);
    sheet->SelectPage(cFlowPage::kSheetPageIndex);
    session.Flush();
    auto* page = dynamic_cast<cFlowPage*>(session.Editor().EntryEdit().charaFlowPage);
    ASSERT_NE(page, nullptr);
    // Its walk, then its death; the walk is chosen.
    ASSERT_EQ(page->WorkingFlows().Size(), kWalkerFlows) << "the walker's flows";

    t4test::SetCheck(flowpagectl::kInherit, false)(*page);
    // The walker's one command, clicked and deleted.
    auto* commands = qobject_cast<QListWidget*>(ToWidget(page->GetDlgItem(flowpagectl::kCommands)));
    ASSERT_NE(commands, nullptr);
    QTest::mouseClick(commands->viewport(), Qt::LeftButton, {}, commands->visualItemRect(commands->item(0)).center());
    session.Flush();
    t4test::Press(flowpagectl::kCmdDelete)(*page);
    ASSERT_EQ(page->EditFlow().m_Commands.Size(), 0);
    {
        ModalScript script({{kCharaCommandSelectId, {t4test::Press(kStraightMoveButton)}},
                            {cCmdStraightMoveDlg::kDialogId,
                             {t4test::Choose(straightctl::kDirection, kDirectionLeft), t4test::PressOk()}}});
        t4test::Press(flowpagectl::kCmdInsert)(*page);
        EXPECT_EQ(script.Remaining(), 0);
    }
    ASSERT_EQ(page->EditFlow().m_Commands.Size(), 1);
    e2e::PressSheetButton(session, sheet, win::IDOK);
}

TEST_F(StageFromNothing, MadeThroughTheWindowsSavedClosedAndOpenedAgainItIsTheStageSaved) {
    ASSERT_NO_FATAL_FAILURE(MakeTheStage());

    const cEdChara& enemy = CharaAt(kEnemyX, kStandY);
    ASSERT_EQ(enemy.m_Flows.Size(), kWalkerFlows);
    EXPECT_EQ(enemy.m_bbInherit[cEdChara::kFlowGroup], 0) << "the flows are its own";
    ASSERT_EQ(enemy.m_Flows[0].m_Commands.Size(), 1);
    const cEdCommand move = enemy.m_Flows[0].m_Commands[0];  // a copy: closing replaces the stage
    EXPECT_EQ(move.m_Kind, cmd::StraightMove);
    ASSERT_NE(move.GetMove(), nullptr);
    EXPECT_EQ(move.GetMove()->m_Direction, kDirectionLeft);

    session.chooser.files.push_back({session.folder.Full(kSaved)});
    session.Command(kSaveAs);
    ASSERT_TRUE(session.folder.Exists(kSaved));
    EXPECT_EQ(Doc().m_bModified, 0);
    const std::vector<uint8_t> saved = BytesOf(Stage());
    const std::vector<uint8_t> file = session.folder.Read(kSaved);

    session.Command(kCloseStage);
    ASSERT_EQ(Doc().m_bOpen, 0);
    ASSERT_TRUE(session.OpenStage(kSaved));
    EXPECT_EQ(BytesOf(Stage()), saved) << "opened again, it is the stage saved";
    const cEdChara& again = CharaAt(kEnemyX, kStandY);
    ASSERT_EQ(again.m_Flows.Size(), kWalkerFlows);
    ASSERT_EQ(again.m_Flows[0].m_Commands.Size(), 1);
    EXPECT_TRUE(again.m_Flows[0].m_Commands[0] == move);

    session.PressKey(Qt::Key_S, true);
    EXPECT_EQ(session.folder.Read(kSaved), file);
    // Written again once it counts as changed, it is still the same file.
    Doc().m_bModified = 1;
    session.PressKey(Qt::Key_S, true);
    EXPECT_EQ(Doc().m_bModified, 0);
    EXPECT_EQ(session.folder.Read(kSaved), file);

    // The Game's stage loader takes it, with its one hero where it was put.
    cGameRulesScope game;
    ASSERT_EQ(LoadStageFile("data\\stg4\\e2e.stg4_586", false, nullptr), 1);
    int heroes = 0;
    for (const cEdChara& chara : g_LoadedStage.m_CharaLayer) {
        if (!chara.IsHero()) continue;
        ++heroes;
        EXPECT_EQ(chara.m_CellX, kHeroX);
        EXPECT_EQ(chara.m_CellY, kStandY);
    }
    EXPECT_EQ(heroes, 1);
    EXPECT_THAT(session.BoxesSince(1), ::testing::IsEmpty());
    EXPECT_EQ(session.ContainerErrors(), "");
}

// Right after "ステージの新規作成" the map shows what the stage's file holds:
// saved as it was made and opened again, it shows the same picture.
TEST_F(StageFromNothing, TheNewStagesMapShowsWhatItsFileHolds) {
    {
        ModalScript script({{247, {t4test::PressOk()}}});
        session.PressKey(Qt::Key_N, true);
        EXPECT_EQ(script.Remaining(), 0);
    }
    ASSERT_EQ(Doc().m_bOpen, 1);
    auto picture = [this] {
        Main().OnPaint();
        return QtImageOf(Main().Canvas()).copy();
    };
    const QImage made = picture();
    session.chooser.files.push_back({session.folder.Full(kSaved)});
    session.Command(kSaveAs);
    session.Command(kCloseStage);
    ASSERT_TRUE(session.OpenStage(kSaved));
    EXPECT_TRUE(picture() == made);
}

// ---- The test play of the stage, seen through the Game's captures.

// A picture as 0x00RRGGBB pixels, rows top-down.
struct cPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

cPicture ReadPicture(const std::string& path) {
    cPicture picture;
    cBmpFile file;
    EXPECT_EQ(ReadBmpFile(path, file), BmpStatus::Ok) << path;
    picture.width = file.width;
    picture.height = file.height;
    for (int y = 0; y < file.height; ++y) {
        const uint8_t* row = file.Row(y);
        for (int x = 0; x < file.width; ++x) {
            if (file.bitCount == 8) {
                picture.pixels.push_back(file.IndexColour(row[x]));
            } else {
                const uint8_t* p = row + x * file.bitCount / 8;
                picture.pixels.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
            }
        }
    }
    return picture;
}

// The sheets' transparent colour, and the play field behind the objects of
// a stage without a background.
constexpr uint32_t kTransparent = 0xFF00FF;
constexpr uint32_t kBlack = 0;

// Where the generated sheets keep a graphic: blocks fifteen a column; items
// fifteen a column of two frames each; a chara's row of frames.
struct cSheetCell {
    int left, top;
};
cSheetCell BlockCell(int graphic) { return {graphic / 15 * kCell, graphic % 15 * kCell}; }
cSheetCell ItemCell(int graphic) { return {graphic / 15 * 2 * kCell, graphic % 15 * kCell}; }
cSheetCell CharaCell(int graphic, int frame) { return {frame * kCell, graphic * kCell}; }
constexpr int kCharaFrames = 20;

// Whether the capture shows, at (x, y), a cell of a sheet drawn over the
// black field, as it is or turned to face the other way.
bool ShowsCell(const cPicture& shot, int x, int y, const cPicture& sheet, cSheetCell cell) {
    if (x < 0 || y < 0 || x + kCell > shot.width || y + kCell > shot.height) return false;
    for (bool mirror : {false, true}) {
        bool same = true;
        for (int j = 0; j < kCell && same; ++j)
            for (int i = 0; i < kCell && same; ++i) {
                const uint32_t source = sheet.At(cell.left + (mirror ? kCell - 1 - i : i), cell.top + j);
                same = shot.At(x + i, y + j) == (source == kTransparent ? kBlack : source);
            }
        if (same) return true;
    }
    return false;
}

// A chara shows in any frame of its row.
bool ShowsChara(const cPicture& shot, int x, int y, const cPicture& sheet, int graphic) {
    for (int frame = 0; frame < kCharaFrames; ++frame)
        if (ShowsCell(shot, x, y, sheet, CharaCell(graphic, frame))) return true;
    return false;
}

// The left edge of the first place along a row of dots where the capture
// shows the chara, or -1.
int FindChara(const cPicture& shot, int y, const cPicture& sheet, int graphic) {
    for (int x = 0; x + kCell <= shot.width; ++x)
        if (ShowsChara(shot, x, y, sheet, graphic)) return x;
    return -1;
}

TEST_F(StageFromNothing, ItsTestPlayShowsWhatWasPlacedAndTheHeroAndTheEnemyMove) {
    ASSERT_NO_FATAL_FAILURE(MakeTheStage());
    session.chooser.files.push_back({session.folder.Full(kSaved)});
    session.Command(kSaveAs);
    const std::vector<uint8_t> file = session.folder.Read(kSaved);
    const int height = Stage().m_Height;

    // The Game runs headless on the script: a capture once the stage has
    // faded in, → held, a capture before the two meet, then Escape.
    session.folder.Write("user_data/Boot.dat", t4test::Bytes().i32(586).i32(2).i32(1).i32(1).i32(0).vec());
    const std::string early = session.folder.Full("early.bmp"), later = session.folder.Full("later.bmp");
    session.folder.Write("script.txt", "shot 10 " + early + "\nkey 20 down 39\nshot 50 " + later +
                                           "\nkey 60 up 39\nkey 61 down 27\n");
    e2e::EnvironmentScope script("TORVEX4_GAME_SCRIPT", session.folder.Full("script.txt"));
    cTestPlayLink& link = session.Program().Frame().TestPlayLink();
    session.PressKey(Qt::Key_F5);
    EditorSession::RunUntil([&] { return link.WatchedChildren() == 0; });
    EXPECT_EQ(link.LastExitStatus(), 0);
    EXPECT_EQ(session.folder.Read(kSaved), file) << "the play leaves the stage file as it was";

    const std::string ready = T4_READY_DIR;
    const cPicture blocks = ReadPicture(ready + "/bmp/Block.bmp");
    const cPicture charas = ReadPicture(ready + "/bmp/Character1.bmp");
    const cPicture items = ReadPicture(ready + "/bmp/Item.bmp");
    const cEdCommonPalette& common = session.Editor().CommonPalette();
    const int ground = common.m_Blocks[sample::kBlockGround].m_GraphicNo;
    const int hero = common.m_Charas[sample::kCharaHero].m_GraphicNo;
    const int enemy = common.m_Charas[sample::kCharaWalker].m_GraphicNo;
    const int goal = common.m_Items[sample::kItemGoal].m_GraphicNo;
    const int row = kStandY * kCell;

    const cPicture first = ReadPicture(early);
    ASSERT_EQ(first.width, 640);
    for (int x = 0; x < 20; ++x)
        EXPECT_TRUE(ShowsCell(first, x * kCell, (height - 2) * kCell, blocks, BlockCell(ground))) << "ground at " << x;
    EXPECT_TRUE(ShowsChara(first, kHeroX * kCell, row, charas, hero)) << "the hero at its cell";
    EXPECT_TRUE(ShowsChara(first, kEnemyX * kCell, row, charas, enemy)) << "the enemy at its cell";
    EXPECT_TRUE(ShowsCell(first, kGoalX * kCell, row, items, ItemCell(goal))) << "the goal at its cell";

    const cPicture second = ReadPicture(later);
    ASSERT_EQ(second.width, 640);
    const int heroAt = FindChara(second, row, charas, hero);
    const int enemyAt = FindChara(second, row, charas, enemy);
    EXPECT_GT(heroAt, kHeroX * kCell) << "the hero walked right";
    EXPECT_GE(enemyAt, 0);
    EXPECT_LT(enemyAt, kEnemyX * kCell) << "the enemy walked left";
    EXPECT_LT(heroAt + kCell, enemyAt) << "they have not met";
    EXPECT_TRUE(ShowsCell(second, kGoalX * kCell, row, items, ItemCell(goal))) << "the view has not scrolled";
    EXPECT_THAT(session.BoxesSince(1), ::testing::IsEmpty());
    const std::string report = session.folder.ReadText("Report_Game.txt");
    EXPECT_EQ(report.find("err V["), std::string::npos) << report;
}

// ---- A new stage straight from the template, with each palette choice.

// Entry 1 that validation gives a stage palette list cut to entry 0: a copy
// of the project's default record with the stage palette entries' default
// reference.
template <class T>
T ValidatedSecondEntry(const T& projectDefault) {
    T entry = projectDefault;
    entry.SetDefaultPaletteRef(eInheritUse::StagePalette, 1);
    return entry;
}

// Ctrl+N with the factory template, the palette chosen (the factory's
// "データなし" when untouched), saved and test-played with → held for a
// second: the template's hero walks right and its ground stays the common
// ground. "データなし" leaves each stage palette list with its entry 0 and
// the entry 1 every validated stage palette list has, the project's default
// record, in the Editor and in the saved file.
TEST_F(StageFromNothing, TheTemplatesHeroWalksWhateverPaletteTheNewStageTakes) {
    const char* const kPaletteFile = "data\\e2e.plt4";
    // The palette file of its choice: the common palette's lists.
    const cEdCommonPalette& common = session.Editor().CommonPalette();
    {
        cSafeVector<cEdBlock> blocks = common.m_Blocks;
        cSafeVector<cEdChara> charas = common.m_Charas;
        cSafeVector<cEdItem> items = common.m_Items;
        ASSERT_EQ(SavePaletteFile(kPaletteFile, blocks, charas, items), 1);
    }
    session.folder.Write("user_data/Boot.dat", t4test::Bytes().i32(586).i32(2).i32(1).i32(1).i32(0).vec());
    const std::string early = session.folder.Full("early.bmp"), later = session.folder.Full("later.bmp");
    session.folder.Write("script.txt", "shot 10 " + early + "\nkey 20 down 39\nshot 80 " + later +
                                           "\nkey 81 up 39\nkey 82 down 27\n");
    e2e::EnvironmentScope gameScript("TORVEX4_GAME_SCRIPT", session.folder.Full("script.txt"));
    const cPicture charas = ReadPicture(std::string(T4_READY_DIR) + "/bmp/Character1.bmp");
    cTestPlayLink& link = session.Program().Frame().TestPlayLink();
    const cEdPrjOption& option = session.Editor().PrjOption();
    const cEdBlock defaultBlock = ValidatedSecondEntry(option.m_DefBlock);
    const cEdChara defaultChara = ValidatedSecondEntry(option.m_DefChara);
    const cEdItem defaultItem = ValidatedSecondEntry(option.m_DefItem);
    ASSERT_NE(defaultChara.m_GraphicNo, 0) << "a default record in use";

    struct Case {
        const char* file;
        int choice;  // -1: the dialog as it opens
    };
    const Case cases[] = {{"defaults", -1},
                          {"keep", kNewKeepPalette},
                          {"common", kNewCommonCopy},
                          {"file", kNewPaletteFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<t4test::ModalAction> actions;
        if (c.choice >= 0) actions.push_back(t4test::Choose(cNewStageDlg::kPaletteCombo, c.choice));
        if (c.choice == kNewPaletteFile) actions.push_back(t4test::SetText(cNewStageDlg::kPaletteFileEdit, kPaletteFile));
        actions.push_back(t4test::PressOk());
        {
            ModalScript script({{cNewStageDlg::kResourceId, actions}});
            session.PressKey(Qt::Key_N, true);
            EXPECT_EQ(script.Remaining(), 0);
        }
        ASSERT_EQ(Doc().m_bOpen, 1);
        const bool noData = c.choice < 0;
        const auto expectEntryZeroAndTheDefault = [&](const cEdStage& stage, const char* where) {
            ASSERT_EQ(stage.m_PaletteBlocks.size(), 2u) << where;
            ASSERT_EQ(stage.m_PaletteCharas.size(), 2u) << where;
            ASSERT_EQ(stage.m_PaletteItems.size(), 2u) << where;
            EXPECT_TRUE(stage.m_PaletteBlocks[0] == cEdBlock()) << where;
            EXPECT_TRUE(stage.m_PaletteCharas[0] == cEdChara()) << where;
            EXPECT_TRUE(stage.m_PaletteItems[0] == cEdItem()) << where;
            EXPECT_TRUE(stage.m_PaletteBlocks[1] == defaultBlock) << where;
            EXPECT_TRUE(stage.m_PaletteCharas[1] == defaultChara) << where;
            EXPECT_TRUE(stage.m_PaletteItems[1] == defaultItem) << where;
        };
        if (noData) {
            EXPECT_EQ(session.Editor().EditConfig().m_NewStagePalette, kNewEmptyPalette) << "the factory's choice";
            expectEntryZeroAndTheDefault(Stage(), "made");
        }
        const std::pair<int, int> hero = Stage().FindHero();
        ASSERT_GE(hero.first, 0) << "the template's hero";
        const int graphic = CharaAt(hero.first, hero.second).m_GraphicNo;
        EXPECT_EQ(graphic, common.m_Charas[sample::kCharaHero].m_GraphicNo) << "the template's hero";
        const int bottom = Stage().m_Height - 1;
        for (int x = 0; x < Stage().m_Width; ++x)
            EXPECT_EQ(Stage().m_BlockLayer[static_cast<std::size_t>(Stage().CellIndex(x, bottom))].m_GraphicNo,
                      common.m_Blocks[sample::kBlockGround].m_GraphicNo)
                << "the template's ground at " << x;

        const std::string saved = std::string("data/stg4/") + c.file + ".stg4_586";
        session.chooser.files.push_back({session.folder.Full(saved)});
        session.Command(kSaveAs);
        ASSERT_TRUE(session.folder.Exists(saved));
        if (noData) {
            cGameRulesScope game;
            ASSERT_EQ(LoadStageFile("data\\stg4\\defaults.stg4_586", false, nullptr), 1);
            expectEntryZeroAndTheDefault(g_LoadedStage, "in the file as the Game reads it");
        }

        std::remove(early.c_str());
        std::remove(later.c_str());
        session.PressKey(Qt::Key_F5);
        EditorSession::RunUntil([&] { return link.WatchedChildren() == 0; });
        EXPECT_EQ(link.LastExitStatus(), 0);
        const int row = hero.second * kCell;
        const int before = FindChara(ReadPicture(early), row, charas, graphic);
        const int after = FindChara(ReadPicture(later), row, charas, graphic);
        EXPECT_EQ(before, hero.first * kCell) << "the hero at its cell";
        EXPECT_GT(after, before + kCell) << "the right key held for a second walked the hero right";
        session.Command(kCloseStage);
    }
    EXPECT_THAT(session.BoxesSince(1), ::testing::IsEmpty());
    const std::string report = session.folder.ReadText("Report_Game.txt");
    EXPECT_EQ(report.find("err V["), std::string::npos) << report;
}

}  // namespace
