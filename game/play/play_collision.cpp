// Characters against the stage's blocks: the scans of one edge, the four
// sides with their shared contact rule, the two axes after a move and the
// second pass after block characters moved a character, the view's edges
// under automatic scrolling, and what a block does to the hero standing on
// it (its action, its item). Results: kPlayGoOn, or kPlayHeroDies when the
// contact kills the character.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/hero.h"
#include "game/actors/item_object.h"
#include "game/loading/game_records.h"
#include "game/play/block_cells.h"
#include "game/play/box_grid.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_constants.h"

using namespace scene_constants;

namespace {

// Block actions under the hero's feet.
constexpr int kActionJump = 1;
constexpr int kActionNoJump = 2;
// A block item gives again after this many frames on it.
constexpr int kBlockItemFrames = 60;
// The air time after which a character counts as falling, in frames.
constexpr int kAirGraceFrames = 8;

bool DiesOnBlocks(const cChara& c) { return c.m_bFlying && c.m_cBlockMode == kBlockKills; }
bool IsPlayer(const cChara& c) { return c.m_nControl == 0; }

// What a side does with the kind of the cell it met: nothing, its response,
// or the character's death.
enum class eContact { None, Respond, Dies };

eContact ContactOf(const cChara& c, int kind) {
    if (kind == 2 && c.m_nControl != 1) return eContact::Dies;
    if (kind != 1 && kind != 2) return eContact::None;
    return DiesOnBlocks(c) ? eContact::Dies : eContact::Respond;
}

// Samples along an edge: the strongest kind wins; `nearer` breaks ties for
// horizontal edges (the sample nearest the middle of the edge).
struct sBestCell {
    int cell = 0;
    int kind = -1;
    int distance = INT_MAX;

    void Offer(int sampleCell, int sampleKind) {
        if (sampleKind > kind) {
            kind = sampleKind;
            cell = sampleCell;
        }
    }
    void OfferNearer(int sampleCell, int sampleKind, int d) {
        if (sampleKind > kind || (sampleKind == kind && d < distance)) {
            kind = sampleKind;
            cell = sampleCell;
            distance = d;
        }
    }
};

}  // namespace

// ---- scans ----

int cPlayScene::BlockHitKindOfCell(int cell, int faction) {
    cBlockCell& block = g_BlockCells.At(cell);
    // Only appearance conditions read the hero.
    return BlockHitKindOf(block, faction, block.m_Conditions.empty() ? nullptr : Hero());
}

// The cell's entry answers unless the block has appearance conditions (they
// read the hero and latch) or the index is off the grid (the cell's checked
// access reports it).
inline int cPlayScene::BlockHitKindInline(int cell, int faction) {
    if (static_cast<std::size_t>(static_cast<unsigned>(cell)) < g_BlockHits.size()) {
        const sBlockHit hit = g_BlockHits[static_cast<std::size_t>(cell)];
        if (!hit.conditions) {
            const int kind = hit.passFaction == faction ? 0 : hit.kind;
#ifdef T4_CHECK_SHORTCUTS
            // The sanitizer build holds each answer to the cell's own.
            if (kind != BlockHitKindOfCell(cell, faction)) {
                std::fprintf(stderr, "the hit entry of cell %d was not kept after a write of its block\n", cell);
                std::abort();
            }
#endif
            return kind;
        }
    }
    return BlockHitKindOfCell(cell, faction);
}

int cPlayScene::BlockHitKind(int cell, int faction) { return BlockHitKindInline(cell, faction); }

