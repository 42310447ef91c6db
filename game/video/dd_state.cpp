/*
 * Starts, holds and tears down the drawing library's global state for both paths. DDInit copies
 * its arguments into the globals, then builds either a renderer over a back-buffer surface with a
 * virtual back buffer and work surface (the device record), or screen-format surfaces sharing one
 * palette (the mode record). A function-local cVideoObjects owns the platform objects behind those
 * globals and outlives each start; DDRelease frees them and ResetLibraryState returns every global
 * to its pre-DDInit value. Finished frames leave through DDPresent or DDFlip to whatever presenter
 * the shell set with DDSetPresenter.
 */
#include "game/video/dd_state.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_pixels.h"
#include "game/video/dd_surface.h"
#include "lib/gfx_state.h"
#include "lib/report_log.h"
#include "platform/video/pixels.h"
#include "platform/video/presenter.h"

using platform::video::PixelFormat;
using platform::video::Renderer;
using platform::video::Surface;

int bD3D = 0;
win::HWND hWnd = nullptr;
int dwWidth = 0, dwHeight = 0, dwBpp = 0, dwBytesPerPixel = 0;
int nWindowMode = 1;
int bVSync = 0;
int nBackBufferCount = 1;
int dwRefreshRate = 0;
int bSetRefresh = 0;
// The caller's system surface array and load table, both indexed 0 to nSystemCount - 1; DDRelease
// releases the surfaces in the array but frees neither array.
DDSURFACEDATA* lpSystemSD = nullptr;
DDLOADDATA* lpSystemTable = nullptr;
int nSystemCount = 0;
uint8_t bInitialised = 0;
uint32_t dwColorKey = 0;
// A "DirectDraw" start creates lpModeData and a "Direct3D" start creates lpDeviceData; which one
// is non-null picks the branch every function below takes.
DDMODEDATA* lpModeData = nullptr;
D3DDEVICEDATA* lpDeviceData = nullptr;
platform::video::Palette* lpDDPalette = nullptr;
PIXELFORMATINFO BackBufferInfo, TextureInfo;
DDSURFACEDATA BackBuffer, VirBackBuffer, WorkSD, PrimarySD, SysWorkSD;
PALETTEENTRY PalEntries[256];
PALETTEENTRY PalCurrent[256];
std::list<cSurfaceListEntry> DDSurfaceList;

