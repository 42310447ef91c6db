// Reopening the stage that was open when the Editor last ended.
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "editor/shell/editor_objects.h"
#include "editor/shell/project_load.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/support/sjis_text.h"

using t4test::SjisHasSubstr;

namespace {

const char* const kStagePath = "data\\stg4\\a.stg4_586";

// A stage file of 40 x 20 cells with a name, as the Editor saves it.
std::vector<uint8_t> StageFile(t4test::TempFolder& folder) {
    cEdStage stage;
    stage.SetSize(40, 20, 0, 0);
    stage.m_Name = "森";
    stage.m_UndoDepth = 3;
    EXPECT_EQ(stage.Save(kStagePath), 1);
    return folder.Read("data/stg4/a.stg4_586");
}

}  // namespace

TEST(OpenLastStage, AStageThatReadsOpensUnderItsPath) {
    t4test::TempFolder folder;
    t4test::EditorContextDouble editor;
    folder.Write("data/stg4/x", "");
    StageFile(folder);
    ASSERT_TRUE(OpenLastStage(kStagePath));
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(editor.StageDoc().m_bOpen, 1);
    EXPECT_EQ(editor.StageDoc().m_strPath, kStagePath);
    EXPECT_EQ(editor.Stage().m_Width, 40);
    EXPECT_EQ(editor.Stage().m_Name, "森");
    // The undo rings take the stage's depth and size.
    EXPECT_EQ(editor.StageDoc().HistoryDepth(), 3);
    EXPECT_EQ(editor.StageDoc().HistoryPitch(), 64);
    EXPECT_EQ(editor.StageDoc().HistoryHeight(), 20);
}

// A last stage that is gone is passed over in silence; one that does not
// read is reported as any stage opened is (the trailer check's report first
// where it applies).
TEST(OpenLastStage, AStageThatDoesNotReadLeavesTheDefaultStageClosed) {
    const std::string failed = std::string("ステージファイル ") + kStagePath + " の読み込みに失敗しました！";
    struct Case {
        const char* name;
        std::function<void(t4test::TempFolder&)> write;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"missing", [](t4test::TempFolder& f) { f.Write("data/stg4/x", ""); }, {}},
        {"damaged inside",
         [](t4test::TempFolder& f) {
             f.Write("data/stg4/x", "");
             std::vector<uint8_t> bytes = StageFile(f);
             // More fields than a stage has (the count after the version); the trailer stays.
             for (std::size_t i = 4; i < 8; ++i) bytes[i] = 0x7F;
             f.Write("data/stg4/a.stg4_586", bytes);
         },
         {failed}},
        {"cut short",
         [](t4test::TempFolder& f) {
             f.Write("data/stg4/x", "");
             std::vector<uint8_t> bytes = StageFile(f);
             bytes.resize(bytes.size() / 2);
             f.Write("data/stg4/a.stg4_586", bytes);
         },
         {"を復旧できませんでした", failed}},
        {"a FIFO",  // there but unreadable: damaged, as a file cut short is
         [](t4test::TempFolder& f) {
             f.Write("data/stg4/x", "");
             ASSERT_EQ(::mkfifo(f.Full("data/stg4/a.stg4_586").c_str(), 0644), 0);
         },
         {"を復旧できませんでした", failed}},
    };
    for (const Case& c : cases) {
        t4test::TempFolder folder;
        t4test::EditorContextDouble editor;
        c.write(folder);
        editor.StageDoc().m_strPath = "before";
        EXPECT_FALSE(OpenLastStage(kStagePath)) << c.name;
        ASSERT_EQ(editor.boxes.shown.size(), c.boxes.size()) << c.name;
        for (std::size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_THAT(editor.boxes.shown[i].text, SjisHasSubstr(c.boxes[i])) << c.name;
        EXPECT_EQ(editor.StageDoc().m_bOpen, 0) << c.name;
        EXPECT_TRUE(editor.StageDoc().m_strPath.empty()) << c.name;
        EXPECT_EQ(editor.Stage().m_Width, 32) << c.name;
        EXPECT_EQ(editor.Stage().m_Height, 32) << c.name;
        EXPECT_TRUE(editor.Stage().m_Name.empty()) << c.name;
        EXPECT_EQ(editor.StageDoc().HistoryDepth(), 1) << c.name;
        EXPECT_EQ(editor.StageDoc().HistoryHeight(), 32) << c.name;
    }
}

TEST(OpenLastStage, NoStageNamedKeepsTheStageAsItIs) {
    t4test::TempFolder folder;
    t4test::EditorContextDouble editor;
    EXPECT_FALSE(OpenLastStage(""));
    EXPECT_TRUE(editor.boxes.shown.empty());
    EXPECT_EQ(editor.StageDoc().m_bOpen, 0);
    EXPECT_EQ(editor.Stage().m_Width, 20);
    EXPECT_EQ(editor.Stage().m_Height, 15);
    EXPECT_EQ(editor.StageDoc().HistoryDepth(), 1);
}
