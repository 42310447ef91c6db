// A picture file as the Game loads it (cLoadedPicture: bitmaps through the
// shared reader; PNG, JPEG and TGA through the platform's decoder). The first
// input byte picks the file's extension, the rest is the file. What loads is
// read pixel by pixel, as the surfaces take it.
#include "game/video/dd_picture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
volatile uint32_t g_Sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const char* const kNames[] = {"bmp\\x.png", "bmp\\x.jpg", "bmp\\x.tga", "bmp\\x.bmp"};
    if (size < 1) return 0;
    t4fuzz::InitProgram(true);
    const char* name = kNames[data[0] % 4];
    t4fuzz::WriteInput(name, data + 1, size - 1);
    cLoadedPicture picture;
    if (!picture.Load(name)) return 0;
    uint32_t sum = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            sum += picture.Argb(x, y);
            if (picture.BitCount() == 8) sum += picture.TableColour(picture.Index(x, y));
        }
    g_Sink = sum;
    return 0;
}
