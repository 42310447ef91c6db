// The new-stage dialog: the palette choices, the template's newest version,
// the palette file controls, the choosers' relative paths, the question
// about the open stage, and the failures that change nothing.
#include <gmock/gmock.h>

#include <QLineEdit>

#include "editor/app/new_stage_dlg.h"
#include "lib/paths.h"
#include "lib/ui/ctrl_widgets.h"
#include "model/common_palette.h"
#include "model/edit_config.h"
#include "model/prj_option.h"
#include "platform/os/files.h"
#include "tests/editor/app/main_fixture.h"
#include "tests/editor/shell/ready_folder.h"
#include "tests/editor/support/modal_script.h"
#include "tests/support/outside_folder.h"
#include "tests/support/sjis_text.h"

namespace {

using t4test::ModalScript;
using t4test::SjisEq;
using D = cNewStageDlg;

// The text an edit of the dialog shows.
QString ShownText(cDialog& dialog, uint16_t id) {
    // An id that is not a line edit gives an empty string.
    auto* edit = qobject_cast<QLineEdit*>(ToWidget(dialog.GetDlgItem(id)));
    return edit ? edit->text() : QString();
}

class NewStage : public t4test::MainWndTest {
public:
    // Each test starts with no template and the keep-palette choice, so the dialog's first state
    // is known.
    NewStage() : config(editor.EditConfig()) {
        config.m_NewStageTemplate.clear();
        config.m_NewStagePalette = kNewKeepPalette;
    }
    // Runs the dialog through the new-stage command, with the actions given in it.
    void Run(std::vector<t4test::ModalAction> actions) {
        // The script keys its actions by the dialog's resource id. The command then runs the
        // dialog modally, and the actions fill it in and close it.
        ModalScript script({{D::kResourceId, std::move(actions)}});
        Command(40079);
    }
    // A stage file of the width, at a path below the folder.
    void WriteStage(const std::string& windowsPath, int width) {
        cEdStage file;
        file.SetSize(width, 15, 0, 0);
        // An ASSERT in a helper returns from the helper only; the test keeps running after the
        // failure is recorded.
        ASSERT_EQ(file.Save(windowsPath), 1);
    }
    // The current stage as its file would hold it.
    std::vector<uint8_t> StageBytes() {
        // The stage is saved under a scratch name and its bytes are read back, so a whole stage
        // can be compared with a file.
        EXPECT_EQ(stage.Save("data\\stg4\\check.stg4_586"), 1);
        return folder.Read("data/stg4/check.stg4_586");
    }

    cEditConfig& config;
};

TEST_F(NewStage, CopyingTheCommonPaletteRefersEachEntryToItsNumber) {
    cEdCommonPalette& common = editor.CommonPalette();
    // Entries 1 to 4 get their index as graphic number and name, and entry 0 is named too, so that
    // its reset can be seen.
    common.m_Blocks.resize(5);
    for (int i = 1; i < 5; ++i) {
        common.m_Blocks[i].m_GraphicNo = static_cast<int16_t>(i);
        common.m_Blocks[i].m_Name = "c" + std::to_string(i);
    }
    common.m_Blocks[0].m_Name = "zero";
    editor.PrjOption().PaletteKind(eInheritUse::StagePalette, ePaletteClass::Block) = kPaletteCommon;
    Open();
    Run({t4test::Choose(D::kPaletteCombo, kNewCommonCopy), t4test::PressOk()});
    EXPECT_TRUE(editor.boxes.shown.empty()) << "no stage was open: nothing asked";
    ASSERT_EQ(stage.m_PaletteBlocks.size(), 5u);
    // Entry 0 becomes a default block, and each entry i from 1 to 4 refers back to common entry i
    // through kPaletteCommon and index i.
    EXPECT_TRUE(stage.m_PaletteBlocks[0] == cEdBlock()) << "entry 0 reset";
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(stage.m_PaletteBlocks[i].m_PaletteKind, kPaletteCommon) << i;
        EXPECT_EQ(stage.m_PaletteBlocks[i].m_PaletteIndex, i) << i;
    }
    EXPECT_EQ(doc.m_bOpen, 1);
    // The new stage has no path until it is saved. The palette choice is stored in the config and
    // written to e_data/EditConfig.dat.
    EXPECT_TRUE(doc.m_strPath.empty());
    EXPECT_EQ(config.m_NewStagePalette, kNewCommonCopy);
    EXPECT_TRUE(folder.Exists("e_data/EditConfig.dat")) << "the choices are kept";
}