namespace {

// What stands in for the platform objects of the two paths: the renderer
// with its back buffer ("Direct3D"), the palette and screen format
// ("DirectDraw").
struct cVideoObjects {
    // The pixels the renderer draws into; BackBuffer.lpDT->lpSurface points at it, so it is reset
    // only after the renderer built on it.
    std::unique_ptr<Surface> backSurface;
    std::unique_ptr<Renderer> renderer;
    // Texels computed by the library on their way to the renderer; it grows
    // to the largest draw and dies before its renderer.
    std::unique_ptr<platform::video::Texture> scratch;
    std::unique_ptr<platform::video::Palette> palette;
    PixelFormat backFormat = PixelFormat::XRGB8888;
    PixelFormat textureFormat = PixelFormat::ARGB8888;
    PixelFormat screenFormat = PixelFormat::XRGB8888;
    // Not owned; null makes ShowFrame drop the frame and setGdiMode answer true.
    platform::video::cFramePresenter* presenter = nullptr;
    // One-shot test switch: the next DDInitD3D skips the renderer and clears the flag whether or
    // not a renderer was due.
    bool failNextRenderer = false;
    std::set<std::string> failedCalls;  // already in the error log
};
// The objects come into being on first use and persist across DDRelease; only their members are
// reset, and the presenter is left as set.
cVideoObjects& Objects() {
    static cVideoObjects objects;
    return objects;
}

// Fills the shift/maximum record for a format: RGB565, ARGB1555 and ARGB8888 have their own rows;
// any other format, XRGB8888 included, takes the ARGB8888 row but with 0 in the last member where
// ARGB8888 has 255.
PIXELFORMATINFO InfoOf(PixelFormat f) {
    PIXELFORMATINFO i;
    switch (f) {
    case PixelFormat::RGB565: i = {11, 5, 0, 16, 31, 63, 31, 0}; break;
    case PixelFormat::ARGB1555: i = {10, 5, 0, 15, 31, 31, 31, 1}; break;
    case PixelFormat::ARGB8888: i = {16, 8, 0, 24, 255, 255, 255, 255}; break;
    default: i = {16, 8, 0, 24, 255, 255, 255, 0}; break;
    }
    return i;
}

// Publishes the started library to g_Graphics; the two lambdas read Objects() when called, so a
// presenter or renderer set later is the one they use.
void SetGraphicsState() {
    g_Graphics.bInitDone = true;
    g_Graphics.hWnd = hWnd;
    g_Graphics.nWidth = dwWidth;
    g_Graphics.nHeight = dwHeight;
    g_Graphics.nBpp = dwBpp;
    g_Graphics.bWindowed = nWindowMode != 0;
    g_Graphics.bDirect3D = lpDeviceData != nullptr;
    g_Graphics.bDirectDraw = lpModeData != nullptr;
    g_Graphics.setGdiMode = [](bool on) {
        platform::video::cFramePresenter* p = Objects().presenter;
        return p ? p->SetDialogMode(on) : true;
    };
    // Closes only the device record's scene flag and flushes pending renderer work.
    g_Graphics.endScene = [] {
        if (lpDeviceData) lpDeviceData->bSceneOpen = 0;
        if (Objects().renderer) Objects().renderer->Flush();
    };
}

void ShowFrame(Surface& surface, const platform::video::Palette* palette) {
    platform::video::cFramePresenter* p = Objects().presenter;
    if (p) p->PresentSurface(surface, palette);
}

// The display is made by the presenter; the library only opens its back
// buffer and renderer. Display-mode and refresh-rate changes have no place
// on a desktop that scales the Game's window, and the driver-version check
// has nothing to read.
bool DDInitD3D(int width, int height, int bpp) {
    cVideoObjects& o = Objects();
    // The scratch texture belongs to the previous renderer, so it goes before a new one is made.
    o.scratch.reset();
    lpDeviceData = new D3DDEVICEDATA();
    // DDCheckTextureSize compares every rounded texture size against these limits.
    lpDeviceData->nMaxTextureWidth = 16384;
    lpDeviceData->nMaxTextureHeight = 16384;
    // Windowed 16-bit runs draw into ARGB1555, full-screen ones into RGB565; textures are ARGB1555
    // either way, which is the pair Texture16ToBack16 converts between.
    if (bpp == 16) {
        o.backFormat = nWindowMode ? PixelFormat::ARGB1555 : PixelFormat::RGB565;
        o.textureFormat = PixelFormat::ARGB1555;
        BackBufferInfo = InfoOf(o.backFormat);
        TextureInfo = InfoOf(PixelFormat::ARGB1555);
    } else if (bpp == 32) {
        o.backFormat = PixelFormat::XRGB8888;
        o.textureFormat = PixelFormat::ARGB8888;
        TextureInfo = InfoOf(PixelFormat::ARGB8888);
    } else {
        return false;
    }
    lpDeviceData->fmtBackBuffer = static_cast<int>(o.backFormat);
    lpDeviceData->fmtTexture = static_cast<int>(o.textureFormat);
    o.backSurface = Surface::Create(width, height, o.backFormat);
    // The renderer is made only over an existing back surface and only when no test has asked for
    // a failure; either gap leaves renderer null and ends the start below.
    if (o.backSurface && !o.failNextRenderer) o.renderer = Renderer::Create(*o.backSurface);
    o.failNextRenderer = false;
    if (!o.renderer) {
        ErrorLog("CreateDevice Err");
        return false;
    }
    ReportLogAndError("Device HAL-SOFT");
    ReportLogAndError("%s", o.backFormat == PixelFormat::XRGB8888 ? "X8R8G8B8"
                            : o.backFormat == PixelFormat::RGB565 ? "R5G6B5"
                                                                  : "A1R5G5B5");
    // The back buffer starts black before the first frame; the diffuse and blend operations take
    // their defaults.
    o.backSurface->Fill(nullptr, 0);
    DDResetDiffuse();
    DDResetColorOp();
    DDResetAlphaOp();

    // BackBuffer carries the back surface through lpSurface with no texture and takes texture
    // number 0, so textures made afterwards are numbered from 1.
    DDAllocSurface(&BackBuffer);
    BackBuffer.nWidth = BackBuffer.nTexWidth = width;
    BackBuffer.nHeight = BackBuffer.nTexHeight = height;
    BackBuffer.nMemory = 0;
    BackBuffer.szType = "BackBuffer";
    BackBuffer.lpDT->lpSurface = o.backSurface.get();
    BackBuffer.lpDT->bRenderTarget = 1;
    BackBuffer.lpDT->nDescWidth = width;
    BackBuffer.lpDT->nDescHeight = height;
    BackBuffer.lpDT->nTexNo = 0;
    lpDeviceData->nNextTexture = 1;

    // Run before VirBackBuffer exists: it records VirBackBuffer as lpTarget (off selects it) but
    // sets no render target, since that record has no texture yet.
    DDUseVirBackBuffer(0);
    lpDeviceData->bCopyingVir = 0;
    // Creating the texture clears it and then reselects lpDeviceData->lpTarget, which is this
    // record, so the virtual back buffer becomes the drawing target; WorkSD's creation reselects
    // it again.
    DDCreateSurface(&VirBackBuffer, width, height, 0, 0);
    VirBackBuffer.szType = "VirBackBuffer";
    DDCreateSurface(&WorkSD, width, height, 0, 0);
    WorkSD.szType = "WorkSD";
    return true;
}

// Unlisted depths fall to XRGB8888, but DDInitDirectDraw rejects anything other than 8, 16, 24 or
// 32 first.
PixelFormat ScreenFormatOf(int bpp) {
    switch (bpp) {
    case 8: return PixelFormat::Index8;
    case 16: return PixelFormat::RGB565;
    case 24: return PixelFormat::RGB24;
    default: return PixelFormat::XRGB8888;
    }
}

// Gives a screen record its own plain surface in the screen format.
bool CreateScreenSurface(DDSURFACEDATA& sd, int width, int height, const char* type) {
    DDAllocSurface(&sd);
    // The record takes ownership of the released surface; DDReleaseSurface deletes it.
    sd.lpDDData->lpDDSurface = Surface::Create(width, height, Objects().screenFormat, lpDDPalette).release();
    if (!sd.lpDDData->lpDDSurface) return false;
    sd.lpDDData->lpDDSurface->Fill(nullptr, 0);
    sd.nWidth = sd.nTexWidth = width;
    sd.nHeight = sd.nTexHeight = height;
    sd.nMemory = 0;
    sd.szType = type;
    return true;
}

// "DirectDraw": the surfaces are plain pixel blocks in the screen's format;
// the palette is the one every 8-bit surface shares. In a window the Game
// keeps its own depth: the presenter converts, whatever the desktop has.
int DDInitDirectDraw(int width, int height, int bpp) {
    cVideoObjects& o = Objects();
    SysWorkSD.nMemory = 1;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        ReportLogAndError("SetDisplayMode Err");
        // The return codes are those DDCheckInitResult names: 3 display mode, 4 surface creation,
        // 5 attached surface.
        return 3;
    }
    o.screenFormat = ScreenFormatOf(bpp);
    // The palette exists before any surface because every screen surface is created with
    // lpDDPalette.
    o.palette = std::make_unique<platform::video::Palette>();
    lpDDPalette = o.palette.get();
    if (!CreateScreenSurface(PrimarySD, width, height, "Primary")) {
        ReportLogAndError("Primary CreateSurface Err");
        return 4;
    }
    if (!CreateScreenSurface(BackBuffer, width, height, "BackBuffer")) {
        ReportLogAndError("GetAttachedSurface Err");
        return 5;
    }
    // Goes through DDCreateSurface, which needs lpModeData; DDInit creates it before calling here.
    if (!DDCreateSurface(&SysWorkSD, width, height, 0, 1)) return 4;
    PALETTEENTRY entries[256];
    // Entry i gets red i and blue 0; windowed, entries 0 to 9 and 246 to 255 get green 0 and
    // PC_EXPLICIT, the rest green i and PC_RESERVED. For example i = 5 windowed gives {5, 0, 0}, i
    // = 100 gives {100, 100, 0}.
    for (int i = 0; i < 256; ++i) {
        const bool windowedStatic = nWindowMode && (i < 10 || i > 245);
        entries[i] = PALETTEENTRY{uint8_t(i), uint8_t(windowedStatic ? 0 : i), 0,
                                  windowedStatic ? PC_EXPLICIT : PC_RESERVED};
    }
    // Full screen, every entry has green i, and entry 0 alone has blue 255.
    if (!nWindowMode) entries[0].peBlue = 255;
    platform::video::Rgba colours[256];
    // Only the colours reach the platform palette, all opaque; the entry flags stay behind.
    for (int i = 0; i < 256; ++i) colours[i] = {entries[i].peRed, entries[i].peGreen, entries[i].peBlue, 255};
    lpDDPalette->Set(0, 256, colours);
    // Above 8 bits, TextureInfo takes the screen format's shifts and maxima, which ScreenPixel and
    // PaletteIndexByValue pack with.
    if (bpp > 8) DDGetPixelMasks();
    return 0;
}

