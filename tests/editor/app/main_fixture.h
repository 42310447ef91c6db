#pragma once
// The main window's tests: the editor double in a temporary program folder
// (data\stg4\, data\work\, data\stg4\old_ver\, data\plt4\ and e_data\), the
// frame window and a main window it builds after the test has set the stage.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "editor/app/editor_loop.h"
#include "editor/shell/editor_objects.h"
#include "editor/app/frame_wnd.h"
#include "editor/app/main_wnd.h"
#include "editor/shell/stage_doc.h"
#include "lib/ui/ui_codes.h"
#include "model/stage.h"
#include "tests/editor/support/editor_context_double.h"
#include "tools/make_resources/bmp_writer.h"
#include "tools/make_resources/palette.h"
#include "tools/make_resources/pictures.h"

namespace t4test {

class MainWndTest : public ::testing::Test {
public:
    MainWndTest() : stage(editor.Stage()), doc(editor.StageDoc()), loop(frame) {
        // The toolbar's image strips, as the resource generator draws them.
        folder.Write("e_bmp/ToolBar_Palette.bmp",
                     resources::EncodeBmp8(resources::PaletteButtonsPicture(), resources::FactoryPalette()));
        folder.Write("e_bmp/ToolBar_TestPlay.bmp",
                     resources::EncodeBmp8(resources::TestPlayButtonsPicture(), resources::FactoryPalette()));
        folder.Write("e_bmp/ToolBar_Pen.bmp",
                     resources::EncodeBmp8(resources::PenButtonsPicture(), resources::FactoryPalette()));
        folder.Write("e_bmp/ToolBar_PltEdit.bmp",
                     resources::EncodeBmp8(resources::PaletteEditButtonsPicture(), resources::FactoryPalette()));
        for (const char* sub : {"data/stg4/old_ver/x", "data/work/x", "data/plt4/x", "e_data/x"}) {
            folder.Write(sub, "");
            std::remove(folder.Full(sub).c_str());
        }
        frame.Init();
        frame.SetLoopEnd([this](int) { ended = true; });
    }
    ~MainWndTest() override {
        frame.SetLoopEnd(nullptr);
        uitest::Flush();
    }

    // A main window over the stage as the test set it (what a rebuild makes).
    cMainWnd& Open() {
        frame.OpenMainWnd();
        uitest::Flush();
        return *EditorMainWnd();
    }
    // A stage of the size, open under the path, with rings of depth 2.
    void OpenStage(int width, int height, const std::string& path = std::string()) {
        stage.SetSize(width, height, 0, 0);
        stage.m_UndoDepth = 2;
        doc.AllocHistory(stage, editor.FreePhysicalMemory());
        doc.m_bOpen = 1;
        doc.m_strPath = path;
    }
    // A command as the menu, the toolbar or an accelerator raises it; the
    // queued work (a rebuild, a close) runs after it.
    void Command(int id) {
        EditorMainWnd()->SendCommand(id, kNotifyClick);
        uitest::Flush();
    }
    cEdChara Player(int graphic = 5) const {
        cEdChara chara;
        chara.m_GraphicNo = static_cast<int16_t>(graphic);
        chara.m_Control = 0;
        return chara;
    }
    std::size_t Cell(int x, int y) const { return static_cast<std::size_t>(stage.CellIndex(x, y)); }
    // A stage file written by the model, at a path below the folder.
    void WriteStageFile(const std::string& windowsPath) {
        cEdStage file;
        file.SetSize(30, 20, 0, 0);
        file.m_BlockLayer[static_cast<std::size_t>(file.CellIndex(1, 1))].m_GraphicNo = 3;
        file.m_CharaLayer[static_cast<std::size_t>(file.CellIndex(2, 2))] = Player();
        ASSERT_EQ(file.Save(windowsPath), 1);
    }

    TempFolder folder;
    EditorContextDouble editor;
    cEdStage& stage;
    cStageDoc& doc;
    cFrameWnd frame;
    cEditorLoop loop;  // runs the queued work (rebuilds, closes)
    bool ended = false;
};

}  // namespace t4test
