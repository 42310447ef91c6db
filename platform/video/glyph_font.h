#pragma once
// Glyphs of a TrueType font chosen by face name through fontconfig, rendered
// with SDL_ttf. Texts here are UTF-8; callers convert one character at a time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::video {

class Renderer;
class Texture;

// The font file for a face name: the fixed-pitch Japanese faces of the
// system's data ("ＭＳ ゴシック" and the like) map to IPAGothic, the
// proportional ones ("ＭＳ Ｐゴシック") to IPAPGothic (to IPAGothic too when
// the text is laid out on a fixed pitch), anything else to fontconfig's
// closest match. Empty when no font is installed at all.
std::string FindFontFile(const std::string& faceUtf8, bool fixedPitch = false);

// One character's coverage: width x height bytes, 0 (none) to 255 (full),
// placed from the top-left of a line of the font's height.
struct cGlyphCoverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

class cGlyphFont {
public:
    // A font of at most the pixel height. Text laid out in cells of
    // cellWidth x cellHeight dots (a fixed pitch, one character a cell)
    // takes the face's fixed-pitch form, at a size at which a full-width
    // glyph drawn at a cell's top-left leaves the cell's last column and row
    // free, as the 16-dot bitmap faces the system's data names do: a
    // proportional face gives full-width punctuation narrow advances ("（"
    // would sit in the wrong half of its cell), and an outline face as tall
    // as the cell inks it whole, so that text touches the next line and the
    // frame of a window fitted to it.
    static std::unique_ptr<cGlyphFont> Open(const std::string& faceUtf8, int pixelHeight, int cellWidth = 0,
                                            int cellHeight = 0);
    ~cGlyphFont();
    cGlyphFont(const cGlyphFont&) = delete;
    cGlyphFont& operator=(const cGlyphFont&) = delete;

    // The height of a line of the font: at most the pixel height asked for,
    // as a font of that height holds its glyphs within that many dots.
    int Height() const;
    // True when the font has a glyph of its own for every character of the
    // text (not the box it would draw for a code it lacks).
    bool HasGlyphs(const std::string& utf8) const;
    // Width of a text laid out by the font itself.
    int TextWidth(const std::string& utf8) const;
    // Antialiased or hard-edged coverage of a text (one character as a rule).
    bool Coverage(const std::string& utf8, bool antialiased, cGlyphCoverage& out) const;
    // The same, kept per text: texts drawn every frame are rendered once.
    // Null when the text has no glyphs.
    const cGlyphCoverage* KeptCoverage(const std::string& utf8, bool antialiased);
    // A white texture of the text with its coverage as alpha, kept per text
    // until ForgetTextures (the renderer's textures go with a reset).
    Texture* GlyphTexture(Renderer& renderer, const std::string& utf8);
    void ForgetTextures();

private:
    explicit cGlyphFont(void* font) : m_Font(font) {}
    void* m_Font;
    std::map<std::string, std::unique_ptr<Texture>> m_Textures;
    std::map<std::string, cGlyphCoverage> m_Coverages[2];  // hard-edged, antialiased
};

}  // namespace platform::video