// The library as it was before DDInit, statics included, so that a later
// start (the shell's fall-back, the next test) begins afresh. The objects
// are released; the presenter stays, as the shell set it.
void ResetLibraryState() {
    // The five fixed records are released, then value-reset so no pointer to a freed part
    // survives.
    for (DDSURFACEDATA* sd : {&BackBuffer, &VirBackBuffer, &WorkSD, &PrimarySD, &SysWorkSD}) {
        DDReleaseSurface(sd);
        *sd = DDSURFACEDATA();
    }
    bD3D = 0;
    hWnd = nullptr;
    dwWidth = dwHeight = dwBpp = dwBytesPerPixel = 0;
    nWindowMode = 1;
    bVSync = 0;
    nBackBufferCount = 1;
    dwRefreshRate = 0;
    bSetRefresh = 0;
    lpSystemSD = nullptr;
    lpSystemTable = nullptr;
    nSystemCount = 0;
    bInitialised = 0;
    dwColorKey = 0;
    BackBufferInfo = TextureInfo = PIXELFORMATINFO();
    std::fill(std::begin(PalEntries), std::end(PalEntries), PALETTEENTRY());
    std::fill(std::begin(PalCurrent), std::end(PalCurrent), PALETTEENTRY());
    std::fill(std::begin(BlendTable), std::end(BlendTable), uint8_t(0));
    // Entries are dropped without touching their records; DDRelease has already taken their
    // textures.
    DDSurfaceList.clear();
    cVideoObjects& o = Objects();
    o.backFormat = PixelFormat::XRGB8888;
    o.textureFormat = PixelFormat::ARGB8888;
    o.screenFormat = PixelFormat::XRGB8888;
    // Each kind of failing call is written to the error log once again after the next start.
    o.failedCalls.clear();
    DDResetBatch();
    DDResetFadePhases();
    DDReleaseState();
}

