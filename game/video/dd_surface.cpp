/*
 * Creates, loads, locks and releases the surface records for both paths. A "Direct3D" record gets
 * a renderer texture, a render target or a streaming one in system memory, with a system-memory
 * copy for locking, and is entered in DDSurfaceList under its texture number; a "DirectDraw"
 * record gets a plain surface in the screen format, optionally with an index map back to the
 * palette. Pictures loaded by cLoadedPicture become ARGB texels for textures or screen pixel
 * values for surfaces, with cell mirroring in both. DDLoadSystemSurfaces builds the caller's table
 * through these creators, and cSurfaceLock gives direct pixel access with a write-back on Unlock.
 */
#include "game/video/dd_surface.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/video/dd_blit.h"
#include "game/video/dd_picture.h"
#include "game/video/dd_pixels.h"
#include "lib/app_hooks.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "platform/video/pixels.h"

using platform::video::PixelFormat;
using platform::video::Rect;
using platform::video::Rgba;
using platform::video::Surface;
using platform::video::Texture;

namespace {

// The file name of a made rather than loaded surface; DDLoadSystemSurfaces compares table names
// against it to choose DDCreateSurface.
constexpr const char* kBlankName = "E";


// The entry keeps the texture number so DDReleaseSurface and DDRelinkSurface find it even after
// the record has moved.
void AddToList(DDSURFACEDATA* sd) { DDSurfaceList.push_back(cSurfaceListEntry{sd, sd->lpDT->nTexNo}); }

// Creates the texture of a "Direct3D" record at its texture size: as a
// render target first, in system memory when asked or when that fails.
bool CreateTexture(DDSURFACEDATA* sd, int texW, int texH, bool restore, const std::string& logName) {
    platform::video::Renderer* r = DDDevice();
    D3DTEXTUREDATA* dt = sd->lpDT;
    std::unique_ptr<Texture> tex;
    if (!dt->bSystemMem) {
        tex = r->CreateTexture(texW, texH, DDTextureFormat(), platform::video::TextureAccess::Target);
        // A failed render-target texture falls back to a streaming one and marks the record as
        // system memory for good.
        if (!tex) {
            ReportLogAndError("VRAM不足のためシステムメモリにテクスチャを作成します。(%s)", logName.c_str());
            dt->bSystemMem = 1;
        }
    }
    if (dt->bSystemMem) {
        // System-memory textures cannot be drawn into, so the record stops being a render target.
        dt->bRenderTarget = 0;
        tex = r->CreateTexture(texW, texH, DDTextureFormat(), platform::video::TextureAccess::Streaming);
        if (!tex) {
            ReportLogAndError("D3DXCreateTexture Err hr = %x", 0);
            // DDTextureFailure asks the main window to close; the record is left without a
            // texture.
            DDTextureFailure();
            return false;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (r->Lock(*tex, &pixels, &pitch)) {
            // Streaming textures start zeroed, pitch times height bytes.
            std::memset(pixels, 0, static_cast<std::size_t>(pitch) * texH);
            r->Unlock(*tex);
        }
    }
    dt->lpTexture = tex.release();
    dt->nDescWidth = texW;
    dt->nDescHeight = texH;
    // Only render-target textures get a system copy, made once; a restore reuses the one from the
    // first creation. cSurfaceLock reads into it and writes back from it.
    if (!dt->bSystemMem && !restore && !dt->lpSystemSurface) {
        dt->lpSystemSurface = Surface::Create(texW, texH, DDTextureFormat()).release();
        if (!dt->lpSystemSurface) {
            ReportLogAndError("CreateOffscreenPlainSurface Err hr = %x", 0);
            DDTextureFailure();
            return false;
        }
    }
    return true;
}

// Writes 0xAARRGGBB pixels (texW per row) into a record's texture.
void UploadArgb(DDSURFACEDATA* sd, const std::vector<uint32_t>& argb) {
    platform::video::Renderer* r = DDDevice();
    Texture* tex = sd->lpDT->lpTexture;
    const int w = tex->Width(), h = tex->Height();
    const int bpp = platform::video::BytesPerPixel(tex->Format());
    std::vector<uint8_t> converted;
    const void* data = argb.data();
    int pitch = w * 4;
    if (tex->Format() != PixelFormat::ARGB8888) {
        converted.resize(static_cast<std::size_t>(w) * h * bpp);
        platform::video::ConvertPixels(w, h, PixelFormat::ARGB8888, argb.data(), w * 4, tex->Format(),
                                       converted.data(), w * bpp);
        data = converted.data();
        pitch = w * bpp;
    }
    // Render targets are written whole; streaming textures are locked and copied row by row, since
    // the lock pitch may differ from the source pitch.
    if (tex->Access() == platform::video::TextureAccess::Target) {
        r->Update(*tex, data, pitch);
        return;
    }
    void* pixels = nullptr;
    int lockPitch = 0;
    if (!r->Lock(*tex, &pixels, &lockPitch)) return;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * lockPitch,
                    static_cast<const uint8_t*>(data) + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(w) * bpp);
    r->Unlock(*tex);
}

bool CreateSurfaceD3D(DDSURFACEDATA* sd, int width, int height, int colorKey, int memory, int sysTexture,
                      int noTexture, int restore) {
    DDAllocSurface(sd);
    D3DTEXTUREDATA* dt = sd->lpDT;
    // A restore keeps the name, the memory kind, the colour key and the texture number the first
    // creation gave.
    if (!restore) {
        sd->szType = "OffScreen";
        sd->szFileName = kBlankName;
        dt->bSystemMem = sysTexture;
        dt->lpTexture = nullptr;
        dt->bColorKey = colorKey == 1;
        if (!noTexture) dt->nTexNo = lpDeviceData->nNextTexture++;
    }
    dt->bRenderTarget = 1;
    // A record without a texture only keeps its size and memory kind, and is not listed.
    if (noTexture) {
        sd->nWidth = sd->nTexWidth = width;
        sd->nHeight = sd->nTexHeight = height;
        sd->nMemory = memory;
        return true;
    }
    int texW = width, texH = height;
    // Rounding example: 100x60 becomes 128x64 when powers of two are needed, then 128x128 when
    // only square textures are allowed.
    DDRoundTextureSize(&texW, &texH);
    // An oversized texture is only warned about; creation still goes ahead.
    if (!DDCheckTextureSize(texW, texH)) ReportLogAndError("上記の理由でテクスチャの描画が失敗する可能性があります。(空)");
    if (!CreateTexture(sd, texW, texH, restore != 0, "空")) return false;
    sd->nWidth = width;
    sd->nHeight = height;
    sd->nTexWidth = dt->nDescWidth;
    sd->nTexHeight = dt->nDescHeight;
    sd->nMemory = dt->bSystemMem ? 1 : 0;
    // A new render target is cleared to the back key colour, then the recorded target is selected
    // again, because SetTarget moved the renderer onto this texture.
    if (dt->bRenderTarget && DDDevice()->SetTarget(dt->lpTexture)) {
        DDDrawn(DDDevice()->Clear(Rect{0, 0, texW, texH}, platform::video::RgbaFromArgb(lpDeviceData->dwKeyBack32)),
                "Clear");
        if (lpDeviceData->lpTarget) DDSetRenderTarget(0, lpDeviceData->lpTarget);
    }
    if (!restore) AddToList(sd);
    return true;
}

bool CreateSurfaceDD(DDSURFACEDATA* sd, int width, int height, int colorKey, int memory, int restore) {
    DDAllocSurface(sd);
    // A restore replaces the record's old surface instead of leaking it.
    if (sd->lpDDData->lpDDSurface) {
        delete sd->lpDDData->lpDDSurface;
        sd->lpDDData->lpDDSurface = nullptr;
    }
    // Surfaces live in system memory here; the memory kind is kept as asked.
    sd->lpDDData->lpDDSurface = Surface::Create(width, height, DDScreenFormat(), lpDDPalette).release();
    if (!sd->lpDDData->lpDDSurface) return false;
    // Only colorKey 1 turns on the key, with the global dwColorKey value.
    if (colorKey == 1) sd->lpDDData->lpDDSurface->SetColorKey(true, dwColorKey);
    if (!restore) {
        sd->szType = "OffScreen";
        sd->szFileName = kBlankName;
    }
    sd->nWidth = sd->nTexWidth = width;
    sd->nHeight = sd->nTexHeight = height;
    sd->nMemory = memory;
    // New surfaces start filled with 0 over their whole size.
    DDFillRectPal(sd, 0, 0, width, height, 0);
    return true;
}

// Cell mirroring of a picture: column j of a cell of width c goes to
// c * (j / c + 1) - j % c - 1; rows likewise with the cell height.
int MirrorIndex(int j, int cell) { return cell > 0 ? cell * (j / cell + 1) - j % cell - 1 : j; }

// The picture as 0xAARRGGBB at the texture size; the transparent colour
// becomes transparent black.
std::vector<uint32_t> PictureToArgb(const cLoadedPicture& pic, int texW, int texH, uint32_t keyArgb) {
    std::vector<uint32_t> out(static_cast<std::size_t>(texW) * texH, 0);
    for (int y = 0; y < pic.Height() && y < texH; ++y)
        for (int x = 0; x < pic.Width() && x < texW; ++x) {
            uint32_t c = pic.Argb(x, y);
            if (c == keyArgb) c = 0;
            out[static_cast<std::size_t>(y) * texW + x] = c;
        }
    return out;
}

// Mirrors each cell of width cell in place; columns past the last whole
// cell become transparent, as the cell copy leaves them.
void MirrorArgbCells(std::vector<uint32_t>& argb, int texW, int width, int height, int cell, uint32_t clear) {
    // Reads come from a copy, since writing mirrored columns would overwrite ones not yet read.
    std::vector<uint32_t> src = argb;
    // Example: width 10 with cell 4 gives 2 cells; columns 8 and 9 keep only clear.
    const int cells = width / cell;
    for (int y = 0; y < height; ++y) {
        uint32_t* row = argb.data() + static_cast<std::size_t>(y) * texW;
        const uint32_t* s = src.data() + static_cast<std::size_t>(y) * texW;
        for (int x = 0; x < width; ++x) row[x] = clear;
        for (int x = 0; x < cells * cell; ++x) row[MirrorIndex(x, cell)] = s[x];
    }
}

int CreateSurfaceFromFileD3D(DDSURFACEDATA* sd, const std::string& name, int colorKey, int memory, int sysTexture,
                             int noTexture, int mirrorW, int mirrorH, int restore) {
    DDAllocSurface(sd);
    D3DTEXTUREDATA* dt = sd->lpDT;
    if (!restore) {
        sd->szType = "OffScreenFromFile";
        sd->szFileName = name;
        dt->bSystemMem = sysTexture;
        dt->lpTexture = nullptr;
        dt->bColorKey = colorKey == 1;
        if (!noTexture) dt->nTexNo = lpDeviceData->nNextTexture++;
    }
    cLoadedPicture pic;
    if (!pic.Load(name)) {
        // An empty name fails without a log entry.
        if (!name.empty()) ReportLogAndError("LoadImage Err %s", name.c_str());
        return DDCS_LOADIMAGE_ERR;
    }
    dt->bRenderTarget = 1;
    if (noTexture) {
        sd->nWidth = sd->nTexWidth = pic.Width();
        sd->nHeight = sd->nTexHeight = pic.Height();
    } else {
        int texW = pic.Width(), texH = pic.Height();
        DDRoundTextureSize(&texW, &texH);
        if (!DDCheckTextureSize(texW, texH))
            ReportLogAndError("上記の理由でテクスチャの描画が失敗する可能性があります。(%s)", name.c_str());
        // The key colour comes from the 16- or 32-bit key bytes, byte 2 as red, 1 as green, 0 as
        // blue, with full alpha to match PictureToArgb's texels.
        const uint8_t* k = dwBpp == 16 ? lpDeviceData->cbKey16 : lpDeviceData->cbKey32;
        const uint32_t keyArgb = 0xFF000000u | (uint32_t(k[2]) << 16) | (uint32_t(k[1]) << 8) | k[0];
        if (!CreateTexture(sd, texW, texH, restore != 0, name)) return DDCS_CREATESURFACE_ERR;
        std::vector<uint32_t> argb = PictureToArgb(pic, texW, texH, keyArgb);
        // Textures mirror columns only, and only when no row mirroring is asked for; the cleared
        // columns take the texture key colour.
        if (mirrorW > 0 && mirrorH == 0) MirrorArgbCells(argb, texW, pic.Width(), pic.Height(), mirrorW, lpDeviceData->dwKeyTex32);
        UploadArgb(sd, argb);
        sd->nWidth = pic.Width();
        sd->nHeight = pic.Height();
        sd->nTexWidth = dt->nDescWidth;
        sd->nTexHeight = dt->nDescHeight;
        if (!restore) AddToList(sd);
    }
    sd->nMirrorW = mirrorW;
    sd->nMirrorH = mirrorH;
    // A texture in system memory reports memory kind 1 whatever was asked.
    sd->nMemory = dt->bSystemMem ? 1 : memory;
    return DDCS_OK;
}

// The nearest entry of the palette (exact matches first).
int NearestPaletteIndex(uint8_t r, uint8_t g, uint8_t b) {
    // Squared RGB distance over PalEntries; the lowest index wins ties, and an exact match stops
    // the search. Example: (10, 10, 10) against entries (12, 10, 10) and (10, 10, 13) picks the
    // first, distance 4 against 9.
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = PalEntries[i].peRed - r, dg = PalEntries[i].peGreen - g, db = PalEntries[i].peBlue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return best;
}

// The value of a picture pixel on the screen surface.
uint32_t ScreenPixel(const cLoadedPicture& pic, int x, int y, int bpp) {
    const uint32_t c = pic.Argb(x, y);
    const uint32_t r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    // 8-bit pictures keep their own indices; other pictures take the nearest palette entry.
    if (bpp == 8) return pic.BitCount() == 8 ? pic.Index(x, y) : NearestPaletteIndex(uint8_t(r), uint8_t(g), uint8_t(b));
    if (bpp == 16) {
        // Only 24- and 32-bit files are scaled; the others are drawn by GDI.
        if (pic.FileBitCount() != 24 && pic.FileBitCount() != 32) return Join(cChannels{r >> 3, g >> 2, b >> 3}, TextureInfo);
        const uint8_t* k = lpModeData ? lpModeData->cbKey16 : nullptr;
        if (k && r == k[2] && g == k[1] && b == k[0]) return dwColorKey;
        // Each channel is scaled to its maximum: red 200 with maximum 31 gives 200 * 31 / 255 =
        // 24.
        uint32_t p = Join(cChannels{r * TextureInfo.dwRMax / 255, g * TextureInfo.dwGMax / 255, b * TextureInfo.dwBMax / 255},
                          TextureInfo);
        if (p == dwColorKey) {
            // A colour that converts to the key stays visible.
            const bool blueFull = ((p >> TextureInfo.dwBShift) & TextureInfo.dwBMax) == TextureInfo.dwBMax;
            // The blue channel moves one step, down when full and up otherwise, so the pixel
            // differs from the key by the least amount.
            p = blueFull ? p - (1u << TextureInfo.dwBShift) : p + (1u << TextureInfo.dwBShift);
        }
        return p;
    }
    // 24- and 32-bit screens take 0x00RRGGBB.
    return (r << 16) | (g << 8) | b;
}

// Each pixel value of the palette's colours on the screen, with the first
// entry that has it: an index map looks up every pixel of its picture.
std::unordered_map<uint32_t, uint8_t> PaletteIndexByValue(int bpp) {
    std::unordered_map<uint32_t, uint8_t> indexes;
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY& e = PalEntries[i];
        const uint32_t v = bpp == 16 ? Join(cChannels{e.peRed, e.peGreen, e.peBlue}, TextureInfo)
                                     : (uint32_t(e.peRed) << 16) | (uint32_t(e.peGreen) << 8) | e.peBlue;
        // emplace keeps the first index when two entries share a value.
        indexes.emplace(v, static_cast<uint8_t>(i));
    }
    return indexes;
}

