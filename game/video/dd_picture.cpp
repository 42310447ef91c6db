/*
 * Loads a picture into a cBmpFile and reads colours back from it. Load refuses DDS and HDR by
 * their lower-cased extension and maps the name to a native path. Bitmaps go through the bitmap
 * reader. Other picture files are decoded to 32-bit BGRA rows and flagged as having alpha.
 * TableColour and Argb then read the loaded rows and colour table, and Argb takes alpha only from
 * decoded pictures.
 */
#include "game/video/dd_picture.h"


#include "lib/paths.h"
#include "lib/report_log.h"
#include "platform/text/ascii.h"
#include "platform/video/picture_file.h"

bool cLoadedPicture::Load(const std::string& fileName) {
    if (fileName.empty()) return false;
    std::string ext;
    GetExtension(ext, fileName);
    ext = platform::AsciiLowered(ext);
    if (ext == "dds" || ext == "hdr") {
        ReportLogAndError("DDS と HDR の画像には対応していません！ %s", fileName.c_str());
        return false;
    }
    const std::string native = NativeDataPath(fileName);
    if (native.empty()) return false;
    // Reset before either branch, so a bitmap loaded over a decoded picture reads as opaque.
    m_HasAlpha = false;
    if (!platform::video::IsPictureFileName(native)) return ReadBmpFile(native, m_Bmp) == BmpStatus::Ok;
    platform::video::cPicture pic;
    if (platform::video::LoadPictureFile(native, pic) != platform::video::PictureStatus::Ok) return false;
    m_Bmp = cBmpFile();
    m_Bmp.width = pic.width;
    m_Bmp.height = pic.height;
    m_Bmp.bitCount = m_Bmp.fileBitCount = 32;
    m_Bmp.rowBytes = pic.width * 4;
    m_Bmp.pixels = std::move(pic.bgra);
    m_HasAlpha = true;
    return true;
}

uint32_t cLoadedPicture::TableColour(int i) const {
    if (i < 0 || i >= m_Bmp.PaletteEntries()) return 0;
    // Table entries are four bytes: blue, green, red, then a fourth that is ignored here.
    const uint8_t* e = m_Bmp.palette.data() + i * 4;
    return (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
}

uint32_t cLoadedPicture::Argb(int x, int y) const {
    const uint8_t* row = m_Bmp.Row(y);
    switch (m_Bmp.bitCount) {
    case 8: return 0xFF000000u | m_Bmp.IndexColour(row[x]);
    case 24: return 0xFF000000u | (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3];
    default: {
        const uint8_t* p = row + x * 4;
        const uint32_t a = m_HasAlpha ? p[3] : 255;
        return (a << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    }
}
