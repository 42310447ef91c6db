#pragma once
// The editor context of the Editor's tests. It owns its own objects at their
// defaults (a 20 x 15 stage, the built-in database, common palette lists of
// two entries, 256 empty variable names), a window manager and no main
// window; the free memory it reports is set by the test; its message boxes
// and choosers are scripted. While it lives it is the installed editor
// context and its model context the records' one; when it goes, the
// contexts and seams it replaced come back.
//
// A test makes one and works with EditorContext() as the Editor does:
//
//     t4test::EditorContextDouble editor;
//     editor.Database().m_vAnimeSet.resize(3);   // what the test needs
//     editor.boxes.answers = {win::IDYES};
//     ... open the dialog, press its buttons ...
//     EXPECT_THAT(editor.boxes.shown[0].text, t4test::SjisEq("..."));
//
// What the flow editors read lives in the context itself: the open entry
// sheet, the edit target, the host pages and lists and the flow-change
// hand-over (editor.EntryEdit()), the layer (editor.StageDoc().m_nLayer),
// the database, palettes and variables. Modal dialogs run through a
// ModalScript (modal_script.h).
//
// The Qt application of the window-layer tests comes with it.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/shell/editor_context.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/test_support.h"

namespace t4test {

class EditorContextDouble : public cEditorContext {
public:
    EditorContextDouble();
    ~EditorContextDouble() override;

    uint32_t FreePhysicalMemory() const override { return freeMemory; }

    uint32_t freeMemory = 0xFFFFFFFFu;
    ScriptedMessageBox boxes;
    uitest::ScriptedChooser chooser;

    // ---- The services the dialogs call through the context, scripted.
    // The sound preview records each file and plays when previewPlays is set.
    bool PlayPreviewSound(win::HWND owner, const std::string& path) override;
    std::vector<std::string> previewPaths;
    bool previewPlays = true;
    // Set: the Editor's own preview player plays the file and answers instead.
    bool previewOnPlayer = false;
    // The string input answers in turn (an empty queue cancels) and records each caption.
    struct StringAnswer {
        bool ok;
        std::string text;
    };
    int DoStringInputDialog(cDialog* owner, std::string& text, int maxChars, int doubleByte,
                            const std::string& caption, cCtrl* anchor, int anchorFlag) override;
    std::deque<StringAnswer> stringAnswers;
    std::vector<std::string> stringCaptions;
    // The cell picker answers in turn (-1 or an empty queue cancels) and records each sheet choice.
    int PickGraphicCell(int16_t* cell, int sheetChoice, cDialog* owner, cCtrl* button) override;
    std::deque<int> pickedCells;
    std::vector<int> pickSheets;
    // The undo snapshots and entry-sheet closings asked of the main window,
    // recorded and passed on (to the main window a test opened, if any).
    void PushStageUndo(int mask) override {
        undoPushes.push_back(mask);
        cEditorContext::PushStageUndo(mask);
    }
    std::vector<int> undoPushes;
    void EntrySheetClosed(eEntrySheet sheet) override {
        closedSheets.push_back(sheet);
        cEditorContext::EntrySheetClosed(sheet);
    }
    std::vector<eEntrySheet> closedSheets;
    // The icon of a character record: what the test sets, else the Editor's own.
    void DrawCharaIcon(cImage& image, int x, int y, const cEdChara& chara, int flags) override;
    std::function<void(cImage& image, int x, int y, const cEdChara& chara, int flags)> drawCharaIcon;

private:
    cEditorContext* m_Previous;
};

}  // namespace t4test
