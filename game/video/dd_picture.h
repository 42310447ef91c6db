#pragma once
// A picture file in memory: Windows bitmaps of every form through the shared
// bitmap reader, PNG, JPEG and TGA through the platform's decoder.
#include <cstdint>
#include <string>

#include "lib/bmp_file.h"

class cLoadedPicture {
public:
    // The name is a Windows-form path from the project's data. DDS and HDR
    // pictures are not supported and are refused with a log line.
    bool Load(const std::string& fileName);
    int Width() const { return m_Bmp.width; }
    int Height() const { return m_Bmp.height; }
    // 8 for palette indexes (1-, 4- and 8-bit files), 24 or 32 otherwise.
    int BitCount() const { return m_Bmp.bitCount; }
    // The bit count of the file itself (32 for pictures other than bitmaps).
    int FileBitCount() const { return m_Bmp.fileBitCount; }
    // 0xAARRGGBB; bitmaps are opaque.
    uint32_t Argb(int x, int y) const;
    // The palette index of an 8-bit picture.
    uint8_t Index(int x, int y) const { return m_Bmp.Row(y)[x]; }
    // Entry i of an indexed picture's colour table as 0x00RRGGBB (0 past its end).
    uint32_t TableColour(int i) const;

private:
    cBmpFile m_Bmp;
    bool m_HasAlpha = false;
};
