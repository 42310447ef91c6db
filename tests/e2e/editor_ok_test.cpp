// OK and Apply without a change: the windows that write files write them
// again with the same bytes (a new file put in place, the same content), and
// the settings dialogs leave their records equal; their OK may set the
// modified flags.
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <QPushButton>
#include <functional>

#include "editor/database/database_sheet.h"
#include "editor/settings/stage_back_dlg.h"
#include "editor/settings/stage_basic_page.h"
#include "editor/settings/stage_option_dlg.h"
#include "editor/settings/stage_sheet.h"
#include "editor/settings/world_map_setting_dlg.h"
#include "editor/settings/world_map_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/ui/stage_back_list.h"
#include "lib/ui/property_sheet.h"
#include "lib/ui/ui_codes.h"
#include "model/stage.h"
#include "tests/e2e/editor_session.h"
#include "tests/e2e/project_snapshot.h"
#include "tests/e2e/window_steps.h"
#include "tests/editor/support/modal_script.h"

namespace {

using e2e::ClickListRow;
using e2e::EditorSession;
using e2e::OpenStageSheet;
using e2e::OpenWorldMap;
using e2e::PressSheetButton;

// Every row opens this stage first, and OpenStage only checks the file name after the last '/'.
const char* const kStage = "data/stg4/w1-1.stg4_586";

// One case of the table. run performs the OK. rewritten lists files whose inode must change,
// meaning a new file was put in place. changes lists the snapshot differences allowed. prepare
// runs before files and snapshot are captured.
struct OkRow {
    const char* name;
    std::function<void(EditorSession&)> run;
    std::vector<std::string> rewritten = {};  // files written again
    std::vector<std::string> changes = {};    // flags OK may set
    std::function<void(EditorSession&)> prepare = {};  // before the record is taken
};

// gtest prints a failing parameter through this, showing the row's name instead of raw object
// bytes.
void PrintTo(const OkRow& row, std::ostream* out) { *out << row.name; }

ino_t InodeOf(const EditorSession& s, const std::string& relative) {
    struct stat st {};
    // If stat fails, the zero-initialised st makes this return inode 0.
    stat(s.folder.Full(relative).c_str(), &st);
    return st.st_ino;
}

// The stage settings' limit edits keep their values within their ranges:
// unused right and bottom limits of 0 (the record's default) come back as
// the ranges' low ends, 19 and 14, whatever the author does. Set so
// beforehand, the rest of the record must come back as it was.
void UnusedLimitsInRange(EditorSession& s) {
    cEdStage& stage = s.Editor().Stage();
    // max keeps an unused limit already above the range: an unused m_ScrollMaxX of 0 becomes 19,
    // one of 25 stays 25. Limits in use are left alone.
    if (!stage.m_UseScrollMaxX) stage.m_ScrollMaxX = std::max(stage.m_ScrollMaxX, 19);
    if (!stage.m_UseScrollMaxY) stage.m_ScrollMaxY = std::max(stage.m_ScrollMaxY, 14);
}

std::vector<std::string> DatabaseFiles() {
    // These are the ten files the database window's OK must write again.
    return {"data/database/AnimeSet.dat",     "data/database/Anime.dat",   "data/database/Bmp_CharaExc.dat",
            "data/database/SwordType.dat",    "data/database/Effect.dat",  "data/database/CharaEffect.dat",
            "data/database/ScrEffect.dat",    "data/database/Picture.dat", "data/database/Sound.dat",
            "data/database/Bgm.dat"};
}

const std::vector<OkRow>& Rows() {
    // The table is built once, and ValuesIn copies each row into its test.
    static const std::vector<OkRow> rows = {
        {"database window OK",
         [](EditorSession& s) {
             s.Command(40063);
             PressSheetButton(s, s.Main().m_pDatabaseSheet, win::IDOK);
         },
         DatabaseFiles()},
        {"system sheet OK",
         [](EditorSession& s) {
             s.Command(40122);
             PressSheetButton(s, s.Main().m_pSystemSheet, win::IDOK);
         },
         {"data/System.dat"}},
        {"project options sheet OK",
         [](EditorSession& s) {
             s.Command(40062);
             PressSheetButton(s, s.Main().m_pPrjOptionSheet, win::IDOK);
         },
         {"data/PrjOption.dat"}},
        {"world map Ctrl+S",
         [](EditorSession& s) {
             cWorldMapWnd& wnd = OpenWorldMap(s);
             // The world map window is activated first so Ctrl+S goes to it and not to the main
             // window.
             uitest::Activate(ToWidget(wnd.m_hWnd));
             uitest::PressKey(ToWidget(wnd.m_hWnd), Qt::Key_S, true);
             // Because nothing is left modified after the save, Cancel closes without a question,
             // which the next check confirms.
             wnd.SendCommand(win::IDCANCEL, kNotifyClick);
             s.Flush();
             EXPECT_FALSE(wnd.IsOpen());
         },
         {"data/WorldMap.dat"}},
        {"world map settings OK",
         [](EditorSession& s) {
             cWorldMapWnd& wnd = OpenWorldMap(s);
             {
                 // The script answers the settings dialog with OK, and the block ends it before
                 // the close that follows.
                 t4test::ModalScript script({{cWorldMapSettingDlg::kResourceId, {t4test::PressOk()}}});
                 wnd.SendCommand(40056, kNotifyClick);
                 s.Flush();
             }
             // Its OK marks the map modified: the close asks, answered No.
             s.boxes.answers = {win::IDNO};
             wnd.SendCommand(win::IDCANCEL, kNotifyClick);
             s.Flush();
         },
         {},
         {"world map modified"}},
        {"stage settings, all three pages shown, OK",
         [](EditorSession& s) {
             cStageSheet& sheet = OpenStageSheet(s);
             // This shows each page once and ends back on the first, so OK runs with all three
             // pages created.
             for (int page : {1, 2, 0}) {
                 sheet.SelectPage(page);
                 s.Flush();
             }
             PressSheetButton(s, &sheet, win::IDOK);
         },
         {},
         {"modified"},
         UnusedLimitsInRange},
        {"stage background dialog on the sample's background, OK",
         [](EditorSession& s) {
             cStageSheet& sheet = OpenStageSheet(s);
             cStageBasicPage& basic = *sheet.BasicPage();
             // Selecting row 0 makes the edit command act on the sample's background.
             ClickListRow(basic, cStageBackList::kListId, 0);
             {
                 t4test::ModalScript script({{cStageBackDlg::kResourceId, {t4test::PressOk()}}});
                 basic.SendCommand(cStageBasicPage::kEditBackId, kNotifyClick);
                 s.Flush();
                 // Zero remaining shows the dialog really appeared and took the scripted OK.
                 EXPECT_EQ(script.Remaining(), 0);
             }
             PressSheetButton(s, &sheet, win::IDOK);
         },
         {},
         {"modified"},
         UnusedLimitsInRange},
        {"stage options OK",
         [](EditorSession& s) {
             // The script is declared before the command, so it is live while the dialog opens
             // inside Command.
             t4test::ModalScript script({{cStageOptionDlg::kResourceId, {t4test::PressOk()}}});
             s.Command(40085);
         },
         {},
         {"modified"}},
        {"edit options OK",
         [](EditorSession& s) {
             // With no rewritten files and no allowed changes, both bytes and records must stay
             // entirely equal.
             t4test::ModalScript script({{cEditOptionDlg::kResourceId, {t4test::PressOk()}}});
             s.Command(40086);
         }},
    };
    return rows;
}

class OkWithoutAChange : public ::testing::TestWithParam<OkRow> {
protected:
    // Each test gets a fresh copy of the ready folder.
    OkWithoutAChange() : session(T4_READY_DIR) {}
    EditorSession session;
};

TEST_P(OkWithoutAChange, GivesTheSameBytesAndEqualRecords) {
    // The first message box at start-up is answered Yes.
    ASSERT_TRUE(session.Start({win::IDYES}));
    ASSERT_TRUE(session.OpenStage(kStage));
    if (GetParam().prepare) GetParam().prepare(session);
    // Bytes, snapshot, inodes and box count are all captured after prepare, so prepare's edits
    // count as the baseline.
    const e2e::FileBytes files = session.ProjectFiles();
    const e2e::ProjectSnapshot project = e2e::TakeSnapshot(session.Editor());
    std::map<std::string, ino_t> inodes;
    for (const std::string& path : GetParam().rewritten) inodes[path] = InodeOf(session, path);
    const std::size_t boxesBefore = session.boxes.shown.size();

    GetParam().run(session);

    // Rewritten files must hold exactly the bytes they had, and no other project file may change.
    EXPECT_EQ(session.ProjectFiles(), files);
    for (const auto& [path, inode] : inodes) EXPECT_NE(InodeOf(session, path), inode) << path << " was not written";
    // Any record that differs must be one the row lists in changes.
    for (const std::string& name : e2e::Differences(project, e2e::TakeSnapshot(session.Editor())))
        EXPECT_THAT(GetParam().changes, ::testing::Contains(name)) << name << " changed";
    // At most one new box is allowed, such as the world map's close question.
    EXPECT_LE(session.boxes.shown.size(), boxesBefore + 1);
    EXPECT_EQ(session.ContainerErrors(), "");
}

// The row's name is turned into a valid gtest test name.
std::string RowName(const ::testing::TestParamInfo<OkRow>& info) { return e2e::TestNameOf(info.param.name); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, OkWithoutAChange, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
