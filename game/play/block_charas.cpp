// Block characters: non-player characters that act as moving blocks. After
// a character has moved in a sub-step it is resolved against every block
// character: landed on one (and carried by it afterwards), stopped by it
// from below or from the side, pushed, or crushed between two of them or
// between one and a wall. Flyers are only held out of them, or die on them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/hero.h"
#include "game/actors/npc.h"
#include "game/loading/game_records.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"

namespace {

// The carrier is looked for this far under the feet, in dots.
constexpr double kCarrierReach = 5;
// A rider is freed from blocks in steps of this size, at most this often.
constexpr double kFreeStep = 0.1;
constexpr int kFreeTries = 15;


sBox PrevBoxOf(const cChara& c) { return {c.m_dPrevX, c.m_dPrevY, c.m_dPrevRight, c.m_dPrevBottom}; }

// How far box k reaches into box q on one axis (0 when they do not touch).
double Extent(double qNear, double qFar, double kNear, double kFar) {
    if (qFar >= kNear && kNear > qNear) return qFar - kNear + 1;
    return kFar - qNear + 1;
}
double ExtentX(const sBox& k, const sBox& q) { return BoxesTouch(k, q) ? Extent(q.left, q.right, k.left, k.right) : 0; }
double ExtentY(const sBox& k, const sBox& q) { return BoxesTouch(k, q) ? Extent(q.top, q.bottom, k.top, k.bottom) : 0; }

bool Inside(double x, double y, const sBox& b) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }

// One limit of the resolution: where the block characters met on that side
// leave the character, and the one that set it.
struct sLimit {
    std::optional<double> value;
    cChara* by = nullptr;

    void Largest(double v, cChara& k) {
        if (!value || v > *value) value = v, by = &k;
    }
    void Smallest(double v, cChara& k) {
        if (!value || v < *value) value = v, by = &k;
    }
};

}  // namespace

void cPlayScene::KnowBlockCharasAgain() {
    const bool listKnown = m_bBlockCharasKnown;
    if (!listKnown) {
        m_vBlockCharas.clear();
        for (cNpc& k : g_NpcList)
            if (k.m_Def.m_BlockFlag) m_vBlockCharas.push_back(&k);
        m_bBlockCharasKnown = true;
    }
    if (!listKnown || m_nBlockBoxesAt != cGameObject::BlockBodyWrites()) {
        m_vBlockCharaBoxes.clear();
        sBox bounds{0, 0, -1, -1};
        bool any = false, numbers = true;
        for (const cNpc* k : m_vBlockCharas) {
            const sBox b = k->BodyBox();
            m_vBlockCharaBoxes.push_back(b);
            numbers = numbers && !std::isnan(b.left) && !std::isnan(b.top) && !std::isnan(b.right) &&
                      !std::isnan(b.bottom);
            bounds = any ? sBox{std::min(bounds.left, b.left), std::min(bounds.top, b.top),
                                std::max(bounds.right, b.right), std::max(bounds.bottom, b.bottom)}
                         : b;
            any = true;
        }
        constexpr double kAll = std::numeric_limits<double>::infinity();
        m_BlockCharaBounds = numbers ? bounds : sBox{-kAll, -kAll, kAll, kAll};
        m_nBlockBoxesAt = cGameObject::BlockBodyWrites();
        m_bBlockCharaGridKnown = false;
    }
#ifdef T4_CHECK_SHORTCUTS
    // The sanitizer build holds the kept list to the NPC list, and the kept
    // boxes to the bodies, each time.
    std::vector<cNpc*> now;
    for (cNpc& k : g_NpcList)
        if (k.m_Def.m_BlockFlag) now.push_back(&k);
    if (now != m_vBlockCharas) {
        std::fprintf(stderr, "the block characters were not known again after the NPC list changed\n");
        std::abort();
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        const sBox body = now[i]->BodyBox();
        if (std::memcmp(&body, &m_vBlockCharaBoxes[i], sizeof body) != 0) {
            std::fprintf(stderr, "the body of block character %d was written without being counted\n",
                         now[i]->m_nId);
            std::abort();
        }
    }
#endif
}

