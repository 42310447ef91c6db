// Keyed copies between 32-bit surfaces are the library's own loop: every
// pixel as SDL's keyed blit leaves it, on the same input (the unused byte
// random too), inside and clipped on every side, for row widths 1..33, by
// the plain rows and by the wide ones (where the processor has them).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/video/pixels.h"

namespace {

using platform::video::PixelFormat;
using platform::video::Rect;
using platform::video::Surface;

void Randomise(Surface& s, std::mt19937& random, uint32_t key) {
    for (int y = 0; y < s.Height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(s.Pixels() + y * s.Pitch());
        for (int x = 0; x < s.Width(); ++x) {
            // Every third row the key, a quarter of the other pixels the
            // key's colour with any unused byte.
            const uint32_t any = random();
            row[x] = y % 3 == 0 ? key : any % 4 == 0 ? (key & 0xFFFFFFu) | (any & 0xFF000000u) : any;
        }
    }
}

// The library's keyed copy of `from` to (x, y) of `mine`, and SDL's blit of
// it to the same place of `sdls` made a copy of `mine` first: whether the
// two leave the same pixels.
::testing::AssertionResult KeyedCopyLeavesWhatSdlBlitLeaves(Surface& src, const Rect& from, Surface& mine,
                                                            Surface& sdls, int x, int y) {
    const std::size_t bytes = static_cast<std::size_t>(mine.Pitch()) * mine.Height();
    std::memcpy(sdls.Pixels(), mine.Pixels(), bytes);
    if (!Surface::Copy(src, from, mine, x, y, true)) return ::testing::AssertionFailure() << "the copy failed";
    SDL_Rect sdlFrom{from.x, from.y, from.w, from.h}, to{x, y, from.w, from.h};
    if (SDL_BlitSurface(static_cast<SDL_Surface*>(src.Native()), &sdlFrom, static_cast<SDL_Surface*>(sdls.Native()),
                        &to) != 0)
        return ::testing::AssertionFailure() << "SDL's blit failed";
    if (std::memcmp(mine.Pixels(), sdls.Pixels(), bytes) != 0) return ::testing::AssertionFailure() << "pixels differ";
    return ::testing::AssertionSuccess();
}

// Draws with the wide keyed rows on or off while it lives (on again after).
struct sWideRows {
    explicit sWideRows(bool on) { platform::video::SetWideKeyedRows(on); }
    ~sWideRows() { platform::video::SetWideKeyedRows(true); }
    sWideRows(const sWideRows&) = delete;
    sWideRows& operator=(const sWideRows&) = delete;
};

}  // namespace

TEST(SurfaceCopy, KeyedThirtyTwoBitCopiesLeaveThePixelsSdlLeaves) {
    std::mt19937 random(7);
    struct sCase {
        Rect from;
        int x, y;
    };
    std::vector<sCase> cases = {
        {{0, 0, 32, 32}, 10, 10},   {{5, 7, 20, 9}, 0, 0},     {{0, 0, 32, 32}, -12, -5},
        {{0, 0, 32, 32}, 50, 40},   {{-6, -3, 32, 32}, 4, 4},  {{20, 20, 32, 32}, 30, 2},
        {{0, 0, 32, 32}, 64, 10},   {{0, 0, 0, 5}, 3, 3},
    };
    for (int w = 1; w <= 17; ++w) cases.push_back({{w, 3, w, 6}, 2 * w, 20});  // every tail of a row
    for (int w = 18; w <= 33; ++w) cases.push_back({{40 - w, 3, w, 6}, 62 - w, 20});  // and of two groups of 16
    for (const bool wide : {true, false})
    for (const uint32_t key : {0x00123456u, 0xAB123456u})
    for (const sCase& c : cases) {
        const sWideRows rows(wide);
        auto src = Surface::Create(40, 40, PixelFormat::XRGB8888);
        auto mine = Surface::Create(64, 48, PixelFormat::XRGB8888);
        auto sdls = Surface::Create(64, 48, PixelFormat::XRGB8888);
        ASSERT_TRUE(src && mine && sdls);
        Randomise(*src, random, key);
        Randomise(*mine, random, key);
        src->SetColorKey(true, key);
        EXPECT_TRUE(KeyedCopyLeavesWhatSdlBlitLeaves(*src, c.from, *mine, *sdls, c.x, c.y))
            << c.from.x << "," << c.from.y << " " << c.from.w << "x" << c.from.h << " to " << c.x << "," << c.y
            << " wide " << wide;
    }
}

namespace {

// Pixels of the format's size: every third row the key, a quarter of the
// others the key with its other bits (the 16-bit alpha) random.
template <class Pixel>
void RandomisePixels(Surface& s, std::mt19937& random, uint32_t key, uint32_t keyBits) {
    for (int y = 0; y < s.Height(); ++y) {
        Pixel* row = reinterpret_cast<Pixel*>(s.Pixels() + y * s.Pitch());
        for (int x = 0; x < s.Width(); ++x) {
            const uint32_t any = random();
            row[x] = static_cast<Pixel>(y % 3 == 0 ? key : any % 4 == 0 ? (key & keyBits) | (any >> 8 & ~keyBits) : any >> 8);
        }
    }
}

void RandomiseAny(Surface& s, std::mt19937& random, uint32_t key) {
    switch (platform::video::BytesPerPixel(s.Format())) {
    case 1: RandomisePixels<uint8_t>(s, random, key, 0xFF); break;
    case 2: RandomisePixels<uint16_t>(s, random, key, s.Format() == PixelFormat::ARGB1555 ? 0x7FFF : 0xFFFF); break;
    default: Randomise(s, random, key); break;
    }
}

}  // namespace

