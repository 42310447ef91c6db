// Keyed copies between 32-bit surfaces are the library's own loop: every
// pixel as SDL's keyed blit leaves it, on the same input (the unused byte
// random too), inside and clipped on every side.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>

#include "platform/video/pixels.h"

namespace {

using platform::video::PixelFormat;
using platform::video::Rect;
using platform::video::Surface;

void Randomise(Surface& s, std::mt19937& random, uint32_t key) {
    for (int y = 0; y < s.Height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(s.Pixels() + y * s.Pitch());
        for (int x = 0; x < s.Width(); ++x) {
            // A quarter of the pixels the key's colour, its unused byte any.
            const uint32_t any = random();
            row[x] = any % 4 == 0 ? (key & 0xFFFFFFu) | (any & 0xFF000000u) : any;
        }
    }
}

}  // namespace

TEST(SurfaceCopy, KeyedThirtyTwoBitCopiesLeaveThePixelsSdlLeaves) {
    std::mt19937 random(7);
    struct sCase {
        Rect from;
        int x, y;
    };
    const sCase cases[] = {
        {{0, 0, 32, 32}, 10, 10},   {{5, 7, 20, 9}, 0, 0},     {{0, 0, 32, 32}, -12, -5},
        {{0, 0, 32, 32}, 50, 40},   {{-6, -3, 32, 32}, 4, 4},  {{20, 20, 32, 32}, 30, 2},
        {{0, 0, 32, 32}, 64, 10},   {{0, 0, 0, 5}, 3, 3},
    };
    for (const uint32_t key : {0x00123456u, 0xAB123456u})
    for (const sCase& c : cases) {
        auto src = Surface::Create(40, 40, PixelFormat::XRGB8888);
        auto mine = Surface::Create(64, 48, PixelFormat::XRGB8888);
        auto sdls = Surface::Create(64, 48, PixelFormat::XRGB8888);
        ASSERT_TRUE(src && mine && sdls);
        Randomise(*src, random, key);
        Randomise(*mine, random, key);
        std::memcpy(sdls->Pixels(), mine->Pixels(), static_cast<std::size_t>(mine->Pitch()) * mine->Height());
        src->SetColorKey(true, key);
        ASSERT_TRUE(Surface::Copy(*src, c.from, *mine, c.x, c.y, true));
        SDL_Rect from{c.from.x, c.from.y, c.from.w, c.from.h}, to{c.x, c.y, c.from.w, c.from.h};
        ASSERT_EQ(SDL_BlitSurface(static_cast<SDL_Surface*>(src->Native()), &from,
                                  static_cast<SDL_Surface*>(sdls->Native()), &to),
                  0);
        EXPECT_EQ(std::memcmp(mine->Pixels(), sdls->Pixels(), static_cast<std::size_t>(mine->Pitch()) * mine->Height()), 0)
            << c.from.x << "," << c.from.y << " " << c.from.w << "x" << c.from.h << " to " << c.x << "," << c.y;
    }
}
