/*
 * Tests the file and folder choosers, the exit question, the wait cursor and the Qt message box. A
 * ScriptedChooser queues one answer per chooser call and records each request it gets, so a test
 * can check both what the caller receives and what the chooser was asked. The UiTest fixture's
 * boxes replay queued answers to message boxes and record every box shown. Chosen paths come back
 * in the system's form, with backslash separators, while the requests carry the chooser's form.
 */
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "lib/ui/file_dialogs.h"
#include "lib/ui/qt_message_box.h"
#include "platform/os/native_path.h"
#include "platform/text/cp932.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/sjis_text.h"

using uitest::ScriptedChooser;
using uitest::UiTest;

TEST_F(UiTest, OpenWithMultiSelectGivesFolderAndNamesInTheSystemsForm) {
    t4test::TempFolder folder;
    ScriptedChooser chooser;
    const std::string base = folder.Path() + "/bmp";
    // Two answers are queued: the first picks two files, the second picks one.
    chooser.files.push_back({base + "/a.bmp", base + "/" + platform::Cp932ToUtf8("キャラ.bmp")});
    chooser.files.push_back({base + "/one.bmp"});
    // The results are expected in this form, with backslashes between folder and name.
    const std::string systemBase = platform::FromNativePath(base);

    std::string file;
    std::vector<std::string> list;
    static const char kFilter[] = "ビットマップ (*.bmp)\0*.bmp\0すべて\0*.*\0\0";
    // Taking sizeof minus one keeps the embedded NULs and the explicit double NUL that ends the
    // list, and drops only the literal's own terminator.
    const std::string filter(kFilter, sizeof kFilter - 1);
    // With multi-select, file receives the shared folder and list receives every chosen path.
    ASSERT_TRUE(OpenFileDialog(nullptr, file, "bmp", "開く", filter, "bmp", true, &list));
    EXPECT_EQ(file, systemBase);
    EXPECT_THAT(list, ::testing::ElementsAre(t4test::SjisEq(systemBase + "\\a.bmp"),
                                             t4test::SjisEq(systemBase + "\\キャラ.bmp")));
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_TRUE(chooser.requests[0].multiSelect);
    // The NUL pair list becomes Qt's ";;" form; a description without a pattern gets one appended,
    // so "すべて" becomes "すべて (*.*)", while the bitmap entry is left as it is.
    EXPECT_EQ(chooser.requests[0].filter, platform::Cp932ToUtf8("ビットマップ (*.bmp);;すべて (*.*)"));
    // The relative "bmp" argument reaches the chooser as the absolute base folder.
    EXPECT_EQ(chooser.requests[0].initialFolder, base);

    list.clear();
    // A multi-select call that picks a single file still fills list.
    ASSERT_TRUE(OpenFileDialog(nullptr, file, "", "開く", filter, "bmp", true, &list));
    EXPECT_EQ(list, std::vector<std::string>{systemBase + "\\one.bmp"});
    // No answer is left in the queue, so the chooser cancels; the call returns false and empties
    // file.
    EXPECT_FALSE(OpenFileDialog(nullptr, file, "", "開く", filter, "bmp", false, nullptr));  // cancelled
    EXPECT_TRUE(file.empty());

    // The second byte of 表 is a backslash: the folder is not cut inside the name.
    chooser.files.push_back({base + "/" + platform::Cp932ToUtf8("表.bmp"), base + "/b.bmp"});
    // With a null list, only the folder is handed back.
    ASSERT_TRUE(OpenFileDialog(nullptr, file, "", "開く", filter, "bmp", true, nullptr));
    EXPECT_EQ(file, systemBase);
}

// Saving passes the pipe-separated filter form and the overwrite flag to the chooser.
TEST_F(UiTest, SaveAcceptsANewNameAndOffersTheKeptOne) {
    t4test::TempFolder folder;
    ScriptedChooser chooser;
    const std::string created = folder.Path() + "/new_stage.stg4";
    chooser.files.push_back({created});
    std::string file = "data\\stg4\\old.stg4";
    ASSERT_TRUE(SaveFileDialog(nullptr, file, "", "保存", "ステージ|*.stg4||", "stg4", true));
    EXPECT_EQ(file, platform::FromNativePath(created));
    EXPECT_EQ(chooser.requests[0].kind, cFileDialogRequest::Save);
    // The proposed name is the kept file's name after its last backslash.
    EXPECT_EQ(chooser.requests[0].proposedName, "old.stg4");
    EXPECT_TRUE(chooser.requests[0].confirmOverwrite);

    // ChooseFolder consumes the next queued answer, just as the file choosers do.
    chooser.files.push_back({folder.Path()});
    std::string chosen;
    ASSERT_TRUE(ChooseFolder(nullptr, chosen, "", "フォルダ"));
    EXPECT_EQ(chosen, platform::FromNativePath(folder.Path()));
}

