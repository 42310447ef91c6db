// The stage options and edit options from the main window's commands 40085
// and 40086: the undo depth against the free memory, the wheel direction,
// the modified flag, and the edit options' answers.
#include "tests/editor/settings/stage_sheet_fixture.h"

namespace t4test {
namespace {

using D = cStageOptionDlg;

class StageOptionTest : public StageSheetTest {
public:
    // Command 40085 with the dialog run by the script.
    void RunOptions(std::initializer_list<ModalAction> actions) {
        ModalScript script({{D::kResourceId, actions}});
        Command(40085);
        EXPECT_EQ(script.Remaining(), 0);
    }
    void OpenWithDepth(int depth) {
        OpenStage(60, 40);
        stage.m_UndoDepth = depth;
        doc.AllocHistory(stage, editor.FreePhysicalMemory());
        Open();
    }
    uint64_t Snapshot() const { return cStageDoc::SnapshotSize(stage.m_Pitch, stage.m_Height); }
};

TEST_F(StageOptionTest, ARaisedDepthTheMemoryCannotHoldIsRefusedButTheWheelDirectionIsStored) {
    OpenWithDepth(3);
    editor.freeMemory = static_cast<uint32_t>(12 * Snapshot() - 1);
    RunOptions({SetText(D::kUndoDepthId, "9"), Choose(D::kWheelId, 1), PressOk()});
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"メモリ不足により、「元に戻せる回数」が変更できませんでした！"}));
    EXPECT_EQ(stage.m_UndoDepth, 3);
    EXPECT_EQ(doc.HistoryDepth(), 3);
    EXPECT_EQ(stage.m_WheelDirection, 1);

    // With the wheel now vertical a notch scrolls the view down.
    cMainWnd& main = *EditorMainWnd();
    main.OnMouseWheel(-120, 0, 0, 0);
    EXPECT_EQ(main.m_nScrollY, 1);
    EXPECT_EQ(main.m_nScrollX, 0);
}

TEST_F(StageOptionTest, EnoughMemoryRaisesTheRingsAndLoweringShrinksThemAtOnce) {
    OpenWithDepth(3);
    editor.freeMemory = 0xFFFFFFFFu;
    RunOptions({SetText(D::kUndoDepthId, "9"), PressOk()});
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(doc.HistoryDepth(), 9);
    editor.freeMemory = static_cast<uint32_t>(3 * Snapshot());  // the rings of depth 1 beside the stage
    RunOptions({SetText(D::kUndoDepthId, "1"), PressOk()});
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(stage.m_UndoDepth, 1);
    EXPECT_EQ(doc.HistoryDepth(), 1);
}

TEST_F(StageOptionTest, OkWithoutAChangeMarksTheStageAndCancelStoresNothing) {
    OpenWithDepth(2);
    RunOptions({SetText(D::kUndoDepthId, "5"), Choose(D::kWheelId, 1), PressCancel()});
    EXPECT_EQ(stage.m_UndoDepth, 2);
    EXPECT_EQ(stage.m_WheelDirection, 0);
    EXPECT_EQ(doc.m_bModified, 0);
    RunOptions({PressOk()});
    EXPECT_EQ(doc.m_bModified, 1);
    EXPECT_EQ(doc.HistoryDepth(), 2);
}

TEST_F(StageOptionTest, TheEditOptionsAnswerOneForOkAndZeroForCancel) {
    Open();
    const cEdStage before = stage;
    for (const auto& step : {std::make_pair(PressOk(), 1), std::make_pair(PressCancel(), 0),
                             std::make_pair(CloseBox(), 0)}) {
        ModalScript script({{cEditOptionDlg::kResourceId, {step.first}}});
        EXPECT_EQ(RunEditOptionDlg(), step.second);
    }
    EXPECT_EQ(doc.m_bModified, 0);
    EXPECT_EQ(stage.m_UndoDepth, before.m_UndoDepth);
}

}  // namespace
}  // namespace t4test
