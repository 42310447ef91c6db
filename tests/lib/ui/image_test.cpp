#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "lib/ui/image.h"
#include "lib/ui/image_qt.h"
#include "platform/os/files.h"
#include "tests/lib/bmp_builder.h"
#include "tests/lib/bmp_forms.h"
#include "tests/lib/ui/ui_test_support.h"
#include "tests/support/sjis_text.h"

using t4test::BmpSpec;
using t4test::MakeBmp;
using uitest::UiTest;

namespace {

constexpr uint32_t kMagenta = 0xFF00FF;  // 0x00RRGGBB
constexpr win::COLORREF kRed = win::Rgb(255, 0, 0);

class ImageTest : public UiTest {
protected:
    void SetUp() override {
        m_Saved = g_ProgramPalette;
        g_ProgramPalette = cPaletteTable();
    }
    void TearDown() override {
        g_ProgramPalette = m_Saved;
        UiTest::TearDown();
    }
    t4test::TempFolder folder;
    cPaletteTable m_Saved;
};

}  // namespace

TEST_F(ImageTest, MaskedCopyKeepsTheBackgroundAtTransparentPixels) {
    SetTransparentColor24(kMagenta);
    BmpSpec s;
    s.width = 4;
    s.height = 2;
    s.pixel = [](int x, int y) { return (x == 0 && y == 0) ? kMagenta : 0x0000FFu; };
    folder.Write("bmp/chip.bmp", MakeBmp(s));
    cImage chip;
    ASSERT_TRUE(chip.LoadBmp("bmp\\chip.bmp", 24, 1, 0, 0));
    EXPECT_EQ(chip.GetPixel(0, 0), win::Rgb(0, 0, 0));  // transparent pixels are black in the image
    EXPECT_EQ(chip.GetMaskPixel(0, 0), win::Rgb(255, 255, 255));
    EXPECT_EQ(chip.GetMaskPixel(1, 0), win::Rgb(0, 0, 0));

    for (int bits : {24, 32}) {
        cImage view;
        ASSERT_TRUE(view.Create(4, 2, bits));
        view.Fill(kRed);
        view.Blt(0, 0, 4, 2, chip, 0, 0, 0);
        EXPECT_EQ(view.GetPixel(0, 0), kRed) << bits;
        EXPECT_EQ(view.GetPixel(1, 0), win::Rgb(0, 0, 255)) << bits;
        view.Blt(0, 0, 4, 2, chip, 0, 0, 1);
        EXPECT_EQ(view.GetPixel(0, 0), win::Rgb(0, 0, 0)) << bits;
    }
}

TEST_F(ImageTest, EightBitImagesShowTheProgramPalette) {
    g_ProgramPalette.entries[5 * 4 + 2] = 0x40;  // entry 5: red 0x40
    g_ProgramPalette.entries[0 * 4 + 1] = 0x99;  // entry 0 is black whatever the table says
    BmpSpec s;
    s.bitCount = 8;
    s.width = 3;
    s.height = 1;
    s.entry = [](int) { return 0x123456u; };  // the file's own colours are not used
    s.pixel = [](int x, int) { return x == 0 ? 0u : x == 1 ? 255u : 5u; };
    folder.Write("bmp/p.bmp", MakeBmp(s));
    cImage image;
    ASSERT_TRUE(image.LoadBmp("bmp\\p.bmp", 8, 0, 0, 0));
    EXPECT_EQ(image.Bits(), 8);
    EXPECT_EQ(image.GetPixel(0, 0), win::Rgb(0, 0, 0));
    EXPECT_EQ(image.GetPixel(1, 0), win::Rgb(255, 255, 255));
    EXPECT_EQ(image.GetPixel(2, 0), win::Rgb(0x40, 0, 0));
    EXPECT_EQ(image.GetRaw(2, 0), 5u);
}

TEST_F(ImageTest, CellWidthMirrorsEachColumnStrip) {
    BmpSpec s;
    s.width = 64;
    s.height = 32;
    s.pixel = [](int x, int y) { return uint32_t(x) | (uint32_t(y) << 8); };
    folder.Write("bmp/cells.bmp", MakeBmp(s));
    cImage image;
    ASSERT_TRUE(image.LoadBmp("bmp\\cells.bmp", 24, 0, 32, 0));
    for (int y : {0, 17, 31}) {
        EXPECT_EQ(image.GetRaw(0, y), 31u | (uint32_t(y) << 8));
        EXPECT_EQ(image.GetRaw(31, y), 0u | (uint32_t(y) << 8));
        EXPECT_EQ(image.GetRaw(32, y), 63u | (uint32_t(y) << 8));
    }
    cImage both;
    ASSERT_TRUE(both.LoadBmp("bmp\\cells.bmp", 24, 0, 32, 32));
    EXPECT_EQ(both.GetRaw(0, 0), 31u | (31u << 8));  // turned by 180 degrees
}