void ReleaseSystemSurfaces() {
    // The caller's surfaces are released, not the array.
    if (!lpSystemSD) return;
    for (int i = 0; i < nSystemCount; ++i) DDReleaseSurface(&lpSystemSD[i]);
}

}  // namespace

// Only the six shifts and maxima are copied; the other members of TextureInfo keep their values.
void DDGetPixelMasks() {
    const PIXELFORMATINFO info = InfoOf(Objects().screenFormat);
    TextureInfo.dwRShift = info.dwRShift;
    TextureInfo.dwGShift = info.dwGShift;
    TextureInfo.dwBShift = info.dwBShift;
    TextureInfo.dwRMax = info.dwRMax;
    TextureInfo.dwGMax = info.dwGMax;
    TextureInfo.dwBMax = info.dwBMax;
}

// Zero and every unlisted code count as success; for example 4 writes CREATESURFACE_ERR to the
// error log and answers false.
bool DDCheckInitResult(int code) {
    const char* name = nullptr;
    switch (code) {
    case 1: name = "CREATEEX_ERR"; break;
    case 2: name = "SETCOOPLEVEL_ERR"; break;
    case 3: name = "SETDISPLAYMODE_ERR"; break;
    case 4: name = "CREATESURFACE_ERR"; break;
    case 5: name = "GETATTACHEDSURFACE_ERR"; break;
    case 6: name = "CREATEPALETTE_ERR"; break;
    case 7: name = "SETPALETTE_ERR"; break;
    case 10: name = "CLIPPER_ERR"; break;
    case 11: name = "SETHWND_ERR"; break;
    case 12: name = "SETCLIPPER_ERR"; break;
    default: return true;
    }
    ErrorLog(name);
    return false;
}

