/*
 * Copies rectangles between surfaces along two paths. With a device (lpDeviceData set), each copy
 * becomes a textured quad on the renderer, or it is queued into a batch that DDEndBatch sorts and
 * draws in runs. Without a device, it becomes a surface copy or a nearest-neighbour stretch.
 * DDClipBlt first trims the destination and source rectangles to both surfaces. A colour-keyed
 * source drawn with flags 0 has its rectangle filled with the key colour before the quad, and
 * textures in system memory are copied pixel by pixel. The batch state is one static shared by
 * every call, and it lives from DDBeginBatch to DDEndBatch.
 */
#include "game/video/dd_blit.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "game/video/dd_pixels.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "platform/video/pixels.h"

using platform::video::Rect;
using platform::video::Rgba;

namespace {

// The queued copies live in entries. priorities holds each source's sort offset, and nBatchCount
// counts the copies queued so far, so every key also carries its call order.
struct cBatchState {
    bool bBatching = false;
    bool bBatchSort = false;
    std::vector<DDBATCHDATA> entries;
    std::vector<std::pair<DDSURFACEDATA*, int>> priorities;
    int nBatchCount = 0;
};
cBatchState& Batch() {
    static cBatchState state;
    return state;
}

// The colour a colour-keyed source's transparent texels stand for on dest.
Rgba KeyClearColour(const DDSURFACEDATA* dest) {
    // Keys differ between the back buffer and other textures; at 16 bits per pixel the key is
    // stored as 1555 and converted.
    const bool back = dest == &BackBuffer;
    if (dwBpp == 16) return platform::video::RgbaFromArgb(Argb1555ToArgb(back ? lpDeviceData->wKeyBack16 : lpDeviceData->wKeyTex16));
    return platform::video::RgbaFromArgb(back ? lpDeviceData->dwKeyBack32 : lpDeviceData->dwKeyTex32);
}

uint8_t Clamp255(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Mixes one channel of texel t with diffuse d. MODULATE with 200 and 128 gives 100. ADD with 200
// and 100 clamps to 255, and SUBTRACT takes the diffuse from the texel and clamps at 0. SELECTARG1
// and any op not listed keep the texel.
uint8_t CombineChannel(int op, int t, int d) {
    switch (op) {
    case D3DTOP_SELECTARG2: return static_cast<uint8_t>(d);
    case D3DTOP_MODULATE: return static_cast<uint8_t>(t * d / 255);
    case D3DTOP_ADD: return Clamp255(t + d);
    case D3DTOP_SUBTRACT: return Clamp255(t - d);
    default: return static_cast<uint8_t>(t);
    }
}

// What the renderer's colour and alpha modulation cannot express is mixed
// here, texel by texel, then drawn.
void DrawCombined(DDSURFACEDATA* src, const Rect& s, const Rect& d, bool flipX, uint32_t diffuse, int colorOp,
                  int alphaOp) {
    // The buffer is reused across calls and per thread. When the texels cannot be read, nothing is
    // drawn.
    static thread_local std::vector<uint32_t> texels;
    if (!DDReadTexelsArgb(src, s, texels)) return;
    const Rgba dc = platform::video::RgbaFromArgb(diffuse);
    for (uint32_t& texel : texels) {
        const Rgba t = platform::video::RgbaFromArgb(texel);
        texel = platform::video::ArgbFromRgba(Rgba{CombineChannel(colorOp, t.r, dc.r), CombineChannel(colorOp, t.g, dc.g),
                                                   CombineChannel(colorOp, t.b, dc.b), CombineChannel(alphaOp, t.a, dc.a)});
    }
    DDDrawTexelsArgb(texels.data(), s.w, s.h, d, flipX);
}

// One textured quad with the device's colour settings.
void DrawQuad(DDSURFACEDATA* src, int x, int y, int w, int h, int sx, int sy, int sw, int sh, uint32_t diffuse,
              int colorOp, int alphaOp) {
    platform::video::Renderer* r = DDDevice();
    platform::video::Texture* tex = src->lpDT ? src->lpDT->lpTexture : nullptr;
    if (!r || !tex) return;
    // A negative source width mirrors the copy. The source rectangle is moved to start at its
    // lowest column, so sx 100 with sw -32 reads x 68 to 99.
    const bool flipX = sw < 0;
    const Rect s{flipX ? sx + sw : sx, sy, std::abs(sw), sh};
    const Rect d{x, y, w, h};
    const bool plainColour = colorOp == D3DTOP_MODULATE || colorOp == D3DTOP_SELECTARG1;
    const bool plainAlpha = alphaOp == D3DTOP_MODULATE || alphaOp == D3DTOP_SELECTARG1;
    const Rgba dc = platform::video::RgbaFromArgb(diffuse);
    // Ops that the renderer can express become a modulation colour: white keeps the texel, while
    // MODULATE takes the diffuse's colour, alpha or both.
    if (plainColour && plainAlpha) {
        Rgba mod{255, 255, 255, 255};
        if (colorOp == D3DTOP_MODULATE) mod = Rgba{dc.r, dc.g, dc.b, 255};
        if (alphaOp == D3DTOP_MODULATE) mod.a = dc.a;
        DDDrawn(r->Copy(*tex, s, d, mod, platform::video::Blend::Alpha, flipX), "Copy");
    } else if (colorOp == D3DTOP_SELECTARG2 && alphaOp == D3DTOP_SELECTARG2) {
        DDDrawn(r->Fill(d, dc, platform::video::Blend::Alpha), "Fill");
    } else {
        DrawCombined(src, s, d, flipX, diffuse, colorOp, alphaOp);
    }
}

// Only an opaque draw (flags 0) of a colour-keyed texture needs the fill, because its transparent
// texels must show the key colour instead of what lies beneath.
bool NeedsKeyFill(int flags, const DDSURFACEDATA* src) { return flags == 0 && src->lpDT && src->lpDT->bColorKey; }

// A quad drawn as it is: unmirrored, its texels neither modulated nor
// combined with the diffuse colour.
bool PlainQuad(int sw, uint32_t diffuse, int colorOp, int alphaOp) {
    // MODULATE leaves a channel as it is only with a full diffuse. 0xFFFFFFFF is plain, while
    // 0x80FFFFFF halves the alpha and so is not.
    const bool colourAsIs = colorOp == D3DTOP_SELECTARG1 || (colorOp == D3DTOP_MODULATE && (diffuse & 0xFFFFFFu) == 0xFFFFFFu);
    const bool alphaAsIs = alphaOp == D3DTOP_SELECTARG1 || (alphaOp == D3DTOP_MODULATE && (diffuse >> 24) == 0xFFu);
    return sw > 0 && colourAsIs && alphaAsIs;
}

// A keyed source drawn opaque: its rectangle filled with the key colour,
// then the quad. A plain quad the renderer copies itself is one pass over
// the pixels (an opaque background is a whole screen of them).
void DrawKeyFilledQuad(DDSURFACEDATA* dest, const DDBATCHDATA& e) {
    platform::video::Renderer* r = DDDevice();
    platform::video::Texture* tex = e.lpSrc->lpDT ? e.lpSrc->lpDT->lpTexture : nullptr;
    const Rect d{e.x, e.y, e.w, e.h};
    // The renderer's combined copy is tried first. When it declines, the rectangle is cleared to
    // the key colour and the quad is drawn over it.
    if (r && tex && PlainQuad(e.sw, e.dwDiffuse, e.dwColorOp, e.dwAlphaOp) &&
        r->CopyOverColour(*tex, Rect{e.sx, e.sy, e.sw, e.sh}, d, KeyClearColour(dest)))
        return;
    if (r) DDDrawn(r->Clear(d, KeyClearColour(dest)), "Clear");
    DrawQuad(e.lpSrc, e.x, e.y, e.w, e.h, e.sx, e.sy, e.sw, e.sh, e.dwDiffuse, e.dwColorOp, e.dwAlphaOp);
}

// Copy by pixels when a texture lives in system memory (it cannot be drawn
// into by the renderer).
void SoftwareCopy(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw,
                  int sh, int flags) {
    cSurfaceLock dl, sl;
    if (!dl.Lock(dest)) return;
    if (!sl.Lock(src)) return;
    // Rows and columns outside either surface are skipped one at a time rather than clipped ahead.
    const bool stretched = sw != w || sh != h;
    const bool toFullScreenBack = DDIsFullScreenBackBuffer(dest);
    for (int i = 0; i < h; ++i) {
        const int dy = y + i;
        if (dy < 0 || dy >= dest->nHeight) continue;
        int row = sy + i;
        if (stretched) row = sy + static_cast<int>(static_cast<float>(i) * sh / h);
        if (row < 0 || row >= src->nHeight) continue;
        for (int j = 0; j < w; ++j) {
            const int dx = x + j;
            if (dx < 0 || dx >= dest->nWidth) continue;
            int col = sx + j;
            if (stretched) {
                const int c = static_cast<int>(static_cast<float>(j) * sw / w);
                // A mirrored stretch gets column offsets from 0 down toward sw, one left of the
                // start. With sx 100, sw -32 and w 64, j 0 reads column 99 and j 63 reads column
                // 68.
                if (sw < 0) {
                    if (!(sw < c && c <= 0)) continue;
                    col = sx + c - 1;
                } else {
                    col = sx + c;
                }
            }
            if (col < 0 || col >= src->nWidth) continue;
            if (dwBpp == 16) {
                uint16_t p = reinterpret_cast<const uint16_t*>(sl.Row(row))[col];
                if (flags == 1 && (p & 0xA000) == 0) continue;
                // 16-bit texture pixels are converted to the back buffer's format when the target
                // is the full-screen back buffer.
                if (toFullScreenBack) p = static_cast<uint16_t>(Texture16ToBack16(p));
                reinterpret_cast<uint16_t*>(dl.Row(dy))[dx] = p;
            } else {
                const uint32_t p = reinterpret_cast<const uint32_t*>(sl.Row(row))[col];
                // With flags 1, texels whose alpha is zero are left out.
                if (flags == 1 && (p >> 24) == 0) continue;
                reinterpret_cast<uint32_t*>(dl.Row(dy))[dx] = p;
            }
        }
    }
    sl.Unlock();
    dl.Unlock();
}

int BltTextureD3D(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw,
                  int sh, int flags) {
    if (!dest || !src) return 0;
    DDResolveSurface(&dest);
    DDResolveSurface(&src);
    // While the virtual back buffer is being copied, every call copies from it to the back buffer,
    // whatever surfaces were passed in.
    if (lpDeviceData->bCopyingVir) {
        dest = &BackBuffer;
        src = &VirBackBuffer;
    } else {
        DDRedirectBackBuffer(&dest);
        DDRedirectBackBuffer(&src);
    }
    // This path runs before clipping and batching, and it reports success even when a lock fails.
    if (InSystemMemory(dest) || InSystemMemory(src)) {
        SoftwareCopy(dest, x, y, w, h, src, sx, sy, sw, sh, flags);
        return 1;
    }
    if (!DDClipBlt(dest, &x, &y, &w, &h, src, &sx, &sy, &sw, &sh)) return 0;
    cBatchState& b = Batch();
    if (b.bBatching) {
        DDBATCHDATA e;
        int priority = 0;
        if (b.bBatchSort)
            for (const auto& p : b.priorities)
                if (p.first == src) priority = p.second;
        // The key is the source's priority plus the call order. For example, the second registered
        // source has priority 200000, so its copy queued as the fifth call gets key 200004.
        // Unregistered sources have priority 0 and sort first. Keys stay distinct while fewer than
        // 100000 copies are queued.
        e.nKey = priority + b.nBatchCount;
        e.lpDest = dest;
        e.lpSrc = src;
        e.x = x, e.y = y, e.w = w, e.h = h;
        e.sx = sx, e.sy = sy, e.sw = sw, e.sh = sh;
        e.dwFlags = flags;
        // The colour state is captured at queue time, so it is not affected by later changes such
        // as DDBltColorD3D's reset.
        e.dwDiffuse = lpDeviceData->dwDiffuse;
        e.dwColorOp = lpDeviceData->dwColorOp;
        e.dwAlphaOp = lpDeviceData->dwAlphaOp;
        b.entries.push_back(e);
        ++b.nBatchCount;
        return 1;
    }
    if (!DDBeginScene() || !DDSetRenderTarget(0, dest)) return 0;
    if (NeedsKeyFill(flags, src)) {
        DDBATCHDATA e;
        e.lpDest = dest, e.lpSrc = src;
        e.x = x, e.y = y, e.w = w, e.h = h;
        e.sx = sx, e.sy = sy, e.sw = sw, e.sh = sh;
        e.dwDiffuse = lpDeviceData->dwDiffuse;
        e.dwColorOp = lpDeviceData->dwColorOp;
        e.dwAlphaOp = lpDeviceData->dwAlphaOp;
        DrawKeyFilledQuad(dest, e);
    } else {
        DrawQuad(src, x, y, w, h, sx, sy, sw, sh, lpDeviceData->dwDiffuse, lpDeviceData->dwColorOp,
                 lpDeviceData->dwAlphaOp);
    }
    // The device's own target is restored after drawing into dest.
    DDSetRenderTarget(0, lpDeviceData->lpTarget);
    return 1;
}

platform::video::Surface* PlainSurface(DDSURFACEDATA* sd) {
    return sd && sd->lpDDData ? sd->lpDDData->lpDDSurface : nullptr;
}

// Nearest-neighbour stretch of the surface path: source column
// sx + j * sw / w, rounded down.
void StretchDD(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
               bool keyed) {
    platform::video::Surface* d = PlainSurface(dest);
    platform::video::Surface* s = PlainSurface(src);
    // Only positive source spans are drawn on this path.
    if (!d || !s || sw <= 0 || sh <= 0) return;
    const int bpp = platform::video::BytesPerPixel(d->Format());
    const uint32_t key = dwColorKey;
    for (int i = 0; i < h; ++i) {
        // The 64-bit product keeps i * sh from overflowing on large surfaces.
        const int dy = y + i, row = sy + static_cast<int>(static_cast<int64_t>(i) * sh / h);
        if (dy < 0 || dy >= d->Height() || row < 0 || row >= s->Height()) continue;
        const uint8_t* srow = s->Pixels() + static_cast<std::ptrdiff_t>(row) * s->Pitch();
        uint8_t* drow = d->Pixels() + static_cast<std::ptrdiff_t>(dy) * d->Pitch();
        for (int j = 0; j < w; ++j) {
            const int dx = x + j, col = sx + static_cast<int>(static_cast<int64_t>(j) * sw / w);
            if (dx < 0 || dx >= d->Width() || col < 0 || col >= s->Width()) continue;
            const uint32_t p = ReadPixel(srow, col, bpp);
            // A keyed copy skips source pixels whose raw value equals the colour key.
            if (keyed && p == key) continue;
            WritePixel(drow, dx, bpp, p);
        }
    }
}

}  // namespace

bool DDClipBlt(DDSURFACEDATA* dest, int* x, int* y, int* w, int* h, DDSURFACEDATA* src, int* sx, int* sy, int* sw,
               int* sh) {
    // The source is first limited to its own surface. Then, when the copy is unscaled, the parts
    // off the destination are cut from both rectangles.
    if (*w <= 0 || *h <= 0) return false;
    const int dw = dest->nWidth, dh = dest->nHeight;
    int left = std::max(*sx, 0), top = std::max(*sy, 0);
    int right = std::min(*sx + *sw, src->nWidth), bottom = std::min(*sy + *sh, src->nHeight);
    const int wantW = *sw, wantH = *sh;
    if (*sw == *w && *sh == *h) {
        // For example, x -10 with sx 0, a width of 64 and a 640-dot destination gives sx 10, x 0
        // and w 54.
        if (*x < 0) {
            left -= *x;
            *x = 0;
        } else if (*x + right - left > dw) {
            right = dw + left - *x;
        }
        if (*y < 0) {
            top -= *y;
            *y = 0;
        } else if (*y + bottom - top > dh) {
            bottom = dh + top - *y;
        }
        *sx = left, *sy = top;
        *sw = *w = right - left;
        *sh = *h = bottom - top;
    } else {
        // A scaled copy clips in source dots through the ratio. For example, sw 32 over w 64 gives
        // rx 0.5, and x -10 moves left by 5 and cuts w to 54.
        const float rx = static_cast<float>(*sw) / *w, ry = static_cast<float>(*sh) / *h;
        if (rx == 0 || ry == 0) return false;
        // The visible part is measured in destination dots: the source span
        // divided by the ratio.
        // The part left of the destination goes from both rectangles.
        if (*x < 0) {
            left -= static_cast<int>(rx * *x);
            *w += *x;
            *x = 0;
        } else {
            const float excess = *x + (right - left) / rx - dw;
            if (excess > 0) right -= static_cast<int>(excess * rx);
        }
        if (*y < 0) {
            top -= static_cast<int>(ry * *y);
            *h += *y;
            *y = 0;
        } else {
            const float excess = *y + (bottom - top) / ry - dh;
            if (excess > 0) bottom -= static_cast<int>(excess * ry);
        }
        // Without a device, the destination size is clamped to the surface. With one, it is
        // recomputed from the clipped source divided by the ratio.
        if (!lpDeviceData) {
            if (*x + *w > dw) *w = dw - *x;
            if (*y + *h > dh) *h = dh - *y;
        }
        *sx = left, *sy = top;
        *sw = right - left;
        *sh = bottom - top;
        if (lpDeviceData) {
            *w = static_cast<int>(*sw / rx);
            *h = static_cast<int>(*sh / ry);
        }
    }
    // The copy is rejected when clipping emptied a span or flipped its direction.
    const bool signsKept = *sw != 0 && *sh != 0 && ((*sw > 0) == (wantW > 0)) && ((*sh > 0) == (wantH > 0));
    return signsKept && *w > 0 && *h > 0;
}

int DDBltTexture(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw,
                 int sh, int flags) {
    if (lpDeviceData) return BltTextureD3D(dest, x, y, w, h, src, sx, sy, sw, sh, flags);
    if (!dest || !src || !DDClipBlt(dest, &x, &y, &w, &h, src, &sx, &sy, &sw, &sh)) return 0;
    // flags 1 means a keyed copy; every other value is drawn opaque.
    if (sw == w && sh == h) return DDBlt(dest, x, y, w, h, src, sx, sy, flags == 1 ? 1 : 0);
    StretchDD(dest, x, y, w, h, src, sx, sy, sw, sh, flags == 1);
    return 1;
}

int DDBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags) {
    // With a device, an unscaled copy goes through the texture path with the source size equal to
    // the destination size.
    if (lpDeviceData) return BltTextureD3D(dest, x, y, w, h, src, sx, sy, w, h, flags);
    if (!dest || !src) return 0;
    int sw = w, sh = h;
    if (!DDClipBlt(dest, &x, &y, &w, &h, src, &sx, &sy, &sw, &sh)) return 0;
    platform::video::Surface* d = PlainSurface(dest);
    platform::video::Surface* s = PlainSurface(src);
    if (!d || !s) return 0;
    return DDDrawn(platform::video::Surface::Copy(*s, Rect{sx, sy, sw, sh}, *d, x, y, (flags & 1) != 0), "Blt") ? 1 : 0;
}

