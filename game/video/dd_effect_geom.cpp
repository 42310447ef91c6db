// Geometric effect blits: circles, lenses and rotation.
#include <algorithm>
#include <cmath>

#include "game/video/dd_blit.h"
#include "game/video/dd_effect.h"
#include "game/video/dd_effect_pixels.h"
#include "game/video/dd_surface.h"
#include "lib/report_log.h"
#include "platform/video/pixels.h"

namespace {

// The square root of an integer, rounded down.
int ISqrt(int64_t v) {
    // Zero and negative inputs give 0.
    if (v <= 0) return 0;
    // The floating-point estimate is corrected by the two loops. For example, 24 gives about
    // 4.899, which becomes 4, and 4 stays because 5 * 5 > 24.
    int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return static_cast<int>(r);
}

}  // namespace

// Copies a disc of radius r, centred on (scx, scy) in the source, to (cx, cy) as horizontal strips
// of s rows. Rows beyond ±hh are dropped, and source columns are kept within scx ± hw. Returns
// DDEndBatch's result.
int DDCircleBlt(DDSURFACEDATA* dest, int cx, int cy, int hw, int hh, int r, int s, DDSURFACEDATA* src, int scx,
                int scy, int flags) {
    if (r <= 0 || s <= 0 || !dest || !src) return 0;
    DDResolveSurface(&dest);
    DDResolveSurface(&src);
    const int left = std::max(scx - hw, 0);
    const int right = std::min(scx + hw, src->nWidth);
    // The strips are queued in a batch and issued together by DDEndBatch.
    DDBeginBatch(0);
    auto strip = [&](int i, int t, int height) {
        // The half-width of the chord at row offset t. For example, r = 10 and t = 6 give 8, so
        // the strip is 16 pixels wide.
        int hx = ISqrt(int64_t(r) * r - int64_t(t) * t);
        // At t = 0 the chord would reach r, so it is held to r - 1.
        if (hx >= r) hx = r - 1;
        int srcX = scx - hx, dstX = cx - hx, width = 2 * hx;
        // A strip starting left of the limit loses its left part, and the destination moves right
        // by the same amount.
        if (srcX < left) {
            width -= left - srcX;
            dstX += left - srcX;
            srcX = left;
        }
        if (srcX + width >= right) width = right - srcX;
        if (lpDeviceData)
            DDBltTexture(dest, dstX, cy + i, width, height, src, srcX, scy + i, width, height, flags);
        else
            DDBlt(dest, dstX, cy + i, width, height, src, srcX, scy + i, flags);
    };
    if (s == 1) {
        // One-row strips run from the top row r - 1 down to -r. Rows at or above hh are skipped,
        // and the loop stops below -hh.
        for (int i = r - 1; i >= -r; --i) {
            if (i >= hh) continue;
            if (i < -hh) break;
            strip(i, i, 1);
        }
    } else {
        // Bands of s rows are clamped inside ±hh, and each chord is measured at the band's middle
        // row. For example, r = 10 and s = 4 visit i = 6, 2, -2, -6, -10.
        for (int i = r - s; i >= -r; i -= s) {
            if (i >= hh) continue;
            if (i + s <= -hh) break;
            if (i + s > hh)
                i = hh - s;
            else if (i < -hh)
                i = -hh;
            strip(i, i + s / 2, s);
        }
    }
    return DDEndBatch();
}

// Each destination pixel within R of (cx, cy) takes the source pixel at its offset scaled by d /
// h, where h shrinks towards the rim. The flags argument is unused. For example, R = 3 and d = 4
// give q = 5, and at (i, j) = (0, 3), h = 4, so the offset stays 3.
int DDLensBlt(DDSURFACEDATA* dest, int cx, int cy, int R, int d, DDSURFACEDATA* src, int scx, int scy, int) {
    if (d < 0 || R < 0 || !dest || !src) return 0;
    const int q = ISqrt(int64_t(R) * R + int64_t(d) * d);
    // With R = 0, q equals d, so nothing is drawn and 0 is returned.
    if (d >= q) return 0;
    const int64_t Q2 = int64_t(q) * q, R2 = int64_t(R) * R;
    ResolveBoth(&dest, &src);
    cEffectLocks L;
    if (!L.Lock(dest, src)) return 0;
    const int bpp = L.d.Bpp(), bytes = L.Bytes();
    // 24-bit surfaces are not drawn, and 0 is returned.
    if (bpp == 24) return 0;
    if (lpDeviceData && bpp == 32) ErrorLogF("Lenz");
    // The source offsets stay within the screen and within the source.
    const int maxX = std::min(dwWidth, src->nWidth), maxY = std::min(dwHeight, src->nHeight);
    for (int i = -R; i <= R; ++i) {
        const int py = cy + i;
        if (py < 0 || py >= dest->nHeight) continue;
        for (int j = -R; j <= R; ++j) {
            const int px = cx + j;
            if (px < 0 || px >= dest->nWidth || int64_t(i) * i + int64_t(j) * j > R2) continue;
            const double h = std::sqrt(static_cast<double>(Q2 - int64_t(i) * i - int64_t(j) * j));
            int ox = j, oy = i;
            if (h != 0) {
                ox = static_cast<int>(j * d / h + 0.5);
                oy = static_cast<int>(i * d / h + 0.5);
            }
            const int ux = scx + ox, uy = scy + oy;
            if (ux < 0 || uy < 0 || ux >= maxX || uy >= maxY) continue;
            const uint32_t p = ReadPixel(L.SrcRow(uy), ux, bytes);
            // The transparency test depends on the path: the colour key on the software path, the
            // 0xA000 bits at 16 bits, and otherwise a zero top byte or the device's dwKeyBack32.
            bool copy;
            if (!lpDeviceData)
                copy = p != dwColorKey;
            else if (bpp == 16)
                copy = (p & 0xA000) != 0;
            else
                copy = (p >> 24) != 0 && p != lpDeviceData->dwKeyBack32;
            if (copy) WritePixel(L.d.Row(py), px, bytes, p);
        }
    }
    return 1;
}

