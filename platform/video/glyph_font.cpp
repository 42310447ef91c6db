#include "platform/video/glyph_font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <mutex>

#include "platform/video/pixels.h"

namespace platform::video {

namespace {

// Face names of the system's data and the installed faces that stand in for
// them (UTF-8: the build holds plain literals in CP932).
const char* InstalledFamilyFor(const std::string& face, bool fixedPitch) {
    static const char* const fixed[] = {u8"ＭＳ ゴシック", "MS Gothic", u8"ＭＳ 明朝", "MS Mincho", u8"Osaka－等幅",
                                        u8"ＭＳゴシック", "IPAGothic", u8"IPAゴシック"};
    static const char* const proportional[] = {u8"ＭＳ Ｐゴシック", "MS PGothic", u8"ＭＳ Ｐ明朝", "MS PMincho",
                                               "MS UI Gothic", u8"メイリオ", "Meiryo", "IPAPGothic", u8"IPA Pゴシック"};
    for (const char* f : fixed)
        if (face == f) return "IPAGothic";
    for (const char* f : proportional)
        if (face == f) return fixedPitch ? "IPAGothic" : "IPAPGothic";
    return nullptr;
}

std::string MatchFile(const std::string& family) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    static const bool ready = [] {
        // No FcFini at exit: Qt's font database shares fontconfig in the
        // same process, and finishing it under Qt's caches aborts the exit.
        return FcInit() != 0;
    }();
    if (!ready) return std::string();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

bool EnsureTtf() {
    static const bool ok = TTF_WasInit() || TTF_Init() == 0;
    return ok;
}

TTF_Font* Ttf(void* p) { return static_cast<TTF_Font*>(p); }

}  // namespace

std::string FindFontFile(const std::string& faceUtf8, bool fixedPitch) {
    const char* family = InstalledFamilyFor(faceUtf8, fixedPitch);
    return MatchFile(family ? family : faceUtf8);
}

namespace {

// Whether the face's full-width glyph that fills its em the most ("国"),
// drawn at a cell's top-left, leaves the cell's last column and row free.
// A face without that glyph is taken as it is.
bool FullWidthGlyphLeavesEdgesFree(TTF_Font* font, int cellWidth, int cellHeight) {
    if (!TTF_GlyphIsProvided32(font, 0x56FD)) return true;
    SDL_Surface* s = TTF_RenderUTF8_Solid(font, u8"国", SDL_Color{255, 255, 255, 255});
    if (!s) return true;
    bool free = true;
    for (int y = 0; y < s->h && free; ++y)
        for (int x = 0; x < s->w && free; ++x)
            if (static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x] && (x >= cellWidth - 1 || y >= cellHeight - 1))
                free = false;
    SDL_FreeSurface(s);
    return free;
}

}  // namespace

std::unique_ptr<cGlyphFont> cGlyphFont::Open(const std::string& faceUtf8, int pixelHeight, int cellWidth,
                                             int cellHeight) {
    const bool fixedPitch = cellWidth > 0 && cellHeight > 0;
    if (pixelHeight <= 0 || !EnsureTtf()) return nullptr;
    const std::string file = FindFontFile(faceUtf8, fixedPitch);
    if (file.empty()) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelHeight);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    // A point size of h gives lines taller than h dots (ascent and descent
    // exceed the em); a font of height h must fit a line of h dots, and one
    // laid out in cells must leave their last column and row free.
    auto tooLarge = [&] {
        return TTF_FontHeight(font) > pixelHeight ||
               (fixedPitch && !FullWidthGlyphLeavesEdgesFree(font, cellWidth, cellHeight));
    };
    for (int size = pixelHeight - 1; size > 0 && tooLarge(); --size)
        if (TTF_SetFontSize(font, size) != 0) break;
    return std::unique_ptr<cGlyphFont>(new cGlyphFont(font));
}

cGlyphFont::~cGlyphFont() {
    m_Textures.clear();
    TTF_CloseFont(Ttf(m_Font));
}

int cGlyphFont::Height() const { return TTF_FontHeight(Ttf(m_Font)); }

bool cGlyphFont::HasGlyphs(const std::string& utf8) const {
    if (utf8.empty()) return false;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > utf8.size()) return false;
        uint32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // U+FFFD stands for a byte the text's code page does not define.
        if (code == 0xFFFD || !TTF_GlyphIsProvided32(Ttf(m_Font), code)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

int cGlyphFont::TextWidth(const std::string& utf8) const {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    return TTF_SizeUTF8(Ttf(m_Font), utf8.c_str(), &w, &h) == 0 ? w : 0;
}

bool cGlyphFont::Coverage(const std::string& utf8, bool antialiased, cGlyphCoverage& out) const {
    out = cGlyphCoverage();
    if (utf8.empty()) return false;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = antialiased ? TTF_RenderUTF8_Blended(Ttf(m_Font), utf8.c_str(), white)
                                 : TTF_RenderUTF8_Solid(Ttf(m_Font), utf8.c_str(), white);
    if (!s) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return false;
    out.width = argb->w;
    out.height = argb->h;
    out.alpha.resize(static_cast<std::size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) out.alpha[static_cast<std::size_t>(y) * argb->w + x] = uint8_t(row[x] >> 24);
    }
    SDL_FreeSurface(argb);
    return true;
}

namespace {
// Whole proportional lines are kept too; a long run of new texts starts a
// collection afresh.
constexpr std::size_t kKeptTexts = 4096;
}  // namespace

const cGlyphCoverage* cGlyphFont::KeptCoverage(const std::string& utf8, bool antialiased) {
    std::map<std::string, cGlyphCoverage>& kept = m_Coverages[antialiased ? 1 : 0];
    auto found = kept.find(utf8);
    if (found == kept.end()) {
        cGlyphCoverage c;
        if (!Coverage(utf8, antialiased, c)) return nullptr;
        if (kept.size() >= kKeptTexts) kept.clear();
        found = kept.emplace(utf8, std::move(c)).first;
    }
    return &found->second;
}

Texture* cGlyphFont::GlyphTexture(Renderer& renderer, const std::string& utf8) {
    auto found = m_Textures.find(utf8);
    if (found != m_Textures.end()) return found->second.get();
    if (m_Textures.size() >= kKeptTexts) m_Textures.clear();
    cGlyphCoverage c;
    if (!Coverage(utf8, true, c) || c.width <= 0 || c.height <= 0) return nullptr;
    std::unique_ptr<Texture> tex = renderer.CreateTexture(c.width, c.height, PixelFormat::ARGB8888, TextureAccess::Streaming);
    if (!tex) return nullptr;
    std::vector<uint32_t> px(c.alpha.size());
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = (uint32_t(c.alpha[i]) << 24) | 0xFFFFFF;
    renderer.Update(*tex, px.data(), c.width * 4);
    Texture* result = tex.get();
    m_Textures.emplace(utf8, std::move(tex));
    return result;
}

void cGlyphFont::ForgetTextures() { m_Textures.clear(); }

}  // namespace platform::video
