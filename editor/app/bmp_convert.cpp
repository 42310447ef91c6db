#include "editor/app/bmp_convert.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "lib/bmp_file.h"
#include "lib/little_endian.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "model/edit_config.h"
#include "platform/os/files.h"

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;  // the headers of every later version begin like it
constexpr uint32_t kLongestInfoHeaderBytes = 124;  // the fifth version, the last there is
constexpr uint32_t kTableBytes = 256 * 4;
constexpr uint32_t kNoCompression = 0;

void PutLe32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The layout of an input the conversion takes; false when it takes none.
struct cInput {
    cBmpFile image;                // as the shared reader read it: the colour table
    std::vector<uint8_t> headers;  // file header and information header, as in the file
    std::vector<uint8_t> rows;     // the pixel rows as in the file (the last may leave out its padding)
    uint32_t rowBytes;             // of a file row, padding included
};

enum class eReadResult { Ok, Failed, NotIndexed };

// Only the headers and the rows are read: bytes behind the picture are not.
eReadResult ReadInput(const std::string& path, cInput& in) {
    const std::string native = NativePath(path);
    platform::cRegularFileReader file;
    if (native.empty() || file.Open(native, std::numeric_limits<std::size_t>::max()) != platform::eFileRead::Read)
        return eReadResult::Failed;
    uint8_t start[kFileHeaderBytes + kInfoHeaderBytes];
    if (file.ReadAt(0, start, sizeof start) != sizeof start || start[0] != 'B' || start[1] != 'M')
        return eReadResult::Failed;
    const uint32_t infoBytes = ReadLe32(&start[14]);
    if (infoBytes < kInfoHeaderBytes || infoBytes > kLongestInfoHeaderBytes) return eReadResult::Failed;
    if (ReadLe16(&start[28]) != 8) return eReadResult::NotIndexed;
    if (ReadLe32(&start[30]) != kNoCompression) return eReadResult::Failed;
    // The reader refuses cut files, absurd sizes and tables past the file.
    if (ReadBmp(file, in.image) != BmpStatus::Ok) return eReadResult::Failed;
    in.headers.resize(kFileHeaderBytes + infoBytes);
    if (file.ReadAt(0, in.headers.data(), in.headers.size()) != in.headers.size()) return eReadResult::Failed;
    in.rowBytes = static_cast<uint32_t>((in.image.width + 3) & ~3);
    const uint32_t offset = ReadLe32(&start[10]);
    // As the reader takes it: an offset of 0 means the pixels follow the table.
    const std::size_t dataStart =
        offset ? offset : in.headers.size() + static_cast<std::size_t>(in.image.PaletteEntries()) * 4;
    const std::size_t pixelBytes = static_cast<std::size_t>(in.rowBytes) * static_cast<uint32_t>(in.image.height);
    in.rows.resize(std::min(pixelBytes, file.Size() - std::min(dataStart, file.Size())));
    in.rows.resize(file.ReadAt(dataStart, in.rows.data(), in.rows.size()));
    return eReadResult::Ok;
}

// The headers as read, but for the pixel offset, the file size and a short
// colour count; then the output table; then the rows in file order.
std::vector<uint8_t> BuildOutput(const cInput& in, const uint8_t* table, const uint8_t* map) {
    const uint32_t height = static_cast<uint32_t>(in.image.height);
    const uint32_t pixelBytes = in.rowBytes * height;
    const uint32_t headerBytes = static_cast<uint32_t>(in.headers.size());
    std::vector<uint8_t> out(in.headers);
    PutLe32(out, 2, headerBytes + kTableBytes + pixelBytes);
    PutLe32(out, 10, headerBytes + kTableBytes);
    const uint32_t colours = ReadLe32(&out[46]);
    if (colours != 0 && colours < 256) PutLe32(out, 46, 256);
    out.insert(out.end(), table, table + kTableBytes);
    // The reader lets the last row leave out its padding; it comes out as zeros.
    const std::size_t rowsStart = out.size();
    out.resize(rowsStart + pixelBytes, 0);
    std::memcpy(&out[rowsStart], in.rows.data(), std::min<std::size_t>(in.rows.size(), pixelBytes));
    const uint32_t width = static_cast<uint32_t>(in.image.width);
    for (uint32_t row = 0; row < height; ++row) {
        uint8_t* pixel = &out[rowsStart + row * in.rowBytes];
        for (uint32_t x = 0; x < width; ++x) pixel[x] = map[pixel[x]];
    }
    return out;
}

}  // namespace

uint8_t NearestConvertedColour(uint32_t colour, const uint8_t* palette2) {
    const int red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    int nearest = 0;
    int best = -1;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* e = palette2 + i * 4;
        const int db = e[0] - blue, dg = e[1] - green, dr = e[2] - red;
        const int distance = dr * dr + dg * dg + db * db;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = i;
        }
    }
    if (nearest == 0) return 52;
    if (nearest == 255) return 31;
    if (nearest < 16 || nearest >= 208) return 16;
    return static_cast<uint8_t>(nearest);
}

int ConvertBitmap(const std::string& outputPath, const std::string& inputPath, const cEditConfig& settings,
                  const uint8_t* palette2, const uint8_t* editorPalette) {
    cInput in;
    switch (ReadInput(inputPath, in)) {
        case eReadResult::Failed:
            ErrorBoxF("%s のロードに失敗！", inputPath.c_str());
            return 0;
        case eReadResult::NotIndexed:
            ErrorBoxF("%s は256色ではありません！", inputPath.c_str());
            return 0;
        case eReadResult::Ok:
            break;
    }
    // What each colour number of the input becomes; the rules come first.
    uint8_t map[256];
    for (int p = 0; p < 256; ++p) {
        if (settings.m_bUseTransparent && p == settings.m_nTransparentColour)
            map[p] = 0;
        else if (settings.m_bReplaceLineColour && p == settings.m_nLineColourIn)
            map[p] = static_cast<uint8_t>(settings.m_nLineColourOut);
        else
            map[p] = NearestConvertedColour(in.image.IndexColour(p), palette2);
    }
    // The conversion palette with the Editor's line colours and its colours 208..239.
    uint8_t table[kTableBytes];
    std::memcpy(table, palette2, kTableBytes);
    for (int i = 0; i < 256; ++i)
        if ((i >= 10 && i <= 15) || (i >= 208 && i <= 239)) std::memcpy(table + i * 4, editorPalette + i * 4, 4);
    if (!WriteWholeFile(outputPath, BuildOutput(in, table, map))) {
        ErrorBoxF("%s のオープンに失敗！", outputPath.c_str());
        return 0;
    }
    return 1;
}