namespace {

// The common edge: from non-negative coordinates, sampled every base size of
// a dot or more, its last sample on the grid. Its samples' cells come from
// plain int arithmetic and are read from the hit entries directly (`ofCell`
// answers a block with appearance conditions, and `kept` turns false). Any
// other edge is left to the checked loops: false, nothing done.
template <class OfCell>
bool ScanPlainEdge(int x1, int y1, int x2, bool vertical, int64_t base, int samples, int faction, int64_t pitch,
                   sBestCell& best, bool& kept, OfCell ofCell) {
    const int64_t step = base - 1;
    if (x1 < 0 || y1 < 0 || step < 0) return false;
    const int start = vertical ? y1 : x1;
    const int64_t last = start + step * (samples - 1);
    const int64_t fixed = vertical ? int64_t{x1 >> 5} : int64_t{y1 >> 5} * pitch;
    const int64_t stride = vertical ? pitch : 1;
    if (last > INT_MAX || fixed + (last >> 5) * stride >= static_cast<int64_t>(g_BlockHits.size())) return false;
    const sBlockHit* hits = g_BlockHits.data();
    const int64_t centre = (int64_t{x1} + x2) >> 1;
    int along = start;
    for (int i = 0; i < samples; ++i, along += static_cast<int>(step)) {
        const int cell = static_cast<int>(fixed + (along >> 5) * stride);
        const sBlockHit hit = hits[cell];
        int kind = hit.passFaction == faction ? 0 : hit.kind;
        if (hit.conditions) {
            kept = false;
            kind = ofCell(cell);
        }
#ifdef T4_CHECK_SHORTCUTS
        // The sanitizer build holds each answer to the cell's own.
        if (kind != ofCell(cell)) {
            std::fprintf(stderr, "the hit entry of cell %d was not kept after a write of its block\n", cell);
            std::abort();
        }
#endif
        if (vertical)
            best.Offer(cell, kind);
        else
            best.OfferNearer(cell, kind, SatInt(std::llabs(along - centre)));
    }
    return true;
}

}  // namespace

int cPlayScene::BlockCellScan(const cChara& c, int x1, int y1, int x2, int y2, int& kind, bool* kept) {
    // A damaged record may hold a multiplier below 1: it samples as 1.
    const int samples = c.SizeFactor() + 1;
    const int faction = c.m_nFaction;
    const int64_t pitch = CellRowPitch();
    const bool vertical = x1 == x2;
    sBestCell best;
    bool plain = true;
    auto ofCell = [&](int cell) { return BlockHitKindOfCell(cell, faction); };
    if ((vertical || y1 == y2) &&
        !ScanPlainEdge(x1, y1, x2, vertical, vertical ? c.m_nBaseHeight : c.m_nBaseWidth, samples, faction, pitch,
                       best, plain, ofCell)) {
        // Off the grid or at the int range's ends: the samples saturate, and
        // every cell is asked through the checked access, which reports a
        // cell off the grid.
        plain = false;
        if (vertical) {
            const int64_t column = x1 >> 5;
            const int64_t step = int64_t{c.m_nBaseHeight} - 1;
            for (int i = 0; i < samples; ++i) {
                const int y = SatInt(y1 + step * i);
                const int cell = SatInt(column + int64_t{y >> 5} * pitch);
                best.Offer(cell, BlockHitKindInline(cell, faction));
            }
        } else {
            const int64_t rowStart = int64_t{y1 >> 5} * pitch;
            const int centre = SatInt((int64_t{x1} + x2) >> 1);
            const int64_t step = int64_t{c.m_nBaseWidth} - 1;
            for (int i = 0; i < samples; ++i) {
                const int x = SatInt(x1 + step * i);
                const int cell = SatInt(int64_t{x >> 5} + rowStart);
                best.OfferNearer(cell, BlockHitKindInline(cell, faction), SatInt(std::llabs(int64_t{x} - centre)));
            }
        }
    }
    kind = best.kind;
    if (kept) *kept = plain;
    return best.cell;
}