TEST_F(ImageTest, LayoutsAndRefusals) {
    BmpSpec v5;
    v5.headerBytes = 124;
    v5.width = 5;  // odd width: padded rows
    v5.height = 3;
    v5.pixel = [](int x, int y) { return uint32_t(x * 16 + y); };
    folder.Write("bmp/v5.bmp", MakeBmp(v5));
    cImage image;
    ASSERT_TRUE(image.LoadBmp("bmp\\v5.bmp", 24, 0, 0, 0));
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.GetRaw(4, 2), uint32_t(4 * 16 + 2));
    EXPECT_EQ(image.GetRaw(1, 0), 16u);

    // Run-length files are 8-bit files: they load, with their indexes.
    for (const t4test::BmpForm& f : t4test::BmpForms()) {
        if (f.name == "8-bit RLE with deltas") {
            folder.Write("bmp/rle.bmp", f.bytes);
            ASSERT_TRUE(image.LoadBmp("bmp\\rle.bmp", 8, 0, 0, 0));
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x) EXPECT_EQ(image.GetRaw(x, y), uint32_t(f.indexes[y][x]));
        }
        if (f.fileBitCount == 4 || f.fileBitCount == 16) folder.Write("bmp/" + f.name + ".bmp", f.bytes);
    }
    EXPECT_TRUE(boxes.shown.empty());
    std::vector<uint8_t> cut = MakeBmp(v5);
    cut.resize(cut.size() / 2);
    folder.Write("bmp/cut.bmp", cut);

    const char* const refusal = "の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";
    const std::pair<std::string, std::string> refused[] = {
        {"bmp\\4-bit.bmp", std::string("bmp\\4-bit.bmp ") + refusal},
        {"bmp\\16-bit 5-5-5.bmp", std::string("bmp\\16-bit 5-5-5.bmp ") + refusal},
        {"bmp\\cut.bmp", "bmp\\cut.bmp が読み込めません！"},
        {"bmp\\none.bmp", "bmp\\none.bmp が読み込めません！"},
        {"..\\outside.bmp", "..\\outside.bmp が読み込めません！"},
    };
    for (const auto& [file, text] : refused) {
        boxes.shown.clear();
        EXPECT_FALSE(image.LoadBmp(file, 24, 0, 0, 0)) << file;
        ASSERT_EQ(boxes.shown.size(), 1u) << file;
        EXPECT_THAT(boxes.shown[0].text, t4test::SjisEq(text));
        EXPECT_THAT(boxes.shown[0].caption, t4test::SjisEq("エラー"));
    }

    cImageLoadDesc blank;
    blank.file = "E";
    blank.width = 640;
    blank.height = 480;
    blank.bits = 24;
    blank.mask = 1;
    ASSERT_TRUE(image.LoadBmp(blank));
    EXPECT_EQ(image.GetPixel(639, 479), win::Rgb(255, 255, 255));
    EXPECT_EQ(image.GetMaskPixel(0, 0), win::Rgb(255, 255, 255));
}

