// Searching the play scene's character lists for the nearest or the first
// character that passes a set of filters.
#include <cstdlib>

#include "game/actors/chara.h"
#include "game/actors/game_object.h"
#include "game/loading/game_records.h"

namespace {

constexpr int kInvincibleShotsHit = 1;
constexpr int kInvincibleShotsPass = 2;

struct sFilters {
    int byCharaId, charaId, excludeId, excludeInvincibleHit, excludeInvincibleThrough, excludeBlockCharas, id;

    bool Pass(const cChara& c) const {
        if (c.m_bDead) return false;
        if (byCharaId && c.m_Def.m_CharaId != charaId) return false;
        if (excludeId && c.m_nId == id) return false;
        if (excludeInvincibleHit && c.m_Def.m_Invincible == kInvincibleShotsHit) return false;
        if (excludeInvincibleThrough && c.m_Def.m_Invincible == kInvincibleShotsPass) return false;
        return !(excludeBlockCharas && c.m_Def.m_BlockFlag);
    }
};

// Distance from a point to the centre of the character's screen rectangle,
// the x and y distances added.
int64_t DistanceTo(const cChara& c, int x, int y) {
    const int64_t cx = static_cast<int64_t>(c.m_rcScreen.left) + c.m_nGraphicWidth / 2;
    const int64_t cy = static_cast<int64_t>(c.m_rcScreen.top) + c.m_nGraphicHeight / 2;
    return std::llabs(cx - x) + std::llabs(cy - y);
}

// The nearest candidate on screen (onScreen 1), off screen (0) or either (-1).
cChara* Nearest(int x, int y, const cCharaList& list, const sFilters& f, int onScreen) {
    cChara* best = nullptr;
    int64_t bestDistance = 2147483647;
    for (cChara* c : list) {
        if (!c->m_bPresent || !f.Pass(*c)) continue;
        if (onScreen >= 0 && (c->m_bOnScreen != 0) != (onScreen != 0)) continue;
        const int64_t d = DistanceTo(*c, x, y);
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

cChara* cGameObject::FindNearestChara(int x, int y, const cCharaList& list, int mode, int byCharaId, int charaId,
                                      int excludeId, int excludeInvincibleHit, int excludeInvincibleThrough,
                                      int excludeBlockCharas, int id) {
    const sFilters f{byCharaId, charaId, excludeId, excludeInvincibleHit, excludeInvincibleThrough, excludeBlockCharas,
                     id};
    switch (mode) {
        case 0: {
            cChara* onScreen = Nearest(x, y, list, f, 1);
            return onScreen ? onScreen : Nearest(x, y, list, f, 0);
        }
        case 1: return Nearest(x, y, list, f, -1);
        case 2: return Nearest(x, y, list, f, 1);
        default: return nullptr;
    }
}

cChara* cGameObject::FindFirstChara(const cCharaList& list, int byCharaId, int charaId, int excludeId,
                                    int excludeInvincibleHit, int excludeInvincibleThrough, int excludeBlockCharas,
                                    int id) {
    const sFilters f{byCharaId, charaId, excludeId, excludeInvincibleHit, excludeInvincibleThrough, excludeBlockCharas,
                     id};
    for (cChara* c : list)
        if (f.Pass(*c)) return c;
    return nullptr;
}

cChara* cGameObject::NearestCharaTo(int x, int y, const cCharaList& list) {
    // The stage setting that only characters on screen take part in hits
    // also keeps aims on screen.
    const int mode = g_LoadedStage.m_NoDamageOffScreen ? 2 : 0;
    return FindNearestChara(x, y, list, mode, 0, 0, 0, 0, 1, 0, 0);
}

cChara* cGameObject::NearestChara(const cCharaList& list) const {
    return NearestCharaTo(m_rcScreen.left + m_nGraphicWidth / 2, m_rcScreen.top + m_nGraphicHeight / 2, list);
}