// The walk goes over the NPCs that are block characters, kept in list order
// until the list changes (no visit changes it: the visits only measure and
// move the character resolved). Every visit looks only at block characters
// whose body touches a box of its own (reach): the others are passed over
// on their kept boxes, which a grid answers, before anything of the
// character is read. The grid answers in list order, as the list walk
// meets them. The grid's exhaustive mode walks the whole list and leaves
// every choice to the visit, as the tests' reference.
template <class Visit>
void cPlayScene::ForEachBlockChara(const cChara& chara, const sBox& reach, Visit visit) {
    auto visits = [&](cNpc& k) {
        if (!k.m_Def.m_BlockFlag || k.m_bDead || !k.m_bPresent || k.m_nId == chara.m_nId || IsRemoved(&k)) return true;
        return visit(static_cast<cChara&>(k));
    };
    if (cBoxGrid::Exhaustive()) {
        for (cNpc& k : g_NpcList)
            if (!visits(k)) return;
        return;
    }
    // One box after the other, from the index on. A visit that wrote a
    // block character's body (none does) would leave the kept boxes behind:
    // they are kept again.
    auto oneByOne = [&](std::size_t from) {
        for (std::size_t i = from; i < m_vBlockCharas.size(); ++i) {
            if (!BoxesTouch(m_vBlockCharaBoxes[i], reach)) continue;
            if (!visits(*m_vBlockCharas[i])) return;
            if (m_nBlockBoxesAt != cGameObject::BlockBodyWrites()) KnowBlockCharas();
        }
    };
    KnowBlockCharas();
    if (m_bBlockCharaWalkOpen) return oneByOne(0);
    if (!m_bBlockCharaGridKnown) {
        m_BlockCharaGrid.Build(m_vBlockCharaBoxes);
        m_bBlockCharaGridKnown = true;
    }
    struct sOpen {
        bool& open;
        explicit sOpen(bool& o) : open(o) { open = true; }
        ~sOpen() { open = false; }
    } walkOpen(m_bBlockCharaWalkOpen);
    const std::vector<int>& near = m_BlockCharaGrid.Near(reach);
    for (const int n : near) {
        const std::size_t i = static_cast<std::size_t>(n);
        // The grid answers boxes it cannot place for every reach.
        if (!BoxesTouch(m_vBlockCharaBoxes[i], reach)) continue;
        if (!visits(*m_vBlockCharas[i])) return;
        if (m_nBlockBoxesAt != cGameObject::BlockBodyWrites()) {
            KnowBlockCharas();
            return oneByOne(i + 1);
        }
    }
}

inline bool cPlayScene::AnyBlockCharaReaches(const sBox& reach) {
    if (cBoxGrid::Exhaustive()) return true;
    KnowBlockCharas();
    // A box that touches the reach lies inside the bounds, which then touch
    // it too.
    if (m_vBlockCharaBoxes.empty() || !BoxesTouch(m_BlockCharaBounds, reach)) return false;
    if (m_bBlockCharaWalkOpen) return true;
    if (!m_bBlockCharaGridKnown) {
        m_BlockCharaGrid.Build(m_vBlockCharaBoxes);
        m_bBlockCharaGridKnown = true;
    }
    for (const int n : m_BlockCharaGrid.Near(reach))
        if (BoxesTouch(m_vBlockCharaBoxes[static_cast<std::size_t>(n)], reach)) return true;
    return false;
}

// ---- the placement tests ----

namespace {

// The four corner cells of the body at (x, y) meet a block of its faction.
bool CornersBlockedAt(cPlayScene& scene, const cChara& c, double x, double y) {
    const int left = TruncToInt(x) >> 5;
    const int top = TruncToInt(y) >> 5;
    const int right = TruncToInt(x + c.m_nWidth - 1) >> 5;
    const int bottom = TruncToInt(y + c.m_nHeight - 1) >> 5;
    int kind = 0;
    scene.BlockAtCorners(left, top, right, bottom, c.m_nFaction, kind);
    return kind > 0;
}

}  // namespace

int cPlayScene::BlockCharaAt(const cChara& c, int ignoreId) {
    if (c.PassesBlocks()) return 0;
    const sBox box = c.BodyBox();
    bool found = false;
    ForEachBlockChara(c, box, [&](cChara& k) {
        found = k.m_nId != ignoreId && BoxesTouch(box, k.BodyBox());
        return !found;
    });
    return found ? 1 : 0;
}