int DDRotateBlt(DDSURFACEDATA* dest, int x, int y, int w, int h, int px, int py, int angle, DDSURFACEDATA* src,
                int sx, int sy, int flags) {
    if (!dest || !src || w <= 0 || h <= 0) return 0;
    // On the device path with both surfaces outside system memory, the texture is drawn as a
    // rotated quad. Every other case falls through to the locked software rotation below.
    if (lpDeviceData) {
        ResolveBoth(&dest, &src);
        if (!InSystemMemory(dest) && !InSystemMemory(src)) {
            // The quad about the pivot, which lands on (x, y), with the
            // device's colour settings.
            if (!src->lpDT || !src->lpDT->lpTexture || !DDBeginScene() || !DDSetRenderTarget(0, dest)) return 0;
            const platform::video::Rgba dc = platform::video::RgbaFromArgb(lpDeviceData->dwDiffuse);
            platform::video::Rgba mod{255, 255, 255, 255};
            // The device's diffuse colour and alpha apply only where its colour or alpha operation
            // is modulate.
            if (lpDeviceData->dwColorOp == D3DTOP_MODULATE) mod = platform::video::Rgba{dc.r, dc.g, dc.b, 255};
            if (lpDeviceData->dwAlphaOp == D3DTOP_MODULATE) mod.a = dc.a;
            const bool drawn = DDDrawn(DDDevice()->CopyRotated(*src->lpDT->lpTexture, platform::video::Rect{sx, sy, w, h},
                                                               platform::video::Rect{x - px, y - py, w, h}, angle, px,
                                                               py, mod, platform::video::Blend::Alpha),
                                       "CopyRotated");
            DDSetRenderTarget(0, lpDeviceData->lpTarget);
            return drawn ? 1 : 0;
        }
    }
    cEffectLocks L;
    if (!L.Lock(dest, src)) return 0;
    const int bpp = L.d.Bpp(), bytes = L.Bytes();
    if (bpp == 24) return 0;
    const double rad = angle * 0.017453292519943278;
    // sin and cos are scaled by 1024 and shifted back by 10 after each product. For example, 90
    // degrees gives s = 1024 and c = 0.
    const int s = static_cast<int>(std::sin(rad) * 1024.0), c = static_cast<int>(std::cos(rad) * 1024.0);
    const int s2 = static_cast<int>(std::sin(-rad) * 1024.0), c2 = static_cast<int>(std::cos(-rad) * 1024.0);
    int minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    // The four corners are rotated forward to find the bounding box. The scan below widens it by
    // two pixels on each side to cover rounding.
    for (int k = 0; k < 4; ++k) {
        const int X = (k & 1) ? w - 1 : 0, Y = (k & 2) ? h - 1 : 0;
        const int rx = ((c * (X - px) - s * (Y - py)) >> 10) + px, ry = ((s * (X - px) + c * (Y - py)) >> 10) + py;
        minX = std::min(minX, rx), maxX = std::max(maxX, rx), minY = std::min(minY, ry), maxY = std::max(maxY, ry);
    }
    for (int Y = minY - 2; Y < maxY + 2; ++Y) {
        const int dy = y + Y - py;
        if (dy < 0 || dy >= dest->nHeight) continue;
        for (int X = minX - 2; X < maxX + 2; ++X) {
            const int dx = x + X - px;
            if (dx < 0 || dx >= dest->nWidth) continue;
            // The inverse rotation maps each destination position back to its nearest source
            // pixel. Positions that land outside the w by h rectangle or the source surface are
            // skipped.
            const int u = ((c2 * (X - px) - s2 * (Y - py)) >> 10) + px;
            const int v = ((s2 * (X - px) + c2 * (Y - py)) >> 10) + py;
            if (u < 0 || u >= w || v < 0 || v >= h || sx + u < 0 || sy + v < 0 || sx + u >= src->nWidth ||
                sy + v >= src->nHeight)
                continue;
            const uint32_t p = ReadPixel(L.SrcRow(sy + v), sx + u, bytes);
            if (flags == 1 && p == dwColorKey) continue;
            WritePixel(L.d.Row(dy), dx, bytes, p);
        }
    }
    return 1;
}
