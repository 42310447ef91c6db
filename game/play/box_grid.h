#pragma once
// The broad phase of the play scene's contact passes: boxes of one list put
// into a grid of square cells, so that a query box meets only the boxes that
// share a cell with it instead of the whole list. The answer holds the boxes
// of the list that touch the query (BoxesTouch: edges included) as they were
// when the grid was built, as indexes into the list in rising order, so a
// pass that tests them in that order meets the same pairs in the same order
// as a walk over the whole list. A box with a coordinate that is not finite
// or beyond the grid's reach is answered for every query.
//
// Exhaustive mode answers every index for every query: the whole-list walk
// itself, kept for the tests that hold the grid's passes to it. The other
// shortcuts of the sub-steps (the kept side scans of a character's step,
// the activity's one pass, the inline test of a fired trigger) are off in
// that mode too, so the same tests hold them to the plain path.
#include <cstdint>
#include <vector>

#include "game/actors/game_object.h"

class cBoxGrid {
public:
    // Puts the boxes in (replacing what was there).
    void Build(const std::vector<sBox>& boxes);
    // The indexes of the boxes that touch the query, rising; kept until the
    // next Near or Build.
    const std::vector<int>& Near(const sBox& query);

    static void SetExhaustive(bool on) {
        s_bExhaustive = on;
        SetPlainFlows(on);
    }
    // Inline: the sides' tests ask it for every kept answer.
    static bool Exhaustive() { return s_bExhaustive; }

private:
    static inline bool s_bExhaustive = false;
    // The characters' fires of triggers take the plain path too.
    static void SetPlainFlows(bool on);

    bool CellRange(const sBox& box, int& x0, int& y0, int& x1, int& y1) const;
    const std::vector<int>& AnswerAll();

    int m_nCount = 0;
    double m_dOriginX = 0, m_dOriginY = 0, m_dPerCell = 1;  // cells per dot
    int m_nColumns = 0, m_nRows = 0;
    std::vector<sBox> m_vBoxes;
    std::vector<int> m_vStart;    // per cell: its first entry in m_vEntries (one more at the end)
    std::vector<int> m_vEntries;  // box indexes, cell by cell, rising in each cell
    std::vector<int> m_vEverywhere;
    std::vector<int> m_vAnswer;
    std::vector<int> m_vRanges;     // per box: x0, y0, x1, y1 while building
    std::vector<int> m_vFill;       // per cell: its next free entry while building
    std::vector<uint64_t> m_vMet;   // one bit per box: in the answer being gathered (all clear between queries)
};