TEST_F(UiTest, ConfirmExitAsksYesOrNo) {
    // The answers are used in order: IDYES gives true, IDNO gives false.
    boxes.answers = {win::IDYES, win::IDNO};
    EXPECT_TRUE(ConfirmExit(nullptr));
    EXPECT_FALSE(ConfirmExit(nullptr));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("終了しますか？\n"));
    EXPECT_THAT(boxes.shown[0].caption, t4test::SjisEq("終了確認"));
    EXPECT_EQ(boxes.shown[0].type, win::MB_YESNO);
}

TEST(WaitCursor, SetAndRestored) {
    // Setting the cursor twice and restoring it once leaves no override cursor, so repeated sets
    // do not stack.
    SetWaitCursor();
    SetWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetArrowCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtMessageBox, ShowsTheTextAndAnswersWithTheOldCodes) {
    cQtMessageBox seam;
    QString shownText, shownTitle;
    // The timer has to be posted before Show, because Show blocks in the box's modal loop; the
    // zero-delay timer fires inside that loop, records the box's text and title, and clicks the
    // button.
    auto press = [&](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failing ASSERT here returns only from the lambda.
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            shownTitle = box->windowTitle();
            box->button(button)->click();
        });
    };
    press(QMessageBox::No);
    // The clicked QMessageBox::No button maps back to the old code IDNO.
    EXPECT_EQ(seam.Show(nullptr, "保存しますか？", "確認", win::MB_YESNOCANCEL), win::IDNO);
    EXPECT_EQ(shownText, QStringLiteral("保存しますか？"));
    EXPECT_EQ(shownTitle, QStringLiteral("確認"));
    press(QMessageBox::Ok);
    EXPECT_EQ(seam.Show(nullptr, "エラー", "エラー", win::MB_OK), win::IDOK);
}

// A name the system's form cannot hold exactly would name another file (the
// character dropped: "w2-1☃.stg4_586" is "w2-1.stg4_586"), so every chooser
// refuses it, says which character and file, and hands nothing back.
TEST_F(UiTest, ANameTheSystemsFormCannotHoldIsRefusedByEveryChooser) {
    t4test::TempFolder folder;
    const std::string snowman = "\xE2\x98\x83";     // U+2603, no CP932 form
    const std::string waveDash = "\xE3\x80\x9C";    // U+301C, comes back as U+FF5E
    const std::string yen = "\xC2\xA5";             // U+00A5, comes back as a backslash
    const struct {
        const char* what;
        std::string name;  // below the folder, UTF-8
        std::string character;
        std::string shown;
    } names[] = {
        {"a snowman", "w2-1" + snowman + ".stg4_586", "U+2603", "w2-1[U+2603].stg4_586"},
        {"a wave dash", "a" + waveDash + "b.stg4_586", "U+301C", "a[U+301C]b.stg4_586"},
        {"a yen sign", "c" + yen + ".bmp", "U+00A5", "c[U+00A5].bmp"},
        {"a backslash", "d\\e.bmp", "U+005C", "d[U+005C]e.bmp"},
    };
    const std::string systemFolder = platform::FromNativePath(folder.Path());
    // The refusal text shows the path as it was chosen, with forward slashes and encoded in CP932,
    // not in the system's form.
    const std::string chosenFolder = platform::Utf8ToCp932(folder.Path());
    for (const auto& n : names) {
        SCOPED_TRACE(n.what);
        const std::string chosen = folder.Path() + "/" + n.name;
        ScriptedChooser chooser;
        // Four answers are queued, one for each of the four chooser calls below.
        for (int i = 0; i < 4; ++i) chooser.files.push_back({chosen});
        boxes.shown.clear();
        std::string file = "kept";
        std::vector<std::string> list;
        EXPECT_FALSE(OpenFileDialog(nullptr, file, "", "開く", "*|*||", "", false, &list));
        EXPECT_FALSE(OpenFileDialog(nullptr, file, "", "開く", "*|*||", "", true, &list));
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(SaveFileDialog(nullptr, file, "", "保存", "*|*||", "", true));
        EXPECT_FALSE(ChooseFolder(nullptr, file, "", "フォルダ"));
        // Each refused call shows exactly one box.
        ASSERT_EQ(boxes.shown.size(), 4u);
        for (const auto& box : boxes.shown) {
            // The path as chosen, in the system's own form.
            EXPECT_THAT(box.text, t4test::SjisEq("「" + chosenFolder + "/" + n.shown + "」\nこのファイル名には、使えない文字 " +
                                                 n.character + " が含まれています。\n別の名前を選んでください。"));
            EXPECT_THAT(box.caption, t4test::SjisEq("エラー"));
        }
    }
    // Names it holds exactly pass, Japanese ones included.
    ScriptedChooser chooser;
    // This name survives the CP932 round trip exactly, so the save succeeds.
    chooser.files.push_back({folder.Path() + "/" + platform::Cp932ToUtf8("表～.stg4_586")});
    std::string file;
    ASSERT_TRUE(SaveFileDialog(nullptr, file, "", "保存", "*|*||", "", false));
    EXPECT_THAT(file, t4test::SjisEq(systemFolder + "\\表～.stg4_586"));
}