// Keyed copies between 8- and 16-bit surfaces of one format are the
// library's loop too (8 bits where both share a palette; between two
// palettes SDL maps the indexes): every pixel as SDL's keyed blit leaves
// it, with keys of the pixel's size, keys with the 16-bit alpha bit set and
// keys wider than the pixel, inside and clipped on every side, for row
// widths 1..33, by the plain rows and by the wide ones.
TEST(SurfaceCopy, KeyedEightAndSixteenBitCopiesLeaveThePixelsSdlLeaves) {
    std::mt19937 random(17);
    struct sCase {
        Rect from;
        int x, y;
    };
    std::vector<sCase> cases = {
        {{0, 0, 32, 32}, 10, 10}, {{5, 7, 20, 9}, 0, 0},    {{0, 0, 32, 32}, -12, -5}, {{0, 0, 32, 32}, 50, 40},
        {{-6, -3, 32, 32}, 4, 4}, {{20, 20, 32, 32}, 30, 2}, {{0, 0, 32, 32}, 64, 10},  {{0, 0, 0, 5}, 3, 3},
    };
    for (int w = 1; w <= 33; ++w) cases.push_back({{w % 8, 3, w, 6}, 30 - w, 20});  // every tail of a row
    platform::video::Palette shared, other;
    struct sFormat {
        PixelFormat format;
        std::vector<uint32_t> keys;
        bool twoPalettes;
    };
    const sFormat formats[] = {
        {PixelFormat::Index8, {0x00, 0x5A, 0xFF, 0x15A}, false},
        {PixelFormat::Index8, {0x5A}, true},
        {PixelFormat::RGB565, {0x0000, 0xF81F, 0x12345}, false},
        {PixelFormat::ARGB1555, {0x7C1F, 0xFC1F, 0x8000, 0x17C1F}, false},
    };
    std::vector<platform::video::Rgba> colours(256);
    for (platform::video::Rgba& c : colours) c = {uint8_t(random()), uint8_t(random()), uint8_t(random()), 255};
    shared.Set(0, 256, colours.data());
    std::reverse(colours.begin(), colours.end());  // SDL maps index i to 255 - i
    other.Set(0, 256, colours.data());
    for (const bool wide : {true, false})
    for (const sFormat& f : formats)
        for (const uint32_t key : f.keys)
            for (const sCase& c : cases) {
                const sWideRows rows(wide);
                auto src = Surface::Create(40, 40, f.format, f.twoPalettes ? &other : &shared);
                auto mine = Surface::Create(64, 48, f.format, &shared);
                auto sdls = Surface::Create(64, 48, f.format, &shared);
                ASSERT_TRUE(src && mine && sdls);
                RandomiseAny(*src, random, key);
                RandomiseAny(*mine, random, key);
                src->SetColorKey(true, key);
                EXPECT_TRUE(KeyedCopyLeavesWhatSdlBlitLeaves(*src, c.from, *mine, *sdls, c.x, c.y))
                    << "format " << static_cast<int>(f.format) << " key " << key << " " << c.from.x << "," << c.from.y
                    << " " << c.from.w << "x" << c.from.h << " to " << c.x << "," << c.y << " wide " << wide;
            }
}

namespace {

using platform::video::Blend;
using platform::video::Renderer;
using platform::video::Rgba;
using platform::video::Texture;
using platform::video::TextureAccess;

// A back buffer with its renderer and one 40 x 40 ARGB8888 texture.
struct sTexturedBack {
    explicit sTexturedBack(TextureAccess access, PixelFormat backFormat = PixelFormat::XRGB8888)
        : back(Surface::Create(64, 48, backFormat)),
          renderer(Renderer::Create(*back)),
          texture(renderer->CreateTexture(40, 40, PixelFormat::ARGB8888, access)) {}
    std::unique_ptr<Surface> back;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Texture> texture;
    std::size_t Bytes() const { return static_cast<std::size_t>(back->Pitch()) * back->Height(); }
};

// Texels of alpha 0 or 255 (one in `between` of some alpha between).
std::vector<uint32_t> Texels(std::mt19937& random, unsigned between) {
    std::vector<uint32_t> texels(40 * 40);
    for (uint32_t& t : texels) {
        const uint32_t any = random();
        const uint32_t alpha = between && any % between == 0 ? 0x7F000000u : any % 3 == 0 ? 0 : 0xFF000000u;
        t = alpha | (random() & 0xFFFFFFu);
    }
    return texels;
}

// SDL's own draw of 40 x 40 texels (a streaming texture of SDL's software
// renderer on the surface): the reference of the renderer's own rows.
void SdlDraw(Surface& back, const std::vector<uint32_t>& texels, const Rect& from, const Rect& to, Rgba mod) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(static_cast<SDL_Surface*>(back.Native()));
    ASSERT_NE(r, nullptr);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 40, 40);
    ASSERT_NE(t, nullptr);
    SDL_UpdateTexture(t, nullptr, texels.data(), 40 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(t, mod.a);
    const SDL_Rect s{from.x, from.y, from.w, from.h}, d{to.x, to.y, to.w, to.h};
    SDL_RenderCopy(r, t, &s, &d);
    SDL_RenderFlush(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
}

}  // namespace