TEST_F(NewStage, NoDataLeavesOnlyTheEmptyEntryAndTheValidatedSecond) {
    // The chara list starts with seven entries; the empty-palette choice cuts each palette list to
    // two.
    stage.m_PaletteCharas.resize(7);
    Open();
    Run({t4test::Choose(D::kPaletteCombo, kNewEmptyPalette), t4test::PressOk()});
    // Entry 0 alone, then the second entry every validated stage palette list holds.
    ASSERT_EQ(stage.m_PaletteCharas.size(), 2u);
    EXPECT_TRUE(stage.m_PaletteCharas[0] == cEdChara());
    EXPECT_EQ(stage.m_PaletteCharas[1].m_GraphicNo, editor.PrjOption().m_DefChara.m_GraphicNo);
    EXPECT_EQ(stage.m_PaletteBlocks.size(), 2u);
    EXPECT_EQ(stage.m_PaletteItems.size(), 2u);
}

TEST_F(NewStage, OnlyThePaletteFileChoiceEnablesItsControls) {
    Open();
    std::vector<bool> enabled;
    std::vector<t4test::ModalAction> actions;
    // The rows are chosen in the order 3, 0, 1, 2, 3. After each choice the edit and the button
    // must agree, and only the two visits to row 3 enable them.
    for (int row : {3, 0, 1, 2, 3}) {
        actions.push_back(t4test::Choose(D::kPaletteCombo, row));
        actions.push_back([&enabled](cDialog& d) {
            const bool edit = t4test::IsEnabled(d, D::kPaletteFileEdit);
            EXPECT_EQ(edit, t4test::IsEnabled(d, D::kPaletteFileButton));
            enabled.push_back(edit);
        });
    }
    actions.push_back(t4test::PressCancel());
    Run(actions);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_EQ(doc.m_bOpen, 0) << "Cancel makes nothing";
}

TEST_F(NewStage, TheTemplatesNewestVersionIsLoaded) {
    // The versions are written out of order: 100, 586 and 500, with widths 21, 23 and 22. The ***
    // pattern loads 586, the highest, so the width is 23 and not the last-written 22.
    WriteStage("data\\stg4\\x.stg4_100", 21);
    WriteStage("data\\stg4\\x.stg4_586", 23);
    WriteStage("data\\stg4\\x.stg4_500", 22);
    Open();
    Run({t4test::SetText(D::kTemplateEdit, "data\\stg4\\x.stg4_***"), t4test::PressOk()});
    EXPECT_EQ(stage.m_Width, 23);
    EXPECT_EQ(doc.m_bOpen, 1);
    EXPECT_EQ(config.m_NewStageTemplate, "data\\stg4\\x.stg4_***");
}

TEST_F(NewStage, TheChoosersPutRelativePaths) {
    WriteStage("data\\stg4\\x.stg4_586", 21);
    folder.Write("data/plt4/p.plt4", "");
    // The chooser's queue answers the template request and then the palette request with full
    // paths, which the dialog stores relative to the folder.
    editor.chooser.files = {{folder.Full("data/stg4/x.stg4_586")}, {folder.Full("data/plt4/p.plt4")}};
    Open();
    std::string templ, palette;
    std::vector<QString> shown;
    // The palette-file choice comes first, so that its button is enabled when it is pressed.
    Run({t4test::Choose(D::kPaletteCombo, kNewPaletteFile), t4test::Press(D::kTemplateButton),
         t4test::Press(D::kPaletteFileButton),
         [&](cDialog& d) {
             templ = t4test::TextOf(d, D::kTemplateEdit);
             palette = t4test::TextOf(d, D::kPaletteFileEdit);
             shown = {ShownText(d, D::kTemplateEdit), ShownText(d, D::kPaletteFileEdit)};
         },
         t4test::PressCancel()});
    EXPECT_EQ(templ, ".\\data\\stg4\\x.stg4_586");
    EXPECT_EQ(palette, ".\\data\\plt4\\p.plt4");
    // Shown as paths are typed here.
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("./data/stg4/x.stg4_586"), QStringLiteral("./data/plt4/p.plt4")}));
    ASSERT_EQ(editor.chooser.requests.size(), 2u);
    EXPECT_THAT(editor.chooser.requests[0].title, SjisEq("ステージの選択"));
    EXPECT_THAT(editor.chooser.requests[1].title, SjisEq("ステージパレットの選択"));
}

TEST_F(NewStage, WithAStageOpenNoKeepsIt) {
    // With a stage open, OK asks first. A No keeps the 30-wide stage and its path.
    OpenStage(30, 20, ".\\data\\stg4\\open.stg4_586");
    Open();
    editor.boxes.answers = {win::IDNO};
    Run({t4test::PressOk()});
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].caption, SjisEq("新規作成の確認"));
    EXPECT_EQ(stage.m_Width, 30);
    EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\open.stg4_586");
}

