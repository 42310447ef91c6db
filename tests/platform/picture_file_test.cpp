#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/os/files.h"
#include "platform/video/picture_file.h"
#include "tests/lib/bmp_builder.h"
#include "tests/support/allocation_meter.h"
#include "tests/support/media_bytes.h"
#include "tests/support/test_support.h"

using platform::video::PictureStatus;

TEST(PictureFile, OnlyTheFormatsOfTheAuthorsSystemAreDecoded) {
    t4test::TempFolder folder;
    t4test::MediaBytes rows;  // 3 x 2, opaque red in the top left corner
    rows.u8(0).list({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}).u8(0).repeat(128, 12);
    const std::vector<uint8_t> png = t4test::Png(3, 2, 6, rows.vec());
    t4test::MediaBytes tga = t4test::TgaHeader(0, 2, 0, 0, 3, 2, 24, 0x20);
    tga.list({0, 0, 255}).repeat(0x40, 15);
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"></svg>";
    std::vector<uint8_t> svgAfterJpegMarkers = {0xFF, 0xD8, 0xFF, 0xC0};
    svgAfterJpegMarkers.insert(svgAfterJpegMarkers.end(), svg.begin(), svg.end());
    t4test::BmpSpec bmp;
    bmp.width = 3;
    bmp.pixel = [](int x, int y) { return x == 0 && y == 0 ? 0xFF0000u : 0x404040u; };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PictureStatus status;
        int width;
    } cases[] = {
        {"a.png", png, PictureStatus::Ok, 3},
        {"b.JPG", png, PictureStatus::Ok, 3},  // the content decides, as it did for the authors
        {"c.png", t4test::Jpeg(), PictureStatus::Ok, 8},
        {"d.png", t4test::MakeBmp(bmp), PictureStatus::Ok, 3},
        {"e.tga", tga.vec(), PictureStatus::Ok, 3},
        {"f.png", std::vector<uint8_t>(svg.begin(), svg.end()), PictureStatus::Unsupported, 0},
        {"f.jpg", svgAfterJpegMarkers, PictureStatus::Unsupported, 0},
        {"g.jpeg", std::vector<uint8_t>(png.begin(), png.begin() + 40), PictureStatus::Unsupported, 0},
        {"h.gif", png, PictureStatus::Unsupported, 0},
        {"i.tga", t4test::TgaHeader(1, 1, 2, 24, 0, 2, 8, 0).repeat(0, 6).vec(), PictureStatus::Unsupported, 0},
        // Sizes the decoder would allocate gigabytes for, declared by a few bytes.
        {"j.tga", t4test::TgaHeader(1, 1, 2, 24, 65532, 65533, 8, 0).repeat(0, 6).vec(), PictureStatus::Unsupported, 0},
        {"k.png", t4test::Png(30000, 30000, 6, rows.vec()), PictureStatus::Unsupported, 0},
        {"l.jpg", t4test::Jpeg(40000, 40000), PictureStatus::Unsupported, 0},
        {"missing.png", {}, PictureStatus::CannotOpen, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.status != PictureStatus::CannotOpen) folder.Write(c.name, c.bytes);
        platform::video::cPicture picture;
        ASSERT_EQ(platform::video::LoadPictureFile(c.name, picture), c.status);
        if (c.status != PictureStatus::Ok) continue;
        EXPECT_EQ(picture.width, c.width);
        if (c.width == 3) {  // top-left pixel, blue green red alpha
            EXPECT_EQ(std::vector<uint8_t>(picture.bgra.begin(), picture.bgra.begin() + 4),
                      (std::vector<uint8_t>{0, 0, 255, 255}));
        }
    }
}

