// One frame of play composed on the back buffer: backgrounds, pictures,
// blocks, the actors in their display layers, the front backgrounds and
// blocks, the hero's light, effects, messages, the screen effect, the status
// bar, the caption, colour cycling and the screen colour. Drawing is also
// where finished presentations end: a dead NPC leaves play, the dead hero's
// end decides the restart, finished effects, messages and pictures go.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/actors/actor_math.h"
#include "game/actors/graphic_cells.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/play/block_cells.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_route.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_font.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/palette_effects.h"
#include "game/video/system_surfaces.h"

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kMarkBitmap = 43;     // "bmp\Mark.bmp"
constexpr int kShotWorkSheet = 63;  // and 64
constexpr int kEmptyColour = 16;
constexpr int kLayers = 8;
constexpr int kMaxTiles = 1000;  // pieces per row, and rows
constexpr int kPausePhase = 3;
constexpr int kTermToTitle = 25;
constexpr int kTermQuit = 26;
constexpr int kCaptionY = 456;

// A tile origin inside [0, extent).
int Wrap(int64_t position, int extent) {
    const int64_t m = position % extent;
    return static_cast<int>(m < 0 ? m + extent : m);
}

// The background image tiled over the screen from source (ox, oy).
void TileBackground(DDSURFACEDATA* dest, DDSURFACEDATA* image, int ox, int oy, int key) {
    const int w = image->nWidth;
    const int h = image->nHeight;
    if (w <= 0 || h <= 0) return;
    DDBeginBatch(0);
    int y = 0, sy = Wrap(oy, h), band = h - sy;
    for (int rows = 0; y < kScreenH && rows < kMaxTiles; ++rows) {
        int x = 0, sx = Wrap(ox, w), piece = w - sx;
        for (int pieces = 0; x < kScreenW && pieces < kMaxTiles; ++pieces) {
            DDBlt(dest, x, y, piece, band, image, sx, sy, key);
            x += piece;
            sx = 0;
            piece = w;
        }
        y += band;
        sy = 0;
        band = h;
    }
    DDEndBatch();
}

// The source position of a background on one axis: a running offset while
// it scrolls by itself, else the view's distance from the stage's edge
// scaled by the rate.
int BackgroundOrigin(const cScrollAxis& axis, int automatic, double offset, double rate) {
    const int margin = axis.m_nMargin * 32;
    if (automatic) return TruncToInt(offset + axis.m_dPos - margin);
    return TruncToInt((static_cast<double>(TruncToInt(axis.m_dPos + 0.5)) - margin) * rate);
}

// Entries past the eighth have no surface slot.
int BackgroundCount() { return std::min(g_LoadedStage.m_Backs.Size(), kBackgroundSlots); }

bool InLayer(int depth, int layer, bool allLayers) { return allLayers || depth == layer; }

bool g_EveryLayerWalk = false;

// The bit of a layer in a mask of layers; none for a depth outside them.
unsigned LayerBit(int depth) { return depth >= 0 && depth < kLayers ? 1u << depth : 0u; }

// One layer's walk of an actor list: each actor of the layer (every one when
// layers are off) handed to draw in list order. `seen` holds the layers the
// list's last walk found actors in: a layer without one has nothing to
// draw, and its walk is left out; a walk made records them again.
template <class List, class Depth, class Draw>
void WalkLayer(List& list, int layer, bool allLayers, uint8_t& seen, const Depth& depth, const Draw& draw) {
    if (!allLayers && !g_EveryLayerWalk && (seen & LayerBit(layer)) == 0) {
#ifdef T4_CHECK_SHORTCUTS
        // The sanitizer build holds the layers kept to the actors' own.
        for (auto& actor : list)
            if (depth(actor) == layer) {
                std::fprintf(stderr, "an actor's display layer changed after its list's layers were read\n");
                std::abort();
            }
#endif
        return;
    }
    unsigned found = 0;
    for (auto& actor : list) {
        const int d = depth(actor);
        found |= LayerBit(d);
        if (InLayer(d, layer, allLayers)) draw(actor);
    }
    seen = static_cast<uint8_t>(found);
}

}  // namespace