TEST_F(NewStage, AFailureNamesItsFileAndChangesNothing) {
    struct Case {
        const char* name;
        const char* templ;
        int choice;
        const char* message;
    };
    const Case cases[] = {
        {"a missing palette file", "", kNewPaletteFile, "ステージパレットファイル data\\plt4\\p.plt4 が見つかりません！"},
        {"an unreadable palette file", "", kNewPaletteFile,
         "ステージパレットファイル data\\plt4\\bad.plt4 の読み込みに失敗しました！"},
        {"a missing template", "data\\stg4\\none.stg4_***", kNewKeepPalette,
         "ステージファイル data\\stg4\\none.stg4_*** が見つかりません！"},
    };
    folder.Write("data/plt4/bad.plt4", "damaged");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens the 30-wide stage with block 2 at (1,1) and answers Yes to the
        // open-stage question. The error message is then expected as the second box.
        OpenStage(30, 20, ".\\data\\stg4\\open.stg4_586");
        stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo = 2;
        Open();
        config.m_NewStageTemplate = c.templ;
        config.m_NewStagePalette = c.choice;
        // Only the unreadable case names the damaged file written above; the others name p.plt4,
        // which is never written.
        config.m_NewStagePaletteFile = std::string(c.name).find("unreadable") != std::string::npos
                                           ? "data\\plt4\\bad.plt4"
                                           : "data\\plt4\\p.plt4";
        editor.boxes.shown.clear();
        editor.boxes.answers = {win::IDYES};
        Run({t4test::PressOk()});
        ASSERT_EQ(editor.boxes.shown.size(), 2u);
        EXPECT_THAT(editor.boxes.shown[1].text, SjisEq(c.message));
        EXPECT_EQ(stage.m_Width, 30);
        EXPECT_EQ(doc.m_strPath, ".\\data\\stg4\\open.stg4_586");
        EXPECT_EQ(doc.m_bOpen, 1);
        EXPECT_FALSE(ended) << "the Editor goes on";
        // The rings were kept: an edit is undone.
        EditorMainWnd()->PushUndo(kLayerMaskBlocks);
        stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo = 7;
        Command(40011);
        EXPECT_EQ(stage.m_BlockLayer[Cell(1, 1)].m_GraphicNo, 2);
    }
}

// The template named in the settings file (which comes with a downloaded
// project) is only read: the damaged-file repair would move the work
// folder's file of its name over it, wherever it lies.
TEST_F(NewStage, ATemplateWithoutItsTrailerIsReadAsItStandsAndNeverRepaired) {
    const t4test::OutsideFolder outside;
    // A whole stage file, 40 wide, of the same name under data\work; its bytes must be unchanged
    // at the end.
    WriteStage("data\\work\\t.stg4_586", 40);  // a whole "backup"
    const std::vector<uint8_t> backup = folder.Read("data/work/t.stg4_586");
    for (const std::string& templ : {outside.Path() + "/t.stg4_586", std::string("data\\stg4\\t.stg4_586")}) {
        SCOPED_TRACE(templ);
        WriteStage(templ, 25);
        std::vector<uint8_t> damaged;
        ASSERT_TRUE(platform::ReadWholeFile(NativePath(templ), damaged));
        // Flipping the last byte spoils the trailer, while the rest still reads as a 25-wide
        // stage.
        damaged.back() ^= 0xFF;  // the trailer word is wrong
        ASSERT_TRUE(platform::WriteFileAtomic(NativePath(templ), damaged.data(), damaged.size()));
        config.m_NewStageTemplate = templ;
        editor.boxes.shown.clear();
        Open();
        Run({t4test::PressOk()});
        EXPECT_TRUE(editor.boxes.shown.empty()) << "no repair told of";
        EXPECT_EQ(stage.m_Width, 25);
        EXPECT_EQ(doc.m_bOpen, 1);
        std::vector<uint8_t> after;
        ASSERT_TRUE(platform::ReadWholeFile(NativePath(templ), after));
        EXPECT_EQ(after, damaged);
        EXPECT_FALSE(platform::FileExists(NativePath(templ + ".damaged")));
        EXPECT_EQ(folder.Read("data/work/t.stg4_586"), backup);
        // Closing the stage stops the next pass from asking about an open stage, which would add a
        // box.
        doc.m_bOpen = 0;
    }
    // The outside folder ends up holding only the template, with no repair copy or other file
    // written beside it.
    EXPECT_EQ(t4test::FilesBelow(outside.Path()), std::vector<std::string>{"t.stg4_586"});
}

TEST_F(NewStage, TheFactorySettingsMakeTheFactoryTemplate) {
    // The factory project is written and its default template copied into data\stg4. A default
    // cEditConfig followed by OK must then build a stage whose saved bytes equal that factory
    // file.
    edshell::WriteFactoryProject();
    ASSERT_TRUE(platform::CopyFileBytes(folder.Full("default/stg4/Default.stg4_586"),
                                        folder.Full("data/stg4/Default.stg4_586")));
    // The factory settings: the template and "データなし" (the factory common
    // palette holds entry 0 and the default record, as "データなし" leaves it).
    config = cEditConfig();
    Open();
    Run({t4test::PressOk()});
    EXPECT_EQ(doc.m_bOpen, 1);
    EXPECT_EQ(StageBytes(), folder.Read("default/stg4/Default.stg4_586"));
}

}  // namespace
