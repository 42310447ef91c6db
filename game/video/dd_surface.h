#pragma once
// Surfaces: blank and from picture files, mirror cells, index maps, the
// system bitmap table, palettes, the transparent colour, palette-number
// fills, render targets and pixel locks.
#include <cstdint>
#include <string>

#include "game/video/dd_state.h"
#include "game/video/dd_types.h"
#include "lib/report_log.h"

// Result codes of DDCreateSurfaceFromFile.
constexpr int DDCS_OK = 0;
constexpr int DDCS_CREATESURFACE_ERR = 4;
constexpr int DDCS_LOADIMAGE_ERR = 8;
constexpr int DDCS_SETCOLORKEY_ERR = 9;

bool DDCreateSurface(DDSURFACEDATA* sd, int width, int height, int colorKey, int memory, int sysTexture = 0,
                     int noTexture = 0, int restore = 0);
int DDCreateSurfaceFromFile(DDSURFACEDATA* sd, const std::string& fileName, int colorKey, int bpp, int memory,
                            int sysTexture = 0, int noTexture = 0, int indexMap = 0, int mirrorW = 0,
                            int mirrorH = 0, int restore = 0);
bool DDCheckSurfaceResult(int code);
bool DDLoadSystemSurfaces(DDSURFACEDATA* surfaces, const int* indices, int count);
void DDReleaseSurface(DDSURFACEDATA* sd);
void DDAllocSurface(DDSURFACEDATA* sd);
void DDRoundTextureSize(int* width, int* height);
bool DDCheckTextureSize(int width, int height);
bool DDLoadBitmap(DDSURFACEDATA* sd, const std::string& fileName, int bpp, int indexMap, int mirrorW, int mirrorH);
bool DDReloadBitmap(DDSURFACEDATA* sd, int bpp);
bool DDCheckBitmapSize(int* tooLarge, const std::string& fileName, int maxWidth, int maxHeight);
void DDResolveSurface(DDSURFACEDATA** sd);
bool DDSetRenderTarget(int unused, DDSURFACEDATA* sd);
// Keeps DDSurfaceList pointing at records that moved (a vector grew).
void DDRelinkSurface(DDSURFACEDATA* sd);

bool DDLoadPaletteFromFile(PALETTEENTRY* palette, const std::string& fileName, int windowMode);
bool DDSetTransmit(const std::string& fileName);
bool DDSetTransmit(uint8_t red, uint8_t green, uint8_t blue);
uint32_t PalNumToRGB(uint32_t palNum);
void DDFillRectPal(DDSURFACEDATA* sd, int x, int y, int w, int h, uint32_t palNum);
void DDFillPal(DDSURFACEDATA* sd, uint32_t palNum);
void DDFillRect(DDSURFACEDATA* sd, int x, int y, int w, int h, uint32_t colour);
// Whether DDFillRect of sd with the colour sets every pixel of its rectangle
// to the colour's own value, so that nothing drawn there before shows: so
// but for a colour with an alpha below 255 on the renderer path (mixed by
// it), and a surface that cannot be drawn on.
bool DDFillRectCovers(DDSURFACEDATA* sd, uint32_t colour);
// Reads the 256 palette colours from a 16 x 16 grid of single pixels.
int DDSetPalette_UnPal(PALETTEENTRY* palette, DDSURFACEDATA* sd);
// Sets entries first..first + count - 1 of the shared 8-bit palette.
void DDSetPaletteEntries(const PALETTEENTRY* palette, int first, int count);
// The player's colour option on the twelve 16-entry ramps 16..207: tints 1 to
// 11 rotate them by tint x 16 entries towards the start (wrapping), tints 12
// to 23 fill all twelve with a copy of ramp tint - 11; tint 0 and any other
// value leave the palette as it is. The bitmaps' blend tables are built from
// the palette this leaves.
void DDTintPalette(PALETTEENTRY* palette, int tint);
// The pixel format of the primary surface into TextureInfo.
void DDGetPixelMasks();
// "DirectDraw" 16 bits: channel values packed with TextureInfo; 0 under "Direct3D".
uint32_t DDPackRGB(uint32_t red, uint32_t green, uint32_t blue);
// Shows the texture-failure text (when set) and asks the main window to close.
void DDTextureFailure();

