/*
 * Brings surfaces back after loss on two paths, chosen by whether a renderer device exists. On the
 * device path every texture and font glyph texture is dropped, and the diffuse, colour and alpha
 * operations are reset. Each listed surface is then re-created, either reloading its picture or
 * coming back blank with bLost set, and the fonts refill. The other path clears the lost marks of
 * the screen and system surfaces, reloads lost pictures, resends an 8-bit palette and restores the
 * fonts. A test hook marks those surfaces lost.
 */
#include "game/video/dd_restore.h"

#include "game/video/dd_font.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "lib/report_log.h"
#include "platform/video/glyph_font.h"
#include "platform/video/pixels.h"

namespace {

// A surface with a name other than "E" is reloaded from its file; the rest come back blank.
bool IsFromFile(const DDSURFACEDATA* sd) { return !sd->szFileName.empty() && sd->szFileName != "E"; }

bool IsLost(const DDSURFACEDATA& sd) { return sd.lpDDData && sd.lpDDData->bLostSurface; }

void MarkLost(DDSURFACEDATA& sd) {
    if (!sd.lpDDData || !sd.lpDDData->lpDDSurface) return;
    sd.lpDDData->bLostSurface = 1;
    // Also clears the pixels, so they really are gone until restored.
    sd.lpDDData->lpDDSurface->Fill(nullptr, 0);
}

}  // namespace

int DDRestoreSurface() {
    if (!lpDeviceData) {
        ErrorLogF("DDではDDRestoreSurfaceは未対応");
        return 1;
    }
    for (cSurfaceListEntry& e : DDSurfaceList) {
        if (!e.sd->lpDT) continue;
        delete e.sd->lpDT->lpTexture;
        e.sd->lpDT->lpTexture = nullptr;
    }
    int i = 0;
    for (Font* font : g_FontList) {
        ErrorLogF("Font i = %d", i++);
        if (font->m_Glyphs) font->m_Glyphs->ForgetTextures();
    }
    // The software renderer can always be reset: there is no state in which
    // the restore has to wait for the display.
    lpDeviceData->bDeviceLost = false;
    DDResetDiffuse();
    DDResetColorOp();
    DDResetAlphaOp();
    for (cSurfaceListEntry& e : DDSurfaceList) {
        DDSURFACEDATA* sd = e.sd;
        if (!sd->lpDT) continue;
        if (IsFromFile(sd)) {
            DDCreateSurfaceFromFile(sd, sd->szFileName, sd->lpDT->bColorKey, dwBpp, sd->nMemory, sd->lpDT->bSystemMem,
                                    sd->lpAlias != nullptr, 0, sd->nMirrorW, sd->nMirrorH, 1);
        } else {
            DDCreateSurface(sd, sd->nWidth, sd->nHeight, sd->lpDT->bColorKey, sd->nMemory, sd->lpDT->bSystemMem,
                            sd->lpAlias != nullptr, 1);
            // Blank surfaces get bLost so their owners redraw them.
            sd->bLost = 1;
        }
    }
    for (Font* font : g_FontList) font->Restore();
    return 1;
}

int DDRestore() {
    if (lpDeviceData) {
        ErrorLogF("D3DではDDRestoreは未対応");
        return 1;
    }
    // Nothing is done unless the primary surface is lost, whatever the state of the others.
    if (!IsLost(PrimarySD)) return 1;
    PrimarySD.lpDDData->bLostSurface = 0;
    if (IsLost(BackBuffer)) BackBuffer.lpDDData->bLostSurface = 0;
    for (int k = 0; lpSystemSD && k < nSystemCount; ++k) {
        DDSURFACEDATA& sd = lpSystemSD[k];
        if (!IsLost(sd)) continue;
        sd.lpDDData->bLostSurface = 0;
        // Surfaces with nMemory 1 only lose the mark; they are neither reloaded nor flagged.
        if (sd.nMemory == 1) continue;
        if (IsFromFile(&sd))
            DDReloadBitmap(&sd, dwBpp);
        else
            sd.bLost = 1;
    }
    if (dwBpp == 8) DDSetPaletteEntries(PalCurrent, 0, 256);
    for (Font* font : g_FontList) font->Restore();
    return 1;
}

bool DDIsSurfaceLost(const DDSURFACEDATA& sd) { return IsLost(sd); }

bool DDRestoreLostSurface(DDSURFACEDATA* sd) {
    if (!sd || !IsLost(*sd)) return true;
    sd->lpDDData->bLostSurface = 0;
    if (sd->nMemory == 1) return true;
    // bLost is set for pictures too, before the reload whose result is returned.
    sd->bLost = 1;
    return !IsFromFile(sd) || DDReloadBitmap(sd, dwBpp);
}

void DDLoseSurfacesForTest() {
    if (lpDeviceData) return;
    MarkLost(PrimarySD);
    MarkLost(BackBuffer);
    for (int k = 0; lpSystemSD && k < nSystemCount; ++k) MarkLost(lpSystemSD[k]);
    for (Font* font : g_FontList) {
        MarkLost(font->m_Work);
        if (font->m_lpFastFont_Half) MarkLost(font->m_lpFastFont_Half->m_Surface);
        if (font->m_lpFastFont_FullAdd) MarkLost(font->m_lpFastFont_FullAdd->m_Surface);
    }
}
