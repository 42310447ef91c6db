// "データの移動": the range operation on a palette list (one algorithm for
// the three entry classes) and the dialog's OK steps.
#include <gtest/gtest.h>

#include "editor/app/data_move_dlg.h"
#include "editor/shell/stage_doc.h"
#include "model/block.h"
#include "model/common_palette.h"
#include "model/item.h"
#include "model/stage.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/editor/support/modal_script.h"

namespace {

using t4test::ModalScript;
using Names = std::vector<std::string>;

// Entries e0 .. e(n-1), named after their place.
template <class T>
cSafeVector<T> Entries(int n) {
    // Each entry is default-constructed and then named after its index, so Entries(10) yields e0
    // through e9, and any change in order shows up directly in the names.
    cSafeVector<T> list(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)].m_Name = "e" + std::to_string(i);
    return list;
}

// Reads the names back in list order, so a whole layout can be compared with one EXPECT_EQ against
// a vector of strings.
template <class T>
Names NamesOf(const cSafeVector<T>& list) {
    Names names;
    for (const T& entry : list) names.push_back(entry.m_Name);
    return names;
}

// Builds the expected layout from indices: Order({0, 5, 4}) gives "e0", "e5", "e4".
Names Order(std::initializer_list<int> order) {
    Names names;
    for (int i : order) names.push_back("e" + std::to_string(i));
    return names;
}

// from, to and dest are entry numbers handed unchanged to RunRangeOperation, op is one of the
// kRange constants, and expected is the full list of names afterwards.
struct RangeCase {
    const char* what;
    int from, to, dest, op;
    Names expected;
};