int DDBltColorD3D(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw,
                  int sh, int flags, DDCOLORPAIR colour) {
    if (!lpDeviceData) return DDBltTexture(dest, x, y, w, h, src, sx, sy, sw, sh, flags);
    // The colour and op apply to this one copy only, and they are reset afterwards even if the
    // copy failed.
    DDSetDiffuse(colour.dwDiffuse);
    DDSetColorOp(colour.nColorOp);
    const int r = DDBltTexture(dest, x, y, w, h, src, sx, sy, sw, sh, flags);
    DDResetDiffuse();
    DDResetColorOp();
    return r;
}

int DDBltColor(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
               DDCOLORPAIR colour) {
    // Without a device, the colour is ignored.
    if (!lpDeviceData) return DDBlt(dest, x, y, w, h, src, sx, sy, flags);
    return DDBltColorD3D(dest, x, y, w, h, src, sx, sy, w, h, flags, colour);
}

int DDBeginBatch(int sort) {
    // Returns 0 without a device, and copies are then drawn at once.
    if (!lpDeviceData) return 0;
    cBatchState& b = Batch();
    b.bBatching = true;
    b.bBatchSort = sort != 0;
    b.entries.clear();
    b.priorities.clear();
    b.nBatchCount = 0;
    return 1;
}