void cPlayScene::DrawScene(int full, int hold, int timeWarning, int captions) {
    DDSURFACEDATA* dest = &BackBuffer;
    DDSURFACEDATA& sheetA = g_SystemSurfaces[kShotWorkSheet];
    DDSURFACEDATA& sheetB = g_SystemSurfaces[kShotWorkSheet + 1];
    if (sheetA.bLost || sheetB.bLost) {
        BuildShotSheets();
        sheetA.bLost = sheetB.bLost = 0;
    }
    // The screen effect reads the finished frame back.
    if (m_ScreenEffect.m_sEffect != 0) DDUseVirBackBuffer(1);
    ScrollBackgrounds();
    DrawBackgrounds(dest, 0);
    if (!full && m_nPhase == kPausePhase && g_System.m_bHideObjectsOnPause) {
        DrawBackgrounds(dest, 1);
        DrawScreenColor(hold);
        return;
    }
    DrawPictures(dest, 0, hold);
    DrawBlocks(dest, 0);
    const bool layersOn = g_LoadedStage.m_UseDepth != 0;
    sLayersSeen seen;
    for (int layer = 0; layer < (layersOn ? kLayers : 1); ++layer) DrawLayer(dest, layer, !layersOn, hold, seen);
    DrawBackgrounds(dest, 1);
    DrawBlocks(dest, 1);
    if (!g_PlayerList.empty()) g_PlayerList.front().DrawHeroOverlay(dest);
    DrawPictures(dest, 1, hold);
    DrawEffects(dest, hold);
    DrawMessages(dest, hold);
    RunScreenEffect(hold);
    DrawHud(dest);
    DrawTimeLimit(dest, timeWarning);
    if (captions) DrawCaption(dest);
    AnimatePalette();
    DrawScreenColor(hold);
}

void cPlayScene::SetEveryLayerWalk(bool on) { g_EveryLayerWalk = on; }

void cPlayScene::DrawLayer(DDSURFACEDATA* dest, int layer, bool allLayers, int hold, sLayersSeen& seen) {
    if (!g_PlayerList.empty() && InLayer(g_PlayerList.front().m_Def.m_Depth, layer, allLayers) && DrawHero(hold))
        seen = sLayersSeen();  // the new stage's lists are not read yet

    DDBeginBatch(1);
    DDSetBatchPriority(&g_SystemSurfaces[kMarkBitmap]);
    WalkLayer(
        g_ItemList, layer, allLayers, seen.items, [](const cItemObject& item) { return int{item.m_Def.m_Depth}; },
        [&](cItemObject& item) {
            if (!item.m_bPresent || item.m_bCarried) return;
            item.UpdateScreenRect();
            item.DrawItem(dest, hold);
        });
    DDEndBatch();

    {
        cNpcWalk walk(*this);
        WalkLayer(
            g_NpcList, layer, allLayers, seen.npcs, [](const cNpc& npc) { return int{npc.m_Def.m_Depth}; },
            [&](cNpc& npc) {
                if (!IsRemoved(&npc) && DrawNpc(npc, hold) == 1) RemoveNpc(npc);
            });
    }

    DDBeginBatch(0);
    WalkLayer(
        m_lstShots, layer, allLayers, seen.shots, [](const cShotObject& shot) { return int{shot.m_Def.m_Z}; },
        [&](cShotObject& shot) {
            if (shot.IsOnScreen()) shot.Draw(dest, hold);  // places its screen rectangle first
        });
    DDEndBatch();
}