bool DDInit(int d3d, win::HWND window, int width, int height, int bpp, int vsync, int windowMode, int backBufferCount,
            int refreshRate, int setRefresh, DDSURFACEDATA* systemSurfaces, DDLOADDATA* systemTable,
            int systemCount) {
    // A second "DirectDraw" start first releases the objects of the first.
    if (!d3d && bInitialised) DDRelease();
    bD3D = d3d;
    hWnd = window;
    dwWidth = width;
    dwHeight = height;
    dwBpp = bpp;
    // Whole bytes only: 24 gives 3, 16 gives 2.
    dwBytesPerPixel = bpp / 8;
    bVSync = vsync;
    nWindowMode = windowMode;
    nBackBufferCount = backBufferCount;
    dwRefreshRate = refreshRate;
    bSetRefresh = setRefresh;
    lpSystemSD = systemSurfaces;
    lpSystemTable = systemTable;
    nSystemCount = systemCount;
    if (d3d) {
        if (!DDInitD3D(width, height, bpp)) return false;
    } else {
        // The mode record must exist before DDInitDirectDraw, whose SysWorkSD creation returns
        // false without it.
        lpModeData = new DDMODEDATA();
        if (!DDCheckInitResult(DDInitDirectDraw(width, height, bpp))) return false;
    }
    // Marked started and published to g_Graphics only when the chosen path succeeded.
    bInitialised = 1;
    SetGraphicsState();
    return true;
}

// Each block runs when its record or its objects exist; records already released have null parts,
// so a second DDReleaseSurface on them does nothing.
void DDRelease() {
    cVideoObjects& o = Objects();
    if (lpModeData || o.palette) {
        ReleaseSystemSurfaces();
        DDReleaseSurface(&BackBuffer);
        DDReleaseSurface(&PrimarySD);
        DDReleaseSurface(&SysWorkSD);
        o.palette.reset();
        lpDDPalette = nullptr;
        delete lpModeData;
        lpModeData = nullptr;
    }
    if (lpDeviceData || o.renderer) {
        ReleaseSystemSurfaces();
        // DDReleaseSurface also drops these two from DDSurfaceList by their texture numbers.
        DDReleaseSurface(&WorkSD);
        DDReleaseSurface(&VirBackBuffer);
        DDReleaseSurface(&BackBuffer);
        // Textures die with their renderer: surfaces their owners did not
        // release keep their records, without textures.
        for (cSurfaceListEntry& e : DDSurfaceList) {
            if (!e.sd->lpDT) continue;
            delete e.sd->lpDT->lpTexture;
            e.sd->lpDT->lpTexture = nullptr;
        }
        DDSurfaceList.clear();
        // Scratch goes before its renderer, and the renderer before the back surface it draws
        // into.
        o.scratch.reset();
        o.renderer.reset();
        o.backSurface.reset();
        delete lpDeviceData;
        lpDeviceData = nullptr;
    }
    ResetLibraryState();
}

