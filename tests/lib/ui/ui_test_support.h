#pragma once
// What the window-layer tests share: one QApplication for the binary
// (offscreen), a scripted pointer, a scripted chooser seam, and a fixture
// that answers message boxes and flushes deleted widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <deque>

#include "lib/ui/mouse_state.h"
#include "lib/ui/ui_seam.h"
#include "lib/ui/window_manager.h"
#include "tests/support/test_support.h"

namespace uitest {

// The pointer the window layer reads while the object lives.
struct ScriptedPointer {
    cPointerSample now;
    ScriptedPointer() {
        SetPointerSource([this] { return now; });
        cMouseState::ResetProgramState();
    }
    ~ScriptedPointer() { SetPointerSource(nullptr); }
};

// Answers choosers with queued native paths and popup menus with queued ids.
// The seam it replaced comes back when it goes.
struct ScriptedChooser : cUiSeam {
    std::deque<std::vector<std::string>> files;
    std::deque<int> menuChoices;
    std::vector<cFileDialogRequest> requests;
    std::vector<std::vector<cMenuItem>> menus;
    cUiSeam* previous;
    ScriptedChooser() : previous(SetUiSeam(this)) {}
    ~ScriptedChooser() override { SetUiSeam(previous); }
    std::vector<std::string> ChooseFiles(const cFileDialogRequest& request) override {
        requests.push_back(request);
        if (files.empty()) return {};
        auto answer = files.front();
        files.pop_front();
        return answer;
    }
    int ChooseFromMenu(win::HWND, const std::vector<cMenuItem>& menu, int, int) override {
        menus.push_back(menu);
        if (menuChoices.empty()) return 0;
        const int id = menuChoices.front();
        menuChoices.pop_front();
        return id;
    }
};

// Runs posted events and deletes widgets whose deletion was deferred.
void Flush();
// Makes the widget's window the active one (offscreen).
void Activate(QWidget* widget);
// A key (a Qt::Key) pressed and released as the user does, with Ctrl held
// when asked; the hook's posted messages are served while it is down.
void PressKey(QWidget* widget, int key, bool ctrl);
// What the screen shows of a widget: its part of its window's backing store,
// as the last repaints left it.
QImage Shown(QWidget* widget);
// The same after the widget was made to draw itself whole again.
QImage ShownAfterRepaint(QWidget* widget);

class UiTest : public ::testing::Test {
protected:
    void TearDown() override { Flush(); }
    t4test::ScriptedMessageBox boxes;
    cWindowManager manager;
};

}  // namespace uitest