namespace {

// The key of a side's scan: the first eight fields of sSideScan as the edge
// and the character decide them, in four 64-bit words. A vertical edge
// samples down from its top in its column, a horizontal one along its row
// from its left end, ties going to the sample nearest its middle (a kept
// scan lay on the grid from non-negative coordinates, so the column and
// the row are exact), with the character's faction, samples and base size,
// and no hit entry written since the scan (the generation).
struct sScanKey {
    uint64_t w[4];
};
static_assert(std::is_standard_layout_v<sSideScan> && offsetof(sSideScan, cell) == sizeof(sScanKey),
              "a side scan starts with its key");

inline uint64_t Pair(int32_t low, int32_t high) {
    return uint64_t{static_cast<uint32_t>(low)} | uint64_t{static_cast<uint32_t>(high)} << 32;
}

// The key's last two words: how the character samples an edge of one
// direction (vertical: by its base height, horizontal: by its base width),
// and the generation. An axis's two sides share them.
struct sScanHow {
    uint64_t sampling, generation;
};

inline sScanHow HowOf(const cChara& c, bool vertical) {
    return {Pair(c.m_nFaction, c.SizeFactor() + 1),
            Pair(vertical ? c.m_nBaseHeight : c.m_nBaseWidth, static_cast<int32_t>(g_BlockHitsGeneration))};
}

constexpr int32_t kShapeVertical = 1;
constexpr int32_t kShapeHorizontal = 2;
// The shape of an edge that is neither: no kept scan has it.
constexpr int32_t kShapeNone = 3;

inline sScanKey VerticalKey(int x, int top, const sScanHow& how) {
    return {{Pair(x >> 5, top), Pair(0, kShapeVertical), how.sampling, how.generation}};
}

inline sScanKey HorizontalKey(int left, int right, int y, const sScanHow& how) {
    return {{Pair(left, static_cast<int>((int64_t{left} + right) >> 1)), Pair(y >> 5, kShapeHorizontal),
             how.sampling, how.generation}};
}

sScanKey KeyOf(const cChara& c, int x1, int y1, int x2, int y2) {
    if (x1 == x2) return VerticalKey(x1, y1, HowOf(c, true));
    if (y1 == y2) return HorizontalKey(x1, x2, y1, HowOf(c, false));
    sScanKey key = HorizontalKey(x1, x2, y1, HowOf(c, false));
    key.w[1] = Pair(0, kShapeNone);
    return key;
}

// Word i of a kept scan's key, read in place.
inline uint64_t KeptWord(const sSideScan& k, int i) {
    uint64_t w = 0;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(&k) + sizeof w * i, sizeof w);
    return w;
}

inline bool Answers(const sSideScan& k, const sScanKey& key) {
    return ((KeptWord(k, 0) ^ key.w[0]) | (KeptWord(k, 1) ^ key.w[1]) | (KeptWord(k, 2) ^ key.w[2]) |
            (KeptWord(k, 3) ^ key.w[3])) == 0;
}

// The side's kept scan if it answers for the key, else a scan kept for it;
// inline in the sides' tests below, which run for every character in every
// sub-step.
inline int SideScanKeyed(cPlayScene& scene, cChara& c, int side, const sScanKey& key, int x1, int y1, int x2, int y2,
                         int& kind) {
    const sSideScan& k = c.m_SideScans[side];
    if (!Answers(k, key) || cBoxGrid::Exhaustive()) return scene.ScanSide(c, side, x1, y1, x2, y2, kind);
    kind = k.kind;
#ifdef T4_CHECK_SHORTCUTS
    // The sanitizer build holds each kept answer to a scan of its own.
    int kindNow = 0;
    if (scene.BlockCellScan(c, x1, y1, x2, y2, kindNow) != k.cell || kindNow != k.kind) {
        std::fprintf(stderr, "a side's kept scan answered after its cells changed\n");
        std::abort();
    }
#endif
    return k.cell;
}

}  // namespace

int cPlayScene::SideScan(cChara& c, int side, int x1, int y1, int x2, int y2, int& kind) {
    return SideScanKeyed(*this, c, side, KeyOf(c, x1, y1, x2, y2), x1, y1, x2, y2, kind);
}