platform::video::Renderer* DDDevice() { return lpDeviceData ? Objects().renderer.get() : nullptr; }

// set::insert reports a new element only the first time, so each call name is logged once between
// starts.
bool DDDrawn(bool ok, const char* call) {
    if (!ok && Objects().failedCalls.insert(call).second) ErrorLogF("%s Err", call);
    return ok;
}

// Streams 0xAARRGGBB rows into the top-left of the scratch texture and draws that w by h part to
// d, white-tinted and alpha-blended.
void DDDrawTexelsArgb(const uint32_t* texels, int w, int h, const platform::video::Rect& d, bool flipX) {
    Renderer* r = DDDevice();
    if (!r || w <= 0 || h <= 0) return;
    std::unique_ptr<platform::video::Texture>& scratch = Objects().scratch;
    // The scratch only grows, to the larger of old and new sizes per axis: 64x32 then 32x128 gives
    // 64x128.
    if (!scratch || scratch->Width() < w || scratch->Height() < h) {
        const int sw = scratch ? std::max(scratch->Width(), w) : w;
        const int sh = scratch ? std::max(scratch->Height(), h) : h;
        scratch.reset();
        scratch = r->CreateTexture(sw, sh, PixelFormat::ARGB8888, platform::video::TextureAccess::Streaming);
        if (!scratch) return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // A failed lock drops the draw without a log entry.
    if (!r->Lock(*scratch, &pixels, &pitch)) return;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    texels + static_cast<std::size_t>(y) * w, static_cast<std::size_t>(w) * 4);
    r->Unlock(*scratch);
    DDDrawn(r->Copy(*scratch, platform::video::Rect{0, 0, w, h}, d, platform::video::Rgba{255, 255, 255, 255},
                    platform::video::Blend::Alpha, flipX),
            "Copy");
}
PixelFormat DDTextureFormat() { return Objects().textureFormat; }
PixelFormat DDBackBufferFormat() { return Objects().backFormat; }
PixelFormat DDScreenFormat() { return Objects().screenFormat; }
void DDSetPresenter(platform::video::cFramePresenter* presenter) { Objects().presenter = presenter; }
platform::video::cFramePresenter* DDGetPresenter() { return Objects().presenter; }
void DDFailNextRendererStartForTest() { Objects().failNextRenderer = true; }
void DDLoseDeviceForTest() {
    if (lpDeviceData) lpDeviceData->bDeviceLost = true;
}

// Switching off while on first copies the virtual back buffer into the real one. The target is
// BackBuffer when on and VirBackBuffer when off; a target with neither texture nor surface answers
// 1 without selection.
int DDUseVirBackBuffer(int on) {
    if (!lpDeviceData) return 0;
    if (lpDeviceData->bVirBackBuffer && !on && VirBackBuffer.lpDT && VirBackBuffer.lpDT->lpTexture)
        DDCopyVirBackBuffer(&BackBuffer, &VirBackBuffer);
    lpDeviceData->bVirBackBuffer = on;
    lpDeviceData->lpTarget = on ? &BackBuffer : &VirBackBuffer;
    DDSURFACEDATA* t = lpDeviceData->lpTarget;
    if (t->lpDT && (t->lpDT->lpTexture || t->lpDT->lpSurface)) return DDSetRenderTarget(0, t) ? 1 : 0;
    return 1;
}