namespace {

// SDL's blocks (the decoders' pictures and their conversions) counted by
// the allocation meter, from the first use on.
void MeterSdlAllocations() {
    static SDL_malloc_func s_Malloc;
    static SDL_calloc_func s_Calloc;
    static SDL_realloc_func s_Realloc;
    static SDL_free_func s_Free;
    [[maybe_unused]] static const bool installed = [] {
        SDL_GetMemoryFunctions(&s_Malloc, &s_Calloc, &s_Realloc, &s_Free);
        return SDL_SetMemoryFunctions(
                   [](size_t size) {
                       void* block = s_Malloc(size);
                       t4test::AllocationMeter::Allocated(block);
                       return block;
                   },
                   [](size_t count, size_t size) {
                       void* block = s_Calloc(count, size);
                       t4test::AllocationMeter::Allocated(block);
                       return block;
                   },
                   [](void* old, size_t size) {
                       t4test::AllocationMeter::Freed(old);
                       void* block = s_Realloc(old, size);
                       t4test::AllocationMeter::Allocated(block ? block : old);
                       return block;
                   },
                   [](void* block) {
                       t4test::AllocationMeter::Freed(block);
                       s_Free(block);
                   }) == 0;
    }();
}

struct sLoadCost {
    PictureStatus status;
    uint64_t bytesRead;
    std::size_t peakBytes;  // in use at once, SDL's and operator new's
};

sLoadCost Load(const std::string& name) {
    MeterSdlAllocations();
    const uint64_t before = platform::BytesReadFromFiles();
    const t4test::AllocationMeter meter;
    platform::video::cPicture picture;
    const PictureStatus status = platform::video::LoadPictureFile(name, picture);
    return {status, platform::BytesReadFromFiles() - before, meter.PeakBytes()};
}

}  // namespace

// A 65-byte TGA whose header claims a picture its runs cannot make, as a
// crafted project's background: refused as damaged (Unsupported, as other
// damaged pictures) before the decoder allocates the claim, at the cost of a
// small file. Its bytes: a header of grey pixels in runs (type 11, 8 bits,
// rows from the top), then 23 runs of 128 pixels and one stray byte.
TEST(PictureFile, A65ByteTgaClaimingAHugePictureCostsWhatASmallFileCosts) {
    t4test::TempFolder folder;
    const struct {
        const char* name;
        uint8_t claim[4];  // width, height: 16 bits each, low byte first
    } claims[] = {
        {"reported.tga", {0x73, 0x3F, 0x76, 0x67}},  // 16243 x 26486: past the size bounds too
        {"largest.tga", {0x00, 0x20, 0x00, 0x20}},   // 8192 x 8192: 256 MB of pixels, the most allowed
        {"one-row.tga", {0x00, 0x20, 0x01, 0x00}},   // 8192 x 1: still more than 23 runs make
    };
    for (const auto& c : claims) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> tga = {0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    c.claim[0], c.claim[1], c.claim[2], c.claim[3], 8, 0x20};
        for (int run = 0; run < 23; ++run) tga.insert(tga.end(), {0xFF, 0x80});
        tga.push_back(0xFF);
        ASSERT_EQ(tga.size(), 65u);
        folder.Write(c.name, tga);
        const sLoadCost cost = Load(c.name);
        EXPECT_EQ(cost.status, PictureStatus::Unsupported);
        EXPECT_LE(cost.bytesRead, tga.size());
        EXPECT_LT(cost.peakBytes, std::size_t{64} << 10);
    }
}