int cPlayScene::ScanSide(cChara& c, int side, int x1, int y1, int x2, int y2, int& kind) {
    bool plain = true;
    const int cell = BlockCellScan(c, x1, y1, x2, y2, kind, &plain);
    const sScanKey key = KeyOf(c, x1, y1, x2, y2);
    sSideScan& k = c.m_SideScans[side];
    std::memcpy(static_cast<void*>(&k), &key, sizeof key);
    k.cell = cell;
    k.kind = kind;
    // Only an edge of one column or row is answered again.
    if (!plain || k.shape == kShapeNone || cBoxGrid::Exhaustive()) k.shape = 0;
    return cell;
}

int cPlayScene::BlockUnderFeet(const cChara& c) {
    const int m = c.SizeFactor();
    const int count = (m % 2 != 0) ? m + 2 : m + 1;  // always odd: one sample in the middle
    const int step = c.m_nWidth / (count - 1);
    const int left = TruncToInt(c.m_dX);
    const int right = TruncToInt(c.m_dRight);
    const int centre = SatInt((int64_t{left} + right) >> 1);
    const int row = TruncToInt(c.m_dBottom) >> 5;
    sBestCell best;
    for (int i = 0; i < count; ++i) {
        const int x = i == count - 1 ? right : SatInt(left + int64_t{step} * i);
        const int cell = CellIndex(x >> 5, row);
        best.OfferNearer(cell, BlockHitKindInline(cell, c.m_nFaction), SatInt(std::llabs(int64_t{x} - centre)));
    }
    return best.cell;
}

int cPlayScene::BlockAtCorners(int column1, int row1, int column2, int row2, int faction, int& kind) {
    sBestCell best;
    for (const auto& corner : {std::pair{column1, row1}, {column2, row1}, {column1, row2}, {column2, row2}}) {
        const int cell = CellIndex(corner.first, corner.second);
        best.Offer(cell, BlockHitKindInline(cell, faction));
    }
    kind = best.kind;
    return best.cell;
}

// ---- the four sides ----

namespace {

// A body's edges as the sides scan them.
struct sEdges {
    int left, top, right, bottom;
};

inline sEdges EdgesOf(const cChara& c) {
    return {TruncToInt(c.m_dX), TruncToInt(c.m_dY), TruncToInt(c.m_dRight), TruncToInt(c.m_dBottom)};
}

// What each side does with the kind its scan found. Only a response moves
// the body or fires triggers; a side that met nothing writes nothing, and
// the bottom's air count writes nothing a scan reads.

int LeftMeets(cChara& c, int x, int kind) {
    const eContact contact = ContactOf(c, kind);
    if (contact == eContact::Dies) return kPlayHeroDies;
    if (contact == eContact::None) return kPlayGoOn;
    c.m_bEdgeLeft = 1;
    c.m_dInertiaVx = 0;
    // To the next cell boundary, keeping the fraction: an edge exactly on a
    // boundary moves a whole cell.
    c.m_dX += 32 - (x & 31);
    c.ClampX();
    c.m_nWallSide = 0;
    c.FireTrigger(trig::HitBlock);
    c.FireTrigger(trig::BlockLeftOrRight);
    c.FireTrigger(trig::BlockLeft);
    return kPlayGoOn;
}

int RightMeets(cChara& c, int right, int kind) {
    const eContact contact = ContactOf(c, kind);
    if (contact == eContact::Dies) return kPlayHeroDies;
    if (contact == eContact::None) return kPlayGoOn;
    c.m_bEdgeRight = 1;
    c.m_dInertiaVx = 0;
    c.m_dX -= (right & 31) + 1;  // the right edge on the last dot before the cell
    c.ClampX();
    c.m_nWallSide = 1;
    c.FireTrigger(trig::HitBlock);
    c.FireTrigger(trig::BlockLeftOrRight);
    c.FireTrigger(trig::BlockRight);
    return kPlayGoOn;
}

int TopMeets(cChara& c, int kind) {
    const eContact contact = ContactOf(c, kind);
    if (contact == eContact::Dies) return kPlayHeroDies;
    if (contact == eContact::Respond) c.HitCeiling();
    return kPlayGoOn;
}

// Whether a side's kind makes it respond (move the body, fire triggers):
// a side that does not leaves the edges as they were for the other side.
inline bool Responds(const cChara& c, int kind) { return ContactOf(c, kind) == eContact::Respond; }

}  // namespace

