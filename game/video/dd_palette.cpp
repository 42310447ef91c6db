// Palettes, the transparent colour and palette-number fills.
#include <algorithm>

#include "game/video/dd_picture.h"
#include "game/video/dd_pixels.h"
#include "game/video/dd_surface.h"
#include "lib/message_box.h"
#include "lib/report_log.h"
#include "platform/video/pixels.h"

using platform::video::Rect;

namespace {

// Keeps the top bit of alpha and the top five bits of each colour byte: 0xFFFF0000 gives 0xFC00.
uint32_t ArgbTo1555(uint32_t c) {
    return ((c >> 31) << 15) | (((c >> 19) & 31) << 10) | (((c >> 11) & 31) << 5) | ((c >> 3) & 31);
}

// Entries first..first+count-1 go to slots 0..count-1 of a 256-slot array, all opaque, and are set
// from index first. Nothing happens without a hardware palette.
void SetHardwarePalette(const PALETTEENTRY* palette, int first, int count) {
    if (!lpDDPalette) return;
    platform::video::Rgba c[256];
    for (int i = 0; i < count; ++i)
        c[i] = {palette[first + i].peRed, palette[first + i].peGreen, palette[first + i].peBlue, 255};
    lpDDPalette->Set(first, count, c);
}

// Loads a picture into a scratch system-memory surface that the caller locks.
struct cScratchSurface {
    // Freed by the destructor on every return of the functions that use it.
    DDSURFACEDATA sd;
    ~cScratchSurface() { DDReleaseSurface(&sd); }
};

}  // namespace

// Returns 0 under a renderer device. Otherwise the bytes are masked into TextureInfo, not scaled:
// a five-bit red of 200 becomes 8.
uint32_t DDPackRGB(uint32_t red, uint32_t green, uint32_t blue) {
    return lpDeviceData ? 0 : Join(cChannels{red, green, blue}, TextureInfo);
}

void DDSetPaletteEntries(const PALETTEENTRY* palette, int first, int count) {
    // For example, first 250 with count 10 would end at 260, so nothing changes.
    if (first < 0 || count <= 0 || first + count > 256) return;
    SetHardwarePalette(palette, first, count);
}

void DDTintPalette(PALETTEENTRY* palette, int tint) {
    // Entries 16..207 form twelve ramps of sixteen. The old values are copied first because the
    // loops read entries they overwrite.
    constexpr int kFirst = 16, kRamp = 16, kCount = 192;
    PALETTEENTRY before[kCount];
    std::copy(palette + kFirst, palette + kFirst + kCount, before);
    if (tint >= 1 && tint <= 11) {
        // Tints 1..11 rotate the ramps: with tint 1, entry 16 takes entry 32's old colour, and the
        // last ramp takes the first.
        for (int i = 0; i < kCount; ++i) palette[kFirst + i] = before[(i + tint * kRamp) % kCount];
    } else if (tint >= 12 && tint <= 23) {
        // Tints 12..23 copy one ramp over all twelve: tint 12 uses entries 16..31 and tint 23 uses
        // entries 192..207. Other tints change nothing.
        const int source = (tint - 11) * kRamp - kFirst;
        for (int i = 0; i < kCount; ++i) palette[kFirst + i] = before[source + i % kRamp];
    }
}

// Reads the palette from a 16 x 16 pixel block starting at row 8: entry 37 comes from row 10,
// column 5. Pixels outside the surface leave their entries as they were. The result is 1 even when
// locking fails.
int DDSetPalette_UnPal(PALETTEENTRY* palette, DDSURFACEDATA* sd) {
    cSurfaceLock lock;
    if (!lock.Lock(sd)) {
        if (lpDeviceData) ErrorLog("DDSetPalette_UnPal Lock Err");
        return 1;
    }
    const int bpp = lock.Bpp();
    for (int k = 0; k < 256; ++k) {
        const int y = 8 + k / 16, x = k % 16;
        if (y >= sd->nHeight || x >= sd->nWidth) continue;
        PALETTEENTRY& e = palette[k];
        if (bpp == 16) {
            // Under a device the channels are scaled to 0..255; without one the raw values (0..31
            // for five bits) are stored.
            cChannels c = Split(reinterpret_cast<const uint16_t*>(lock.Row(y))[x], TextureInfo);
            if (lpDeviceData)
                c = cChannels{c.r * 255 / TextureInfo.dwRMax, c.g * 255 / TextureInfo.dwGMax, c.b * 255 / TextureInfo.dwBMax};
            e.peRed = uint8_t(c.r), e.peGreen = uint8_t(c.g), e.peBlue = uint8_t(c.b);
        } else if (bpp == 32) {
            const uint8_t* p = lock.Row(y) + x * 4;
            // The bytes are blue, green, red, alpha, and alpha goes to peFlags. Other depths write
            // nothing.
            e.peRed = p[2], e.peGreen = p[1], e.peBlue = p[0], e.peFlags = p[3];
        }
    }
    return 1;
}