// Target textures whose texels all have alpha 0 or 255 are drawn onto the
// back buffer by the renderer's own rows: every pixel as SDL's mix leaves
// it, for edge widths 1..17 and clipped on every side. The reference is
// SDL's own renderer drawing the texels SDL holds for the target (a
// streaming texture of the library's renderer keeps its texels too, and is
// drawn by the same rows), so fills drawn into the target after its upload (kept,
// or leaving the texture to SDL) are checked too, as are textures with
// other alphas and modulated or stretched draws; by the plain rows and by
// the wide ones, for edge widths up to 33 (two groups of sixteen and one).
TEST(SurfaceCopy, KeyedTextureDrawsLeaveThePixelsSdlLeaves) {
    std::mt19937 random(11);
    struct sCase {
        Rect from, to;
        Rgba mod;
    };
    std::vector<sCase> cases;
    const Rgba white{255, 255, 255, 255};
    for (int w = 1; w <= 17; ++w) cases.push_back({{w, 40 - w, w, w}, {w * 3, 10, w, w}, white});
    for (int w = 18; w <= 33; ++w) cases.push_back({{40 - w, 40 - w, w, w}, {62 - w, 48 - w, w, w}, white});
    for (const Rect& to : {Rect{-12, -5, 32, 32}, Rect{50, 40, 32, 32}, Rect{-40, 0, 32, 32}, Rect{64, 48, 32, 32}})
        cases.push_back({{4, 4, 32, 32}, to, white});
    cases.push_back({{30, 30, 20, 20}, {5, 5, 20, 20}, white});           // past the texture's edge
    cases.push_back({{0, 0, 16, 16}, {5, 5, 32, 20}, white});             // stretched
    cases.push_back({{0, 0, 32, 32}, {5, 5, 32, 32}, Rgba{255, 128, 255, 200}});  // modulated
    struct sFill {
        Rect rect;
        Rgba colour;
        Blend blend;
    };
    const std::vector<std::vector<sFill>> fillings = {
        {},
        {{{2, 2, 9, 36}, {1, 2, 3, 255}, Blend::Alpha}, {{-3, 30, 12, 20}, {4, 5, 6, 0}, Blend::None}},
        {{{2, 2, 9, 36}, {1, 2, 3, 128}, Blend::None}},
        {{{2, 2, 9, 36}, {1, 2, 3, 128}, Blend::Alpha}},
    };
    for (const bool wide : {true, false})
    for (const unsigned between : {0u, 50u})
        for (const std::vector<sFill>& fills : fillings)
            for (const sCase& c : cases) {
                const sWideRows rows(wide);
                sTexturedBack mine(TextureAccess::Target);
                auto sdls = Surface::Create(64, 48, PixelFormat::XRGB8888);
                ASSERT_TRUE(mine.texture && sdls);
                std::vector<uint32_t> texels = Texels(random, between);
                std::vector<uint32_t> backPixels(64 * 48);
                for (uint32_t& p : backPixels) p = random();
                ASSERT_TRUE(mine.renderer->Update(*mine.texture, texels.data(), 40 * 4));
                ASSERT_TRUE(mine.renderer->SetTarget(mine.texture.get()));
                for (const sFill& f : fills) ASSERT_TRUE(mine.renderer->Fill(f.rect, f.colour, f.blend));
                ASSERT_TRUE(mine.renderer->SetTarget(nullptr));
                ASSERT_TRUE(mine.renderer->ReadPixels(mine.texture.get(), PixelFormat::ARGB8888, texels.data(), 40 * 4));
                std::memcpy(mine.back->Pixels(), backPixels.data(), mine.Bytes());
                std::memcpy(sdls->Pixels(), backPixels.data(), mine.Bytes());
                ASSERT_TRUE(mine.renderer->Copy(*mine.texture, c.from, c.to, c.mod, Blend::Alpha));
                mine.renderer->Flush();
                SdlDraw(*sdls, texels, c.from, c.to, c.mod);
                EXPECT_EQ(std::memcmp(mine.back->Pixels(), sdls->Pixels(), mine.Bytes()), 0)
                    << c.from.x << "," << c.from.y << " " << c.from.w << "x" << c.from.h << " to " << c.to.x << ","
                    << c.to.y << " " << c.to.w << "x" << c.to.h << " between " << between << " fills "
                    << fills.size() << " wide " << wide;
            }
}

// The same onto 16-bit back buffers: each texel shown narrowed as SDL's mix
// writes it, for every row tail up to two groups of eight (one of
// thirty-two and one more for the wide rows) and clipped on every side, by
// the plain rows and by the wide ones; other alphas stay SDL's.
TEST(SurfaceCopy, KeyedTextureDrawsOntoSixteenBitsLeaveThePixelsSdlLeaves) {
    std::mt19937 random(17);
    std::vector<std::pair<Rect, Rect>> cases;
    for (int w = 1; w <= 17; ++w) cases.push_back({{w, 37 - w, w, 3}, {w * 3, 10, w, 3}});
    for (int w = 18; w <= 33; ++w) cases.push_back({{40 - w, 37 - w, w, 3}, {62 - w, 10, w, 3}});
    for (const Rect& to : {Rect{-12, -5, 32, 32}, Rect{50, 40, 32, 32}, Rect{-40, 0, 32, 32}, Rect{64, 48, 32, 32}})
        cases.push_back({{4, 4, 32, 32}, to});
    for (const bool wide : {true, false})
    for (const PixelFormat format : {PixelFormat::RGB565, PixelFormat::ARGB1555})
        for (const unsigned between : {0u, 50u})
            for (const auto& [from, to] : cases) {
                const sWideRows rows(wide);
                sTexturedBack mine(TextureAccess::Target, format);
                auto sdls = Surface::Create(64, 48, format);
                ASSERT_TRUE(mine.texture && sdls);
                const std::vector<uint32_t> texels = Texels(random, between);
                ASSERT_TRUE(mine.renderer->Update(*mine.texture, texels.data(), 40 * 4));
                for (int i = 0; i < 64 * 48 * 2; ++i) mine.back->Pixels()[i] = static_cast<uint8_t>(random());
                std::memcpy(sdls->Pixels(), mine.back->Pixels(), mine.Bytes());
                ASSERT_TRUE(mine.renderer->Copy(*mine.texture, from, to, Rgba{255, 255, 255, 255}, Blend::Alpha));
                mine.renderer->Flush();
                SdlDraw(*sdls, texels, from, to, Rgba{255, 255, 255, 255});
                EXPECT_EQ(std::memcmp(mine.back->Pixels(), sdls->Pixels(), mine.Bytes()), 0)
                    << "format " << static_cast<int>(format) << " " << from.x << "," << from.y << " " << from.w << "x"
                    << from.h << " to " << to.x << "," << to.y << " between " << between << " wide " << wide;
            }
}

