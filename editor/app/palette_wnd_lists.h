#pragma once
// What the palette window's two files share: the lists a window shows and,
// for each entry class, the document's clipboard record and brush and the
// project's default record. The overloads
// take the list as the class's tag, so one generic body serves all three.
#include <memory>

#include "editor/shell/editor_context.h"
#include "editor/shell/entry_edit_state.h"
#include "editor/app/palette_wnd.h"
#include "editor/shell/stage_doc.h"
#include "model/common_palette.h"
#include "model/prj_option.h"
#include "model/stage.h"

namespace palette_wnd {

inline std::shared_ptr<cEdBlock>& ClipRecord(cStageDoc& doc, const cSafeVector<cEdBlock>&) { return doc.m_pPalClipBlock; }
inline std::shared_ptr<cEdChara>& ClipRecord(cStageDoc& doc, const cSafeVector<cEdChara>&) { return doc.m_pPalClipChara; }
inline std::shared_ptr<cEdItem>& ClipRecord(cStageDoc& doc, const cSafeVector<cEdItem>&) { return doc.m_pPalClipItem; }

inline cSafeVector<cEdBlock>& BrushOf(cStageDoc& doc, const cSafeVector<cEdBlock>&) { return doc.m_Brush.blocks; }
inline cSafeVector<cEdChara>& BrushOf(cStageDoc& doc, const cSafeVector<cEdChara>&) { return doc.m_Brush.charas; }
inline cSafeVector<cEdItem>& BrushOf(cStageDoc& doc, const cSafeVector<cEdItem>&) { return doc.m_Brush.items; }

inline const cEdBlock& DefaultRecord(const cEdPrjOption& option, const cSafeVector<cEdBlock>&) { return option.m_DefBlock; }
inline const cEdChara& DefaultRecord(const cEdPrjOption& option, const cSafeVector<cEdChara>&) { return option.m_DefChara; }
inline const cEdItem& DefaultRecord(const cEdPrjOption& option, const cSafeVector<cEdItem>&) { return option.m_DefItem; }

// The common palette's or the stage palette's lists.
inline cPaletteLists ListsOf(int isStage) {
    cEditorContext& editor = EditorContext();
    return isStage ? editor.Stage().PaletteLists() : editor.CommonPalette().Lists();
}

}  // namespace palette_wnd

template <class F>
decltype(auto) cPaletteWnd::WithList(F f) const {
    const cPaletteLists lists = palette_wnd::ListsOf(m_IsStage);
    if (m_Kind == 0) return f(*lists.blocks);
    if (m_Kind == 1) return f(*lists.charas);
    return f(*lists.items);
}
