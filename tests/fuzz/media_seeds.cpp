/*
 * Builds media files byte by byte with MediaBytes and writes them as seeds: two Standard MIDI
 * Files, waves of several encodings, and PNG, JPEG, TGA and BMP pictures. Chunks are assembled
 * body first, so each length field comes from the finished body. Write puts each file at
 * root/target/name, optionally behind one byte for targets whose first input byte picks how the
 * rest is read.
 */
#include "tests/fuzz/media_seeds.h"

#include <cstdint>
#include <vector>

#include "platform/os/files.h"
#include "tests/lib/bmp_builder.h"
#include "tests/support/media_bytes.h"

namespace t4fuzz {
namespace {

using t4test::MediaBytes;

// A picker of -1, the default, writes the bytes alone; otherwise it goes in front as one byte.
void Write(const std::string& root, const std::string& target, const std::string& name,
           const std::vector<uint8_t>& bytes, int picker = -1) {
    platform::MakeDirectories(root + "/" + target);
    std::vector<uint8_t> file;
    if (picker >= 0) file.push_back(static_cast<uint8_t>(picker));
    file.insert(file.end(), bytes.begin(), bytes.end());
    platform::WriteFileAtomic(root + "/" + target + "/" + name, file.data(), file.size());
}

// ---- MIDI

std::vector<uint8_t> MidiChunk(const char* type, const MediaBytes& body) {
    MediaBytes chunk;
    // Four type characters, the body length as big-endian 32 bits, then the body.
    chunk.text(type).be32(static_cast<uint32_t>(body.size())).bytes(body.vec());
    return chunk.vec();
}

std::vector<uint8_t> Smf(int format, std::initializer_list<MediaBytes> tracks) {
    MediaBytes file;
    // Header length 6, the format, the track count from the list, and 96 ticks per quarter note.
    file.text("MThd").be32(6).be16(format).be16(static_cast<unsigned>(tracks.size())).be16(96);
    for (const MediaBytes& t : tracks) file.bytes(MidiChunk("MTrk", t));
    return file.vec();
}

void WriteMidiSeeds(const std::string& root) {
    MediaBytes single;
    single.list({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20})          // tempo
        .list({0x00, 0xC0, 0x05})                                     // program
        .list({0x00, 0x90, 60, 100, 0x30, 64, 100})                   // running status
        .list({0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7})       // system exclusive
        .list({0x81, 0x40, 0x80, 60, 0, 0x00, 0x90, 64, 0})           // two-byte delta, note off both ways
        .list({0x00, 0xFF, 0x01, 0x03, 'a', 'b', 'c'})                // text
        .list({0x00, 0xFF, 0x2F, 0x00});
    Write(root, "fuzz_midi", "format0.mid", Smf(0, {single}));
    MediaBytes tempo, bass, melody;
    tempo.list({0x00, 0xFF, 0x51, 0x03, 0x06, 0x1A, 0x80, 0x83, 0x00, 0xFF, 0x2F, 0x00});
    bass.list({0x00, 0xC1, 33, 0x00, 0x91, 36, 90, 0x60, 36, 0, 0x00, 0xE1, 0x00, 0x40, 0x00, 0xFF, 0x2F, 0x00});
    melody.list({0x00, 0xB0, 7, 100, 0x30, 0x90, 72, 80, 0x30, 72, 0, 0x00, 0xFF, 0x2F, 0x00});
    Write(root, "fuzz_midi", "format1.mid", Smf(1, {tempo, bass, melody}));
}

// ---- wave

// A wave file; the extensible form carries the tag in its sub-format.
std::vector<uint8_t> Wave(int formatTag, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                          bool listChunk = false, bool extensible = false) {
    MediaBytes body;
    // Plain form: a 16-byte format chunk with the tag; extensible: 40 bytes, tag 0xFFFE.
    body.text("WAVE").text("fmt ").le32(extensible ? 40 : 16).le16(extensible ? 0xFFFE : formatTag).le16(channels);
    // Byte rate and block align derive from the rest: stereo 16-bit at 22050 gives 88200 and 4.
    body.le32(rate).le32(static_cast<uint32_t>(rate * channels * bits / 8)).le16(channels * bits / 8).le16(bits);
    if (extensible) {
        // The 22 extension bytes: valid bits (2), channel mask (4), then 16 of sub-format, its
        // first two the tag; 16 + 2 + 22 makes the 40.
        body.le16(22).le16(bits).le32(channels == 2 ? 3 : 4).le16(formatTag);
        body.list({0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    }
    if (listChunk) body.text("LIST").le32(5).text("INFOx").u8(0);  // odd length, padded
    body.text("data").le32(static_cast<uint32_t>(data.size())).bytes(data);
    // The pad keeps the body even; the data length still counts only the samples, 63 for mono8.
    if (data.size() % 2) body.u8(0);
    MediaBytes file;
    file.text("RIFF").le32(static_cast<uint32_t>(body.size())).bytes(body.vec());
    return file.vec();
}

// Every byte value once more or less at random: samples of any encoding.
std::vector<uint8_t> SampleBytes(std::size_t count) {
    std::vector<uint8_t> bytes;
    // 37 is odd, so any 256 consecutive indices give each byte value once: 11, 48, 85 and on.
    for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
    return bytes;
}

void WriteWaveSeeds(const std::string& root) {
    // fuzz_wave reads an odd first byte as every encoding and an even one as integer PCM only.
    enum { kSoundEffect, kPreview };  // the first byte: the reader's caller
    Write(root, "fuzz_wave", "mono8.wav", Wave(1, 1, 11025, 8, SampleBytes(63)), kSoundEffect);
    Write(root, "fuzz_wave", "stereo16.wav", Wave(1, 2, 22050, 16, SampleBytes(256), true), kSoundEffect);
    Write(root, "fuzz_wave", "mono24.wav", Wave(1, 1, 44100, 24, SampleBytes(96)), kPreview);
    // Float samples of 0.25 and -0.5.
    MediaBytes floats;
    for (int i = 0; i < 16; ++i) floats.le32(i % 2 ? 0xBF000000u : 0x3E800000u);
    Write(root, "fuzz_wave", "float.wav", Wave(3, 2, 22050, 32, floats.vec()), kPreview);
    Write(root, "fuzz_wave", "extensible.wav", Wave(1, 2, 22050, 16, SampleBytes(128), false, true), kPreview);
    Write(root, "fuzz_wave", "alaw.wav", Wave(6, 1, 8000, 8, SampleBytes(64)), kPreview);
    Write(root, "fuzz_wave", "mulaw.wav", Wave(7, 1, 8000, 8, SampleBytes(64)), kPreview);
    Write(root, "fuzz_wave", "quad.wav", Wave(1, 4, 22050, 16, SampleBytes(256)), kPreview);
    // IMA ADPCM: one block of 256 bytes (a four-byte header, then 505
    // samples' nibbles); its format chunk carries the samples per block.
    MediaBytes adpcm;
    // 20-byte format chunk: tag 0x11, mono, 8000 Hz, 4 bits, block align 256, 505 samples per
    // block; byte rate 8000 × 256 / 505 ≈ 4055.
    adpcm.text("WAVE").text("fmt ").le32(20).le16(0x11).le16(1).le32(8000).le32(4055).le16(256).le16(4);
    adpcm.le16(2).le16(505);
    // Four header bytes of zero, then 252 bytes whose 504 nibbles plus the header's sample make
    // 505.
    adpcm.text("data").le32(256).le16(0).u8(0).u8(0).bytes(SampleBytes(252));
    MediaBytes adpcmFile;
    adpcmFile.text("RIFF").le32(static_cast<uint32_t>(adpcm.size())).bytes(adpcm.vec());
    Write(root, "fuzz_wave", "adpcm.wav", adpcmFile.vec(), kPreview);
}

// ---- pictures

void WritePictureSeeds(const std::string& root) {
    enum { kPng, kJpeg, kTga, kBmp };
    MediaBytes rgba;  // 3 x 2, filters none and sub
    // Each row: a filter byte, then 3 pixels of 4 bytes.
    rgba.u8(0).list({255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0});
    rgba.u8(1).list({10, 20, 30, 255, 5, 5, 5, 0, 250, 250, 250, 255});
    Write(root, "fuzz_picture", "rgba.png", t4test::Png(3, 2, 6, rgba.vec()), kPng);
    MediaBytes indexed;  // 4 x 2 over a three-colour table, filters up and paeth
    // Filter byte then four indices a row; the table passed holds three 3-byte colours.
    indexed.u8(2).list({0, 1, 2, 1}).u8(4).list({2, 1, 0, 1});
    Write(root, "fuzz_picture", "indexed.png", t4test::Png(4, 2, 3, indexed.vec(), {0, 0, 0, 255, 0, 0, 0, 0, 255}), kPng);
    Write(root, "fuzz_picture", "grey.jpg", t4test::Jpeg(), kJpeg);

    MediaBytes truecolour = t4test::TgaHeader(0, 2, 0, 0, 3, 2, 24, 0x20);
    // Six 3-byte pixels: nine bytes of 0x40, then nine of 0xC0.
    truecolour.repeat(0x40, 9).repeat(0xC0, 9);
    Write(root, "fuzz_picture", "truecolour.tga", truecolour.vec(), kTga);
    MediaBytes runs = t4test::TgaHeader(0, 10, 0, 0, 3, 2, 32, 0x28);
    // Packet 0x82 repeats one pixel 3 times; packet 0x02 gives 3 pixels as they stand, 12 bytes; 6
    // in all.
    runs.u8(0x82).list({1, 2, 3, 255}).u8(0x02).list({4, 5, 6, 0, 7, 8, 9, 128, 10, 11, 12, 255});
    Write(root, "fuzz_picture", "runs.tga", runs.vec(), kTga);
    MediaBytes mapped = t4test::TgaHeader(1, 1, 2, 24, 2, 2, 8, 0);
    // Two 3-byte table entries, then four one-byte indices.
    mapped.list({0, 0, 255, 0, 255, 0}).list({0, 1, 1, 0});
    Write(root, "fuzz_picture", "mapped.tga", mapped.vec(), kTga);

    t4test::BmpSpec indexedBmp;
    indexedBmp.width = 3;
    indexedBmp.bitCount = 8;
    indexedBmp.colours = 3;
    // Indices cycle 0, 1, 2 along a row, shifted by one each row.
    indexedBmp.pixel = [](int x, int y) { return static_cast<uint32_t>((x + y) % 3); };
    Write(root, "fuzz_picture", "indexed.bmp", t4test::MakeBmp(indexedBmp), kBmp);
    t4test::BmpSpec truecolourBmp;
    truecolourBmp.topDown = true;
    // Pixel (1, 1) is 0x102030 × 2 + 1 = 0x204061.
    truecolourBmp.pixel = [](int x, int y) { return static_cast<uint32_t>(0x102030 * (x + 1) + y); };
    Write(root, "fuzz_picture", "truecolour.bmp", t4test::MakeBmp(truecolourBmp), kBmp);
}

}  // namespace

void WriteMediaSeeds(const std::string& root) {
    WriteMidiSeeds(root);
    WritePictureSeeds(root);
    WriteWaveSeeds(root);
}

}  // namespace t4fuzz