bool LoadBitmapPixels(DDSURFACEDATA* sd, const cLoadedPicture& pic, int bpp, int indexMap, int mirrorW, int mirrorH) {
    Surface* s = sd->lpDDData ? sd->lpDDData->lpDDSurface : nullptr;
    if (!s) return false;
    const int bytes = platform::video::BytesPerPixel(s->Format());
    for (int y = 0; y < pic.Height(); ++y) {
        const int dy = MirrorIndex(y, mirrorH);
        // Mirrored positions outside the surface or the picture are skipped, so part cells leave
        // their pixels as they were.
        if (dy >= s->Height() || dy >= pic.Height()) continue;
        uint8_t* row = s->Pixels() + static_cast<std::ptrdiff_t>(dy) * s->Pitch();
        for (int x = 0; x < pic.Width(); ++x) {
            const int dx = MirrorIndex(x, mirrorW);
            if (dx >= s->Width() || dx >= pic.Width()) continue;
            WritePixel(row, dx, bytes, ScreenPixel(pic, x, y, bpp));
        }
    }
    sd->nWidth = pic.Width();
    sd->nHeight = pic.Height();
    sd->nMirrorW = mirrorW;
    sd->nMirrorH = mirrorH;
    // Any earlier index map is dropped first; 8-bit surfaces never get one, since their pixels
    // already are indices.
    delete[] sd->lpDDData->lpIndexMap;
    sd->lpDDData->lpIndexMap = nullptr;
    if (indexMap && bpp != 8) {
        const int pitchPixels = s->Pitch() / bytes;
        // One byte per pixel at the surface's pitch in pixels, zeroed, so pixels matching no
        // palette entry map to index 0.
        uint8_t* map = new uint8_t[static_cast<std::size_t>(pitchPixels) * s->Height()]();
        const std::unordered_map<uint32_t, uint8_t> indexes = PaletteIndexByValue(bpp);
        for (int y = 0; y < s->Height(); ++y) {
            const uint8_t* row = s->Pixels() + static_cast<std::ptrdiff_t>(y) * s->Pitch();
            for (int x = 0; x < s->Width(); ++x) {
                const uint32_t p = ReadPixel(row, x, bytes);
                // 24- and 32-bit pixels are compared on their low 24 bits only.
                const auto found = indexes.find(bpp == 16 ? p : (p & 0xFFFFFF));
                if (found != indexes.end()) map[static_cast<std::size_t>(y) * pitchPixels + x] = found->second;
            }
        }
        sd->lpDDData->lpIndexMap = map;
    }
    return true;
}

}  // namespace

