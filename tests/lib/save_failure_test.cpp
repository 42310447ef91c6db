// Why a save failed, in the user's words: one table for both programs, the
// reason each write leaves for the box, and the box itself.
#include "lib/save_failure.h"

#include <gmock/gmock.h>

#include <cerrno>

#include "lib/paths.h"
#include "tests/support/sjis_text.h"
#include "tests/support/test_support.h"

namespace {

TEST(SaveFailure, TheReasonIsSaidInTheUsersWords) {
    const struct {
        int error;
        const char* reason;
    } reasons[] = {
        {ENOSPC, "ディスクの空き容量が足りません"},
        {EACCES, "書き込みが許可されていません"},
        {EROFS, "ディスクが読み取り専用です"},
        {ENOENT, "保存先のフォルダが見つかりません"},
        {EISDIR, "同じ名前のフォルダがあります"},
        {EXDEV, "予期しないエラーです（Invalid cross-device link）"},  // none of a save's own: the system's words
    };
    for (const auto& r : reasons) EXPECT_THAT(SaveErrorReason(r.error), t4test::SjisEq(r.reason)) << r.error;
}

// Each write leaves its outcome for the box: the reason of a failure, none
// after a success; the box names the file and, when known, the reason.
TEST(SaveFailure, EachWriteLeavesItsReasonForTheBox) {
    t4test::TempFolder folder;
    t4test::ScriptedMessageBox boxes;
    EXPECT_FALSE(WriteWholeFile("none\\x.dat", {1}));
    EXPECT_EQ(LastSaveError(), ENOENT);
    SaveFailedBox("none\\x.dat");
    EXPECT_TRUE(WriteWholeFile("x.dat", {1}));
    EXPECT_EQ(LastSaveError(), 0);
    SaveFailedBox("x.dat");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq("none\\x.dat の保存に失敗！\n保存先のフォルダが見つかりません。"));
    EXPECT_THAT(boxes.shown[0].caption, t4test::SjisEq("エラー"));
    EXPECT_THAT(boxes.shown[1].text, t4test::SjisEq("x.dat の保存に失敗！"));
}

}  // namespace