// The Editor's pictures read as the Game's do: a 640 x 480 bitmap with
// 1 GiB of holes behind it costs the picture, on every way in (images,
// window strips, palettes).
TEST_F(ImageTest, APaddedBitmapCostsOnlyThePicture) {
    BmpSpec back;
    back.width = 640;
    back.height = 480;
    back.bitCount = 8;
    back.pixel = [](int x, int y) { return uint32_t(x ^ y) & 0xFF; };
    const std::vector<uint8_t> bytes = MakeBmp(back);
    folder.Write("bmp/back.bmp", bytes);
    ASSERT_EQ(::truncate(folder.Full("bmp/back.bmp").c_str(), off_t{1} << 30), 0);
    const std::function<bool()> loads[] = {
        [] { return cImage().LoadBmp("bmp\\back.bmp", 8, 1, 0, 0); },
        [] {
            QImage strip;
            return LoadQImageFromBmp("bmp\\back.bmp", strip, false) && strip.width() == 640;
        },
        [] {
            uint8_t entries[256 * 4];
            return LoadPalette(entries, "bmp\\back.bmp");
        },
    };
    for (const auto& load : loads) {
        const uint64_t before = platform::BytesReadFromFiles();
        EXPECT_TRUE(load());
        EXPECT_LE(platform::BytesReadFromFiles() - before, bytes.size());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ImageTest, GridsFramesAndTextLines) {
    const win::COLORREF white = win::Rgb(255, 255, 255);
    for (int bits : {32, 8}) {
        cImage image;
        ASSERT_TRUE(image.Create(64, 64, bits));
        image.Fill(win::Rgb(0, 0, 0));
        image.DrawGrid(0, 0, 64, 64, 32, 32, win::Rgb(255, 255, 255));
        EXPECT_EQ(image.GetPixel(0, 10), white) << bits;
        EXPECT_EQ(image.GetPixel(32, 10), white) << bits;
        EXPECT_EQ(image.GetPixel(63, 10), white) << bits;  // the right edge stays inside
        EXPECT_EQ(image.GetPixel(10, 63), white) << bits;
        EXPECT_EQ(image.GetPixel(10, 10), win::Rgb(0, 0, 0)) << bits;

        image.Fill(win::Rgb(0, 0, 0));
        image.SetPen(win::PS_SOLID, 1, white);
        image.FrameRect(4, 4, 10, 10);
        EXPECT_EQ(image.GetPixel(14, 14), white) << bits;
        EXPECT_EQ(image.GetPixel(4, 14), white) << bits;
        EXPECT_EQ(image.GetPixel(15, 14), win::Rgb(0, 0, 0)) << bits;
    }

    cImage text;
    ASSERT_TRUE(text.Create(100, 60, 24));
    text.CreateFont("ＭＳ ゴシック", 0, 16);
    text.TextOut(0, 0, "■\n■", win::Rgb(0, 0, 0), win::TRANSPARENT);
    auto inkIn = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 30; ++x)
                if (text.GetPixel(x, y) != white) return true;
        return false;
    };
    EXPECT_TRUE(inkIn(0, 20));
    EXPECT_TRUE(inkIn(20, 40));
    EXPECT_FALSE(inkIn(40, 60));
}

TEST_F(ImageTest, ProgramPaletteAndTransparentIndex) {
    BmpSpec s;
    s.bitCount = 8;
    s.colours = 16;
    s.entry = [](int i) { return i == 3 ? 0x00FF00u : uint32_t(i); };
    folder.Write("bmp/plt/Palette.bmp", MakeBmp(s));
    ASSERT_TRUE(LoadProgramPalette("bmp\\plt\\Palette.bmp"));
    EXPECT_EQ(g_ProgramPalette.entries[3 * 4 + 1], 0xFF);
    EXPECT_EQ(g_ProgramPalette.entries[200 * 4], 0);  // entries the file lacks are zero
    SetTransparentColor8(0x00FF00);
    EXPECT_EQ(g_ProgramPalette.transparentIndex, 3);
    SetTransparentColor8(0x123456);  // no match: the index stays
    EXPECT_EQ(g_ProgramPalette.transparentIndex, 3);
    EXPECT_FALSE(LoadProgramPalette("bmp\\plt\\none.bmp"));
}

namespace {

// What a copy gives by the rule, pixel by pixel: destination pixel k of an
// extent takes source pixel k x source extent / extent, counted backwards
// from the origin for a negative extent; pixels outside either image are
// left out; a masked copy ANDs the mask and ORs the source.
template <class MaskAt>
uint32_t ExpectedAt(int x, int y, const cImage& before, const cImage& source, int dx, int dy, int w, int h, int sx,
                    int sy, int sw, int sh, bool masked, MaskAt maskAt) {
    const int aw = std::abs(w), ah = std::abs(h);
    for (int j = 0; j < ah; ++j)
        for (int i = 0; i < aw; ++i) {
            const int px = w >= 0 ? dx + i : dx - i, py = h >= 0 ? dy + j : dy - j;
            if (px != x || py != y) continue;
            const int si = i * std::abs(sw) / aw, sj = j * std::abs(sh) / ah;
            const int qx = sw >= 0 ? sx + si : sx - si, qy = sh >= 0 ? sy + sj : sy - sj;
            if (qx < 0 || qy < 0 || qx >= source.Width() || qy >= source.Height()) return before.GetRaw(x, y);
            const uint32_t v = source.GetRaw(qx, qy);
            if (!masked) return v;
            return (before.GetRaw(x, y) & maskAt(qx, qy)) | v;
        }
    return before.GetRaw(x, y);
}

}  // namespace

