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
// The Qt application of the window-layer tests comes with it.
#include <cstdint>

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

private:
    cEditorContext* m_Previous;
};

}  // namespace t4test