bool cPlayScene::DrawHero(int hold) {
    DDSURFACEDATA* dest = &BackBuffer;
    cHero& hero = g_PlayerList.front();
    hero.UpdateScreenRect();
    if (hero.m_bDead != 1) {
        hero.DrawHero(dest, hold);
        hero.DrawHpGauge(dest);
        hero.DrawSpGauge(dest);
        return false;
    }
    if (hero.DrawDying(dest, hold) != 1) return false;
    const int gameMode = g_SceneRoute.m_nGameMode;
    const bool singleStageTest = g_FromEditor && g_SingleStage;
    if (g_SceneRoute.m_nPlayMode == kPlayModeReplay) {
        g_Story.RestoreStageStart(1, gameMode, singleStageTest);
        SetStage(1, 1);
        m_nPhase = 1;
        m_nSubState = 0;
        return true;
    }
    if (!TakeLife(g_Story)) {
        m_nPhase = 6;
        m_nSubState = 0;
        return false;
    }
    if (g_LoadedStage.m_StockIn) g_Story.ResetStockAfterDeath();
    g_Story.RestoreStageStart(0, gameMode, singleStageTest);
    if (gameMode == kGameModeStory && g_System.m_bMapOnDeath) {
        m_nSubState = 0;
        m_nPhase = 5;
        return false;
    }
    SetStage(1, 0);
    m_nPhase = 1;
    m_nSubState = 0;
    return true;
}

int cPlayScene::DrawNpc(cNpc& npc, int hold) {
    DDSURFACEDATA* dest = &BackBuffer;
    if (npc.m_bDead) {
        npc.UpdateScreenRect();
        return npc.DrawDying(dest, hold) == 1 ? 1 : 0;
    }
    if (!npc.m_bPresent) {
        // A character out of play still finishes the jump it began.
        if (npc.m_bJumping) {
            npc.UpdateScreenRect();
            npc.CurrentFrame(hold);
            npc.AdvanceEffectOnly(hold);
        }
        return 0;
    }
    // A transparent character only advances its animation and effect here;
    // the draw places the others' screen rectangles.
    if (npc.m_Def.m_Transparent) npc.UpdateScreenRect();
    npc.DrawWithEffect(dest, hold);
    npc.DrawHpGauge(dest);
    npc.DrawSpGauge(dest);
    if (!npc.m_Def.m_Transparent) npc.DrawCarriedIcon(dest);
    return 0;
}

void cPlayScene::ScrollBackgrounds() {
    for (int i = 0; i < BackgroundCount(); ++i) {
        cEdStageBack& back = g_LoadedStage.m_Backs.At(i);
        const DDSURFACEDATA& image = g_SystemSurfaces[kBackgroundSlot + i];
        auto step = [](double& offset, double rate, int extent) {
            offset -= rate;
            if (offset < 0)
                offset += extent;
            else if (offset >= extent)
                offset -= extent;
        };
        if (back.m_AutoX) step(back.m_ExtraX, back.m_ScrollRateX, image.nWidth);
        if (back.m_AutoY) step(back.m_ExtraY, back.m_ScrollRateY, image.nHeight);
    }
}

void cPlayScene::DrawBackgrounds(DDSURFACEDATA* dest, int front) {
    const int count = BackgroundCount();
    bool anyShown = false;
    for (int i = 0; i < count; ++i) anyShown = anyShown || g_LoadedStage.m_Backs.At(i).m_ShowAtStart;
    if (!front && !anyShown) {
        DDFillRectPal(dest, 0, 0, kScreenW, kScreenH, kEmptyColour);
        return;
    }
    auto inPass = [front](const cEdStageBack& back) { return (back.m_BackInFront != 0) == (front != 0) && back.m_ShowAtStart; };
    // A colour background fills the whole screen: where its colour is set,
    // not mixed, nothing this pass drew before it is seen, and it is not
    // drawn (two colour backgrounds are one fill).
    uint32_t colours[kBackgroundSlots] = {};
    int firstSeen = 0;
    for (int i = 0; i < count; ++i) {
        const cEdStageBack& back = g_LoadedStage.m_Backs.At(i);
        if (!inPass(back) || !back.m_ByColour) continue;
        colours[i] = PalNumToRGB(static_cast<uint32_t>(back.m_ColourNo));
        if (DDFillRectCovers(dest, colours[i])) firstSeen = i;
    }
    int drawn = 0;
    for (int i = 0; i < count; ++i) {
        const cEdStageBack& back = g_LoadedStage.m_Backs.At(i);
        if (!inPass(back)) continue;
        if (back.m_ByColour) {
            if (i >= firstSeen) DDFillRect(dest, 0, 0, kScreenW, kScreenH, colours[i]);
            ++drawn;
            continue;
        }
        DDSURFACEDATA* image = &g_SystemSurfaces[kBackgroundSlot + i];
        if (!SurfaceExists(image)) continue;
        if (i >= firstSeen) {
            const int ox = BackgroundOrigin(m_AxisX, back.m_AutoX, back.m_ExtraX, back.m_ScrollRateX);
            const int oy = BackgroundOrigin(m_AxisY, back.m_AutoY, back.m_ExtraY, back.m_ScrollRateY);
            // The first back background is drawn opaque.
            TileBackground(dest, image, ox, oy, (!front && drawn == 0) ? 0 : 1);
        }
        ++drawn;
    }
    if (!front && drawn == 0) DDFillRectPal(dest, 0, 0, kScreenW, kScreenH, kEmptyColour);
}

