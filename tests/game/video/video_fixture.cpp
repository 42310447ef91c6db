/*
 * Builds bitmap files in memory for tests and runs the VideoTest fixture, which starts the drawing
 * library on one of five paths and reads pixels back. Bmp8 and Bmp24 share BmpHeader and write
 * top-down rows padded to four bytes. Start turns a Path into a Direct3D flag and a bit depth for
 * DDInit. RgbAt reads a pixel through PixelAt and converts it by the current dwBpp to 0x00RRGGBB.
 * SetUp installs the memory presenter before any Start, and TearDown releases the library before
 * removing it.
 */
#include "tests/game/video/video_fixture.h"

#include "game/video/dd_pixels.h"
#include "lib/gfx_state.h"
#include "platform/video/pixels.h"

namespace t4test {

namespace {
// A 14-byte file header and a 40-byte info header precede the colour table; the negative height
// marks rows as top-down. For an 8-bit 3x2 image: rowBytes 4, offset 14 + 40 + 1024 = 1078, file
// size 1078 + 8 = 1086.
Bytes BmpHeader(int w, int h, int bits, int tableEntries, int rowBytes) {
    const int offset = 14 + 40 + tableEntries * 4;
    Bytes b;
    b.raw("BM", 2).i32(offset + rowBytes * h).i32(0).i32(offset);
    b.i32(40).i32(w).i32(-h).i16(1).i16(bits).i32(0).i32(rowBytes * h).i32(2835).i32(2835).i32(tableEntries).i32(0);
    return b;
}
}  // namespace

std::vector<uint8_t> Bmp8(int w, int h, const std::vector<uint32_t>& table, const std::vector<uint8_t>& indexes) {
    // Rows are padded to a multiple of four bytes: w = 5 gives 8.
    const int rowBytes = (w + 3) / 4 * 4;
    Bytes b = BmpHeader(w, h, 8, 256, rowBytes);
    for (int i = 0; i < 256; ++i) {
        // Entries past the given table are written black; each is stored blue, green, red, then a
        // zero byte.
        const uint32_t c = i < static_cast<int>(table.size()) ? table[i] : 0;
        b.i8(c & 255).i8((c >> 8) & 255).i8((c >> 16) & 255).i8(0);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) b.i8(indexes[y * w + x]);
        for (int x = w; x < rowBytes; ++x) b.i8(0);
    }
    return b.vec();
}

std::vector<uint8_t> Bmp24(int w, int h, const std::vector<uint32_t>& rgb) {
    // Three bytes per pixel, padded: w = 3 gives 9 bytes, rounded up to 12.
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    Bytes b = BmpHeader(w, h, 24, 0, rowBytes);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = rgb[y * w + x];
            b.i8(c & 255).i8((c >> 8) & 255).i8((c >> 16) & 255);
        }
        for (int x = w * 3; x < rowBytes; ++x) b.i8(0);
    }
    return b.vec();
}

const char* PathName(Path p) {
    switch (p) {
    case Path::D3D32: return "D3D32";
    case Path::D3D16: return "D3D16";
    case Path::DD8: return "DD8";
    case Path::DD16: return "DD16";
    case Path::DD32: return "DD32";
    }
    return "";
}

void VideoTest::SetUp() { DDSetPresenter(&presenter); }

void VideoTest::TearDown() {
    DDRelease();
    DDSetPresenter(nullptr);
}

bool VideoTest::Start(Path path, bool fullScreen) {
    // Only the two D3D paths set the first DDInit argument; D3D16 and DD16 use 16 bits, DD8 uses
    // 8, the rest 32.
    const bool d3d = path == Path::D3D32 || path == Path::D3D16;
    int bpp = 32;
    if (path == Path::D3D16 || path == Path::DD16) bpp = 16;
    if (path == Path::DD8) bpp = 8;
    return DDInit(d3d, nullptr, 640, 480, bpp, 0, fullScreen ? 0 : 1, 1, 60, 0, nullptr, nullptr, 0);
}

uint32_t VideoTest::PixelAt(DDSURFACEDATA* sd, int x, int y) {
    cSurfaceLock lock;
    EXPECT_TRUE(lock.Lock(sd));
    // A failed lock has already been reported by the EXPECT above; the returned marker also makes
    // the caller's comparison fail.
    if (!lock.Locked()) return 0xDEADBEEF;
    return ReadPixel(lock.Row(y), x, lock.BytesPerPixel());
}

uint32_t VideoTest::RgbAt(DDSURFACEDATA* sd, int x, int y) {
    const uint32_t p = PixelAt(sd, x, y);
    if (dwBpp == 8) {
        const platform::video::Rgba c = lpDDPalette->Get(static_cast<int>(p));
        return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    }
    if (dwBpp == 16) {
        // At 16 bits, the back buffer in full screen (nWindowMode 0), or any surface while
        // lpModeData is set, holds 5-6-5 pixels; every other case is read as 1-5-5-5.
        const bool back565 = lpModeData || (sd == &BackBuffer && nWindowMode == 0);
        if (back565) {
            // Green's six bits widen to eight by shifting left two and copying the top two bits
            // into the bottom, so 63 becomes 252 | 3 = 255.
            return (Widen5((p >> 11) & 31) << 16) | ((((p >> 5) & 63) << 2 | ((p >> 5) & 63) >> 4) << 8) |
                   Widen5(p & 31);
        }
        return Argb1555ToArgb(p) & 0xFFFFFF;
    }
    // At 32 bits the stored pixel is already 0x00RRGGBB once the top byte is dropped.
    return p & 0xFFFFFF;
}

}  // namespace t4test