// At every depth, source and destination alike (same-size copies move
// whole runs there; the others go pixel by pixel).
TEST_F(ImageTest, CopiesFollowTheRuleAtEdgesMirrorsAndStretches) {
    for (const int bits : {8, 24, 32}) {
        SCOPED_TRACE(bits);
        const uint32_t full = bits == 8 ? 0xFFu : 0xFFFFFFu;
        auto maskAt = [full](int x, int y) { return (x + y) % 3 == 0 ? full : 0u; };
        cImage source;
        ASSERT_TRUE(source.Create(8, 6, bits, 1));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                source.SetRaw(x, y, (0x010000u * (x + 1) + 0x000100u * (y + 1) + 7 + 16 * x + y) & full);
                source.SetMaskRaw(x, y, maskAt(x, y));
            }
        struct Case {
            int dx, dy, w, h, sx, sy, sw, sh;
        };
        const Case cases[] = {
            {1, 1, 4, 3, 2, 1, 4, 3},      // inside
            {-2, -1, 5, 4, 0, 0, 5, 4},    // clipped at the destination's top-left
            {7, 8, 5, 4, 0, 0, 5, 4},      // clipped at its bottom-right
            {0, 0, 6, 5, -3, 4, 6, 5},     // source rectangle partly outside
            {2, 2, 6, 4, 0, 0, 3, 2},      // enlarged
            {1, 0, 3, 3, 0, 0, 8, 6},      // shrunk
            {5, 4, -4, -3, 1, 1, 4, 3},    // mirrored
            {0, 0, 4, 4, 7, 5, -4, -4},    // read backwards
        };
        for (const Case& c : cases)
            for (int opaque : {0, 1}) {
                cImage view;
                ASSERT_TRUE(view.Create(10, 10, bits));
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 10; ++x) view.SetRaw(x, y, (0x505050u + uint32_t(x * 16 + y)) & full);
                const cImage before = view;
                view.StretchBlt(c.dx, c.dy, c.w, c.h, source, c.sx, c.sy, c.sw, c.sh, opaque);
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 10; ++x)
                        ASSERT_EQ(view.GetRaw(x, y),
                                  ExpectedAt(x, y, before, source, c.dx, c.dy, c.w, c.h, c.sx, c.sy, c.sw, c.sh, !opaque,
                                             maskAt))
                            << "copy to " << c.dx << "," << c.dy << " size " << c.w << "x" << c.h << " opaque " << opaque
                            << " at " << x << "," << y;
            }
        // An image copied onto itself reads what it held before.
        cImage self = source;
        self.Blt(1, 0, 7, 6, self, 0, 0, 1);
        EXPECT_EQ(self.GetRaw(1, 0), source.GetRaw(0, 0));
        EXPECT_EQ(self.GetRaw(7, 5), source.GetRaw(6, 5));
    }
}

