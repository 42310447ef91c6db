#pragma once
// Media files built byte by byte in test source: PNG (pixels in a stored
// deflate block), a minimal baseline JPEG and TGA headers, over a byte
// builder that writes either byte order. Header-only: the fuzzing seeds use
// it too.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace t4test {

class MediaBytes {
public:
    MediaBytes& u8(unsigned v) {
        m_Bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    MediaBytes& le16(unsigned v) { return u8(v).u8(v >> 8); }
    MediaBytes& le32(uint32_t v) { return le16(v & 0xFFFF).le16(v >> 16); }
    MediaBytes& be16(unsigned v) { return u8(v >> 8).u8(v); }
    MediaBytes& be32(uint32_t v) { return be16(v >> 16).be16(v & 0xFFFF); }
    MediaBytes& text(const char* s) {
        while (*s) u8(static_cast<uint8_t>(*s++));
        return *this;
    }
    MediaBytes& bytes(const std::vector<uint8_t>& b) {
        m_Bytes.insert(m_Bytes.end(), b.begin(), b.end());
        return *this;
    }
    MediaBytes& list(std::initializer_list<unsigned> values) {
        for (unsigned v : values) u8(v);
        return *this;
    }
    MediaBytes& repeat(unsigned value, std::size_t count) {
        m_Bytes.insert(m_Bytes.end(), count, static_cast<uint8_t>(value));
        return *this;
    }
    const std::vector<uint8_t>& vec() const { return m_Bytes; }
    std::size_t size() const { return m_Bytes.size(); }

private:
    std::vector<uint8_t> m_Bytes;
};

inline uint32_t Crc32(const std::vector<uint8_t>& bytes, std::size_t from) {
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PngChunk(MediaBytes& png, const char* type, const MediaBytes& body) {
    MediaBytes typed;
    typed.text(type).bytes(body.vec());
    png.be32(static_cast<uint32_t>(body.size())).bytes(typed.vec()).be32(Crc32(typed.vec(), 0));
}

// rows: each row starts with its filter byte. The pixels go into one stored
// (uncompressed) deflate block.
inline std::vector<uint8_t> Png(int w, int h, int colourType, const std::vector<uint8_t>& rows,
                         const std::vector<uint8_t>& palette = {}) {
    MediaBytes png;
    png.list({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    MediaBytes header;
    header.be32(static_cast<uint32_t>(w)).be32(static_cast<uint32_t>(h)).list({8, static_cast<unsigned>(colourType), 0, 0, 0});
    PngChunk(png, "IHDR", header);
    if (!palette.empty()) PngChunk(png, "PLTE", MediaBytes().bytes(palette));
    uint32_t a = 1, b = 0;
    for (uint8_t v : rows) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    const unsigned length = static_cast<unsigned>(rows.size());
    MediaBytes zlib;
    zlib.list({0x78, 0x01, 0x01}).le16(length).le16(~length & 0xFFFF).bytes(rows).be32((b << 16) | a);
    PngChunk(png, "IDAT", zlib);
    PngChunk(png, "IEND", MediaBytes());
    return png.vec();
}

// An 8 x 8 grey baseline JPEG: one block whose every coefficient is zero,
// with one-code Huffman tables. Another size is only declared.
inline std::vector<uint8_t> Jpeg(unsigned width = 8, unsigned height = 8) {
    MediaBytes j;
    j.list({0xFF, 0xD8});
    j.list({0xFF, 0xDB}).be16(67).u8(0).repeat(1, 64);
    j.list({0xFF, 0xC0}).be16(11).u8(8).be16(height).be16(width).list({1, 1, 0x11, 0});
    for (unsigned table : {0x00u, 0x10u}) j.list({0xFF, 0xC4}).be16(20).u8(table).u8(1).repeat(0, 15).u8(0);
    j.list({0xFF, 0xDA}).be16(8).list({1, 1, 0x00, 0, 63, 0});
    j.u8(0x3F);  // DC category 0, end of block, padded with ones
    j.list({0xFF, 0xD9});
    return j.vec();
}

inline MediaBytes TgaHeader(int colourMapType, int imageType, int mapLength, int mapBits, int w, int h, int bits, int descriptor) {
    MediaBytes t;
    t.u8(0).u8(colourMapType).u8(imageType).le16(0).le16(mapLength).u8(mapBits);
    t.le16(0).le16(0).le16(w).le16(h).u8(bits).u8(descriptor);
    return t;
}

// A format-0 MIDI file of one quarter note at 480 ticks a quarter.
inline std::vector<uint8_t> OneNoteMidi() {
    const std::vector<uint8_t> track = {0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    MediaBytes smf;
    smf.text("MThd").be32(6).be16(0).be16(1).be16(480);
    smf.text("MTrk").be32(static_cast<uint32_t>(track.size())).bytes(track);
    return smf.vec();
}

}  // namespace t4test