// A texture drawn onto a 16-bit back buffer, then changed (uploaded again,
// a plain fill drawn into it, read whole after SDL drew into it) and drawn
// again, shows its texels of the moment, as SDL's does: the texels the
// keyed draw narrows once are made again after each change.
TEST(SurfaceCopy, KeyedTextureDrawsOntoSixteenBitsFollowTheTexturesChanges) {
    std::mt19937 random(29);
    const Rect from{0, 0, 40, 40}, to{3, 2, 40, 40};
    for (const PixelFormat format : {PixelFormat::RGB565, PixelFormat::ARGB1555}) {
        sTexturedBack mine(TextureAccess::Target, format);
        auto sdls = Surface::Create(64, 48, format);
        ASSERT_TRUE(mine.texture && sdls);
        for (std::size_t i = 0; i < mine.Bytes(); ++i) mine.back->Pixels()[i] = static_cast<uint8_t>(random());
        std::memcpy(sdls->Pixels(), mine.back->Pixels(), mine.Bytes());
        std::vector<uint32_t> texels = Texels(random, 0);
        const auto drawBoth = [&](const char* stage) {
            ASSERT_TRUE(mine.renderer->Copy(*mine.texture, from, to, Rgba{255, 255, 255, 255}, Blend::Alpha));
            mine.renderer->Flush();
            SdlDraw(*sdls, texels, from, to, Rgba{255, 255, 255, 255});
            EXPECT_EQ(std::memcmp(mine.back->Pixels(), sdls->Pixels(), mine.Bytes()), 0)
                << "format " << static_cast<int>(format) << " " << stage;
        };
        ASSERT_TRUE(mine.renderer->Update(*mine.texture, texels.data(), 40 * 4));
        drawBoth("uploaded");
        texels = Texels(random, 0);
        ASSERT_TRUE(mine.renderer->Update(*mine.texture, texels.data(), 40 * 4));
        drawBoth("uploaded again");
        const Rgba c{uint8_t(random()), uint8_t(random()), uint8_t(random()), 255};
        ASSERT_TRUE(mine.renderer->SetTarget(mine.texture.get()));
        ASSERT_TRUE(mine.renderer->Fill(Rect{5, 6, 20, 9}, c, Blend::None));
        ASSERT_TRUE(mine.renderer->SetTarget(nullptr));
        for (int y = 6; y < 15; ++y)
            for (int x = 5; x < 25; ++x) texels[static_cast<std::size_t>(y) * 40 + x] = platform::video::ArgbFromRgba(c);
        drawBoth("filled");
        // A mixed fill is SDL's (the texels are no longer known); a whole
        // read makes them known again.
        ASSERT_TRUE(mine.renderer->SetTarget(mine.texture.get()));
        ASSERT_TRUE(mine.renderer->Fill(Rect{0, 20, 40, 3}, Rgba{10, 20, 30, 0}, Blend::Alpha));
        ASSERT_TRUE(mine.renderer->Clear(Rect{0, 30, 40, 4}, Rgba{0, 0, 0, 0}));
        ASSERT_TRUE(mine.renderer->SetTarget(nullptr));
        std::vector<uint32_t> read(40 * 40);
        ASSERT_TRUE(mine.renderer->ReadPixels(mine.texture.get(), PixelFormat::ARGB8888, read.data(), 40 * 4));
        for (int y = 30; y < 34; ++y)
            for (int x = 0; x < 40; ++x) texels[static_cast<std::size_t>(y) * 40 + x] = 0;
        drawBoth("read again");
    }
}

// A rectangle set to a colour with a texture drawn over it in one pass
// leaves what the two draws by SDL leave (a clear, then a mix), inside,
// clipped on every side and for every row tail; a texture with other
// alphas, a stretch or a source past the texture's edge is left to SDL;
// by the plain rows and by the wide ones.
TEST(SurfaceCopy, CopyOverAColourLeavesWhatAClearAndACopyLeave) {
    std::mt19937 random(13);
    struct sCase {
        Rect from, to;
        bool oneDraw;
    };
    std::vector<sCase> cases;
    for (int w = 1; w <= 17; ++w) cases.push_back({{w, 37 - w, w, 3}, {w * 3, 10, w, 3}, true});
    for (int w = 18; w <= 33; ++w) cases.push_back({{40 - w, 37 - w, w, 3}, {62 - w, 10, w, 3}, true});
    for (const Rect& to : {Rect{-12, -5, 32, 32}, Rect{50, 40, 32, 32}, Rect{-40, 0, 32, 32}, Rect{64, 48, 32, 32}})
        cases.push_back({{4, 4, 32, 32}, to, true});
    cases.push_back({{30, 30, 20, 20}, {5, 5, 20, 20}, false});
    cases.push_back({{0, 0, 16, 16}, {5, 5, 32, 20}, false});
    const Rgba colour{0x12, 0x34, 0x56, 0x78};
    for (const bool wide : {true, false})
    for (const unsigned between : {0u, 50u})
        for (const sCase& c : cases) {
            const sWideRows rows(wide);
            sTexturedBack mine(TextureAccess::Target), sdls(TextureAccess::Streaming);
            ASSERT_TRUE(mine.texture && sdls.texture);
            const std::vector<uint32_t> texels = Texels(random, between);
            std::vector<uint32_t> backPixels(64 * 48);
            for (uint32_t& p : backPixels) p = random();
            ASSERT_TRUE(mine.renderer->Update(*mine.texture, texels.data(), 40 * 4));
            ASSERT_TRUE(sdls.renderer->Update(*sdls.texture, texels.data(), 40 * 4));
            for (sTexturedBack* t : {&mine, &sdls}) std::memcpy(t->back->Pixels(), backPixels.data(), t->Bytes());
            const bool oneDraw = mine.renderer->CopyOverColour(*mine.texture, c.from, c.to, colour);
            EXPECT_EQ(oneDraw, c.oneDraw && between == 0);
            if (!oneDraw) {
                ASSERT_TRUE(mine.renderer->Clear(c.to, colour));
                ASSERT_TRUE(mine.renderer->Copy(*mine.texture, c.from, c.to, Rgba{255, 255, 255, 255}, Blend::Alpha));
            }
            ASSERT_TRUE(sdls.renderer->Clear(c.to, colour));
            ASSERT_TRUE(sdls.renderer->Copy(*sdls.texture, c.from, c.to, Rgba{255, 255, 255, 255}, Blend::Alpha));
            for (sTexturedBack* t : {&mine, &sdls}) t->renderer->Flush();
            EXPECT_EQ(std::memcmp(mine.back->Pixels(), sdls.back->Pixels(), mine.Bytes()), 0)
                << c.from.x << "," << c.from.y << " " << c.from.w << "x" << c.from.h << " to " << c.to.x << ","
                << c.to.y << " between " << between << " wide " << wide;
        }
}