bool DDLoadPaletteFromFile(PALETTEENTRY* palette, const std::string& fileName, int) {
    cLoadedPicture pic;
    if (!pic.Load(fileName)) return false;
    // An 8-bit mode takes the picture's colour table, so only 8-bit pictures are accepted. Entries
    // 10..245 become PC_RESERVED and the rest PC_EXPLICIT.
    if (dwBpp == 8) {
        if (pic.BitCount() != 8) return false;
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = pic.TableColour(i);
            palette[i] = PALETTEENTRY{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c),
                                      uint8_t(i >= 10 && i <= 245 ? PC_RESERVED : PC_EXPLICIT)};
        }
        if (!lpDeviceData) SetHardwarePalette(palette, 0, 256);
        return true;
    }
    // Other depths draw the picture into a scratch surface and read the pixel block; success then
    // depends only on creating the surface.
    cScratchSurface scratch;
    if (DDCreateSurfaceFromFile(&scratch.sd, fileName, 0, dwBpp, 1, 1) != DDCS_OK) return false;
    DDSetPalette_UnPal(palette, &scratch.sd);
    return true;
}

// The picture's top-left pixel becomes the transparent colour. The lock is released before the key
// is stored.
bool DDSetTransmit(const std::string& fileName) {
    cScratchSurface scratch;
    if (DDCreateSurfaceFromFile(&scratch.sd, fileName, 0, dwBpp, 1, 1) != DDCS_OK) {
        ErrorLogF("%s 作成失敗！", fileName.c_str());
        return false;
    }
    cSurfaceLock lock;
    if (!lock.Lock(&scratch.sd)) {
        ErrorLog("Lock 失敗！");
        return false;
    }
    const uint32_t first = ReadPixel(lock.Row(0), 0, lock.BytesPerPixel());
    lock.Unlock();
    if (lpDeviceData) {
        if (dwBpp == 16) {
            // A 16-bit device keys on the raw pixel. An 8-bit picture also gives its table entry 0
            // to cbKey16 as blue, green, red.
            dwColorKey = first;
            cLoadedPicture pic;
            if (pic.Load(fileName) && pic.BitCount() == 8) {
                const uint32_t c = pic.TableColour(0);
                lpDeviceData->cbKey16[0] = uint8_t(c), lpDeviceData->cbKey16[1] = uint8_t(c >> 8);
                lpDeviceData->cbKey16[2] = uint8_t(c >> 16);
            }
        } else {
            DDSetTransmit(uint8_t(first >> 16), uint8_t(first >> 8), uint8_t(first));
        }
        return true;
    }
    // Without a device, a 32-bit key drops the alpha byte.
    dwColorKey = dwBpp == 32 ? (first & 0xFFFFFF) : first;
    if (dwBpp == 32 && lpModeData) {
        lpModeData->cbKey32[0] = uint8_t(first), lpModeData->cbKey32[1] = uint8_t(first >> 8);
        lpModeData->cbKey32[2] = uint8_t(first >> 16);
    }
    return true;
}

bool DDSetTransmit(uint8_t red, uint8_t green, uint8_t blue) {
    if (lpDeviceData) {
        D3DDEVICEDATA& d = *lpDeviceData;
        d.cbKey32[0] = blue, d.cbKey32[1] = green, d.cbKey32[2] = red;
        if (dwBpp == 32) {
            d.dwKeyTex32 = 0;
            // Back buffers key on the opaque colour, so (255, 0, 255) gives 0xFFFF00FF; textures
            // key on 0.
            d.dwKeyBack32 = 0xFF000000u + red * 65536u + green * 256u + blue;
            d.wKeyTex16 = d.wKeyBack16 = 0;
            dwColorKey = 0;
        } else if (dwBpp == 16) {
            d.dwKeyTex32 = d.dwKeyBack32 = 0;
            d.wKeyTex16 = 0;
            // The bytes are masked, not scaled, into TextureInfo, and the alpha bit is added. The
            // low 16 bits key the back buffer.
            dwColorKey = Join(cChannels{red, green, blue}, TextureInfo) | (1u << TextureInfo.dwAShift);
            d.wKeyBack16 = static_cast<uint16_t>(dwColorKey);
        }
        return true;
    }
    if (dwBpp == 16) {
        const PIXELFORMATINFO& f = TextureInfo;
        // Without a device the channels are scaled to the format: 128 * 31 / 255 = 15. The log and
        // the debug box show the round trip back to 0..255.
        dwColorKey = Join(cChannels{red * f.dwRMax / 255, green * f.dwGMax / 255, blue * f.dwBMax / 255}, f);
        ErrorLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
        const cChannels c = Split(dwColorKey, f);
        DebugErrorBoxF("Tr %d RGB32(%d,%d,%d) -> RGB16(%d,%d,%d)", int(dwColorKey), red, green, blue,
                       int(c.r * 255 / f.dwRMax), int(c.g * 255 / f.dwGMax), int(c.b * 255 / f.dwBMax));
        return true;
    }
    dwColorKey = red * 65536u + green * 256u + blue;
    if (lpModeData) lpModeData->cbKey32[0] = blue, lpModeData->cbKey32[1] = green, lpModeData->cbKey32[2] = red;
    return true;
}