void cPlayScene::DrawBlocks(DDSURFACEDATA* dest, int front) {
    const int sx = TruncToInt(m_AxisX.m_dPos);
    const int sy = TruncToInt(m_AxisY.m_dPos);
    const int c0 = sx >> 5, r0 = sy >> 5, fx = sx & 31, fy = sy & 31;
    cChara* hero = Hero();
    DDBeginBatch(1);
    DDSetBatchPriority(&g_SystemSurfaces[kMarkBitmap]);
    for (int row = 0; row < 16; ++row) {
        const int64_t r = int64_t{r0} + row;
        if (r < 0 || r >= m_AxisY.m_nGridCells) continue;
        for (int column = 0; column < 21; ++column) {
            const int64_t c = int64_t{c0} + column;
            if (c < 0 || c >= m_AxisX.m_nGridCells) continue;
            cBlockCell& cell = g_BlockCells.At(CellIndex(static_cast<int>(c), static_cast<int>(r)));
            if (cell.m_GraphicNo == 0 || (cell.m_InFront != 0) != (front != 0) || cell.m_Transparent != 0) continue;
            if (!BlockConditionsMet(cell, hero)) continue;
            cell.Draw(dest, column * 32 - fx, row * 32 - fy);
        }
    }
    DDEndBatch();
}

void cPlayScene::DrawPictures(DDSURFACEDATA* dest, int front, int hold) {
    auto surface = m_lstPictureSurfaces.begin();
    for (auto picture = m_lstPictures.begin(); picture != m_lstPictures.end();) {
        const bool hasSurface = surface != m_lstPictureSurfaces.end();
        const auto nextSurface = hasSurface ? std::next(surface) : surface;
        if ((picture->m_bInFront != 0) == (front != 0) &&
            picture->Draw(dest, hasSurface ? &*surface : nullptr, hold) == 1) {
            picture = ErasePicture(picture);
        } else {
            ++picture;
        }
        surface = nextSurface;
    }
}

void cPlayScene::DrawEffects(DDSURFACEDATA* dest, int hold) {
    DDBeginBatch(0);
    for (auto effect = m_lstEffects.begin(); effect != m_lstEffects.end();) {
        if (effect->Draw(dest, hold) == 1)
            effect = m_lstEffects.erase(effect);
        else
            ++effect;
    }
    DDEndBatch();
}

void cPlayScene::DrawMessages(DDSURFACEDATA* dest, int hold) {
    for (auto message = m_lstMessages.begin(); message != m_lstMessages.end();) {
        // A finished message has already given its window surface back.
        if (message->Draw(dest, hold) == 1)
            message = m_lstMessages.erase(message);
        else
            ++message;
    }
}

void cPlayScene::DrawCaption(DDSURFACEDATA* dest) {
    int term;
    if (g_SingleStage)
        term = kTermQuit;
    else if (g_FromEditor)
        term = kTermToTitle;
    else
        return;
    if (!m_pFonts || !g_System.m_Terms.InRange(term)) return;
    const std::string& text = g_System.m_Terms.At(term);
    const int x = SatInt(320 - static_cast<int64_t>(text.size()) * 8);
    m_pFonts[1].Printf(dest, x, kCaptionY, "%s", text.c_str());
}