// A target texture never uploaded is drawn as SDL starts it (every byte 0:
// nothing shows), and after plain fills as SDL fills it.
TEST(SurfaceCopy, FilledTargetTextureDrawsWhatSdlFilled) {
    sTexturedBack mine(TextureAccess::Target), sdls(TextureAccess::Streaming);
    ASSERT_TRUE(mine.texture && sdls.texture);
    std::vector<uint32_t> backPixels(64 * 48, 0x11223344u), texels(40 * 40);
    for (const bool filled : {false, true}) {
        if (filled) {
            ASSERT_TRUE(mine.renderer->SetTarget(mine.texture.get()));
            ASSERT_TRUE(mine.renderer->Clear(Rect{0, 0, 40, 40}, Rgba{9, 8, 7, 0}));
            ASSERT_TRUE(mine.renderer->Fill(Rect{4, 4, 24, 24}, Rgba{200, 100, 50, 255}, Blend::Alpha));
            ASSERT_TRUE(mine.renderer->SetTarget(nullptr));
        }
        ASSERT_TRUE(mine.renderer->ReadPixels(mine.texture.get(), PixelFormat::ARGB8888, texels.data(), 40 * 4));
        ASSERT_TRUE(sdls.renderer->Update(*sdls.texture, texels.data(), 40 * 4));
        for (sTexturedBack* t : {&mine, &sdls}) {
            std::memcpy(t->back->Pixels(), backPixels.data(), t->Bytes());
            ASSERT_TRUE(t->renderer->Copy(*t->texture, Rect{0, 0, 32, 32}, Rect{3, 3, 32, 32},
                                          Rgba{255, 255, 255, 255}, Blend::Alpha));
            t->renderer->Flush();
        }
        EXPECT_EQ(std::memcmp(mine.back->Pixels(), sdls.back->Pixels(), mine.Bytes()), 0) << "filled " << filled;
    }
}