// Only the part for the running path is made, and an existing part is kept.
void DDAllocSurface(DDSURFACEDATA* sd) {
    if (lpDeviceData) {
        if (!sd->lpDT) sd->lpDT = new D3DTEXTUREDATA();
    } else if (!sd->lpDDData) {
        sd->lpDDData = new DDSURFACEPART();
    }
}

void DDReleaseSurface(DDSURFACEDATA* sd) {
    if (!sd) return;
    if (sd->lpDT) {
        // An alias record does not own its texture, system copy or list entry; only its own part
        // is freed.
        if (!sd->lpAlias) {
            delete sd->lpDT->lpTexture;
            delete sd->lpDT->lpSystemSurface;
            const int texNo = sd->lpDT->nTexNo;
            // Every list entry with this texture number goes.
            DDSurfaceList.remove_if([texNo](const cSurfaceListEntry& e) { return e.nTexNo == texNo; });
        }
        delete sd->lpDT;
        sd->lpDT = nullptr;
    }
    if (sd->lpDDData) {
        delete sd->lpDDData->lpDDSurface;
        delete[] sd->lpDDData->lpIndexMap;
        delete sd->lpDDData;
        sd->lpDDData = nullptr;
    }
}

void DDRelinkSurface(DDSURFACEDATA* sd) {
    // After a record has moved, the list entry with its texture number is pointed at the new
    // address; records without a texture are left alone.
    if (!sd->lpDT || !sd->lpDT->lpTexture) return;
    for (cSurfaceListEntry& e : DDSurfaceList)
        if (e.nTexNo == sd->lpDT->nTexNo) e.sd = sd;
}