uint32_t PalNumToRGB(uint32_t n) {
    // Numbers past 255 are logged and read as 0.
    if (n > 255) {
        ErrorLogF("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = %d", int(n));
        n = 0;
    }
    const PALETTEENTRY& e = PalEntries[n];
    if (lpDeviceData) {
        if (dwBpp == 8) return n;
        // Under a device, number 0 means the texture key and other numbers give their entry as
        // opaque ARGB. 8-bit modes return the number itself.
        if (n == 0) return lpDeviceData->dwKeyTex32;
        return 0xFF000000u + e.peRed * 65536u + e.peGreen * 256u + e.peBlue;
    }
    if (dwBpp == 8) return n;
    // 16-bit masks the entry's bytes without scaling, like DDPackRGB.
    if (dwBpp == 16) return Join(cChannels{e.peRed, e.peGreen, e.peBlue}, TextureInfo);
    return e.peRed * 65536u + e.peGreen * 256u + e.peBlue;
}

void DDFillRectPal(DDSURFACEDATA* sd, int x, int y, int w, int h, uint32_t palNum) {
    DDFillRect(sd, x, y, w, h, PalNumToRGB(palNum));
}

void DDFillPal(DDSURFACEDATA* sd, uint32_t palNum) {
    if (sd) DDFillRectPal(sd, 0, 0, sd->nWidth, sd->nHeight, palNum);
}

// Tells whether DDFillRect leaves exactly this colour. Without a device, that holds whenever the
// surface has an underlying surface. Under one, it holds for system-memory textures, key-colour
// clears, and colours with alpha 0xFF, whose blend hides the old pixels.
bool DDFillRectCovers(DDSURFACEDATA* sd, uint32_t colour) {
    if (!sd) return false;
    if (!lpDeviceData) return sd->lpDDData && sd->lpDDData->lpDDSurface;
    DDResolveSurface(&sd);
    DDRedirectBackBuffer(&sd);
    if (!sd->lpDT) return false;
    if (sd->lpDT->bSystemMem) return true;
    const uint32_t key = sd == &BackBuffer ? lpDeviceData->dwKeyBack32 : lpDeviceData->dwKeyTex32;
    if (sd->lpDT->bColorKey && colour == key) return true;
    return (colour >> 24) == 0xFFu;
}

void DDFillRect(DDSURFACEDATA* sd, int x, int y, int w, int h, uint32_t colour) {
    if (!sd) return;
    int left = x, top = y, right = x + w, bottom = y + h;
    // A negative origin moves to 0 and keeps its far edge; otherwise the far edge is clipped. On a
    // 64-wide surface, x = 30, w = 50 gives 30..64, and x = -5, w = 20 gives 0..15.
    if (left < 0) left = 0; else right = std::min(right, sd->nWidth);
    if (top < 0) top = 0; else bottom = std::min(bottom, sd->nHeight);
    if (right <= left || bottom <= top) return;
    const Rect rect{left, top, right - left, bottom - top};
    if (!lpDeviceData) {
        if (sd->lpDDData && sd->lpDDData->lpDDSurface) DDDrawn(sd->lpDDData->lpDDSurface->Fill(&rect, colour), "Fill");
        return;
    }
    // Resolving and redirecting can swap sd for the surface that is actually drawn.
    DDResolveSurface(&sd);
    DDRedirectBackBuffer(&sd);
    if (!sd->lpDT) return;
    if (sd->lpDT->bSystemMem) {
        cSurfaceLock lock;
        if (!lock.Lock(sd)) return;
        // At 16 bits the ARGB colour is packed to A1R5G5B5 before writing.
        const uint32_t pixel = dwBpp == 16 ? ArgbTo1555(colour) : colour;
        for (int yy = top; yy < bottom && yy < sd->nHeight; ++yy)
            for (int xx = left; xx < right && xx < sd->nWidth; ++xx) WritePixel(lock.Row(yy), xx, lock.BytesPerPixel(), pixel);
        return;
    }
    if (!DDBeginScene() || !DDSetRenderTarget(0, sd)) return;
    const uint32_t key = sd == &BackBuffer ? lpDeviceData->dwKeyBack32 : lpDeviceData->dwKeyTex32;
    // The key colour clears without blending, so the pixels match the key exactly; a 16-bit
    // texture uses wKeyTex16. Other colours are alpha-blended.
    if (sd->lpDT->bColorKey && colour == key) {
        const uint32_t clear = (dwBpp == 16 && sd != &BackBuffer) ? lpDeviceData->wKeyTex16 : colour;
        DDDrawn(DDDevice()->Clear(rect, platform::video::RgbaFromArgb(clear)), "Clear");
    } else {
        DDDrawn(DDDevice()->Fill(rect, platform::video::RgbaFromArgb(colour), platform::video::Blend::Alpha), "Fill");
    }
    // Puts the renderer's own target back.
    if (lpDeviceData->lpTarget) DDSetRenderTarget(0, lpDeviceData->lpTarget);
}
