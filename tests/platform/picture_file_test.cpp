#include <gtest/gtest.h>

#include "platform/video/picture_file.h"
#include "tests/lib/bmp_builder.h"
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
