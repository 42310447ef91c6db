// The bitmaps of the database that play needs besides the system bitmaps:
// the characters' exclusive bitmaps, the swords and the effects, each held
// in video memory and again in system memory (which draws from the first
// under the renderer), and the darkness mask around the hero.
#include <algorithm>
#include <string>

#include "game/actors/chara.h"
#include "game/loading/game_database.h"
#include "game/loading/game_system.h"
#include "game/play/play_scene.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/system_surfaces.h"
#include "lib/message_box.h"
#include "lib/report_log.h"

namespace {

constexpr int kCell = 32;
constexpr int kLightMask = 65;
constexpr int kLightHelper = 66;
constexpr int kMaxLightRadius = 2048;
constexpr int kDarkColour = 16;

// One surface of a set: its file, memory, mirroring and, under the renderer,
// whether it draws from its base's texture.
DDLOADDATA SetEntry(const std::string& file, int systemMemory, int mirrorW, int mayFail) {
    const int noTexture = systemMemory && lpDeviceData ? 1 : 0;
    return DDLOADDATA(file, 1, systemMemory, 0, noTexture, 0, mayFail, mirrorW, 0, 0, 0);
}

// Appends the entry's surfaces (their records in place first: the vectors
// were reserved, so no record moves), loads them last first, then links
// each system-memory surface to its video-memory base, `half` places before.
template <class Surfaces, class Loads>
void AppendAndLoad(Surfaces& surfaces, Loads& loads, const DDLOADDATA* entries, int count, const char* failure) {
    const int first = surfaces.Size();
    for (int j = 0; j < count; ++j) {
        surfaces.push_back(DDSURFACEDATA());
        loads.push_back(entries[j]);
    }
    for (int j = count - 1; j >= 0; --j) {
        const DDLOADDATA& e = entries[j];
        const int code = DDCreateSurfaceFromFile(&surfaces.At(first + j), e.szFileName, e.bColorKey, dwBpp, e.nMemory,
                                                 e.bSysTexture, e.bNoTexture, e.bIndexMap, e.nMirrorW, e.nMirrorH, 0);
        if (!DDCheckSurfaceResult(code)) ErrorLogF(failure, e.szFileName.c_str());
    }
    const int half = count / 2;
    for (int j = half; j < count; ++j) surfaces.At(first + j).lpAlias = &surfaces.At(first + j - half);
}

// Releases a set and makes room for `count` surfaces (none for a count of 0
// or less).
template <class Surfaces, class Loads>
void ResetSet(Surfaces& surfaces, Loads& loads, int count) {
    DDReleaseSurfaceVector(surfaces);
    surfaces.clear();
    loads.clear();
    const std::size_t room = static_cast<std::size_t>(std::max(count, 0));
    surfaces.reserve(room);
    loads.reserve(room);
}

}  // namespace

void cPlayScene::LoadSpecialBitmaps() {
    const int n = g_Database.m_vBmpCharaExc.Size();
    ResetSet(m_vExcSurfaces, m_vExcLoads, 4 * (n - 1));
    for (int k = 1; k < n; ++k) {
        const cEdBmpCharaExc& entry = g_Database.m_vBmpCharaExc.At(k);
        // Giant cells are mirrored in cells of their own side (brought into
        // the range the drawing reads them in).
        const int w = entry.m_bGiant ? kCell * std::clamp(entry.m_nGiantScale, 1, 16) : kCell;
        const std::string& path = entry.m_strPath;
        const DDLOADDATA entries[4] = {SetEntry(path, 0, 0, 0), SetEntry(path, 0, w, 0), SetEntry(path, 1, 0, 0),
                                       SetEntry(path, 1, w, 0)};
        AppendAndLoad(m_vExcSurfaces, m_vExcLoads, entries, 4, "専用bmp %s 読み込み失敗！");
    }
}

void cPlayScene::LoadSwords() {
    const int n = g_Database.m_vSwordType.Size();
    ResetSet(m_vSwordSurfaces, m_vSwordLoads, 4 * n);
    for (int k = 0; k < n; ++k) {
        const cEdSwordType& entry = g_Database.m_vSwordType.At(k);
        const DDLOADDATA entries[4] = {SetEntry(entry.m_strPathLeft, 0, 0, 0), SetEntry(entry.m_strPathRight, 0, 0, 0),
                                       SetEntry(entry.m_strPathLeft, 1, 0, 0), SetEntry(entry.m_strPathRight, 1, 0, 0)};
        AppendAndLoad(m_vSwordSurfaces, m_vSwordLoads, entries, 4, "ソード %s 読み込み失敗！");
    }
}

void cPlayScene::LoadEffects() {
    const int n = g_Database.m_vEffect.Size();
    ResetSet(m_vEffectSurfaces, m_vEffectLoads, 2 * n - 2);
    for (int k = 1; k < n; ++k) {
        const std::string& path = g_Database.m_vEffect.At(k).m_strPath;
        const DDLOADDATA entries[2] = {SetEntry(path, 0, 0, 1), SetEntry(path, 1, 0, 1)};
        AppendAndLoad(m_vEffectSurfaces, m_vEffectLoads, entries, 2, "エフェクト %s 読み込み失敗！");
    }
}

void cPlayScene::BuildLightSurfaces() {
    DDSURFACEDATA* mask = &g_SystemSurfaces[kLightMask];
    DDSURFACEDATA* helper = &g_SystemSurfaces[kLightHelper];
    DDReleaseSurface(mask);
    DDReleaseSurface(helper);
    m_pViewMask = mask;
    const cChara* hero = Hero();
    const int r = hero ? std::clamp(hero->m_nSight, 0, kMaxLightRadius) : 0;
    const int w = 1280 + 2 * r;
    const int h = 960 + 2 * r;
    // A mask that cannot be made shows no light at all (the overlay draws
    // nothing without pixels); the program closes in order.
    if (!DDCreateSurface(mask, w, h, 1, 1)) {
        OutOfMemory();
        return;
    }
    DDFillPal(mask, kDarkColour);
    if (r == 0) return;
    const int shape = hero->m_Def.m_SightShape;
    if (shape == 1 || shape == 2) {
        if (!DDCreateSurface(helper, 2 * r, 2 * r, 1, 1)) {
            DDReleaseSurface(mask);
            OutOfMemory();
            return;
        }
        // The transparent colour: palette colour 0 of 8-bit bitmaps, else
        // the screen's packed key.
        if (g_System.m_nColourMode == 0 || lpDeviceData)
            DDFillPal(helper, 0);
        else
            DDFillRect(helper, 0, 0, 2 * r, 2 * r, dwColorKey);
        DDCircleBlt(mask, w >> 1, h >> 1, w, h, r, 1, helper, r, r, 0);
        return;
    }
    DDFillRectPal(mask, (w >> 1) - r, (h >> 1) - r, 2 * r, 2 * r, 0);
}