bool cPlayScene::OtherBlockCharaAt(const cChara& c, double dy, const cChara& besides) {
    const sBox trial{c.m_dX, c.m_dY + dy, c.m_dRight, c.m_dBottom + dy};
    bool found = false;
    ForEachBlockChara(c, trial, [&](cChara& k) {
        found = &k != &besides && BoxesTouch(trial, k.BodyBox());
        return !found;
    });
    return found;
}

int cPlayScene::PlaceBlocked(const cChara& c) {
    if (c.PassesBlocks()) return 0;
    int kind = 0;
    BlockAtCorners(c.m_nCellLeft, c.m_nCellTop, c.m_nCellRight, c.m_nCellBottom, c.m_nFaction, kind);
    if (kind > 0) return 1;
    return BlockCharaAt(c, c.m_nId);
}

int cPlayScene::CarrierUnder(const cChara& c) {
    const sBox strip{c.m_dX, c.m_dBottom, c.m_dRight, c.m_dBottom + kCarrierReach};
    bool found = false;
    ForEachBlockChara(c, strip, [&](cChara& k) {
        found = k.m_nId == c.m_nCarrierId && BoxesTouch(strip, k.BodyBox());
        return !found;
    });
    return found ? 1 : 0;
}

int cPlayScene::AnyBlockCharaUnder(const cChara& c) {
    const sBox strip{c.m_dX, c.m_dBottom, c.m_dRight, c.m_dBottom + kCarrierReach};
    bool found = false;
    ForEachBlockChara(c, strip, [&](cChara& k) {
        found = BoxesTouch(strip, k.BodyBox());
        return !found;
    });
    return found ? 1 : 0;
}