// Fills set what SDL's fill sets, on every pixel size, for rectangles
// inside, across every edge, outside, empty and the whole surface; a plain
// fill of the renderer's XRGB8888 back buffer sets what SDL's renderer sets.
TEST(SurfaceCopy, FillsSetWhatSdlSets) {
    std::mt19937 random(5);
    const std::vector<Rect> rects = {{3, 4, 10, 7},   {-5, -6, 20, 20}, {50, 30, 40, 40}, {70, 2, 5, 5},
                                     {0, 0, 64, 48},  {10, 10, 0, 5},   {10, 10, 5, -3},  {0, 47, 1, 1},
                                     {-3, 10, 70, 9}};
    // Surfaces whose rows follow each other without a gap and (61 pixels
    // wide at 8 and 16 bits) with one after each row.
    for (const int width : {64, 61})
    for (const PixelFormat format : {PixelFormat::Index8, PixelFormat::RGB565, PixelFormat::XRGB8888})
        for (std::size_t k = 0; k <= rects.size(); ++k) {
            auto mine = Surface::Create(width, 48, format);
            auto sdls = Surface::Create(width, 48, format);
            ASSERT_TRUE(mine && sdls);
            for (int i = 0; i < mine->Pitch() * mine->Height(); ++i) mine->Pixels()[i] = static_cast<uint8_t>(random());
            std::memcpy(sdls->Pixels(), mine->Pixels(), static_cast<std::size_t>(mine->Pitch()) * mine->Height());
            // A value of the pixel's size, and one wider (every fourth).
            const uint32_t wide = random();
            const int bits = platform::video::BytesPerPixel(format) * 8;
            const uint32_t pixel = k % 4 == 3 || bits == 32 ? wide : wide & ((1u << bits) - 1);
            const Rect* rect = k < rects.size() ? &rects[k] : nullptr;
            EXPECT_TRUE(mine->Fill(rect, pixel));
            SDL_Rect r{};
            if (rect) r = SDL_Rect{rect->x, rect->y, rect->w, rect->h};
            SDL_FillRect(static_cast<SDL_Surface*>(sdls->Native()), rect ? &r : nullptr, pixel);
            EXPECT_EQ(std::memcmp(mine->Pixels(), sdls->Pixels(), static_cast<std::size_t>(mine->Pitch()) * mine->Height()), 0)
                << "format " << static_cast<int>(format) << " rect " << k << " width " << width;
        }
    // The renderer's plain fills of the back buffer: opaque colours mixed or
    // not, and clears with any alpha, on the 32- and both 16-bit formats.
    for (const PixelFormat format : {PixelFormat::XRGB8888, PixelFormat::RGB565, PixelFormat::ARGB1555})
    for (const Rect& rect : rects)
    for (const uint8_t alpha : {255, 200, 60}) {
        sTexturedBack mine(TextureAccess::Target, format), sdls(TextureAccess::Target, format);
        for (std::size_t i = 0; i < mine.Bytes(); ++i) mine.back->Pixels()[i] = static_cast<uint8_t>(random());
        std::memcpy(sdls.back->Pixels(), mine.back->Pixels(), mine.Bytes());
        const Rgba c{uint8_t(random()), uint8_t(random()), uint8_t(random()), alpha};
        ASSERT_TRUE(mine.renderer->Fill(rect, c, alpha == 255 && rect.x % 2 ? Blend::Alpha : Blend::None));
        mine.renderer->Flush();
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(static_cast<SDL_Surface*>(sdls.back->Native()));
        ASSERT_NE(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        const SDL_Rect sr{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRect(r, &sr);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
        EXPECT_EQ(std::memcmp(mine.back->Pixels(), sdls.back->Pixels(), mine.Bytes()), 0)
            << "format " << static_cast<int>(format) << " alpha " << int(alpha) << " " << rect.x << "," << rect.y << " "
            << rect.w << "x" << rect.h;
    }
}

namespace {

// SDL's own software renderer on a surface of the given format: the
// reference of the renderer's own loops.
struct sSdlBack {
    sSdlBack(PixelFormat format, const std::vector<uint8_t>& pixels) : back(Surface::Create(64, 48, format)) {
        std::memcpy(back->Pixels(), pixels.data(), Bytes());
        renderer = SDL_CreateSoftwareRenderer(static_cast<SDL_Surface*>(back->Native()));
    }
    ~sSdlBack() { SDL_DestroyRenderer(renderer); }
    std::size_t Bytes() const { return static_cast<std::size_t>(back->Pitch()) * back->Height(); }
    std::unique_ptr<Surface> back;
    SDL_Renderer* renderer = nullptr;
};

uint32_t SdlFormatOf(PixelFormat f) {
    return f == PixelFormat::ARGB1555 ? SDL_PIXELFORMAT_ARGB1555
           : f == PixelFormat::RGB565 ? SDL_PIXELFORMAT_RGB565
           : f == PixelFormat::ARGB8888 ? SDL_PIXELFORMAT_ARGB8888
                                        : SDL_PIXELFORMAT_RGB888;
}

}  // namespace

// Modulated or stretched draws mixed by alpha onto the back buffer are the
// renderer's own rows where the texels are known: every pixel (unused byte
// included) as SDL's renderer leaves it, on the 32- and both 16-bit back
// buffers, from target and streaming textures, with texels of every alpha,
// for row widths 1..17, clipped on every side and stretched both ways.
TEST(SurfaceCopy, ModulatedAndStretchedDrawsLeaveThePixelsSdlLeaves) {
    std::mt19937 random(81);
    struct sCase {
        Rect from, to;
        Rgba mod;
    };
    std::vector<sCase> cases;
    const Rgba half{255, 255, 255, 0x80}, tint{200, 17, 255, 255}, both{90, 255, 3, 201}, white{255, 255, 255, 255};
    for (int w = 1; w <= 17; ++w) cases.push_back({{w, 40 - w, w, w}, {w * 3, 10, w, w}, w % 2 ? half : tint});
    for (const Rect& to : {Rect{-12, -5, 32, 32}, Rect{50, 40, 32, 32}, Rect{-40, 0, 32, 32}, Rect{64, 48, 32, 32}})
        cases.push_back({{4, 4, 32, 32}, to, both});
    cases.push_back({{30, 30, 20, 20}, {5, 5, 20, 20}, half});  // past the texture's edge
    for (const Rgba& mod : {white, half, both}) {
        cases.push_back({{0, 0, 16, 16}, {5, 5, 32, 20}, mod});   // stretched
        cases.push_back({{3, 1, 37, 39}, {0, 2, 23, 45}, mod});   // shrunk
        cases.push_back({{0, 0, 40, 40}, {0, 0, 64, 48}, mod});   // the whole back buffer
        cases.push_back({{0, 0, 16, 16}, {50, 40, 32, 20}, mod});  // stretched past the edge: SDL's own
    }
    for (const PixelFormat format : {PixelFormat::XRGB8888, PixelFormat::ARGB1555, PixelFormat::RGB565})
        for (const TextureAccess access : {TextureAccess::Target, TextureAccess::Streaming})
            for (const sCase& c : cases) {
                std::vector<uint32_t> texels(40 * 40);
                for (uint32_t& t : texels) {
                    t = random();
                    if (t % 5 == 0) t &= 0xFFFFFFu;  // alpha 0 and 255 often
                    if (t % 5 == 1) t |= 0xFF000000u;
                }
                auto back = Surface::Create(64, 48, format);
                std::vector<uint8_t> pixels(static_cast<std::size_t>(back->Pitch()) * back->Height());
                for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
                std::memcpy(back->Pixels(), pixels.data(), pixels.size());
                auto renderer = Renderer::Create(*back);
                auto texture = renderer->CreateTexture(40, 40, PixelFormat::ARGB8888, access);
                ASSERT_TRUE(texture);
                ASSERT_TRUE(renderer->Update(*texture, texels.data(), 40 * 4));
                ASSERT_TRUE(renderer->Copy(*texture, c.from, c.to, c.mod, Blend::Alpha));
                renderer->Flush();

                sSdlBack sdl(format, pixels);
                SDL_Texture* t = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 40, 40);
                ASSERT_NE(t, nullptr);
                SDL_UpdateTexture(t, nullptr, texels.data(), 40 * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
                SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
                SDL_SetTextureAlphaMod(t, c.mod.a);
                const SDL_Rect s{c.from.x, c.from.y, c.from.w, c.from.h}, d{c.to.x, c.to.y, c.to.w, c.to.h};
                SDL_RenderCopy(sdl.renderer, t, &s, &d);
                SDL_RenderFlush(sdl.renderer);
                SDL_DestroyTexture(t);
                EXPECT_EQ(std::memcmp(back->Pixels(), sdl.back->Pixels(), sdl.Bytes()), 0)
                    << "format " << static_cast<int>(format) << " access " << static_cast<int>(access) << " "
                    << c.from.x << "," << c.from.y << " " << c.from.w << "x" << c.from.h << " to " << c.to.x << ","
                    << c.to.y << " " << c.to.w << "x" << c.to.h << " mod " << int(c.mod.r) << "," << int(c.mod.a);
            }
}

// The ARGB8888 <-> ARGB1555 conversions give SDL's values: every ARGB1555
// value widened, random ARGB8888 values (every row tail) narrowed.
TEST(SurfaceCopy, Argb1555ConversionsGiveSdlsValues) {
    std::vector<uint16_t> narrow(65536), sdlNarrow(65536);
    std::vector<uint32_t> wide(65536), sdlWide(65536);
    for (int v = 0; v < 65536; ++v) narrow[static_cast<std::size_t>(v)] = static_cast<uint16_t>(v);
    platform::video::WidenFromArgb1555(narrow.data(), wide.data(), 65536);
    ASSERT_EQ(SDL_ConvertPixels(65536, 1, SDL_PIXELFORMAT_ARGB1555, narrow.data(), 65536 * 2, SDL_PIXELFORMAT_ARGB8888,
                                sdlWide.data(), 65536 * 4),
              0);
    EXPECT_TRUE(wide == sdlWide);
    std::mt19937 random(1555);
    for (uint32_t& p : wide) p = random();
    for (int count = 1; count <= 17; ++count) {
        std::fill(narrow.begin(), narrow.end(), 0xABCD);
        sdlNarrow = narrow;
        platform::video::NarrowToArgb1555(wide.data(), narrow.data(), count);
        ASSERT_EQ(SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_ARGB8888, wide.data(), count * 4, SDL_PIXELFORMAT_ARGB1555,
                                    sdlNarrow.data(), count * 2),
                  0);
        EXPECT_TRUE(narrow == sdlNarrow) << count;
    }
    platform::video::NarrowToArgb1555(wide.data(), narrow.data(), 65536);
    SDL_ConvertPixels(65536, 1, SDL_PIXELFORMAT_ARGB8888, wide.data(), 65536 * 4, SDL_PIXELFORMAT_ARGB1555,
                      sdlNarrow.data(), 65536 * 2);
    EXPECT_TRUE(narrow == sdlNarrow);
}

// An ARGB1555 render target reads (whole, in part, partly outside; in both
// formats) and draws as SDL's ARGB1555 target does, after an upload, plain
// and mixed fills and a draw into it.
TEST(SurfaceCopy, Argb1555TargetsReadAndDrawAsSdls) {
    std::mt19937 random(16);
    std::vector<uint16_t> texels(40 * 40);
    for (uint16_t& t : texels) t = static_cast<uint16_t>(random());
    std::vector<uint8_t> pixels(64 * 48 * 2);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
    auto back = Surface::Create(64, 48, PixelFormat::ARGB1555);
    std::memcpy(back->Pixels(), pixels.data(), pixels.size());
    auto renderer = Renderer::Create(*back);
    auto texture = renderer->CreateTexture(40, 40, PixelFormat::ARGB1555, TextureAccess::Target);
    sSdlBack sdl(PixelFormat::ARGB1555, pixels);
    SDL_Texture* t = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB1555, SDL_TEXTUREACCESS_TARGET, 40, 40);
    ASSERT_TRUE(texture && t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const auto expectSameReads = [&](const char* stage) {
        for (const Rect& area : {Rect{0, 0, 40, 40}, Rect{3, 5, 17, 9}, Rect{-4, 30, 20, 20}}) {
            for (const PixelFormat format : {PixelFormat::ARGB1555, PixelFormat::ARGB8888}) {
                const int bytes = platform::video::BytesPerPixel(format);
                std::vector<uint8_t> mine(static_cast<std::size_t>(area.w) * area.h * bytes, 0x5A), sdls = mine;
                ASSERT_TRUE(renderer->ReadPixels(texture.get(), format, mine.data(), area.w * bytes, &area));
                SDL_SetRenderTarget(sdl.renderer, t);
                const SDL_Rect r{area.x, area.y, area.w, area.h};
                ASSERT_EQ(SDL_RenderReadPixels(sdl.renderer, &r, SdlFormatOf(format), sdls.data(), area.w * bytes), 0);
                SDL_SetRenderTarget(sdl.renderer, nullptr);
                EXPECT_TRUE(mine == sdls) << stage << " area " << area.x << "," << area.y << " format " << bytes;
            }
        }
    };
    ASSERT_TRUE(renderer->Update(*texture, texels.data(), 40 * 2));
    SDL_UpdateTexture(t, nullptr, texels.data(), 40 * 2);
    expectSameReads("uploaded");
    ASSERT_TRUE(renderer->SetTarget(texture.get()));
    ASSERT_TRUE(renderer->Fill(Rect{2, 3, 20, 7}, Rgba{200, 100, 50, 255}, Blend::None));
    ASSERT_TRUE(renderer->Fill(Rect{-2, 30, 9, 70}, Rgba{20, 10, 250, 0}, Blend::None));
    SDL_SetRenderTarget(sdl.renderer, t);
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl.renderer, 200, 100, 50, 255);
    SDL_Rect f1{2, 3, 20, 7}, f2{-2, 30, 9, 70};
    SDL_RenderFillRect(sdl.renderer, &f1);
    SDL_SetRenderDrawColor(sdl.renderer, 20, 10, 250, 0);
    SDL_RenderFillRect(sdl.renderer, &f2);
    expectSameReads("filled");
    ASSERT_TRUE(renderer->SetTarget(texture.get()));
    ASSERT_TRUE(renderer->Fill(Rect{5, 5, 30, 30}, Rgba{9, 99, 199, 77}, Blend::Alpha));
    SDL_SetRenderTarget(sdl.renderer, t);
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl.renderer, 9, 99, 199, 77);
    SDL_Rect f3{5, 5, 30, 30};
    SDL_RenderFillRect(sdl.renderer, &f3);
    expectSameReads("mixed");
    ASSERT_TRUE(renderer->SetTarget(nullptr));
    SDL_SetRenderTarget(sdl.renderer, nullptr);
    const Rect from{1, 2, 33, 31}, to{7, 4, 33, 31};
    ASSERT_TRUE(renderer->Copy(*texture, from, to, Rgba{255, 255, 255, 0x80}, Blend::Alpha));
    renderer->Flush();
    SDL_SetTextureAlphaMod(t, 0x80);
    const SDL_Rect s{1, 2, 33, 31}, d{7, 4, 33, 31};
    SDL_RenderCopy(sdl.renderer, t, &s, &d);
    SDL_RenderFlush(sdl.renderer);
    EXPECT_EQ(std::memcmp(back->Pixels(), sdl.back->Pixels(), sdl.Bytes()), 0);
    SDL_DestroyTexture(t);
}