void DDResolveSurface(DDSURFACEDATA** sd) {
    // Aliases are followed only on the "Direct3D" path.
    if (lpDeviceData && *sd && (*sd)->lpAlias) *sd = (*sd)->lpAlias;
}

bool DDSetRenderTarget(int, DDSURFACEDATA* sd) {
    if (!lpDeviceData || !sd || !sd->lpDT || !sd->lpDT->bRenderTarget) return false;
    Texture* target = sd->lpDT->lpTexture;
    // BackBuffer has a surface but no texture, so a null texture is passed to SetTarget for it.
    if (!target && !sd->lpDT->lpSurface) return false;
    if (!DDDevice()->SetTarget(target)) {
        ReportLogAndError("SetRenderTarget Err %x (%s)", 1, sd->szFileName.c_str());
        return false;
    }
    return true;
}

void DDRoundTextureSize(int* width, int* height) {
    if (!lpDeviceData) return;
    auto pow2 = [](int v) {
        // Zero, negatives and powers of two stay as they are; otherwise the next power of two
        // above, 100 giving 128.
        if (v <= 0 || (v & (v - 1)) == 0) return v;
        int p = 1;
        while (p <= v) p <<= 1;
        return p;
    };
    if (lpDeviceData->bPow2) {
        *width = pow2(*width);
        *height = pow2(*height);
    }
    // Squaring comes after rounding, so both sides take the larger rounded side.
    if (lpDeviceData->bSquareOnly) *width = *height = std::max(*width, *height);
}