int cPlayScene::CrushedBetween(const cChara& c, const sBox& start) {
    if (c.PassesBlocks()) return 0;
    const sBox now = c.BodyBox();
    // The bottom corners are taken one dot above the bottom: standing on a
    // block character is not being inside it.
    auto corner = [](const sBox& b, int i, double& x, double& y) {
        x = (i % 2 == 0) ? b.left : b.right;
        y = (i < 2) ? b.top : b.bottom - 1;
    };
    for (int i = 0; i < 4; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        corner(now, i, x1, y1);
        corner(start, i, x2, y2);
        bool held = false;
        const sBox points{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
        ForEachBlockChara(c, points, [&](cChara& k) {
            const sBox kb = k.BodyBox();
            held = Inside(x1, y1, kb) || Inside(x2, y2, kb);
            return !held;
        });
        if (!held) return 0;
    }
    return 1;
}

// ---- carrying ----

void cPlayScene::CarryRider(cChara& c) {
    if (c.m_bFlying) return;
    cChara* carrier = NpcById(c.m_nCarrierId);
    if (!carrier) return;
    // It follows what the carrier moved since it was recorded.
    c.m_dVx += carrier->m_dX - c.m_dCarrierX;
    c.m_dVy = carrier->m_dY - c.m_dCarrierY;
    if (&c == Hero()) carrier->FireTrigger(trig::RiddenByHero);
    carrier->FireTrigger(trig::RiddenByChara);
}

// ---- the resolution ----

int cPlayScene::HitBlockCharas(cChara& c, bool* still) {
    if (c.PassesBlocks()) return kPlayGoOn;
    // Triggers fired here may run flows that remove characters.
    cNpcWalk walk(*this);
    return c.m_bFlying ? FlyingBlockCharaHit(c) : WalkingBlockCharaHit(c, still);
}

int cPlayScene::FlyingBlockCharaHit(cChara& c) {
    sLimit left, right, top, bottom;
    bool touched = false;
    const sBox box = c.BodyBox();
    ForEachBlockChara(c, box, [&](cChara& k) {
        const sBox kb = k.BodyBox();
        const double dx = ExtentX(kb, box);
        if (dx == 0) return true;
        touched = true;
        if (dx <= ExtentY(kb, box)) {
            if (BoxesTouch({box.left, box.top + 1, box.left, box.bottom - 1}, kb)) {
                c.m_bEdgeLeft = 1;
                left.Largest(kb.right + 1, k);
            }
            if (BoxesTouch({box.right, box.top + 1, box.right, box.bottom - 1}, kb)) {
                c.m_bEdgeRight = 1;
                right.Smallest(kb.left - c.m_nWidth, k);
            }
        } else {
            if (BoxesTouch({box.left + 1, box.top, box.right - 1, box.top}, kb)) {
                c.m_bEdgeTop = 1;
                top.Largest(kb.bottom + 1, k);
            }
            if (BoxesTouch({box.left + 1, box.bottom, box.right - 1, box.bottom}, kb)) {
                c.m_bEdgeBottom = 1;
                bottom.Smallest(kb.top - c.m_nHeight, k);
            }
        }
        return true;
    });
    if (touched) c.FireTrigger(trig::HitBlockChara);
    if (c.m_cBlockMode == kBlockKills)
        return (left.value || right.value || top.value || bottom.value) ? kPlayHeroDies : kPlayGoOn;

    // A block character moving away releases its side: no push from it.
    if (left.value) {
        c.m_dInertiaVx = 0;
        if (left.by->m_dVx < 0 && c.m_dVx >= 0) {
            c.m_bEdgeLeft = 0;
        } else {
            c.m_dX = *left.value;
            c.ClampX();
            c.m_bPushedByBlockChara = 1;
        }
    }
    if (right.value) {
        c.m_dInertiaVx = 0;
        if (right.by->m_dVx > 0 && c.m_dVx <= 0) {
            c.m_bEdgeRight = 0;
        } else {
            c.m_dX = *right.value;
            c.ClampX();
            c.m_bPushedByBlockChara = 1;
        }
    }
    if (top.value) {
        c.m_dInertiaVy = 0;
        if (top.by->m_dVy < 0 && c.m_dVy >= 0) {
            c.m_bEdgeTop = 0;
        } else {
            c.m_dY = *top.value;
            c.ClampY();
        }
    }
    if (bottom.value) {
        c.m_dInertiaVy = 0;
        if (bottom.by->m_dVy > 0 && c.m_dVy <= 0) {
            c.m_bEdgeBottom = 0;
        } else {
            c.m_dY = *bottom.value;
            c.ClampY();
        }
    }
    return kPlayGoOn;
}

namespace {

// Under a block character that covers the upper half: the character is
// pushed down below it and moves with it.
void PushUnder(cChara& c, const cChara& k) {
    c.m_dY = k.m_dBottom + 1;
    c.m_bJumping = c.m_bRiseCut = c.m_bCeilingHit = 1;
    c.m_dInertiaVy = 0;
    c.m_dVy = k.m_dVy;
    c.ClampY();
}

}  // namespace

int cPlayScene::WalkingBlockCharaHit(cChara& c, bool* still) {
    // No block character touches the body: the walk would meet none and
    // set no limit, and only what follows it runs; with no edge met, no
    // ride and a box that is one, that does nothing.
    if (const sBox body = c.BodyBox(); !AnyBlockCharaReaches(body)) {
        if (!c.m_bRidingBlockChara && !c.m_bEdgeLeft && !c.m_bEdgeRight && !c.m_bEdgeTop && !c.m_bEdgeBottom &&
            body.left <= body.right && body.top <= body.bottom) {
            if (still) *still = true;
            return kPlayGoOn;
        }
        return EndWalkingBlockCharaHit(c, body, false, false);
    }
    const double n = g_LoadedStage.m_HitStepsReal;
    const double startX = c.m_dX;
    const sBox start = c.BodyBox();
    const int halfHeight = c.m_nHeight / 2;
    const sBox upper{c.m_dX, c.m_dY, c.m_dRight, c.m_dY + halfHeight};
    const sBox feet{c.m_dX + 1, c.m_dBottom - c.m_nHeight / 3, c.m_dRight - 1, c.m_dBottom};
    const sBox fallBox{c.m_dPrevX, c.m_dY, c.m_dPrevRight, c.m_dBottom};
    const sBox prevBox = PrevBoxOf(c);
    sLimit left, right, top, bottom;
    bool touched = false;

    auto land = [&](cChara& k, const sBox& kb) {
        if (k.m_dVy < 0) c.m_bEdgeBottom = 1;
        const double limit = kb.top - c.m_nHeight;
        if (!bottom.value || limit < *bottom.value) {
            bottom.value = limit;
            bottom.by = &k;
            c.m_nCarrierId = k.m_nId;
            c.m_dCarrierX = kb.left;
            c.m_dCarrierY = kb.top;
            c.m_dCarrierRight = kb.right;
            c.m_dCarrierBottom = kb.bottom;
        }
    };
    auto hitFromBelow = [&](cChara& k, const sBox& kb) {
        if (k.m_dVy > 0) c.m_bEdgeTop = 1;
        top.Largest(kb.bottom + 1, k);
        if (c.m_bRidingBlockChara && c.m_dVy < 0) c.m_bEdgeBottom = 1;
    };
    auto leftEdge = [&](cChara& k, const sBox& kb, double bottomY) {
        if (!BoxesTouch({start.left, start.top, start.left, bottomY}, kb)) return false;
        c.m_bEdgeLeft = 1;
        left.Largest(kb.right + 1.5, k);
        return true;
    };
    auto rightEdge = [&](cChara& k, const sBox& kb, double bottomY) {
        if (!BoxesTouch({start.right, start.top, start.right, bottomY}, kb)) return false;
        c.m_bEdgeRight = 1;
        right.Smallest(kb.left - c.m_nWidth - 0.5, k);
        return true;
    };

    ForEachBlockChara(c, start, [&](cChara& k) {
        const sBox kb = k.BodyBox();
        if (!BoxesTouch(start, kb)) return true;
        touched = true;
        const sBox kPrev = PrevBoxOf(k);
        const double dxU = ExtentX(kb, upper);
        if (dxU != 0) {
            const double dyU = ExtentY(kb, upper);
            const bool fallTouches = ExtentX(kPrev, fallBox) != 0;
            if (c.m_dVy > 2.0 / n && fallTouches && c.m_dPrevY < kPrev.top) {
                land(k, kb);
            } else if ((dxU - dyU > 0.4 / n && c.m_dBottom > kb.bottom) ||
                       (fallTouches && c.m_dPrevY > kPrev.top && !BoxesTouch(prevBox, kb))) {
                hitFromBelow(k, kb);
            } else if (c.m_dVx < 0) {
                if (!leftEdge(k, kb, upper.bottom)) rightEdge(k, kb, upper.bottom);
            } else {
                if (!rightEdge(k, kb, upper.bottom)) leftEdge(k, kb, upper.bottom);
            }
        } else if (ExtentY(kb, start) > ExtentX(kb, start)) {
            rightEdge(k, kb, start.bottom);
            leftEdge(k, kb, start.bottom);
        } else if (BoxesTouch(feet, kb)) {
            land(k, kb);
        }
        return true;
    });

    // The first block character over the upper half, if any.
    auto coverAbove = [&]() -> cChara* {
        cChara* found = nullptr;
        ForEachBlockChara(c, upper, [&](cChara& k) {
            if (ExtentX(k.BodyBox(), upper) != 0) found = &k;
            return found == nullptr;
        });
        return found;
    };

    bool skipSideways = false;
    bool landed = false;
    if (top.value && !bottom.value) {
        cChara& above = *top.by;
        // Carried up by it only where the character fits.
        const bool blocked = above.m_dVy < 0 && (CornersBlockedAt(*this, c, c.m_dX, *top.value) ||
                                                 OtherBlockCharaAt(c, *top.value - c.m_dY, above));
        if (!blocked) {
            c.m_dY = *top.value;
            c.m_bJumping = c.m_bRiseCut = c.m_bCeilingHit = 1;
            c.m_dInertiaVy = 0;
            c.m_dVy = above.m_dVy;
            c.ClampY();
            BlockRecheckY(c);
        }
    } else if (left.value && right.value && !bottom.value) {
        // Squeezed sideways with nothing below.
        if (cChara* k = coverAbove()) PushUnder(c, *k);
        c.m_bEdgeLeft = c.m_bEdgeRight = 0;
        skipSideways = true;
    } else if (bottom.value) {
        cChara& carrier = *bottom.by;
        if (carrier.m_dVy > 0 && CornersBlockedAt(*this, c, c.m_dX, *bottom.value)) {
            c.m_bRidingBlockChara = 0;
        } else {
            landed = true;
            c.m_dInertiaVy = 0;
            if (!c.m_bRidingBlockChara) {
                c.m_bRidingBlockChara = 1;
                cSafeVector<cChara*>& riders = carrier.m_vRiders;
                if (std::find(riders.begin(), riders.end(), &c) == riders.end()) riders.push_back(&c);
                if (&c == Hero()) carrier.FireTrigger(trig::RiddenByHero);
                carrier.FireTrigger(trig::RiddenByChara);
            }
            c.m_dY = *bottom.value;
            c.ClampY();
            c.m_dVy = 0;
            c.m_nAirSteps = 0;
            c.m_bJumping = c.m_bRiseCut = c.m_bFalling = c.m_bKnockedBack = 0;
            if (c.m_nControl != 0) c.m_bCeilingHit = 0;
            if (auto* hero = dynamic_cast<cHero*>(&c)) hero->m_bNoJumpBlock = 0;
        }
    }

    if (!skipSideways) {
        const bool rides = c.m_bRidingBlockChara != 0;
        if (left.value) {
            c.m_dInertiaVx = 0;
            if (!(rides && left.by->m_nId == c.m_nCarrierId)) c.m_bPushedByBlockChara = 1;
            c.m_dX = *left.value;
            c.ClampX();
        }
        if (right.value) {
            c.m_dInertiaVx = 0;
            if (!(rides && right.by->m_nId == c.m_nCarrierId)) c.m_bPushedByBlockChara = 1;
            c.m_dX = *right.value;
            c.ClampX();
        }
        if (left.value && right.value && !bottom.value) {
            c.m_dX = startX;
            c.ClampX();
            if (cChara* k = coverAbove()) {
                PushUnder(c, *k);
                if (k->m_dVy > 0) c.m_bEdgeTop = 1;
                c.m_bEdgeLeft = c.m_bEdgeRight = 0;
            }
        }
    }

    return EndWalkingBlockCharaHit(c, start, touched, landed);
}

int cPlayScene::EndWalkingBlockCharaHit(cChara& c, const sBox& start, bool touched, bool landed) {
    if (touched || c.m_bRidingBlockChara) {
        c.FireTrigger(trig::HitBlockChara);
        if (c.m_bRidingBlockChara) c.FireTrigger(trig::OnBlockChara);
    }

    // Crushed only by block characters holding a corner of its box: when
    // none touched the box and it stayed where it was, none holds its first
    // corner, and the four walks are not needed (the exhaustive reference
    // walks them).
    const sBox now = c.BodyBox();
    const bool untouchedInPlace = !cBoxGrid::Exhaustive() && !touched && now.left == start.left && now.top == start.top &&
                                  now.right == start.right && now.bottom == start.bottom &&
                                  start.left <= start.right && start.top <= start.bottom;
    if ((c.m_bEdgeLeft && c.m_bEdgeRight) || (c.m_bEdgeTop && c.m_bEdgeBottom) ||
        (!untouchedInPlace && CrushedBetween(c, start)))
        return kPlayHeroDies;

    // Pushed into a block: back out of it a little.
    auto freeFrom = [&](int32_t flag, double& coord, double step, bool horizontal) {
        if (!flag) return;
        for (int i = 0; i < kFreeTries && c.TouchesBlock(); ++i) {
            coord += step;
            horizontal ? c.ClampX() : c.ClampY();
        }
    };
    freeFrom(c.m_bEdgeLeft, c.m_dX, -kFreeStep, true);
    freeFrom(c.m_bEdgeRight, c.m_dX, kFreeStep, true);
    freeFrom(c.m_bEdgeTop, c.m_dY, -kFreeStep, false);
    freeFrom(c.m_bEdgeBottom, c.m_dY, kFreeStep, false);

    if (c.m_bRidingBlockChara && !landed) {
        if (c.m_dForcedVy < 0) {
            c.LeaveBlockChara(1);
        } else if (CarrierUnder(c) || AnyBlockCharaUnder(c)) {
            if (cChara* carrier = NpcById(c.m_nCarrierId)) {
                c.m_nAirSteps = 0;
                c.m_bKnockedBack = 0;
                c.m_dCarrierX = carrier->m_dX;
                c.m_dCarrierY = carrier->m_dY;
                c.m_dCarrierRight = carrier->m_dRight;
                c.m_dCarrierBottom = carrier->m_dBottom;
            }
        } else {
            c.LeaveBlockChara(0);
        }
    }
    return kPlayGoOn;
}