TEST(DataMove, TheRangeOperations) {
    // Serves both as the expected layout for the no-op cases and as the reference that decides the
    // expected return value.
    const Names unchanged = Order({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const RangeCase cases[] = {
        {"a move to the front arrives reversed", 3, 5, 1, kRangeMove, Order({0, 5, 4, 3, 1, 2, 6, 7, 8, 9})},
        {"a move behind keeps its order", 3, 5, 9, kRangeMove, Order({0, 1, 2, 6, 7, 8, 3, 4, 5, 9})},
        {"a move onto itself", 3, 3, 3, kRangeMove, unchanged},
        {"a move just after itself", 3, 3, 4, kRangeMove, unchanged},
        {"a move to the count goes to the end", 3, 3, 10, kRangeMove, Order({0, 1, 2, 4, 5, 6, 7, 8, 9, 3})},
        {"a move into its own range", 1, 3, 3, kRangeMove, unchanged},
        {"a move just after its range", 1, 3, 4, kRangeMove, unchanged},
        {"a range ending before it starts", 5, 3, 1, kRangeMove, unchanged},
        {"copies appended at the count", 1, 2, 10, kRangeCopyInsert, Order({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2})},
        {"copies inserted", 4, 5, 2, kRangeCopyInsert, Order({0, 1, 4, 5, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"a delete", 2, 4, 1, kRangeDelete, Order({0, 1, 5, 6, 7, 8, 9})},
        {"a delete ending before it starts", 4, 2, 1, kRangeDelete, unchanged},
        {"entry 0 never moves", 0, 2, 5, kRangeMove, unchanged},
        {"nothing past the end", 8, 10, 1, kRangeDelete, unchanged},
    };
    // Every case starts from a fresh list of ten blocks, so no case sees the result of an earlier
    // one.
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        cSafeVector<cEdBlock> blocks = Entries<cEdBlock>(10);
        // The operation is expected to report true exactly when the layout differs from the
        // untouched one, so each no-op case also checks for a false return.
        EXPECT_EQ(RunRangeOperation(blocks, c.from, c.to, c.dest, c.op), c.expected != unchanged);
        EXPECT_EQ(NamesOf(blocks), c.expected);
    }
}

// The common palette holds ten blocks and the stage palette six items. Each test picks one list
// through Run's isStage flag.
class DataMoveDialog : public ::testing::Test {
protected:
    DataMoveDialog() {
        editor.CommonPalette().m_Blocks = Entries<cEdBlock>(10);
        for (int i = 1; i < 10; ++i) editor.CommonPalette().m_Blocks[static_cast<std::size_t>(i)].m_GraphicNo = 1;
        editor.Stage().m_PaletteItems = Entries<cEdItem>(6);
    }
    // isStage chooses the stage's lists or the common palette's, and kind is passed straight to
    // the dialog. The script is keyed by the dialog's resource id and lives until DoModal returns.
    // The result of DoModal is what the tests compare against win::IDOK or 0.
    int Run(int isStage, int kind, std::vector<t4test::ModalAction> actions) {
        // The lists are taken from the editor double at each call, so every Run sees what the
        // previous Run left behind.
        const cPaletteLists lists = isStage ? editor.Stage().PaletteLists() : editor.CommonPalette().Lists();
        cDataMoveDlg dialog(nullptr, &editor.WindowManager(), lists, isStage, kind, 40, 50);
        ModalScript script({{cDataMoveDlg::kResourceId, std::move(actions)}});
        return dialog.DoModal(4);
    }
    t4test::EditorContextDouble editor;
    // doc is bound to editor's stage document during construction, so it must stay declared after
    // editor.
    cStageDoc& doc = editor.StageDoc();
};

// After moving 3..5 to 1, index 4 holds e1. The placed block keeps pointing at index 4 and takes
// e1's name, because its group 0 is flagged to inherit.
TEST_F(DataMoveDialog, OkMovesTheRangeAndTheReferrersInheritAgain) {
    // A placed block that takes its name from common entry 4.
    cEdBlock placed = editor.CommonPalette().m_Blocks[4];
    placed.m_PaletteKind = 1;
    placed.m_PaletteIndex = 4;
    // All groups are cleared first, so only group 0 follows the palette entry.
    placed.m_bbInherit.assign(cEdBlock::kGroupCount, 0);
    placed.m_bbInherit[0] = 1;
    editor.Stage().m_BlockLayer[0] = placed;
    // Set beforehand so the test can see that OK clears it.
    doc.m_bPalClip = 1;
    // A move keeps the selected entry number as it was; only the delete in the next test changes
    // it.
    editor.EntryEdit().entryNo = 9;
    EXPECT_EQ(Run(0, 0,
                  {t4test::SetText(datamovectl::kFrom, "3"), t4test::SetText(datamovectl::kTo, "5"),
                   t4test::SetText(datamovectl::kDest, "1"), t4test::PressOk()}),
              win::IDOK);
    // The same layout as the first range case, reached through the dialog's fields.
    EXPECT_EQ(NamesOf(editor.CommonPalette().m_Blocks), Order({0, 5, 4, 3, 1, 2, 6, 7, 8, 9}));
    EXPECT_EQ(editor.Stage().m_BlockLayer[0].m_Name, "e1");  // the data now at entry 4
    EXPECT_EQ(editor.Stage().m_BlockLayer[0].m_PaletteIndex, 4);
    EXPECT_EQ(doc.m_bPalClip, 0);
    // A common-palette change marks the palette as modified but not the stage document.
    EXPECT_EQ(doc.m_bPaletteModified, 1);
    EXPECT_EQ(doc.m_bModified, 0);
    EXPECT_EQ(editor.EntryEdit().entryNo, 9);
}

// Switching the operation to delete disables the destination field, and copy-insert enables it
// again. Deleting 2..4 of six items leaves e0, e1 and e5. The selection at 5, now past the count
// of three, drops to 2. A change to the stage's own list marks the document rather than the
// palette.
TEST_F(DataMoveDialog, ADeleteDisablesTheDestinationAndKeepsTheSelectionInTheList) {
    editor.EntryEdit().entryNo = 5;
    EXPECT_EQ(Run(1, 2,
                  {t4test::Choose(datamovectl::kOperation, kRangeDelete),
                   [](cDialog& dialog) { EXPECT_FALSE(t4test::IsEnabled(dialog, datamovectl::kDest)); },
                   t4test::Choose(datamovectl::kOperation, kRangeCopyInsert),
                   [](cDialog& dialog) { EXPECT_TRUE(t4test::IsEnabled(dialog, datamovectl::kDest)); },
                   t4test::Choose(datamovectl::kOperation, kRangeDelete), t4test::SetText(datamovectl::kFrom, "2"),
                   t4test::SetText(datamovectl::kTo, "4"), t4test::PressOk()}),
              win::IDOK);
    EXPECT_EQ(NamesOf(editor.Stage().m_PaletteItems), Order({0, 1, 5}));
    EXPECT_EQ(editor.EntryEdit().entryNo, 2);  // past the end: the last entry
    EXPECT_EQ(doc.m_bModified, 1);
    EXPECT_EQ(doc.m_bPaletteModified, 0);

    // A brush taken from the map (-1) also becomes the last entry.
    editor.EntryEdit().entryNo = -1;
    // This run sets no fields, yet OK still succeeds, and the -1 selection ends at 2, the last of
    // the three remaining items.
    EXPECT_EQ(Run(1, 2, {t4test::PressOk()}), win::IDOK);
    EXPECT_EQ(editor.EntryEdit().entryNo, 2);
}

TEST_F(DataMoveDialog, CancelAndTheCloseBoxChangeNothingAndTheEditsKeepTheirRanges) {
    doc.m_bPalClip = 1;
    // Cancel returns 0 even after a field was edited, and the close box returns 0 as well.
    EXPECT_EQ(Run(0, 0, {t4test::SetText(datamovectl::kFrom, "3"), t4test::PressCancel()}), 0);
    EXPECT_EQ(Run(0, 0, {t4test::CloseBox()}), 0);
    EXPECT_EQ(doc.m_bPalClip, 1);
    EXPECT_EQ(doc.m_bPaletteModified, 0);
    // Numbers outside 1 .. count - 1 (the destination up to the count) are brought inside.
    EXPECT_EQ(Run(0, 0,
                  {t4test::SetText(datamovectl::kFrom, "0"), t4test::SetText(datamovectl::kTo, "0"),
                   t4test::SetText(datamovectl::kDest, "50"), t4test::Choose(datamovectl::kOperation, kRangeMove),
                   t4test::PressOk()}),
              win::IDOK);
    // The out-of-range numbers are pulled inside: from and to go from 0 up to 1, and dest goes
    // from 50 down to the count of 10. This moves e1 to the end.
    EXPECT_EQ(NamesOf(editor.CommonPalette().m_Blocks), Order({0, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
}

}  // namespace
