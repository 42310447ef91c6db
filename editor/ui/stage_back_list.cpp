/*
 * Instantiates the control list for stage backgrounds, fills its attach parameters with the row
 * describer and the 8-layer limit, sets its keys and popup, and builds each row's text.
 */
#include "editor/ui/stage_back_list.h"

#include "lib/paths.h"
#include "lib/str_util.h"

template class cCtrlList<cEdStageBack>;

void cStageBackList::Configure(Param& param, Table* bound, Table* working) {
    param.Set(kListId, bound, working, nullptr, 1, &DescribeStageBackRow, 1, 0, kMaxBacks, 0, 1, 0);
}

void cStageBackList::SetKeys() { SetAccelAndPopup(108, 115, 1, 1); }

void DescribeStageBackRow(std::string& out, int, const cEdStageBack* back) {
    out = back->m_ShowAtStart ? "○" : "‐";
    if (back->m_ByColour)
        out += StrPrintf(" 色番号%d", back->m_ColourNo);
    else
        out += " " + PathAsTyped(back->m_Picture);
}