int cPlayScene::BlockCollideLeft(cChara& c) {
    if (c.PassesBlocks()) return kPlayGoOn;
    const sEdges e = EdgesOf(c);
    int kind = 0;
    SideScanKeyed(*this, c, kSideLeft, VerticalKey(e.left, e.top, HowOf(c, true)), e.left, e.top, e.left, e.bottom,
                  kind);
    return LeftMeets(c, e.left, kind);
}

int cPlayScene::BlockCollideRight(cChara& c) {
    if (c.PassesBlocks()) return kPlayGoOn;
    const sEdges e = EdgesOf(c);
    int kind = 0;
    SideScanKeyed(*this, c, kSideRight, VerticalKey(e.right, e.top, HowOf(c, true)), e.right, e.top, e.right,
                  e.bottom, kind);
    return RightMeets(c, e.right, kind);
}

int cPlayScene::BlockCollideTop(cChara& c) {
    if (c.PassesBlocks()) return kPlayGoOn;
    const sEdges e = EdgesOf(c);
    int kind = 0;
    SideScanKeyed(*this, c, kSideTop, HorizontalKey(e.left, e.right, e.top, HowOf(c, false)), e.left, e.top, e.right,
                  e.top, kind);
    return TopMeets(c, kind);
}

inline int cPlayScene::BottomMeets(cChara& c, int cell, int kind) {
    c.m_nStandCell = cell;
    if (kind == 1) {
        if (DiesOnBlocks(c)) return kPlayHeroDies;
        if (IsPlayer(c)) c.m_nStandCell = BlockUnderFeet(c);
        c.m_nLandCell = c.m_nStandCell;
        c.Land();
        return kPlayGoOn;
    }
    if (kind == 2) {
        c.m_nLandCell = c.m_nStandCell;
        if (ContactOf(c, kind) == eContact::Dies) return kPlayHeroDies;
        c.Land();
        return kPlayGoOn;
    }
    c.m_nStandCell = kNoCell;
    ++c.m_nAirSteps;
    if (c.m_nAirSteps == kAirGraceFrames * g_LoadedStage.m_HitSteps) {
        if (!IsPlayer(c)) {
            c.m_bFalling = 1;
        } else if (!c.m_bRidingBlockChara) {
            if (auto* hero = dynamic_cast<cHero*>(&c)) hero->m_bJumpReady = 1;
            c.m_bFalling = 1;
        }
    }
    return kPlayGoOn;
}

int cPlayScene::BlockCollideBottom(cChara& c) {
    if (c.PassesBlocks()) return kPlayGoOn;
    const sEdges e = EdgesOf(c);
    int kind = 0;
    const int cell = SideScanKeyed(*this, c, kSideBottom, HorizontalKey(e.left, e.right, e.bottom, HowOf(c, false)),
                                   e.left, e.bottom, e.right, e.bottom, kind);
    return BottomMeets(c, cell, kind);
}

// ---- the axes ----

namespace {

// Two sides in turn: the first death is the answer.
template <class A, class B>
int BothSides(A first, B second) {
    if (first() == kPlayHeroDies) return kPlayHeroDies;
    return second();
}

}  // namespace

// The two sides of an axis in turn, the first death the answer. Their edges
// and sampling are read once: the second side scans the same edges unless
// the first responded (moved the body, fired triggers), when it reads them
// again as the side alone does. The tests' reference mode runs the sides
// one after the other instead (BothSides), each reading its own.

