#include "game/play/box_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/actors/chara.h"

namespace {

// Coordinates beyond this are no stage's: such a box is met everywhere.
constexpr double kReach = 1 << 24;
// The grid has at most this many cells a side.
constexpr int kMaxCellsASide = 64;
constexpr double kSmallestCell = 32;
// Lists this short are answered without the cells.
constexpr int kFewBoxes = 8;

bool Sane(const sBox& b) {
    for (const double v : {b.left, b.top, b.right, b.bottom})
        if (!std::isfinite(v) || std::fabs(v) > kReach) return false;
    return b.left <= b.right && b.top <= b.bottom;
}

}  // namespace

void cBoxGrid::SetPlainFlows(bool on) { cChara::SetPlainTriggers(on); }

bool cBoxGrid::CellRange(const sBox& box, int& x0, int& y0, int& x1, int& y1) const {
    // One rounding for building and asking alike: a box's cells only grow
    // with its edges, so two boxes that touch share a cell. Below the origin
    // is cell -1, beyond the last the one past it (no floor needed: what is
    // truncated is never negative).
    auto cell = [this](double v, double origin, int cells) {
        const double c = (v - origin) * m_dPerCell;
        if (!(c >= 0)) return -1;
        return c >= cells ? cells : static_cast<int>(c);
    };
    x0 = cell(box.left, m_dOriginX, m_nColumns);
    x1 = cell(box.right, m_dOriginX, m_nColumns);
    y0 = cell(box.top, m_dOriginY, m_nRows);
    y1 = cell(box.bottom, m_dOriginY, m_nRows);
    // Outside the grid on one side: it meets no box of the grid.
    if (x1 < 0 || y1 < 0 || x0 >= m_nColumns || y0 >= m_nRows) return false;
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, m_nColumns - 1);
    y1 = std::min(y1, m_nRows - 1);
    return true;
}

void cBoxGrid::Build(const std::vector<sBox>& boxes) {
    m_nCount = static_cast<int>(boxes.size());
    m_vEverywhere.clear();
    m_vEntries.clear();
    m_nColumns = m_nRows = 0;
    if (s_bExhaustive) return;
    m_vBoxes = boxes;
    m_vMet.assign((boxes.size() + 63) / 64, 0);
    double left = 0, top = 0, right = -1, bottom = -1;
    bool any = false;
    for (const sBox& b : boxes) {
        if (!Sane(b)) continue;
        left = any ? std::min(left, b.left) : b.left;
        top = any ? std::min(top, b.top) : b.top;
        right = any ? std::max(right, b.right) : b.right;
        bottom = any ? std::max(bottom, b.bottom) : b.bottom;
        any = true;
    }
    if (any) {
        m_dOriginX = left;
        m_dOriginY = top;
        const double cell = std::max(kSmallestCell, std::max(right - left, bottom - top) / kMaxCellsASide);
        m_dPerCell = 1 / cell;
        m_nColumns = static_cast<int>((right - left) * m_dPerCell) + 1;
        m_nRows = static_cast<int>((bottom - top) * m_dPerCell) + 1;
    }
    // Counted, then placed: each cell's entries in rising box order.
    m_vStart.assign(static_cast<std::size_t>(m_nColumns) * m_nRows + 1, 0);
    m_vRanges.assign(static_cast<std::size_t>(m_nCount) * 4, -1);
    for (int i = 0; i < m_nCount; ++i) {
        const sBox& b = boxes[static_cast<std::size_t>(i)];
        int* r = &m_vRanges[static_cast<std::size_t>(i) * 4];
        if (!Sane(b)) {
            m_vEverywhere.push_back(i);
            continue;
        }
        CellRange(b, r[0], r[1], r[2], r[3]);
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x) ++m_vStart[static_cast<std::size_t>(y) * m_nColumns + x + 1];
    }
    for (std::size_t c = 1; c < m_vStart.size(); ++c) m_vStart[c] += m_vStart[c - 1];
    m_vEntries.resize(static_cast<std::size_t>(m_vStart.back()));
    std::vector<int>& fill = m_vFill;  // the next free entry of each cell
    fill.assign(m_vStart.begin(), m_vStart.end() - 1);
    for (int i = 0; i < m_nCount; ++i) {
        const int* r = &m_vRanges[static_cast<std::size_t>(i) * 4];
        if (r[0] < 0) continue;
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x)
                m_vEntries[static_cast<std::size_t>(fill[static_cast<std::size_t>(y) * m_nColumns + x]++)] = i;
    }
}

const std::vector<int>& cBoxGrid::AnswerAll() {
    m_vAnswer.clear();
    for (int i = 0; i < m_nCount; ++i) m_vAnswer.push_back(i);
    return m_vAnswer;
}

// The boxes met are marked one bit each and read back in rising order: no
// sorting, and a box in several cells of the query is answered once.
const std::vector<int>& cBoxGrid::Near(const sBox& query) {
    // A query that is not sane is answered with every box.
    if (s_bExhaustive || !Sane(query)) return AnswerAll();
    m_vAnswer.clear();
    if (m_nCount <= kFewBoxes) {
        // A few boxes are tested one by one, in their order.
        for (int i = 0; i < m_nCount; ++i) {
            const sBox& b = m_vBoxes[static_cast<std::size_t>(i)];
            if (!Sane(b) || BoxesTouch(b, query)) m_vAnswer.push_back(i);
        }
        return m_vAnswer;
    }
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    if (m_nColumns == 0 || !CellRange(query, x0, y0, x1, y1)) {
        x1 = x0 - 1;  // no cell
        if (m_vEverywhere.empty()) return m_vAnswer;
    }
    const auto entries = [this](int x, int y) {
        const std::size_t c = static_cast<std::size_t>(y) * m_nColumns + x;
        return std::make_pair(m_vEntries.data() + m_vStart[c], m_vEntries.data() + m_vStart[c + 1]);
    };
    if (x0 == x1 && y0 == y1 && m_vEverywhere.empty()) {
        // One cell: its entries are rising already.
        const auto [from, to] = entries(x0, y0);
        for (const int* e = from; e != to; ++e)
            if (BoxesTouch(m_vBoxes[static_cast<std::size_t>(*e)], query)) m_vAnswer.push_back(*e);
        return m_vAnswer;
    }
    std::size_t low = m_vMet.size(), high = 0;  // the words marked
    const auto mark = [&](int i) {
        const std::size_t w = static_cast<std::size_t>(i) >> 6;
        m_vMet[w] |= uint64_t{1} << (i & 63);
        low = std::min(low, w);
        high = std::max(high, w + 1);
    };
    for (const int i : m_vEverywhere) mark(i);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const auto [from, to] = entries(x, y);
            for (const int* e = from; e != to; ++e)
                if (BoxesTouch(m_vBoxes[static_cast<std::size_t>(*e)], query)) mark(*e);
        }
    for (std::size_t w = low; w < high; ++w) {
        for (uint64_t bits = m_vMet[w]; bits != 0; bits &= bits - 1)
            m_vAnswer.push_back(static_cast<int>(w * 64) + __builtin_ctzll(bits));
        m_vMet[w] = 0;
    }
    return m_vAnswer;
}