// Each form the decoders read, claiming more than its file can hold in its
// densest coding, is refused before its pixels are allocated; the densest
// valid file of each form (and files with data before or behind the
// picture) loads.
TEST(PictureFile, ClaimsPastWhatTheFileCanHoldAreRefusedAndTheDensestFilesLoad) {
    t4test::TempFolder folder;
    // Grey runs (type 11, 8 bits) and colour runs (type 10, 24 bits): each run
    // 128 pixels from a count byte and one pixel, and runs go on across rows.
    auto greyRuns = [](int w, int h, int runs) {
        t4test::MediaBytes tga = t4test::TgaHeader(0, 11, 0, 0, w, h, 8, 0x20);
        for (int i = 0; i < runs; ++i) tga.list({0xFF, 0x40});
        return tga;
    };
    auto oneColourRun = [](int w) {
        t4test::MediaBytes tga = t4test::TgaHeader(0, 10, 0, 0, w, 1, 24, 0x20);
        return tga.list({0xFF, 0xFF, 0, 0}).vec();
    };
    auto plainRowsOf3x2 = [](int h) {
        t4test::MediaBytes tga = t4test::TgaHeader(0, 2, 0, 0, 3, h, 24, 0x20);
        return tga.repeat(0x40, 3 * 2 * 3).vec();
    };
    t4test::MediaBytes withFooter = greyRuns(256, 2, 4);
    withFooter.le32(0).le32(0).text("TRUEVISION-XFILE.").u8(0);
    // 258 x 1549 grey pixels of zero: 1 + 258 * 1555 bytes of rows and filter bytes.
    const t4test::MediaBytes zeros = t4test::DensestZlibOfZeros(1555);
    std::vector<uint8_t> behindMetadata = t4test::Jpeg(512, 512, 64 * 64);  // 8 KB of it before the frame
    t4test::MediaBytes metadata;
    metadata.list({0xFF, 0xE1}).be16(8192).repeat(0x45, 8190);
    behindMetadata.insert(behindMetadata.begin() + 2, metadata.vec().begin(), metadata.vec().end());
    t4test::BmpSpec bmp;
    bmp.width = 64;
    bmp.height = 64;
    bmp.bitCount = 8;
    const std::vector<uint8_t> bitmap = t4test::MakeBmp(bmp);
    std::vector<uint8_t> tallerBitmap = bitmap;
    tallerBitmap[22] = 0, tallerBitmap[23] = 0x10;  // 64 x 4096 over the rows of 64 x 64
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        PictureStatus status;
    } cases[] = {
        {"grey-runs.tga", greyRuns(256, 2, 4).vec(), PictureStatus::Ok},
        {"grey-runs-with-a-footer.tga", withFooter.vec(), PictureStatus::Ok},
        {"grey-runs-a-row-short.tga", greyRuns(256, 3, 4).vec(), PictureStatus::Unsupported},
        {"colour-run.tga", oneColourRun(128), PictureStatus::Ok},
        {"colour-run-a-pixel-short.tga", oneColourRun(129), PictureStatus::Unsupported},
        {"plain.tga", plainRowsOf3x2(2), PictureStatus::Ok},
        {"plain-a-row-short.tga", plainRowsOf3x2(3), PictureStatus::Unsupported},
        {"densest.png", t4test::PngOfStream(258, 1549, 0, zeros), PictureStatus::Ok},
        {"densest-claiming-twice-the-rows.png", t4test::PngOfStream(258, 2 * 1549, 0, zeros),
         PictureStatus::Unsupported},
        {"densest.jpg", t4test::Jpeg(512, 512, 64 * 64), PictureStatus::Ok},
        {"densest-behind-metadata.jpg", behindMetadata, PictureStatus::Ok},
        {"densest-claiming-twice-the-rows.jpg", t4test::Jpeg(512, 1024, 64 * 64), PictureStatus::Unsupported},
        {"densest-progressive.jpg", t4test::ProgressiveJpeg(512, 512, 64 * 64), PictureStatus::Ok},
        {"progressive-claiming-twice-the-rows.jpg", t4test::ProgressiveJpeg(512, 1024, 64 * 64),
         PictureStatus::Unsupported},
        {"bitmap.png", bitmap, PictureStatus::Ok},
        {"bitmap-claiming-more-rows.png", tallerBitmap, PictureStatus::Unsupported},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.name, c.bytes);
        const sLoadCost cost = Load(c.name);
        EXPECT_EQ(cost.status, c.status);
        if (c.status == PictureStatus::Ok) continue;
        EXPECT_LE(cost.bytesRead, c.bytes.size());
        EXPECT_LT(cost.peakBytes, std::size_t{64} << 10);
    }
}
