// The chara group window over a stage: the boxes of the groups the placed
// characters use, the commands it passes on, its close box and placement.
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QTest>

#include "editor/app/group_wnd.h"
#include "model/edit_config.h"
#include "tests/editor/app/main_fixture.h"

namespace {

class GroupWindow : public t4test::MainWndTest {
protected:
    // The group window of a main window over an open stage, the chara layer current.
    cGroupWnd& OpenGroupWindow() {
        OpenStage(20, 15, ".\\data\\stg4\\g.stg4_586");
        doc.m_nLayer = 1;
        cMainWnd& main = Open();
        auto* group = dynamic_cast<cGroupWnd*>(main.ToolWindow(kGroupWindowSlot));
        EXPECT_NE(group, nullptr);
        return *group;
    }
    void Place(int x, int y, int groupNo, int hasGroup) {
        cEdChara chara = Player(7);
        chara.m_Control = 1;
        chara.m_GroupNo = static_cast<int16_t>(groupNo);
        chara.m_HasGroup = static_cast<int8_t>(hasGroup);
        stage.m_CharaLayer[Cell(x, y)] = chara;
    }
    static QAbstractButton* Box(cGroupWnd& window, int group) {
        return qobject_cast<QAbstractButton*>(ToWidget(window.GetDlgItem(cGroupWnd::GroupBoxIds[group])));
    }
    static std::vector<int> Checked(cGroupWnd& window) {
        window.OnPaint();
        std::vector<int> groups;
        for (int group = 0; group < cGroupWnd::kGroupCount; ++group)
            if (Box(window, group)->isChecked()) groups.push_back(group);
        return groups;
    }
};

}  // namespace

TEST_F(GroupWindow, TheBoxesAreNumberedAndShowTheGroupsOfPlacedCharacters) {
    cGroupWnd& window = OpenGroupWindow();
    ASSERT_TRUE(window.IsOpen());
    EXPECT_TRUE(ToWidget(window.m_hWnd)->isVisible());
    EXPECT_EQ(Box(window, 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(Box(window, 59)->text(), QStringLiteral("59"));
    EXPECT_EQ(cGroupWnd::GroupBoxIds[0], 1453);
    EXPECT_EQ(cGroupWnd::GroupBoxIds[40], 1452);
    EXPECT_EQ(cGroupWnd::GroupBoxIds[41], 1454);
    EXPECT_TRUE(Checked(window).empty()) << "no characters";

    Place(1, 1, 5, 1);
    Place(2, 1, 5, 1);
    EXPECT_EQ(Checked(window), std::vector<int>{5});

    Place(1, 1, 9, 0);    // its flag clear
    Place(2, 1, 75, 1);   // a number only a damaged file holds
    Place(3, 1, 59, 1);
    EXPECT_EQ(Checked(window), std::vector<int>{59});

    // An emptied cell keeps its other fields; it holds no character.
    stage.m_CharaLayer[Cell(3, 1)].m_GraphicNo = 0;
    EXPECT_TRUE(Checked(window).empty());
}

TEST_F(GroupWindow, AClickOnABoxChangesNothingShown) {
    cGroupWnd& window = OpenGroupWindow();
    Place(1, 1, 5, 1);
    ASSERT_EQ(Checked(window), std::vector<int>{5});
    Box(window, 5)->click();
    Box(window, 6)->click();
    EXPECT_TRUE(Box(window, 5)->isChecked());
    EXPECT_FALSE(Box(window, 6)->isChecked());
    EXPECT_EQ(Checked(window), std::vector<int>{5});
}

TEST_F(GroupWindow, ItPassesTheFileCommandsOnAndStaysOpenOnItsCloseBox) {
    cGroupWnd& window = OpenGroupWindow();
    QWidget* widget = ToWidget(window.m_hWnd);
    uitest::Activate(widget);
    auto press = [widget](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
        QTest::keyClick(target, key, modifiers);
        uitest::Flush();
    };
    stage.m_CharaLayer[Cell(5, 5)] = Player();  // a stage without one is saved with a warning
    doc.m_bModified = 1;
    press(Qt::Key_S, Qt::ControlModifier);  // the main window saves
    EXPECT_TRUE(folder.Exists("data/CommonPalette.cplt4"));
    EXPECT_TRUE(folder.Exists("data/stg4/g.stg4_586"));
    EXPECT_EQ(doc.m_bModified, 0);
    EXPECT_TRUE(editor.boxes.shown.empty());

    // A box's click and other commands are not passed on.
    window.SendCommand(40161, kNotifyClick);
    EXPECT_TRUE(editor.boxes.shown.empty()) << "the clear command's question never came";

    widget->close();
    uitest::Flush();
    EXPECT_TRUE(window.IsOpen());
    EXPECT_TRUE(widget->isVisible());

    // Plain Space is an accelerator the window does not pass on; Space with
    // Shift switches the main window's layer.
    uitest::Activate(widget);
    press(Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(doc.m_nLayer, 1);
    press(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(doc.m_nLayer, 2);
}

TEST_F(GroupWindow, ItStoresItsPositionAndClientSizeWhenItGoes) {
    cGroupWnd& window = OpenGroupWindow();
    window.MoveTo(130, 140);
    uitest::Flush();
    int x = 0, y = 0;
    window.GetWindowPos(&x, &y);
    const QSize client = ToWidget(window.m_hWnd)->size();
    editor.EditConfig().m_Placements[kPlaceCharaGroups].m_bShow = 1;
    window.Destroy();
    const cWindowPlacement& placement = editor.EditConfig().m_Placements[kPlaceCharaGroups];
    EXPECT_EQ(placement.m_bValid, 1);
    EXPECT_EQ(placement.m_nX, x);
    EXPECT_EQ(placement.m_nY, y);
    EXPECT_EQ(placement.m_nWidth, client.width());
    EXPECT_EQ(placement.m_nHeight, client.height());
    EXPECT_EQ(placement.m_bShow, 1);
    cEditConfig saved;
    ASSERT_EQ(saved.Load(kEditConfigPath), 1) << "the settings were saved";
    EXPECT_TRUE(saved.m_Placements[kPlaceCharaGroups] == placement);
}
