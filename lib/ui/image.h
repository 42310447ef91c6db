#pragma once
// The drawing surface of the window layer: an 8-, 24- or 32-bit image with an
// optional transparency mask of the same size, a current pen and a font.
// 8-bit images take their colours from the program palette table (entry 0
// always black, 255 always white). Row 0 is the top row.
#include <cstdint>
#include <memory>
#include <string>

#include "lib/win_types.h"

// How LoadBmp reads a file. Width, height and bits are used only for the
// blank-image name "E".
struct cImageLoadDesc {
    std::string file;
    int bits = 24;
    int mask = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int width = 0;
    int height = 0;
};

class cImage {
public:
    cImage();
    cImage(const cImage& other);
    cImage& operator=(const cImage& other);
    ~cImage();

    // A white image (and a white mask with the flag); false when the size or
    // depth cannot be made.
    bool Create(int width, int height, int bits, int mask = 0);
    // Reads a bitmap named by a record or the program (relative to the program
    // folder). Shows the system's boxes when it cannot.
    bool LoadBmp(const cImageLoadDesc& desc);
    bool LoadBmp(const std::string& file, int bits, int mask, int cellWidth, int cellHeight);
    void Release();

    // Copies from a source image. With a source mask and opaque 0, the mask is
    // combined with AND and then the image with OR, so transparent pixels leave
    // the destination as it was.
    void Blt(int x, int y, int width, int height, const cImage& source, int srcX, int srcY, int opaque);
    // Negative extents mirror; the origin of a negative extent is its last pixel.
    void StretchBlt(int x, int y, int width, int height, const cImage& source, int srcX, int srcY,
                    int srcWidth, int srcHeight, int opaque);
    void Fill(win::COLORREF colour);
    void FillRGB(uint8_t first, uint8_t second, uint8_t third);
    // Normal weight; a height of 0 takes the default height (16 dots), a
    // width of 0 the face's own widths.
    bool CreateFont(const std::string& face, int charWidth, int charHeight);
    // Lines split at "\n", each 20 pixels below the previous.
    void TextOut(int x, int y, const std::string& text, win::COLORREF colour, int backgroundMode);
    void TextOutF(int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    bool SetPen(int style, int width, win::COLORREF colour);
    bool DeletePen();
    // The end point is not drawn.
    void DrawLine(int x1, int y1, int x2, int y2);
    void FrameRect(int x, int y, int width, int height);
    void DrawGrid(int x, int y, int width, int height, int cellWidth, int cellHeight, win::COLORREF colour);

    int Width() const;
    int Height() const;
    int Bits() const;   // 0 when the image is empty
    bool HasMask() const;
    bool IsNull() const { return Bits() == 0; }
    // The colour of a pixel as 0x00BBGGRR (8-bit images through the palette).
    win::COLORREF GetPixel(int x, int y) const;
    win::COLORREF GetMaskPixel(int x, int y) const;
    // The raw value: the palette index of an 8-bit image, else 0x00RRGGBB.
    uint32_t GetRaw(int x, int y) const;
    void SetRaw(int x, int y, uint32_t value);
    // The raw value of a mask pixel (nothing without a mask).
    void SetMaskRaw(int x, int y, uint32_t value);

    struct Data;
    Data& D() const { return *m_d; }

private:
    std::unique_ptr<Data> m_d;
};

// The program-wide palette of 8-bit images and the transparent colours.
struct cPaletteTable {
    uint32_t transparent8 = 0;   // 0x00RRGGBB
    uint8_t entries[256 * 4] = {};  // blue, green, red, reserved
    int transparentIndex = 0;
    int maskIndex = 0;
    uint32_t transparent24 = 0;  // 0x00RRGGBB
};
extern cPaletteTable g_ProgramPalette;

// Reads the 256 colour entries of a bitmap file; false when it has no table.
bool LoadPalette(uint8_t* destination, const std::string& file);
bool LoadProgramPalette(const std::string& file);
void SetTransparentColor8(uint32_t colour);
void SetTransparentColor24(uint32_t colour);
void SetMaskColor(uint8_t blue, uint8_t green, uint8_t red);
// Qt's font family for a face name (CP932): the Windows Japanese faces map to
// the installed IPA fonts.
std::string FontFamilyFor(const std::string& face);
