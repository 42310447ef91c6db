#pragma once
// Pixel surfaces, the shared 8-bit palette and the software renderer of the
// Game's two drawing paths. SDL stays behind this header: callers see plain
// pixels, rectangles and colours.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::video {

enum class PixelFormat {
    Index8,    // palette indexes into a shared Palette
    RGB565,
    ARGB1555,
    RGB24,     // blue, green, red bytes
    XRGB8888,  // the fourth byte is not used
    ARGB8888,
};
int BytesPerPixel(PixelFormat format);

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The part two rectangles share; empty (no width or height) when none.
inline Rect Intersection(const Rect& a, const Rect& b) {
    const int left = a.x > b.x ? a.x : b.x, top = a.y > b.y ? a.y : b.y;
    const int right = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w;
    const int bottom = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    if (right <= left || bottom <= top) return Rect{left, top, 0, 0};
    return Rect{left, top, right - left, bottom - top};
}

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};
// 0xAARRGGBB
inline Rgba RgbaFromArgb(uint32_t argb) {
    return Rgba{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}
inline uint32_t ArgbFromRgba(Rgba c) {
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// 256 colours shared by every 8-bit surface that uses it: changing an entry
// changes how all of them look the next time they are shown.
class Palette {
public:
    Palette();
    ~Palette();
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;
    void Set(int first, int count, const Rgba* colours);
    Rgba Get(int index) const;
    void* Native() const { return m_Native; }

private:
    void* m_Native;
};

// A block of pixels in one format; 8-bit surfaces take their colours from a
// shared palette.
class Surface {
public:
    static std::unique_ptr<Surface> Create(int width, int height, PixelFormat format,
                                           Palette* palette = nullptr);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const;
    int Height() const;
    int Pitch() const;  // bytes per row
    PixelFormat Format() const { return m_Format; }
    uint8_t* Pixels();
    const uint8_t* Pixels() const;

    // Pixels of the key value are skipped by keyed copies.
    void SetColorKey(bool on, uint32_t key);
    // Fills a rectangle (clipped to the surface; null: all) with a pixel value
    // of the surface's own format.
    bool Fill(const Rect* rect, uint32_t pixel);
    // Copies srcRect of src to (x, y) of dst, clipped to both; both surfaces
    // must have the same format. keyed: src pixels equal to its key are skipped.
    static bool Copy(Surface& src, const Rect& srcRect, Surface& dst, int x, int y, bool keyed);
    void* Native() const { return m_Native; }

private:
    Surface(void* native, PixelFormat format) : m_Native(native), m_Format(format) {}
    void* m_Native;
    PixelFormat m_Format;
};

// Mixes colour c at its alpha into ARGB1555 pixels as SDL mixes a colour
// into its 15-bit formats (channels widened by repeating their top bits,
// out = in * (255 - a) / 255 + c * a / 255, narrowed by dropping the low
// bits); the alpha bit is the mixed alpha's top bit.
void BlendArgb1555(uint16_t* pixels, int count, Rgba c);

// ARGB8888 pixels to ARGB1555 and back, as SDL converts them: channels
// narrowed by dropping their low bits, widened as c * 255 / 31 (rounded
// down); the alpha bit is alpha's top bit, and widens to 0 or 255.
void NarrowToArgb1555(const uint32_t* from, uint16_t* to, int count);
void WidenFromArgb1555(const uint16_t* from, uint32_t* to, int count);

// The keyed 32- and 16-bit rows (keyed copies between XRGB8888 or 16-bit
// surfaces, key-alpha texels onto an XRGB8888 or 16-bit back buffer) store
// sixteen or thirty-two pixels at a time under a mask where the processor
// has AVX-512: the pixels under hidden texels are neither read nor
// written. Tests turn them off to hold the plain rows to the same pixels;
// Available tells whether the processor has them.
bool WideKeyedRowsAvailable();
void SetWideKeyedRows(bool on);

// Converts pixel rows between two direct-colour formats (not Index8).
bool ConvertPixels(int width, int height, PixelFormat from, const void* src, int srcPitch,
                   PixelFormat to, void* dst, int dstPitch);

enum class TextureAccess {
    Target,     // drawn into by the renderer; read back through ReadPixels
    Streaming,  // lockable pixels, never a render target
};

class Renderer;

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    PixelFormat Format() const { return m_Format; }
    TextureAccess Access() const { return m_Access; }
    void* Native() const { return m_Native; }

private:
    friend class Renderer;
    Texture(void* native, int w, int h, PixelFormat f, TextureAccess a)
        : m_Native(native), m_Width(w), m_Height(h), m_Format(f), m_Access(a) {}
    // An ARGB1555 render target is held by SDL's renderer as ARGB8888
    // texels; here it is made as such, and its uploads and reads are
    // converted by the library's loops (the same values as SDL's).
    bool WideTarget() const { return m_Access == TextureAccess::Target && m_Format == PixelFormat::ARGB1555; }
    bool Known() const { return !m_Copy.empty(); }
    void KeepCopy(const void* pixels, int pitch);
    void FillCopy(const Rect& rect, Rgba colour);
    void ForgetCopy();
    void* m_Native;
    int m_Width;
    int m_Height;
    PixelFormat m_Format;
    TextureAccess m_Access;
    // The ARGB8888 texels the renderer holds for the texture, while they are
    // known: a target's from its creation, its uploads, the plain fills drawn
    // into it and its full reads (emptied by any other draw into it); a
    // streaming ARGB8888 texture's from its upload to its next lock. Known
    // texels are read, and drawn where the renderer's own loops do it
    // (Renderer::CopyKeyedTexels, Renderer::CopyMixedTexels), without SDL.
    std::vector<uint32_t> m_Copy;
    bool m_KeyAlphas = false;  // every known texel's alpha is 0 or 255
    // The known texels narrowed to a 16-bit back buffer's format (m_NarrowFor)
    // as the keyed copy writes them, and a mask of those of alpha 0: made
    // at the first keyed draw onto such a back buffer, dropped with every
    // change of m_Copy (each goes through KeepCopy, FillCopy or ForgetCopy).
    void ForgetNarrow();
    mutable std::vector<uint16_t> m_Narrow;
    mutable std::vector<uint16_t> m_NarrowHidden;
    mutable PixelFormat m_NarrowFor = PixelFormat::XRGB8888;
};

// How a textured draw meets what is below: copied as it is, or mixed by the
// source alpha (source alpha, one minus source alpha).
enum class Blend { None, Alpha };

// A software renderer drawing into one surface (the back buffer) or into a
// target texture.
class Renderer {
public:
    static std::unique_ptr<Renderer> Create(Surface& backBuffer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    std::unique_ptr<Texture> CreateTexture(int width, int height, PixelFormat format, TextureAccess access);
    // null: the back buffer.
    bool SetTarget(Texture* target);
    // Sets the rectangle of the current target to the colour (no blending).
    bool Clear(const Rect& rect, Rgba colour);
    // Blend::Alpha mixes the colour by its alpha (an opaque colour is simply
    // set); every target format is filled, ARGB1555 included.
    bool Fill(const Rect& rect, Rgba colour, Blend blend);
    // Draws srcRect of the texture onto dstRect of the target, nearest
    // texel, modulated by mod (colour and alpha), mirrored when flipX.
    bool Copy(Texture& texture, const Rect& srcRect, const Rect& dstRect, Rgba mod, Blend blend,
              bool flipX = false);
    // dstRect set to colour (as Clear), then the texture drawn over it
    // unmodulated and mixed by alpha (as Copy), in one pass over the pixels.
    // False, with nothing drawn, where the two draws are SDL's to make.
    bool CopyOverColour(const Texture& texture, const Rect& srcRect, const Rect& dstRect, Rgba colour);
    // The same, rotated clockwise by angle degrees about (cx, cy) of dstRect.
    bool CopyRotated(Texture& texture, const Rect& srcRect, const Rect& dstRect, double angle,
                     int cx, int cy, Rgba mod, Blend blend);
    // Reads a target texture (null: the back buffer) in the given format:
    // the area of it (clipped to it), or all of it when area is null.
    bool ReadPixels(Texture* target, PixelFormat format, void* pixels, int pitch, const Rect* area = nullptr);
    bool Update(Texture& texture, const void* pixels, int pitch);
    bool Lock(Texture& texture, void** pixels, int* pitch);
    void Unlock(Texture& texture);
    // Finishes every queued draw so that the back buffer can be read directly.
    void Flush();

private:
    Renderer(void* native, Surface& backBuffer) : m_Native(native), m_Back(&backBuffer) {}
    bool Bind(Texture* target);
    void BlendFillBack1555(const Rect& rect, Rgba colour);
    void DrawingIntoTarget();
    bool CopyKeyedTexels(const Texture& texture, const Rect& srcRect, const Rect& dstRect, Rgba mod, Blend blend,
                         bool flipX, const uint32_t* fill = nullptr);
    bool CopyMixedTexels(const Texture& texture, const Rect& srcRect, const Rect& dstRect, Rgba mod, Blend blend,
                         bool flipX);
    bool SdlRead(Texture* target, PixelFormat format, void* pixels, int pitch, const Rect* area);
    bool ReadKnownTexels(const Texture& texture, PixelFormat format, void* pixels, int pitch, const Rect* area);
    void* m_Native;
    Surface* m_Back;
    Texture* m_Target = nullptr;
};

}  // namespace platform::video