template <bool kRightFirst>
int cPlayScene::SidesX(cChara& c, bool* still) {
    const sEdges e = EdgesOf(c);
    const sScanHow how = HowOf(c, true);
    int kind = 0;
    const int x1 = kRightFirst ? e.right : e.left;
    SideScanKeyed(*this, c, kRightFirst ? kSideRight : kSideLeft, VerticalKey(x1, e.top, how), x1, e.top, x1,
                  e.bottom, kind);
    if (Responds(c, kind)) {
        kRightFirst ? RightMeets(c, x1, kind) : LeftMeets(c, x1, kind);
        return kRightFirst ? BlockCollideLeft(c) : BlockCollideRight(c);
    }
    if (ContactOf(c, kind) == eContact::Dies) return kPlayHeroDies;
    const int x2 = kRightFirst ? e.left : e.right;
    SideScanKeyed(*this, c, kRightFirst ? kSideLeft : kSideRight, VerticalKey(x2, e.top, how), x2, e.top, x2,
                  e.bottom, kind);
    if (still && ContactOf(c, kind) == eContact::None) *still = true;
    return kRightFirst ? LeftMeets(c, x2, kind) : RightMeets(c, x2, kind);
}

int cPlayScene::BlockCollideX(cChara& c) {
    if (c.PassesBlocks()) return kPlayGoOn;
    const bool rightFirst = (c.m_bFlying && c.m_cBlockMode == kBlockSolid) || c.m_dVx > 0;
    if (cBoxGrid::Exhaustive()) {
        auto right = [&] { return BlockCollideRight(c); };
        auto left = [&] { return BlockCollideLeft(c); };
        return rightFirst ? BothSides(right, left) : BothSides(left, right);
    }
    return rightFirst ? SidesX<true>(c) : SidesX<false>(c);
}

int cPlayScene::BlockCollideY(cChara& c, bool* settled) {
    if (c.PassesBlocks()) return kPlayGoOn;
    c.m_nStandCell = kNoCell;
    const bool bottomFirst = (c.m_bFlying && c.m_cBlockMode == kBlockSolid) || c.m_dVy > 0;
    if (cBoxGrid::Exhaustive()) {
        auto bottom = [&] { return BlockCollideBottom(c); };
        auto top = [&] { return BlockCollideTop(c); };
        return bottomFirst ? BothSides(bottom, top) : BothSides(top, bottom);
    }
    const sEdges e = EdgesOf(c);
    const sScanHow how = HowOf(c, false);
    int kind = 0;
    if (bottomFirst) {
        const int cell = SideScanKeyed(*this, c, kSideBottom, HorizontalKey(e.left, e.right, e.bottom, how), e.left,
                                       e.bottom, e.right, e.bottom, kind);
        const bool lands = kind == 1 || kind == 2;
        if (BottomMeets(c, cell, kind) == kPlayHeroDies) return kPlayHeroDies;
        if (lands) return BlockCollideTop(c);
        SideScanKeyed(*this, c, kSideTop, HorizontalKey(e.left, e.right, e.top, how), e.left, e.top, e.right, e.top,
                      kind);
        if (settled && ContactOf(c, kind) == eContact::None) *settled = true;
        return TopMeets(c, kind);
    }
    SideScanKeyed(*this, c, kSideTop, HorizontalKey(e.left, e.right, e.top, how), e.left, e.top, e.right, e.top, kind);
    if (Responds(c, kind)) {
        c.HitCeiling();
        return BlockCollideBottom(c);
    }
    if (ContactOf(c, kind) == eContact::Dies) return kPlayHeroDies;
    const int cell = SideScanKeyed(*this, c, kSideBottom, HorizontalKey(e.left, e.right, e.bottom, how), e.left,
                                   e.bottom, e.right, e.bottom, kind);
    if (settled && kind != 1 && kind != 2) *settled = true;
    return BottomMeets(c, cell, kind);
}

int cPlayScene::BlockRecheckX(cChara& c, bool* still) {
    if (c.PassesBlocks()) return kPlayGoOn;
    if (cBoxGrid::Exhaustive())
        return BothSides([&] { return BlockCollideRight(c); }, [&] { return BlockCollideLeft(c); });
    return SidesX<true>(c, still);
}