namespace {

// The redraw's copies: full cells, a cell drawn over another, a mini icon
// (a cell shrunk to a quarter), cells cut at the canvas's edges, a mirrored one.
struct CellCopy {
    int dx, dy, w, h, sx, sy, sw, sh;
};
const CellCopy kRedrawCopies[] = {
    {0, 0, 4, 4, 0, 0, 4, 4},  {4, 0, 4, 4, 4, 0, 4, 4},  {4, 0, 4, 4, 0, 4, 4, 4},   {6, 4, 2, 2, 4, 4, 4, 4},
    {-2, 6, 4, 4, 0, 0, 4, 4}, {7, -1, 4, 4, 4, 4, 4, 4}, {3, 7, -4, -4, 0, 0, 4, 4},
};

// The program palette's colour of an index as 0x00RRGGBB (0 black, 255 white).
uint32_t PaletteColour(uint32_t index) {
    if (index == 0) return 0;
    if (index == 255) return 0xFFFFFF;
    const uint8_t* e = g_ProgramPalette.entries + index * 4;
    return e[0] | (e[1] << 8) | (uint32_t(e[2]) << 16);
}

// The copies as the pixel loop made them before colour forms: every
// destination pixel ANDed with its mask pixel's colour and ORed with its
// source pixel's colour, each looked up in the palette for an 8-bit sheet.
std::vector<uint32_t> PixelLoopRedraw(const cImage& sheet, int width, int height) {
    std::vector<uint32_t> out(static_cast<std::size_t>(width * height), 0x102030u);
    auto colour = [&](uint32_t raw) { return sheet.Bits() == 8 ? PaletteColour(raw) : raw; };
    for (const CellCopy& c : kRedrawCopies) {
        const int aw = std::abs(c.w), ah = std::abs(c.h);
        for (int j = 0; j < ah; ++j)
            for (int i = 0; i < aw; ++i) {
                const int x = c.w >= 0 ? c.dx + i : c.dx - i, y = c.h >= 0 ? c.dy + j : c.dy - j;
                const int sx = c.sx + i * c.sw / aw, sy = c.sy + j * c.sh / ah;
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                uint32_t& d = out[static_cast<std::size_t>(y * width + x)];
                const uint32_t mask = sheet.GetMaskPixel(sx, sy);  // 0x00BBGGRR through the palette
                const uint32_t maskRgb = ((mask & 0xFF) << 16) | (mask & 0xFF00) | ((mask >> 16) & 0xFF);
                d = (d & maskRgb) | colour(sheet.GetRaw(sx, sy));
            }
    }
    return out;
}

void ExpectRedrawAsPixelLoop(const cImage& sheet, const char* step) {
    constexpr int kWidth = 10, kHeight = 9;
    cImage canvas;
    ASSERT_TRUE(canvas.Create(kWidth, kHeight, 32));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) canvas.SetRaw(x, y, 0x102030u);
    for (const CellCopy& c : kRedrawCopies) canvas.StretchBlt(c.dx, c.dy, c.w, c.h, sheet, c.sx, c.sy, c.sw, c.sh, 0);
    const std::vector<uint32_t> expected = PixelLoopRedraw(sheet, kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(canvas.GetRaw(x, y), expected[static_cast<std::size_t>(y * kWidth + x)])
                << step << " at " << x << "," << y;
}

}  // namespace

// Copies from 8- and 24-bit sheets into a colour canvas read the sheet in
// the canvas's colours, kept between redraws: they give the pixel loop's
// pixels, and a palette or sheet change shows in the very next redraw.
TEST_F(ImageTest, CanvasRedrawFollowsPaletteAndSheetChanges) {
    for (int i = 1; i < 255; ++i)
        for (int c = 0; c < 3; ++c) g_ProgramPalette.entries[i * 4 + c] = static_cast<uint8_t>(i * (c + 3));
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        const uint32_t full = bits == 8 ? 0xFFu : 0xFFFFFFu;
        cImage sheet;
        ASSERT_TRUE(sheet.Create(8, 8, bits, 1));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                sheet.SetRaw(x, y, bits == 8 ? uint32_t(1 + x + 8 * y) : 0x010203u * uint32_t(1 + x + 8 * y));
                // Transparent borders, opaque insides, and one mask of another colour.
                const bool border = x % 4 == 0 || y % 4 == 3;
                sheet.SetMaskRaw(x, y, x == 5 && y == 5 ? (bits == 8 ? 7u : 0x0F00F0u) : border ? full : 0u);
            }
        ExpectRedrawAsPixelLoop(sheet, "first redraw");
        g_ProgramPalette.entries[(1 + 1 + 8 * 1) * 4 + 1] ^= 0xFF;  // the colour of pixel (1, 1)
        g_ProgramPalette.entries[7 * 4] ^= 0xFF;                    // the odd mask's colour
        ExpectRedrawAsPixelLoop(sheet, "palette changed");
        sheet.SetRaw(2, 2, bits == 8 ? 200u : 0xABCDEFu);
        ExpectRedrawAsPixelLoop(sheet, "pixel changed");
        sheet.SetMaskRaw(1, 1, full);
        ExpectRedrawAsPixelLoop(sheet, "mask changed");
        cImage other = sheet;
        other.SetRaw(5, 6, bits == 8 ? 100u : 0x123456u);
        sheet = other;
        ExpectRedrawAsPixelLoop(sheet, "sheet replaced");
        ASSERT_TRUE(sheet.Create(8, 8, bits, 1));
        ExpectRedrawAsPixelLoop(sheet, "sheet made again");
    }
}