// SDL's renderer is pointed at a target only when SDL draws or reads: every
// draw lands in the target last set, whatever SDL was left bound to by the
// draws and reads before it (a draw into a texture, a read of another
// target, targets set and set back with nothing drawn), as SDL's renderer
// set to each target at once leaves both the back buffer and the texture.
TEST(SurfaceCopy, DrawsLandInTheTargetLastSet) {
    std::mt19937 random(23);
    std::vector<uint32_t> texels(40 * 40);
    for (uint32_t& t : texels) t = random();
    std::vector<uint8_t> pixels(64 * 48 * 4);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(random());
    auto back = Surface::Create(64, 48, PixelFormat::XRGB8888);
    std::memcpy(back->Pixels(), pixels.data(), pixels.size());
    auto renderer = Renderer::Create(*back);
    auto texture = renderer->CreateTexture(40, 40, PixelFormat::ARGB8888, TextureAccess::Target);
    auto other = renderer->CreateTexture(40, 40, PixelFormat::ARGB8888, TextureAccess::Target);
    sSdlBack sdl(PixelFormat::XRGB8888, pixels);
    SDL_Texture* t = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 40, 40);
    ASSERT_TRUE(texture && other && t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    ASSERT_TRUE(renderer->Update(*texture, texels.data(), 40 * 4));
    SDL_UpdateTexture(t, nullptr, texels.data(), 40 * 4);
    const Rgba half{30, 200, 90, 0x80}, tint{255, 128, 255, 0xC0};
    const auto sdlFill = [&](SDL_Texture* target, const SDL_Rect& r, Rgba c) {
        SDL_SetRenderTarget(sdl.renderer, target);
        SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl.renderer, &r);
    };
    const auto sdlMirror = [&](const SDL_Rect& s, const SDL_Rect& d) {
        SDL_SetRenderTarget(sdl.renderer, nullptr);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        SDL_RenderCopyEx(sdl.renderer, t, &s, &d, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
    };
    // Into the texture by SDL, then onto the back buffer by SDL (mirrored).
    ASSERT_TRUE(renderer->SetTarget(texture.get()));
    ASSERT_TRUE(renderer->Fill(Rect{2, 2, 20, 20}, half, Blend::Alpha));
    ASSERT_TRUE(renderer->SetTarget(nullptr));
    ASSERT_TRUE(renderer->Copy(*texture, Rect{0, 0, 30, 30}, Rect{5, 5, 30, 30}, tint, Blend::Alpha, true));
    sdlFill(t, SDL_Rect{2, 2, 20, 20}, half);
    sdlMirror(SDL_Rect{0, 0, 30, 30}, SDL_Rect{5, 5, 30, 30});
    // Set and set back with nothing drawn; a read of another target between.
    ASSERT_TRUE(renderer->SetTarget(texture.get()));
    ASSERT_TRUE(renderer->SetTarget(nullptr));
    std::vector<uint32_t> read(40 * 40);
    ASSERT_TRUE(renderer->ReadPixels(other.get(), PixelFormat::ARGB8888, read.data(), 40 * 4, nullptr));
    ASSERT_TRUE(renderer->Fill(Rect{10, 0, 50, 9}, half, Blend::Alpha));
    ASSERT_TRUE(renderer->SetTarget(texture.get()));
    ASSERT_TRUE(renderer->Fill(Rect{20, 5, 9, 30}, tint, Blend::Alpha));
    const Rect corner{0, 0, 40, 40};
    ASSERT_TRUE(renderer->ReadPixels(nullptr, PixelFormat::ARGB8888, read.data(), 40 * 4, &corner));
    ASSERT_TRUE(renderer->Fill(Rect{0, 30, 40, 4}, half, Blend::Alpha));
    ASSERT_TRUE(renderer->SetTarget(nullptr));
    ASSERT_TRUE(renderer->Copy(*texture, Rect{3, 0, 37, 40}, Rect{20, 2, 37, 40}, tint, Blend::Alpha, true));
    sdlFill(nullptr, SDL_Rect{10, 0, 50, 9}, half);
    sdlFill(t, SDL_Rect{20, 5, 9, 30}, tint);
    sdlFill(t, SDL_Rect{0, 30, 40, 4}, half);
    sdlMirror(SDL_Rect{3, 0, 37, 40}, SDL_Rect{20, 2, 37, 40});
    renderer->Flush();
    SDL_RenderFlush(sdl.renderer);
    EXPECT_EQ(std::memcmp(back->Pixels(), sdl.back->Pixels(), sdl.Bytes()), 0);
    std::vector<uint32_t> mine(40 * 40), sdls(40 * 40);
    ASSERT_TRUE(renderer->ReadPixels(texture.get(), PixelFormat::ARGB8888, mine.data(), 40 * 4, nullptr));
    SDL_SetRenderTarget(sdl.renderer, t);
    ASSERT_EQ(SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, sdls.data(), 40 * 4), 0);
    EXPECT_TRUE(mine == sdls);
    SDL_DestroyTexture(t);
}