int cPlayScene::BlockRecheckY(cChara& c) {
    if (c.PassesBlocks()) return kPlayGoOn;
    if (cBoxGrid::Exhaustive()) {
        int kind = 0;
        const int bottom = TruncToInt(c.m_dBottom);
        const int cell = SideScan(c, kSideBottom, TruncToInt(c.m_dX), bottom, TruncToInt(c.m_dRight), bottom, kind);
        if (kind == 1 || kind == 2) {
            c.m_nStandCell = c.m_nLandCell = IsPlayer(c) ? BlockUnderFeet(c) : cell;
            if (DiesOnBlocks(c) || (kind == 2 && IsPlayer(c))) return kPlayHeroDies;
            c.Land();
        }
        return BlockCollideTop(c);
    }
    const sEdges e = EdgesOf(c);
    const sScanHow how = HowOf(c, false);
    int kind = 0;
    const int cell = SideScanKeyed(*this, c, kSideBottom, HorizontalKey(e.left, e.right, e.bottom, how), e.left,
                                   e.bottom, e.right, e.bottom, kind);
    if (kind == 1 || kind == 2) {
        c.m_nStandCell = c.m_nLandCell = IsPlayer(c) ? BlockUnderFeet(c) : cell;
        if (DiesOnBlocks(c) || (kind == 2 && IsPlayer(c))) return kPlayHeroDies;
        c.Land();
        return BlockCollideTop(c);
    }
    SideScanKeyed(*this, c, kSideTop, HorizontalKey(e.left, e.right, e.top, how), e.left, e.top, e.right, e.top, kind);
    return TopMeets(c, kind);
}

void cPlayScene::ExpectRecheckYDoesNothing(cChara& c) {
    if (c.PassesBlocks()) return;
    const sEdges e = EdgesOf(c);
    int bottom = 0, top = 0;
    BlockCellScan(c, e.left, e.bottom, e.right, e.bottom, bottom);
    BlockCellScan(c, e.left, e.top, e.right, e.top, top);
    if (bottom == 1 || bottom == 2 || top == 1 || top == 2) {
        std::fprintf(stderr, "the second pass of the y axis was passed over for character %d, which meets a block\n",
                     c.m_nId);
        std::abort();
    }
}

// ---- the view's edges ----

namespace {

// The character's sprite on screen, by the rule of the hero's rectangle.
void RefreshScreenRect(cChara& c) {
    if (auto* hero = dynamic_cast<cHero*>(&c))
        hero->UpdateScreenRect();
    else
        c.UpdateScreenRect();
}

}  // namespace

void cPlayScene::ScreenEdgeX(cChara& c) {
    if (!m_AxisX.m_bAutoOn && !c.m_bFlying) return;
    RefreshScreenRect(c);
    if (c.m_rcScreen.left + c.m_nGraphicOffsetX < 0) {
        c.m_bEdgeLeft = 1;
        c.m_dX = m_AxisX.m_dPos;
        c.ClampX();
    } else if (int64_t{c.m_rcScreen.right} - c.m_nGraphicOffsetX + 1 >= 640) {
        c.m_bEdgeRight = 1;
        c.m_dX = m_AxisX.m_dPos + 640 - c.m_nWidth - 1;
        c.ClampX();
    }
}

int cPlayScene::ScreenEdgeY(cChara& c) {
    if (!m_AxisY.m_bAutoOn && !c.m_bFlying) return kPlayGoOn;
    RefreshScreenRect(c);
    if (c.m_rcScreen.top + c.m_nGraphicOffsetY < 0) {
        c.m_bEdgeTop = 1;
        c.m_dY = m_AxisY.m_dPos;
        c.ClampY();
        return kPlayGoOn;
    }
    if (int64_t{c.m_rcScreen.bottom} - c.m_nGraphicOffsetY + 1 >= 480) {
        c.m_bEdgeBottom = 1;
        c.m_dY = m_AxisY.m_dPos + 480 - c.m_nHeight - 1;
        c.ClampY();
        // Pushed out below a scrolling view, a walker dies; a flyer is held.
        return c.m_bFlying ? kPlayGoOn : kPlayHeroDies;
    }
    return kPlayGoOn;
}

// ---- what a block does to the hero on it ----