void DDSetBatchPriority(DDSURFACEDATA* src) {
    cBatchState& b = Batch();
    if (!lpDeviceData || !b.bBatching || !b.bBatchSort) return;
    for (const auto& p : b.priorities)
        if (p.first == src) return;
    // Only a source's first registration counts. Sources get 100000, 200000 and so on in the order
    // they were registered, and registration is ignored unless a sorting batch is open.
    b.priorities.emplace_back(src, static_cast<int>(b.priorities.size() + 1) * 100000);
}

bool DDIsBatching() { return Batch().bBatching; }
// Drops queued copies without drawing them.
void DDResetBatch() { Batch() = cBatchState(); }

namespace {
bool SameRun(const DDBATCHDATA& a, const DDBATCHDATA& b) {
    return a.lpSrc == b.lpSrc && a.lpDest == b.lpDest && a.dwDiffuse == b.dwDiffuse && a.dwFlags == b.dwFlags &&
           a.dwColorOp == b.dwColorOp && a.dwAlphaOp == b.dwAlphaOp && a.dwReserved == b.dwReserved;
}

bool Overlap(const DDBATCHDATA& a, const DDBATCHDATA& b) {
    // Edges that only touch do not overlap: a at x 0 with w 16 and b at x 16 share no pixel.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// No two entries of the run share a pixel (a tiled background; long runs
// are not searched).
bool Disjoint(const DDBATCHDATA* first, std::size_t n) {
    // The pairwise check is quadratic, so runs longer than 64 count as overlapping.
    if (n > 64) return false;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = i + 1; k < n; ++k)
            if (Overlap(first[i], first[k])) return false;
    return true;
}

// One run of equal entries: their key fills first, then their quads. Where
// no two share a pixel, each entry's fill and quad are drawn together.
bool DrawRun(const DDBATCHDATA* first, std::size_t n) {
    if (!DDBeginScene() || !DDSetRenderTarget(0, first->lpDest)) return false;
    if (NeedsKeyFill(first->dwFlags, first->lpSrc) && Disjoint(first, n)) {
        for (std::size_t k = 0; k < n; ++k) DrawKeyFilledQuad(first->lpDest, first[k]);
        return DDSetRenderTarget(0, lpDeviceData->lpTarget);
    }
    // Overlapping entries get all their fills before any quad, so a later fill cannot wipe an
    // earlier quad.
    if (NeedsKeyFill(first->dwFlags, first->lpSrc))
        for (std::size_t k = 0; k < n; ++k)
            DDDrawn(DDDevice()->Clear(Rect{first[k].x, first[k].y, first[k].w, first[k].h}, KeyClearColour(first->lpDest)),
                    "Clear");
    for (std::size_t k = 0; k < n; ++k) {
        const DDBATCHDATA& e = first[k];
        DrawQuad(e.lpSrc, e.x, e.y, e.w, e.h, e.sx, e.sy, e.sw, e.sh, e.dwDiffuse, e.dwColorOp, e.dwAlphaOp);
    }
    return DDSetRenderTarget(0, lpDeviceData->lpTarget);
}
}  // namespace

int DDEndBatch() {
    cBatchState& b = Batch();
    // Batching ends first, so any copy made from here on is drawn directly.
    b.bBatching = false;
    if (lpDeviceData && !b.entries.empty()) {
        // When sorting, std::sort orders the copies by key. Without sorting, they keep their call
        // order.
        if (b.bBatchSort)
            std::sort(b.entries.begin(), b.entries.end(),
                      [](const DDBATCHDATA& l, const DDBATCHDATA& r) { return l.nKey < r.nKey; });
        std::size_t i = 0;
        while (i < b.entries.size()) {
            std::size_t n = 1;
            while (i + n < b.entries.size() && SameRun(b.entries[i], b.entries[i + n])) ++n;
            // A run that cannot be drawn is tried again from its second entry.
            i += DrawRun(&b.entries[i], n) ? n : 1;
        }
    }
    // The batch is emptied even when some runs failed to draw.
    b.entries.clear();
    b.priorities.clear();
    b.nBatchCount = 0;
    return 1;
}