bool DDCheckTextureSize(int width, int height) {
    bool ok = true;
    // Needs the device record; each axis over its limit is reported separately.
    if (width > lpDeviceData->nMaxTextureWidth) {
        ReportLogAndError("このビデオカードでは横幅%dを超える画像はサポートされていません！", lpDeviceData->nMaxTextureWidth);
        ok = false;
    }
    if (height > lpDeviceData->nMaxTextureHeight) {
        ReportLogAndError("このビデオカードでは縦幅%dを超える画像はサポートされていません！", lpDeviceData->nMaxTextureHeight);
        ok = false;
    }
    return ok;
}

void DDTextureFailure() {
    const std::string why = lpDeviceData ? lpDeviceData->strTextureError : std::string();
    // A message box appears only when the device record holds a non-empty reason; the window close
    // is requested either way.
    if (!why.empty()) ErrorBoxF("%s", why.c_str());
    RequestMainWindowClose(why);
}

bool DDCreateSurface(DDSURFACEDATA* sd, int width, int height, int colorKey, int memory, int sysTexture,
                     int noTexture, int restore) {
    if (!sd) return false;
    if (lpDeviceData) return CreateSurfaceD3D(sd, width, height, colorKey, memory, sysTexture, noTexture, restore);
    // The "DirectDraw" path needs its mode record; without one creation fails.
    if (!lpModeData) return false;
    return CreateSurfaceDD(sd, width, height, colorKey, memory, restore);
}