int cPlayScene::BlockEffectUnderFeet(cHero& hero) {
    if (hero.m_bFlying) return kPlayGoOn;
    const int n = g_LoadedStage.m_HitSteps;
    if (hero.m_nStandCell != kNoCell && hero.m_nBlockEffectTimer == 0 &&
        cPlayScene::BlockHitKind(hero.m_nStandCell, hero.m_nFaction) != 0) {
        const cBlockCell& block = g_BlockCells.At(hero.m_nStandCell);
        const int action = block.m_Action;
        const int x = block.m_ActionValue;
        switch (action) {
            case kActionJump:
                PlaySystemSe(kSeBlockJump);
                hero.m_dVy = hero.JumpSpeedForHbl(x);  // X read as a signed byte
                // The key cannot cut this rise short.
                hero.m_bJumping = 1;
                hero.m_bRiseCut = 1;
                hero.m_bJumpReady = 0;
                break;
            case kActionNoJump: hero.m_bNoJumpBlock = 1; break;
            case kBlockEffectSpeedChange:
                hero.m_nBlockEffect = action;
                hero.m_dBlockEffectValue = x * 0.01;
                hero.m_nBlockEffectTimer = n;
                break;
            case kBlockEffectConveyorLeft:
            case kBlockEffectConveyorRight:
                hero.m_nBlockEffect = action;
                hero.m_dBlockEffectValue = x * 0.1 / n;
                hero.m_nBlockEffectTimer = n;
                break;
            default: break;
        }
        // Kept in the air after a no-jump block, until the hero stands again.
        if (action != kActionNoJump) hero.m_bNoJumpBlock = 0;
    }
    if (hero.m_nBlockEffectTimer != 0) {
        const double value = hero.m_dBlockEffectValue;
        switch (hero.m_nBlockEffect) {
            case kBlockEffectSpeedChange: hero.m_dVx *= value; break;
            case kBlockEffectConveyorLeft:
                hero.m_dVx -= value;
                if (hero.m_dInertiaVx > 0) hero.m_dInertiaVx = 0;
                break;
            case kBlockEffectConveyorRight:
                hero.m_dVx += value;
                if (hero.m_dInertiaVx < 0) hero.m_dInertiaVx = 0;
                break;
            default: break;
        }
        if (--hero.m_nBlockEffectTimer <= 0) {
            hero.m_nBlockEffectTimer = 0;
            // A push down keeps the hero on the block, so that the next
            // frame finds it again.
            if (hero.m_dVy >= 0) hero.m_dVy += 1.0;
        }
    }
    return kPlayGoOn;
}

int cPlayScene::BlockItemUnderFeet(cHero& hero) {
    if (hero.m_bFlying) return kPlayGoOn;
    bool handedOut = false;
    if (hero.m_nStandCell != kNoCell && hero.m_nBlockItemTimer == 0 &&
        cPlayScene::BlockHitKind(hero.m_nStandCell, hero.m_nFaction) != 0) {
        const cBlockCell& block = g_BlockCells.At(hero.m_nStandCell);
        if (block.m_ItemKind != 0) {
            const int result = GiveItemOfPalette(block.m_ItemKind, block.m_ItemIndex, &handedOut);
            if (result != kPlayGoOn) return result;
            if (handedOut) hero.m_nBlockItemTimer = kBlockItemFrames * g_LoadedStage.m_HitSteps;
        }
    }
    if (hero.m_nBlockItemTimer != 0) {
        if (hero.m_bFalling) {
            hero.m_nBlockItemTimer = 0;
        } else {
            hero.m_nBlockItemTimer = std::max(0, hero.m_nBlockItemTimer - 1);
            // Landed on another block in this sub-step: it gives at once.
            if (!handedOut && hero.m_nStandCell != kNoCell && hero.m_nLandCell != hero.m_nLandCellPrev) {
                hero.m_nBlockItemTimer = 0;
                if (hero.m_dVy >= 0) hero.m_dVy += 1.0;
            }
        }
    }
    return kPlayGoOn;
}
