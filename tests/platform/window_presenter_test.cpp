// The Game's window shows each frame handed over, converted from the back
// buffer's format as SDL converts it, and shows the last one again when it
// is uncovered; a frame of another size is not shown.
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <vector>

#include "platform/video/pixels.h"
#include "platform/video/presenter.h"

namespace {

using platform::video::Palette;
using platform::video::PixelFormat;
using platform::video::Surface;

// What the window shows, read back from its renderer.
std::vector<uint32_t> Shown(const platform::video::cSdlWindowPresenter& window) {
    std::vector<uint32_t> pixels(64 * 48);
    SDL_Renderer* r = SDL_GetRenderer(SDL_GetWindowFromID(window.WindowId()));
    EXPECT_NE(r, nullptr);
    if (r) {
        EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), 64 * 4), 0);
    }
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;  // the unused byte
    return pixels;
}

// The surface as SDL converts it to 32-bit rows (8 bits through its palette).
std::vector<uint32_t> SdlConverted(const Surface& surface) {
    std::vector<uint32_t> pixels(64 * 48);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(static_cast<SDL_Surface*>(surface.Native()), SDL_PIXELFORMAT_RGB888, 0);
    EXPECT_NE(s, nullptr);
    if (!s) return pixels;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[y * 64 + x] = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu;
    SDL_FreeSurface(s);
    return pixels;
}

}  // namespace

TEST(WindowPresenter, ShowsEachFrameAsSdlConvertsIt) {
    platform::video::cSdlWindowPresenter window;
    ASSERT_TRUE(window.Open("Torvex4", 64, 48, false));
    std::mt19937 random(3);
    Palette palette;
    std::vector<platform::video::Rgba> colours(256);
    for (auto& c : colours) c = platform::video::Rgba{uint8_t(random()), uint8_t(random()), uint8_t(random()), 255};
    palette.Set(0, 256, colours.data());
    std::vector<uint32_t> last;
    for (const PixelFormat format :
         {PixelFormat::XRGB8888, PixelFormat::RGB565, PixelFormat::ARGB1555, PixelFormat::Index8, PixelFormat::XRGB8888}) {
        auto back = Surface::Create(64, 48, format, &palette);
        ASSERT_TRUE(back);
        for (int i = 0; i < back->Pitch() * back->Height(); ++i) back->Pixels()[i] = static_cast<uint8_t>(random());
        window.PresentSurface(*back, &palette);
        window.ShowPending();
        last = SdlConverted(*back);
        EXPECT_EQ(Shown(window), last) << "format " << static_cast<int>(format);
    }
    // Uncovered: the last frame again. A frame of another size: not shown.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = window.WindowId();
    window.HandleEvent(&exposed);
    window.ShowPending();
    EXPECT_EQ(Shown(window), last);
    auto other = Surface::Create(32, 48, PixelFormat::XRGB8888);
    ASSERT_TRUE(other);
    other->Fill(nullptr, 0x123456);
    window.PresentSurface(*other, nullptr);
    window.ShowPending();
    EXPECT_EQ(Shown(window), last);
}

// A window the software renderer draws at the frame's size takes each frame
// straight into its own pixels as it is handed over: the main thread then
// moves no pixels, it only shows them. A scaled window goes through the
// texture again, and a window back at the frame's size shows the last frame.
TEST(WindowPresenter, TakesFramesIntoTheWindowsOwnPixelsWhenNothingScales) {
    platform::video::cSdlWindowPresenter window;
    ASSERT_TRUE(window.Open("Torvex4", 64, 48, false));
    window.ShowPending();
    std::mt19937 random(5);
    auto frame = [&random] {
        auto back = Surface::Create(64, 48, PixelFormat::XRGB8888);
        for (int i = 0; i < back->Pitch() * back->Height(); ++i) back->Pixels()[i] = static_cast<uint8_t>(random());
        return back;
    };
    auto first = frame();
    ASSERT_TRUE(first);
    window.PresentSurface(*first, nullptr);
    EXPECT_EQ(Shown(window), SdlConverted(*first)) << "the frame is in the window's pixels before it is shown";
    window.ShowPending();
    EXPECT_EQ(Shown(window), SdlConverted(*first));

    // Scaled to another size and back: the last frame stays on view.
    SDL_Window* w = SDL_GetWindowFromID(window.WindowId());
    SDL_SetWindowSize(w, 128, 96);
    window.ShowPending();
    SDL_SetWindowSize(w, 64, 48);
    window.ShowPending();
    EXPECT_EQ(Shown(window), SdlConverted(*first));
    auto second = frame();
    window.PresentSurface(*second, nullptr);
    window.ShowPending();
    EXPECT_EQ(Shown(window), SdlConverted(*second));
}