int DDCreateSurfaceFromFile(DDSURFACEDATA* sd, const std::string& fileName, int colorKey, int bpp, int memory,
                            int sysTexture, int noTexture, int indexMap, int mirrorW, int mirrorH, int restore) {
    if (!sd) return DDCS_CREATESURFACE_ERR;
    if (lpDeviceData)
        return CreateSurfaceFromFileD3D(sd, fileName, colorKey, memory, sysTexture, noTexture, mirrorW, mirrorH,
                                        restore);
    cLoadedPicture pic;
    if (!pic.Load(fileName)) {
        ErrorLog(fileName);
        return DDCS_LOADIMAGE_ERR;
    }
    // The surface is made at the picture's size before its pixels are written; the name and type
    // set after replace the blank ones CreateSurfaceDD gave.
    if (!CreateSurfaceDD(sd, pic.Width(), pic.Height(), colorKey, memory, restore)) return DDCS_CREATESURFACE_ERR;
    if (!LoadBitmapPixels(sd, pic, bpp, indexMap, mirrorW, mirrorH)) return DDCS_LOADIMAGE_ERR;
    sd->szType = "OffScreenFromFile";
    sd->szFileName = fileName;
    sd->nMemory = memory;
    return DDCS_OK;
}

bool DDLoadBitmap(DDSURFACEDATA* sd, const std::string& fileName, int bpp, int indexMap, int mirrorW, int mirrorH) {
    // The "Direct3D" path and empty names do nothing and report success. Pixels are written into
    // the existing surface, skipping any beyond its size.
    if (lpDeviceData || fileName.empty()) return true;
    cLoadedPicture pic;
    if (!pic.Load(fileName)) return false;
    if (!LoadBitmapPixels(sd, pic, bpp, indexMap, mirrorW, mirrorH)) return false;
    sd->szFileName = fileName;
    return true;
}