// Rewrites the caller's pointer only when the virtual back buffer is on and the pointer is
// BackBuffer; 1 means it was redirected.
int DDRedirectBackBuffer(DDSURFACEDATA** surface) {
    if (!lpDeviceData || !lpDeviceData->bVirBackBuffer || *surface != &BackBuffer) return 0;
    *surface = &VirBackBuffer;
    return 1;
}

int DDCopyVirBackBuffer(DDSURFACEDATA* destination, DDSURFACEDATA* source) {
    if (!lpDeviceData) return 0;
    // bCopyingVir is raised only for the length of the blit.
    lpDeviceData->bCopyingVir = 1;
    const int r = DDBlt(destination, 0, 0, source->nWidth, source->nHeight, source, 0, 0, 0);
    lpDeviceData->bCopyingVir = 0;
    return r;
}

int DDPresent() {
    if (!lpDeviceData) return 1;
    cVideoObjects& o = Objects();
    // A display reset reported by the presenter marks the device lost; it stays lost, and every
    // later call answers 0, until something clears bDeviceLost.
    if (o.presenter && o.presenter->TakeDeviceReset()) lpDeviceData->bDeviceLost = true;
    // A full-screen Game is not minimised here: the window presenter keeps
    // the window and the restore redraws it.
    if (lpDeviceData->bDeviceLost) return 0;
    // The virtual buffer is copied into the back buffer, the scene closed and pending work flushed
    // before the back surface is shown.
    if (lpDeviceData->bVirBackBuffer) DDCopyVirBackBuffer(&BackBuffer, &VirBackBuffer);
    DDEndScene();
    o.renderer->Flush();
    ShowFrame(*o.backSurface, nullptr);
    return 1;
}

int DDFlip() {
    if (lpDeviceData) return DDPresent();
    // Without a back surface there is nothing to show, and 0 results.
    if (!BackBuffer.lpDDData || !BackBuffer.lpDDData->lpDDSurface) return 0;
    // The presenter is the screen: nothing reads the primary surface's
    // pixels, so the back buffer goes to the presenter alone.
    ShowFrame(*BackBuffer.lpDDData->lpDDSurface, lpDDPalette);
    return 1;
}

int DDBeginScene() {
    if (!lpDeviceData) return 0;
    // Opening an open scene changes nothing and still answers 1.
    if (lpDeviceData->bSceneOpen) return 1;
    lpDeviceData->bSceneOpen = 1;
    g_Graphics.bSceneOpen = true;
    return 1;
}

void DDSetDiffuse(uint32_t diffuse) {
    if (lpDeviceData) lpDeviceData->dwDiffuse = diffuse;
}
// Opaque white, so modulation leaves texel colours as they are.
void DDResetDiffuse() { DDSetDiffuse(0xFFFFFFFF); }
void DDSetColorOp(int op) {
    if (lpDeviceData) lpDeviceData->dwColorOp = op;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDResetAlphaOp() {
    if (lpDeviceData) lpDeviceData->dwAlphaOp = D3DTOP_SELECTARG1;
}

bool DDReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height) {
    cVideoObjects& o = Objects();
    Surface* surface = nullptr;
    const platform::video::Palette* palette = nullptr;
    // The renderer is flushed so pending draws are in the pixels read; the "DirectDraw" surface
    // takes the palette so 8-bit pixels can be converted.
    if (lpDeviceData && o.renderer && o.backSurface) {
        o.renderer->Flush();
        surface = o.backSurface.get();
    } else if (BackBuffer.lpDDData && BackBuffer.lpDDData->lpDDSurface) {
        surface = BackBuffer.lpDDData->lpDDSurface;
        palette = lpDDPalette;
    }
    if (!surface || !platform::video::SurfaceToXrgb(*surface, palette, pixels)) return false;
    width = surface->Width();
    height = surface->Height();
    return true;
}