// Pixels of a surface, held while a routine reads or writes them. Under
// "Direct3D" a render target other than BackBuffer is read into its system
// copy and written back on unlock, unless it was locked for reading only.
class cSurfaceLock {
public:
    cSurfaceLock() = default;
    explicit cSurfaceLock(DDSURFACEDATA* sd) { Lock(sd); }
    ~cSurfaceLock() { Unlock(); }
    cSurfaceLock(const cSurfaceLock&) = delete;
    cSurfaceLock& operator=(const cSurfaceLock&) = delete;
    bool Lock(DDSURFACEDATA* sd);
    // A lock whose pixels the holder only reads: nothing is written back.
    bool LockForReading(DDSURFACEDATA* sd);
    bool Unlock();
    uint8_t* Bits() const { return m_pBits; }
    int Pitch() const { return m_nPitch; }
    int Bpp() const { return m_nBpp; }
    int BytesPerPixel() const { return m_nBytesPerPixel; }
    bool Locked() const { return m_lpSD != nullptr; }
    uint8_t* Row(int y) const { return m_pBits + static_cast<std::ptrdiff_t>(y) * m_nPitch; }

private:
    DDSURFACEDATA* m_lpSD = nullptr;
    bool m_bReadOnly = false;
    uint8_t* m_pBits = nullptr;
    int m_nBpp = 32;
    int m_nBytesPerPixel = 4;
    int m_nPitch = 0;
};
// "DirectDraw" only: the surface's pixels.
bool DDLock(DDSURFACEDATA* sd, uint8_t** bits, int* pitch, int* bpp);

// Appends a blank surface and its creation arguments to a pair of containers
// (vectors or lists of records).
template <class Surfaces, class Loads>
bool DDAddListSurface(Surfaces& surfaces, Loads& loads, int width, int height, int colorKey, int memory,
                      int sysTexture = 0, int noTexture = 0) {
    const auto* oldData = surfaces.empty() ? nullptr : &surfaces.front();
    surfaces.push_back(DDSURFACEDATA());
    DDLOADDATA load;
    load.bColorKey = colorKey;
    load.nMemory = memory;
    load.bSysTexture = sysTexture;
    load.bNoTexture = noTexture;
    load.nWidth = width;
    load.nHeight = height;
    loads.push_back(load);
    if (oldData && oldData != &surfaces.front())
        for (auto& s : surfaces) DDRelinkSurface(&s);
    if (!DDCreateSurface(&surfaces.back(), width, height, colorKey, memory, sysTexture, noTexture)) {
        ErrorLog("CREATESURFACE_ERR");
        return false;
    }
    return true;
}

template <class Surfaces, class Loads>
bool DDRemoveListSurface(Surfaces& surfaces, Loads& loads, DDSURFACEDATA* sd) {
    auto s = surfaces.begin();
    auto l = loads.begin();
    for (; s != surfaces.end(); ++s) {
        if (&*s == sd) {
            DDReleaseSurface(&*s);
            surfaces.erase(s);
            if (l != loads.end()) loads.erase(l);
            for (auto& r : surfaces) DDRelinkSurface(&r);
            return true;
        }
        if (l != loads.end()) ++l;
    }
    return false;
}

template <class Surfaces>
void DDReleaseSurfaceVector(Surfaces& surfaces) {
    for (auto& s : surfaces) DDReleaseSurface(&s);
}
template <class Surfaces>
void DDReleaseSurfaceList(Surfaces& surfaces) {
    for (auto& s : surfaces) DDReleaseSurface(&s);
}