bool DDReloadBitmap(DDSURFACEDATA* sd, int bpp) {
    if (lpDeviceData) return true;
    const bool hadMap = sd->lpDDData && sd->lpDDData->lpIndexMap;
    // The reload keeps the earlier index map choice and mirroring.
    return DDLoadBitmap(sd, sd->szFileName, bpp, hadMap ? 1 : 0, sd->nMirrorW, sd->nMirrorH);
}

bool DDCheckBitmapSize(int* tooLarge, const std::string& fileName, int maxWidth, int maxHeight) {
    // The "Direct3D" path answers true without writing *tooLarge.
    if (lpDeviceData) return true;
    *tooLarge = 0;
    cLoadedPicture pic;
    if (!pic.Load(fileName)) return false;
    *tooLarge = pic.Width() > maxWidth || pic.Height() > maxHeight;
    return true;
}

bool DDCheckSurfaceResult(int code) {
    switch (code) {
    case DDCS_CREATESURFACE_ERR: ErrorLog("CREATESURFACE_ERR"); return false;
    case DDCS_LOADIMAGE_ERR: ErrorLog("LOADIMAGE_ERR"); return false;
    case DDCS_SETCOLORKEY_ERR: ErrorLog("SETCOLORKEY_ERR"); return false;
    default: return true;
    }
}

bool DDLoadSystemSurfaces(DDSURFACEDATA* surfaces, const int* indices, int count) {
    if (!surfaces || !lpSystemTable) return false;
    for (int n = 0; n < count; ++n) {
        const int k = indices[n];
        // Indices outside the table are skipped; each chosen surface is released before being made
        // again.
        if (k < 0 || k >= nSystemCount) continue;
        const DDLOADDATA& e = lpSystemTable[k];
        DDReleaseSurface(&surfaces[k]);
        if (e.szFileName == kBlankName) {
            if (!DDCreateSurface(&surfaces[k], e.nWidth, e.nHeight, e.bColorKey, e.nMemory, e.bSysTexture,
                                 e.bNoTexture) &&
                !e.bMayFail) {
                OutOfMemory();
                return false;
            }
            continue;
        }
        const int code = DDCreateSurfaceFromFile(&surfaces[k], e.szFileName, e.bColorKey, dwBpp, e.nMemory,
                                                 e.bSysTexture, e.bNoTexture, e.bIndexMap, e.nMirrorW, e.nMirrorH, 0);
        if (!DDCheckSurfaceResult(code) && !e.bMayFail) {
            ErrorBoxF("%s の読み込みに失敗！", e.szFileName.c_str());
            return false;
        }
    }
    return true;
}

bool DDLock(DDSURFACEDATA* sd, uint8_t** bits, int* pitch, int* bpp) {
    if (lpDeviceData) {
        ErrorLog("D3DではDDLockは未対応");
        return false;
    }
    if (!sd || !sd->lpDDData || !sd->lpDDData->lpDDSurface) return false;
    Surface* s = sd->lpDDData->lpDDSurface;
    *bits = s->Pixels();
    *pitch = s->Pitch();
    *bpp = platform::video::BytesPerPixel(s->Format()) * 8;
    return true;
}

