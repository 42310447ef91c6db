// The sweep: every window, sheet, page and dialog of the Editor opened as
// the author opens it and closed by Cancel (or its close box, or its own
// close answered No) on the first-started copy of the ready folder. After
// each close no file of data\ or user_data\ changed, appeared or went, the
// project in memory and its modified flags are what they were, no box came
// up and the report log holds no container error.
#include <gmock/gmock.h>

#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "editor/database/bitmap_pages.h"
#include "editor/database/database_sheet.h"
#include "editor/database/sword_page.h"
#include "editor/settings/event_palette.h"
#include "editor/settings/map_chip_palette.h"
#include "editor/settings/world_event_dlg.h"
#include "editor/settings/world_map_setting_dlg.h"
#include "editor/settings/stage_adv_pages.h"
#include "editor/settings/stage_back_dlg.h"
#include "editor/settings/stage_basic_page.h"
#include "editor/settings/stage_option_dlg.h"
#include "editor/settings/stage_sheet.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/shell/common_dialogs.h"
#include "editor/shell/bmp_conv_dlg.h"
#include "editor/shell/data_move_dlg.h"
#include "editor/shell/main_wnd.h"
#include "editor/shell/new_stage_dlg.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/ui_codes.h"
#include "lib/ui/window_manager.h"
#include "platform/text/cp932.h"
#include "tests/e2e/editor_session.h"
#include "tests/e2e/project_snapshot.h"
#include "tests/e2e/window_steps.h"
#include "tests/editor/support/modal_script.h"

