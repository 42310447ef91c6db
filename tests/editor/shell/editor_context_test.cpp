// The Editor's objects and context, and the double the Editor's dialog tests
// work on.
#include <gmock/gmock.h>

#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "editor/shell/editor_objects.h"
#include "lib/message_box.h"
#include "lib/ui/dialog.h"
#include "model/model_context.h"
#include "tests/editor/support/editor_context_double.h"
#include "tests/support/sjis_text.h"

using t4test::EditorContextDouble;
using t4test::SjisEq;

TEST(EditorObjects, StartWithBuiltInTablesAndWriteNothingWhenTheyGo) {
    // The folder must stay empty after the objects are destroyed, even though the config and the
    // common variables were changed inside the scope.
    t4test::TempFolder folder;
    {
        cEditorObjects objects;
        // Tables exist before any file is read.
        EXPECT_EQ(objects.m_Database.m_vAnimeSet.size(), 1u);
        EXPECT_GE(objects.m_Database.m_vAnime.size(), 2u);
        ASSERT_EQ(objects.m_MapCursor.Depth(), 1);
        const sCursorState& cursor = *objects.m_MapCursor.Current();
        // The OR of the four fields is 0 only if all four are zero.
        EXPECT_EQ(cursor.col | cursor.row | cursor.x | cursor.y, 0);
        EXPECT_EQ(objects.m_StageDoc.m_bOpen, 0);
        EXPECT_TRUE(objects.m_CommonVars.empty());
        EXPECT_EQ(objects.m_Stage.m_Width, 20);
        EXPECT_EQ(objects.m_PreviewOggNames[0], "bgm\\Free.ogg");
        EXPECT_EQ(objects.m_PreviewMidiNames[0], "bgm\\Free.mid");
        EXPECT_EQ(objects.m_Sheets.descs[kSheetCharasFlipped].file, "bmp\\Character1.bmp");
        EXPECT_EQ(objects.m_Sheets.descs[kSheetCharasFlipped].cellWidth, 32);
        EXPECT_EQ(objects.m_Sheets.descs[PickerSheet(4)].file, "E");
        objects.m_EditConfig.m_LastStage = "data\\stg4\\a.stg4_586";
        objects.m_CommonVars.resize(3);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(EditorContext, RecordsValidateAgainstTheEditorsProject) {
    EditorContextDouble editor;
    cModelContext& model = ModelContext();
    EXPECT_EQ(&model, &editor.Model());
    editor.Database().m_vAnimeSet.resize(4);
    // A size read through the model follows the resize made on the editor's database.
    EXPECT_EQ(model.DatabaseTableSize(eDbTable::AnimeSet), 4);
    editor.Database().m_vSwordType[0].m_vPos.resize(2);
    editor.Database().m_vSwordType[0].m_vPos[1].m_nTime = 7;
    // Position 0 keeps its time of 1, and position 1 has the 7 just set.
    EXPECT_EQ(model.SwordPositionTimes(0), (std::vector<int32_t>{1, 7}));

    // Kind 1 is the common palette, kind 2 the current stage's.
    editor.CommonPalette().m_Charas.resize(5);
    editor.Stage().m_PaletteCharas.resize(3);
    // The palette kind chooses which of the two tables is measured: 5 for the common one and 3 for
    // the stage's.
    EXPECT_EQ(model.PaletteSize(ePaletteClass::Chara, kPaletteCommon), 5);
    EXPECT_EQ(model.PaletteSize(ePaletteClass::Chara, kPaletteStage), 3);

    // The project options' templates and inheritance defaults.
    editor.PrjOption().m_DefChara.m_Name = "ひな形";
    EXPECT_THAT(model.DefaultChara()->m_Name, SjisEq("ひな形"));
    editor.PrjOption().m_DefInheritPalette[static_cast<int>(eInheritUse::StagePalette)]
                                          [static_cast<int>(ePaletteClass::Block)] = kPaletteCommon;
    EXPECT_EQ(model.DefaultInherit(ePaletteClass::Block, eInheritUse::StagePalette).kind, kPaletteCommon);
}

TEST(EditorContext, OpenersAreTheProgramsToRegister) {
    EditorContextDouble editor;
    // No opener is registered yet, so Open answers false.
    EXPECT_FALSE(editor.Open(eEditorWindow::Database));
    int opened = 0;
    editor.SetOpener(eEditorWindow::Database, [&] { ++opened; });
    // A call through the global EditorContext reaches the registered opener, while another window
    // still has none.
    EXPECT_TRUE(EditorContext().Open(eEditorWindow::Database));
    EXPECT_FALSE(EditorContext().Open(eEditorWindow::WorldMap));
    EXPECT_EQ(opened, 1);
}

TEST(EditorContextDouble, StandsInWhileItLivesAndPutsBackWhatItReplaced) {
    EditorContextDouble outer;
    cMessageBoxSeam* outerBoxes = &MessageBoxSeam();
    cUiSeam* outerChooser = &UiSeam();
    EXPECT_EQ(outerBoxes, &outer.boxes);
    {
        // Each double installs itself as the global editor and model contexts and the two seams
        // while it lives. On destruction it puts back the ones it replaced, so nested doubles
        // unwind to the outer one.
        EditorContextDouble inner;
        EXPECT_EQ(&EditorContext(), &inner);
        EXPECT_EQ(&ModelContext(), &inner.Model());
        EXPECT_EQ(&MessageBoxSeam(), &inner.boxes);
        EXPECT_EQ(&UiSeam(), &inner.chooser);
        // Its own defaults.
        EXPECT_EQ(inner.Stage().m_Width, 20);
        EXPECT_EQ(inner.Stage().m_Height, 15);
        EXPECT_EQ(inner.CommonVars().size(), 256u);
        EXPECT_EQ(inner.CommonPalette().m_Blocks.size(), 2u);
        EXPECT_EQ(inner.CommonPalette().m_Items.size(), 2u);
        EXPECT_EQ(inner.MainWindowHost(), nullptr);
        // The value set in freeMemory is what FreePhysicalMemory returns.
        inner.freeMemory = 1234;
        EXPECT_EQ(EditorContext().FreePhysicalMemory(), 1234u);
    }
    EXPECT_EQ(&EditorContext(), &outer);
    EXPECT_EQ(&ModelContext(), &outer.Model());
    EXPECT_EQ(&MessageBoxSeam(), outerBoxes);
    EXPECT_EQ(&UiSeam(), outerChooser);
}

namespace {

constexpr int kDialogId = 9001;

// A dialog as the Editor's pages are: it edits a copy of a record and
// validates it on OK, telling the user what validation took away.
class cCharaCheckDialog : public cDialog {
public:
    cCharaCheckDialog(cWindowManager* manager, cEdChara* chara)
        : cDialog(kDialogId, nullptr, 0, manager), m_pChara(chara), m_Edit(*chara) {
        cDialogTemplate t;
        t.title = "キャラ";
        t.ctrls = {{kCtrlButton, win::IDOK, "OK", 0, 0, 0, 0, 0, 0}};
        SetTemplate(t);
    }
    void OnCommand(int id, int code) override {
        // The base class handles every command first, and only a click on OK goes on past this
        // point.
        cDialog::OnCommand(id, code);
        if (id != win::IDOK || code != kNotifyClick) return;
        // The chosen set is kept so that a change made by Validate can be detected.
        const int16_t wanted = m_Edit.m_AnimeSet;
        m_Edit.Validate();
        if (m_Edit.m_AnimeSet != wanted) ErrorBox("アニメセットがありません！");
        // The test below shows Inherit copying the name from the palette entry when the name's
        // inherit flag is set.
        m_Edit.Inherit();
        *m_pChara = m_Edit;
        Close(win::IDOK);
    }

private:
    cEdChara* m_pChara;
    cEdChara m_Edit;
};

// Runs the dialog and presses OK.
int RunAndConfirm(cCharaCheckDialog& dialog) {
    // The zero timer clicks OK once DoModal's loop is running, so DoModal returns the code the
    // dialog closed with.
    QTimer::singleShot(0, [&] {
        qobject_cast<QPushButton*>(ToWidget(dialog.GetDlgItem(win::IDOK)))->click();
    });
    return dialog.DoModal(0);
}

}  // namespace

TEST(EditorContextDouble, ADialogRunsWithoutAMainWindowOnTheDoublesProject) {
    EditorContextDouble editor;
    ASSERT_EQ(editor.MainWindowHost(), nullptr);
    // This is the name that the record will inherit from common palette entry 1.
    editor.CommonPalette().m_Charas[1].m_Name = "勇者";

    cEdChara chara;
    chara.m_GraphicNo = 1;
    chara.m_AnimeSet = 2;
    chara.m_PaletteKind = kPaletteCommon;
    chara.m_PaletteIndex = 1;
    chara.m_bbInherit[0] = 1;  // the name
    {
        cCharaCheckDialog dialog(&editor.WindowManager(), &chara);
        EXPECT_EQ(RunAndConfirm(dialog), win::IDOK);
    }
    // The double's database has one animation set: the box says so.
    ASSERT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_THAT(editor.boxes.shown[0].text, SjisEq("アニメセットがありません！"));
    // Set 2 lies past the single set, so Validate resets it to 0, and the name is taken from the
    // palette.
    EXPECT_EQ(chara.m_AnimeSet, 0);
    EXPECT_THAT(chara.m_Name, SjisEq("勇者"));

    // Three sets make set 2 valid, so no new box appears. Palette index 2 lies past the two common
    // entries, so the palette kind becomes none.
    editor.Database().m_vAnimeSet.resize(3);
    chara.m_AnimeSet = 2;
    chara.m_PaletteIndex = 2;  // past the double's two entries
    {
        cCharaCheckDialog dialog(&editor.WindowManager(), &chara);
        EXPECT_EQ(RunAndConfirm(dialog), win::IDOK);
    }
    EXPECT_EQ(editor.boxes.shown.size(), 1u);
    EXPECT_EQ(chara.m_AnimeSet, 2);
    EXPECT_EQ(chara.m_PaletteKind, kPaletteNone);
}