bool cSurfaceLock::Lock(DDSURFACEDATA* sd) {
    // A lock holds one record at a time: any earlier one is unlocked, and written back, first.
    Unlock();
    if (!sd) return false;
    if (!lpDeviceData) {
        if (!DDLock(sd, &m_pBits, &m_nPitch, &m_nBpp)) return false;
    } else {
        D3DTEXTUREDATA* dt = sd->lpDT;
        platform::video::Renderer* r = DDDevice();
        if (!dt) return false;
        // BackBuffer is read straight from the back surface after a flush; render targets are
        // copied into their system copy; streaming textures are locked directly.
        if (sd == &BackBuffer) {
            if (!dt->lpSurface) return false;
            r->Flush();
            m_pBits = dt->lpSurface->Pixels();
            m_nPitch = dt->lpSurface->Pitch();
        } else if (dt->bRenderTarget) {
            if (!dt->lpTexture || !dt->lpSystemSurface ||
                !r->ReadPixels(dt->lpTexture, dt->lpSystemSurface->Format(), dt->lpSystemSurface->Pixels(),
                               dt->lpSystemSurface->Pitch())) {
                DebugErrorBoxF("FAILED( lpDevice->GetRenderTargetData(lpSD->lpDT->lpSurface,lpSD->lpDT->lpSystemSurface) )");
                return false;
            }
            m_pBits = dt->lpSystemSurface->Pixels();
            m_nPitch = dt->lpSystemSurface->Pitch();
        } else {
            void* p = nullptr;
            if (!dt->lpTexture || !r->Lock(*dt->lpTexture, &p, &m_nPitch)) {
                DebugErrorBoxF("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
                return false;
            }
            m_pBits = static_cast<uint8_t*>(p);
        }
        // The "Direct3D" path reports the run's depth rather than the texture's format.
        m_nBpp = dwBpp;
    }
    m_nBytesPerPixel = m_nBpp / 8;
    m_lpSD = sd;
    m_bReadOnly = false;
    return true;
}

bool cSurfaceLock::LockForReading(DDSURFACEDATA* sd) {
    if (!Lock(sd)) return false;
    // Read-only locks skip the write-back in Unlock.
    m_bReadOnly = true;
    return true;
}

bool cSurfaceLock::Unlock() {
    // Unlocking with nothing locked succeeds.
    if (!m_lpSD) return true;
    bool ok = true;
    if (lpDeviceData && m_lpSD->lpDT) {
        D3DTEXTUREDATA* dt = m_lpSD->lpDT;
        platform::video::Renderer* r = DDDevice();
        // BackBuffer's pixels are the back surface itself, so it needs no write-back.
        if (m_lpSD != &BackBuffer && dt->lpTexture) {
            if (dt->bRenderTarget) {
                // A copy that was only read holds what the texture holds.
                if (!m_bReadOnly)
                    ok = r->Update(*dt->lpTexture, dt->lpSystemSurface->Pixels(), dt->lpSystemSurface->Pitch());
                if (!ok)
                    DebugErrorBoxF("FAILED( lpDevice->UpdateSurface(m_lpSD->lpDT->lpSystemSurface, NULL, m_lpSD->lpDT->lpSurface, NULL)");
            } else {
                r->Unlock(*dt->lpTexture);
            }
        }
    }
    m_lpSD = nullptr;
    m_pBits = nullptr;
    return ok;
}

bool DDIsFullScreenBackBuffer(const DDSURFACEDATA* sd) { return sd == &BackBuffer && nWindowMode == 0; }

uint32_t Texture16ToBack16(uint32_t p) {
    const uint32_t r = (p >> TextureInfo.dwRShift) & TextureInfo.dwRMax;
    const uint32_t g = (p >> TextureInfo.dwGShift) & TextureInfo.dwGMax;
    const uint32_t b = (p >> TextureInfo.dwBShift) & TextureInfo.dwBMax;
    // Green is doubled, from 5 to 6 bits, and alpha is dropped; with ARGB1555 and RGB565 info,
    // white 31, 31, 31 becomes 0xF800 | 0x7C0 | 0x1F = 0xFFDF.
    return (r << BackBufferInfo.dwRShift) | ((g * 2) << BackBufferInfo.dwGShift) | (b << BackBufferInfo.dwBShift);
}

bool DDReadTexelsArgb(DDSURFACEDATA* sd, const Rect& r, std::vector<uint32_t>& out) {
    Texture* tex = sd && sd->lpDT ? sd->lpDT->lpTexture : nullptr;
    platform::video::Renderer* dev = DDDevice();
    if (!tex || !dev || r.w <= 0 || r.h <= 0) return false;
    // out covers the whole asked rectangle; the part outside the texture stays 0.
    out.assign(static_cast<std::size_t>(r.w) * r.h, 0);
    const int left = std::max(r.x, 0), top = std::max(r.y, 0);
    const int right = std::min(r.x + r.w, tex->Width()), bottom = std::min(r.y + r.h, tex->Height());
    if (right <= left || bottom <= top) return true;
    const Rect inside{left, top, right - left, bottom - top};
    // The clipped part is written at its offset within out, with rows of r.w pixels; r = {-2, 0,
    // 4, 1} on a 100-wide texture reads columns 0 and 1 into out[2] and out[3].
    uint32_t* first = out.data() + static_cast<std::size_t>(top - r.y) * r.w + (left - r.x);
    return dev->ReadPixels(tex, PixelFormat::ARGB8888, first, r.w * 4, &inside);
}
