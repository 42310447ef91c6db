#pragma once
// Media files built byte by byte in test source: PNG (pixels in a stored
// deflate block, or zeros coded as densely as deflate can), minimal
// baseline and progressive JPEGs and TGA headers, over a byte builder that
// writes either byte order. Header-only: the fuzzing seeds use it too.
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

// An 8-bit PNG whose rows (each with its filter byte) are the zlib stream.
inline std::vector<uint8_t> PngOfStream(int w, int h, int colourType, const MediaBytes& zlib,
                                        const std::vector<uint8_t>& palette = {}) {
    MediaBytes png;
    png.list({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    MediaBytes header;
    header.be32(static_cast<uint32_t>(w)).be32(static_cast<uint32_t>(h)).list({8, static_cast<unsigned>(colourType), 0, 0, 0});
    PngChunk(png, "IHDR", header);
    if (!palette.empty()) PngChunk(png, "PLTE", MediaBytes().bytes(palette));
    PngChunk(png, "IDAT", zlib);
    PngChunk(png, "IEND", MediaBytes());
    return png.vec();
}

// rows: each row starts with its filter byte. The pixels go into one stored
// (uncompressed) deflate block.
inline std::vector<uint8_t> Png(int w, int h, int colourType, const std::vector<uint8_t>& rows,
                         const std::vector<uint8_t>& palette = {}) {
    uint32_t a = 1, b = 0;
    for (uint8_t v : rows) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    const unsigned length = static_cast<unsigned>(rows.size());
    MediaBytes zlib;
    zlib.list({0x78, 0x01, 0x01}).le16(length).le16(~length & 0xFFFF).bytes(rows).be32((b << 16) | a);
    return PngOfStream(w, h, colourType, zlib, palette);
}

// Bits packed into bytes, either way round: deflate fills a byte from its
// lowest bit, JPEG from its highest (and stuffs a zero after 0xFF).
class BitBytes {
public:
    explicit BitBytes(bool lowestFirst) : m_LowestFirst(lowestFirst) {}
    // count bits of value, its highest first (Huffman codes)...
    BitBytes& code(uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) bit(value >> i & 1);
        return *this;
    }
    // ... or its lowest first (deflate's numbers).
    BitBytes& number(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bit(value >> i & 1);
        return *this;
    }
    // The bytes, the last one filled with `fill` bits.
    std::vector<uint8_t> bytes(unsigned fill) {
        while (m_Used != 0) bit(fill);
        return m_Bytes;
    }

private:
    void bit(unsigned b) {
        m_Byte |= (b & 1u) << (m_LowestFirst ? m_Used : 7 - m_Used);
        if (++m_Used < 8) return;
        m_Bytes.push_back(static_cast<uint8_t>(m_Byte));
        if (!m_LowestFirst && m_Byte == 0xFF) m_Bytes.push_back(0);
        m_Byte = 0;
        m_Used = 0;
    }
    bool m_LowestFirst;
    unsigned m_Byte = 0;
    int m_Used = 0;
    std::vector<uint8_t> m_Bytes;
};

// A zlib stream of 1 + 258 * matches zero bytes, as densely as deflate can
// code them: a literal zero, then matches of 258 bytes at distance 1, each
// a one-bit length code and a one-bit distance code (1032 bytes a byte).
inline MediaBytes DensestZlibOfZeros(uint32_t matches) {
    BitBytes d(true);
    d.number(1, 1).number(2, 2);  // the last block, dynamic codes
    d.number(286 - 257, 5).number(1 - 1, 5).number(18 - 4, 4);
    // Code-length codes in their order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1: 18 one bit, 1 and 2 two bits.
    for (unsigned length : {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2}) d.number(length, 3);
    // The code lengths: literal 0 two bits, 255 unused, end of block two bits,
    // 28 unused, length 258 one bit; distance 1 one bit.
    const uint32_t zeroRun = 0, one = 2, two = 3;  // the code-length codes of 18, 1 and 2
    d.code(two, 2).code(zeroRun, 1).number(138 - 11, 7).code(zeroRun, 1).number(117 - 11, 7);
    d.code(two, 2).code(zeroRun, 1).number(28 - 11, 7).code(one, 2).code(one, 2);
    d.code(2, 2);  // the literal zero
    for (uint32_t i = 0; i < matches; ++i) d.code(0, 1).code(0, 1);
    d.code(3, 2);  // the end of the block
    const uint32_t length = 1 + 258 * matches;
    MediaBytes zlib;
    zlib.list({0x78, 0x01}).bytes(d.bytes(0)).be32((length % 65521) << 16 | 1);
    return zlib;
}

// A Huffman table of one one-bit code.
inline void JpegOneCodeTable(MediaBytes& j, unsigned tableClassAndId, unsigned symbol) {
    j.list({0xFF, 0xC4}).be16(20).u8(tableClassAndId).u8(1).repeat(0, 15).u8(symbol);
}

// A grey baseline JPEG of blocks whose every coefficient is zero, with
// one-code Huffman tables: each block its DC category 0 and its end of
// block, two bits, as densely as Huffman codes go. By default 8 x 8 pixels,
// one block; a larger size codes only the blocks asked for.
inline std::vector<uint8_t> Jpeg(unsigned width = 8, unsigned height = 8, unsigned codedBlocks = 1) {
    MediaBytes j;
    j.list({0xFF, 0xD8});
    j.list({0xFF, 0xDB}).be16(67).u8(0).repeat(1, 64);
    j.list({0xFF, 0xC0}).be16(11).u8(8).be16(height).be16(width).list({1, 1, 0x11, 0});
    JpegOneCodeTable(j, 0x00, 0);
    JpegOneCodeTable(j, 0x10, 0);
    j.list({0xFF, 0xDA}).be16(8).list({1, 1, 0x00, 0, 63, 0});
    BitBytes blocks(false);
    for (unsigned i = 0; i < codedBlocks; ++i) blocks.code(0, 2);
    j.bytes(blocks.bytes(1));  // padded with ones
    j.list({0xFF, 0xD9});
    return j.vec();
}

// The same as a progressive JPEG: a DC scan of one bit a block (the densest
// a progressive picture codes its blocks), then one AC scan that ends every
// block's bands in a single run of ends of block (fewer than 32768 blocks).
inline std::vector<uint8_t> ProgressiveJpeg(unsigned width, unsigned height, unsigned codedBlocks) {
    MediaBytes j;
    j.list({0xFF, 0xD8});
    j.list({0xFF, 0xDB}).be16(67).u8(0).repeat(1, 64);
    j.list({0xFF, 0xC2}).be16(11).u8(8).be16(height).be16(width).list({1, 1, 0x11, 0});
    int runBits = 0;
    while ((2u << runBits) <= codedBlocks) ++runBits;
    JpegOneCodeTable(j, 0x00, 0);
    JpegOneCodeTable(j, 0x10, static_cast<unsigned>(runBits) << 4);  // a run of 2^runBits + more ends of block
    j.list({0xFF, 0xDA}).be16(8).list({1, 1, 0x00, 0, 0, 0});
    BitBytes dc(false);
    for (unsigned i = 0; i < codedBlocks; ++i) dc.code(0, 1);
    j.bytes(dc.bytes(1));
    j.list({0xFF, 0xDA}).be16(8).list({1, 1, 0x00, 1, 63, 0});
    BitBytes ac(false);
    ac.code(0, 1).code(codedBlocks - (1u << runBits), runBits);
    j.bytes(ac.bytes(1));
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