namespace {

using e2e::EditorSession;
using e2e::OpenStageSheet;
using e2e::OpenWorldMap;
using e2e::PressSheetButton;

struct SweepRow {
    const char* name;
    std::vector<uint16_t> templates;  // the dialog templates the row shows
    std::function<void(EditorSession&)> openAndCancel;
    // The boxes the Parts show for the steps taken, "[caption] text".
    std::vector<std::string> boxes = {};
    // The flags and records the steps may change (project_snapshot.h names).
    std::vector<std::string> changes = {};
};

void PrintTo(const SweepRow& row, std::ostream* out) { *out << row.name; }

// A modal dialog of the main window: its command, then Cancel (or the close
// box of a dialog without one).
SweepRow MainModal(const char* name, uint16_t resourceId, int command, t4test::ModalAction close = t4test::PressCancel()) {
    return {name, {resourceId}, [resourceId, command, close](EditorSession& s) {
                t4test::ModalScript script({{resourceId, {close}}});
                s.Command(command);
                EXPECT_EQ(script.Remaining(), 0);
            }};
}

// The sample stage the sweep runs on.
const char* const kSweepStage = "data/stg4/w1-1.stg4_586";

const char* const kWorldMapSaveQuestion = "[保存確認] ワールドマップが変更された可能性があります。\n保存しますか？";

void CloseWorldMap(EditorSession& s, cWorldMapWnd& wnd) {
    wnd.SendCommand(win::IDCANCEL, kNotifyClick);
    s.Flush();
    EXPECT_FALSE(wnd.IsOpen());
}

// A dialog of a database page, opened by a click on its button, then
// Cancel, then the window's Cancel.
SweepRow DatabaseModal(const char* name, uint16_t resourceId, int tab, uint16_t control) {
    return {name, {resourceId}, [=](EditorSession& s) {
                s.Command(40063);
                auto* sheet = dynamic_cast<cDatabaseSheet*>(s.Main().m_pDatabaseSheet);
                ASSERT_NE(sheet, nullptr);
                sheet->SelectPage(tab);
                s.Flush();
                cDialog& page = *sheet->Page(tab);
                {
                    t4test::ModalScript script({{resourceId, {t4test::PressCancel()}}});
                    page.SendCommand(control, kNotifyClick);
                    s.Flush();
                    EXPECT_EQ(script.Remaining(), 0);
                }
                PressSheetButton(s, sheet, win::IDCANCEL);
            }};
}

// A command of the common block palette's window, its dialog cancelled.
SweepRow PaletteModal(const char* name, uint16_t resourceId, int command) {
    return {name, {resourceId}, [resourceId, command](EditorSession& s) {
                cDialog* palette = s.Main().ToolWindow(s.Main().PaletteSlot(0, 0));
                ASSERT_NE(palette, nullptr);
                t4test::ModalScript script({{resourceId, {t4test::PressCancel()}}});
                palette->SendCommand(command, kNotifyClick);
                s.Flush();
                EXPECT_EQ(script.Remaining(), 0);
            }};
}

// The entry sheet of a palette entry, opened from its palette window's
// command 40141 (the sample's entry 1 selected), closed by Cancel.
SweepRow EntrySheet(const char* name, int layer) {
    return {name, {}, [layer](EditorSession& s) {
                cDialog* palette = s.Main().ToolWindow(s.Main().PaletteSlot(layer, 0));
                ASSERT_NE(palette, nullptr);
                s.Editor().EntryEdit().entryNo = 1;
                palette->SendCommand(40141, kNotifyClick);
                s.Flush();
                std::vector<cWindowManager::SheetEntry>& sheets = s.Editor().WindowManager().m_Sheets;
                ASSERT_EQ(sheets.size(), 1u);
                PressSheetButton(s, sheets[0].sheet, win::IDCANCEL);
                EXPECT_TRUE(sheets.empty());
            }};
}

const std::vector<SweepRow>& Rows() {
    static const std::vector<SweepRow> rows = {
        MainModal("new stage dialog", cNewStageDlg::kResourceId, 40003),
        MainModal("bitmap conversion tool", cBmpConvDlg::kResourceId, 40061, t4test::CloseBox()),
        MainModal("stage options", cStageOptionDlg::kResourceId, 40085),
        MainModal("edit options", cEditOptionDlg::kResourceId, 40086),
        PaletteModal("palette data count", cValueInputDlg::kResourceId, 40088),
        PaletteModal("palette data move dialog", cDataMoveDlg::kResourceId, 40089),
        {"stage settings, all three pages", {cStageBasicPage::kResourceId, cStageAdvPage::kResourceId, cStageAdv2Page::kResourceId},
         [](EditorSession& s) {
             cStageSheet& sheet = OpenStageSheet(s);
             for (int page : {1, 2, 0}) {
                 sheet.SelectPage(page);
                 s.Flush();
             }
             PressSheetButton(s, &sheet, win::IDCANCEL);
             EXPECT_EQ(s.Main().m_pStageSheet, nullptr);
         }},
        {"stage background dialog on a new row", {cStageBackDlg::kResourceId},
         [](EditorSession& s) {
             cStageSheet& sheet = OpenStageSheet(s);
             {
                 t4test::ModalScript script({{cStageBackDlg::kResourceId, {t4test::PressCancel()}}});
                 sheet.BasicPage()->SendCommand(cStageBasicPage::kInsertBackId, kNotifyClick);
                 s.Flush();
                 EXPECT_EQ(script.Remaining(), 0);
             }
             PressSheetButton(s, &sheet, win::IDCANCEL);
         }},
        DatabaseModal("effect frame dialog on a new row", cEffectFrameDlg::kResourceId, 4, bmpctl::kFrameInsert),
        DatabaseModal("sword position dialog on a new row", cSwordPosDlg::kResourceId, 3, swordctl::kPosInsert),
        EntrySheet("block data sheet on the sample's first block", 0),
        {"database window, every tab", {},
         [](EditorSession& s) {
             s.Command(40063);
             auto* sheet = dynamic_cast<cDatabaseSheet*>(s.Main().m_pDatabaseSheet);
             ASSERT_NE(sheet, nullptr);
             for (int tab = 0; tab < 10; ++tab) {
                 sheet->SelectPage(tab);
                 s.Flush();
             }
             PressSheetButton(s, sheet, win::IDCANCEL);
             EXPECT_EQ(s.Main().m_pDatabaseSheet, nullptr);
         }},
        {"world map window with its chip palette", {cWorldMapWnd::kResourceId, cMapChipPaletteWnd::kResourceId},
         [](EditorSession& s) { CloseWorldMap(s, OpenWorldMap(s)); }},
        {"world map settings dialog", {cWorldMapSettingDlg::kResourceId},
         [](EditorSession& s) {
             cWorldMapWnd& wnd = OpenWorldMap(s);
             {
                 t4test::ModalScript script({{cWorldMapSettingDlg::kResourceId, {t4test::PressCancel()}}});
                 wnd.SendCommand(40056, kNotifyClick);
                 s.Flush();
             }
             CloseWorldMap(s, wnd);
         }},
        {"event palette and a new event's dialog", {cEventPaletteWnd::kResourceId, cWorldEventDlg::kResourceId},
         [](EditorSession& s) {
             cWorldMapWnd& wnd = OpenWorldMap(s);
             wnd.SendCommand(40050, kNotifyClick);  // event mode: the event palette
             s.Flush();
             // Choosing a row marks the map modified: the close asks, answered No.
             s.boxes.answers = {win::IDNO};
             cEventPaletteWnd* palette = wnd.EventPalette();
             ASSERT_NE(palette, nullptr);
             {
                 t4test::ModalScript script({{cWorldEventDlg::kResourceId, {t4test::PressCancel()}}});
                 palette->SendCommand(cEventPaletteWnd::kInsertId, kNotifyClick);
                 s.Flush();
             }
             wnd.SendCommand(40073, kNotifyClick);  // back to chip mode
             s.Flush();
             CloseWorldMap(s, wnd);
         },
         {kWorldMapSaveQuestion}},
    };
    return rows;
}

class Sweep : public ::testing::TestWithParam<SweepRow> {
protected:
    Sweep() : session(T4_READY_DIR) {}
    EditorSession session;
};

TEST_P(Sweep, CancelLeavesFilesAndProjectAsTheyWere) {
    ASSERT_TRUE(session.Start({win::IDYES}));
    ASSERT_EQ(session.boxes.shown.size(), 1u) << "the question that makes data\\";
    ASSERT_TRUE(session.OpenStage(kSweepStage));
    const e2e::FileBytes files = session.ProjectFiles();
    const e2e::ProjectSnapshot project = e2e::TakeSnapshot(session.Editor());
    const std::size_t boxesBefore = session.boxes.shown.size();

    GetParam().openAndCancel(session);

    std::vector<std::string> expectedBoxes;
    for (const std::string& box : GetParam().boxes) expectedBoxes.push_back(platform::Cp932ToUtf8(box));
    EXPECT_EQ(session.BoxesSince(boxesBefore), expectedBoxes);
    const e2e::FileBytes after = session.ProjectFiles();
    for (const auto& [path, bytes] : files) {
        auto it = after.find(path);
        if (it == after.end())
            ADD_FAILURE() << path << " went";
        else
            EXPECT_TRUE(it->second == bytes) << path << " changed";
    }
    for (const auto& [path, bytes] : after)
        if (!files.count(path)) ADD_FAILURE() << path << " appeared";
    for (const std::string& name : e2e::Differences(project, e2e::TakeSnapshot(session.Editor())))
        EXPECT_THAT(GetParam().changes, ::testing::Contains(name)) << name << " changed";
    EXPECT_EQ(session.ContainerErrors(), "");
    EXPECT_EQ(session.Finish(), 0);
}

std::string RowName(const ::testing::TestParamInfo<SweepRow>& info) { return e2e::TestNameOf(info.param.name); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, Sweep, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
