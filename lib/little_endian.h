#pragma once
// Little-endian fields of file headers (bitmaps, waves), read from bytes the
// caller has already bounds-checked.
#include <cstdint>

inline uint32_t ReadLe32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
