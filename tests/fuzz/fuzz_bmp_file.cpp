// Bitmap files, read as both programs read them (the Editor's images, the
// Game's surfaces): whatever the reader accepts comes out as whole rows of
// the size it names, with a colour for every index.
#include <vector>

#include "lib/bmp_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    cBmpFile bmp;
    if (ReadBmp(bytes, bmp) != BmpStatus::Ok) return 0;
    t4fuzz::Require(bmp.width > 0 && bmp.height > 0, "a bitmap without pixels was accepted");
    t4fuzz::Require(bmp.bitCount == 8 || bmp.bitCount == 24 || bmp.bitCount == 32, "rows of another depth");
    t4fuzz::Require(bmp.rowBytes == bmp.width * (bmp.bitCount / 8), "rows of another width");
    t4fuzz::Require(bmp.pixels.size() == static_cast<std::size_t>(bmp.rowBytes) * bmp.height,
                    "fewer or more pixels than the rows name");
    t4fuzz::Require(bmp.palette.size() % 4 == 0 && bmp.PaletteEntries() <= 256, "a colour table past 256 entries");
    // What the programs do next: the colour of every pixel.
    static volatile uint32_t seen = 0;
    for (int y = 0; y < bmp.height; ++y) {
        const uint8_t* row = bmp.Row(y);
        for (int x = 0; x < bmp.width; ++x)
            seen = seen ^ (bmp.bitCount == 8 ? bmp.IndexColour(row[x]) : row[x * (bmp.bitCount / 8)]);
    }
    return 0;
}
