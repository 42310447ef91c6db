/*
 * Implements the editor context double. Construction installs it as the editor context and keeps
 * the context it replaced. Destruction flushes the windows the test closed and installs that
 * context again. The scripted services record each call and then answer from their queues or
 * hooks, or pass the call on to the base context.
 */
#include "tests/editor/support/editor_context_double.h"

#include "editor/shell/editor_objects.h"

namespace t4test {

EditorContextDouble::EditorContextDouble() : m_Previous(InstallEditorContext(this)) {
    // Built under its own model context: the palette's second entries are
    // the double's template records.
    CommonVars().resize(kCommonVarCount);
    // The common lists are sized and checked once the double is the installed context.
    CommonPalette().Validate();
}

EditorContextDouble::~EditorContextDouble() {
    // Windows the test closed are deleted before the objects they used go.
    uitest::Flush();
    InstallEditorContext(m_Previous);
}

bool EditorContextDouble::PlayPreviewSound(win::HWND owner, const std::string& path) {
    previewPaths.push_back(path);
    // The path is recorded even when the real preview player takes the call.
    if (previewOnPlayer) return cEditorContext::PlayPreviewSound(owner, path);
    return previewPlays;
}

int EditorContextDouble::DoStringInputDialog(cDialog*, std::string& text, int, int, const std::string& caption,
                                             cCtrl*, int) {
    stringCaptions.push_back(caption);
    // An empty queue cancels and leaves text untouched; each queued answer is used once, and an
    // answer that is not ok also cancels.
    if (stringAnswers.empty()) return 0;
    const StringAnswer answer = stringAnswers.front();
    stringAnswers.pop_front();
    if (!answer.ok) return 0;
    text = answer.text;
    return 1;
}

int EditorContextDouble::PickGraphicCell(int16_t* cell, int sheetChoice, cDialog*, cCtrl*) {
    pickSheets.push_back(sheetChoice);
    if (pickedCells.empty()) return 0;
    const int picked = pickedCells.front();
    pickedCells.pop_front();
    // A negative queued cell cancels and leaves *cell unchanged.
    if (picked < 0) return 0;
    *cell = static_cast<int16_t>(picked);
    return 1;
}

void EditorContextDouble::DrawCharaIcon(cImage& image, int x, int y, const cEdChara& chara, int flags) {
    // A hook set by the test replaces the Editor's drawing of the icon entirely.
    if (drawCharaIcon)
        drawCharaIcon(image, x, y, chara, flags);
    else
        cEditorContext::DrawCharaIcon(image, x, y, chara, flags);
}

}  // namespace t4test
