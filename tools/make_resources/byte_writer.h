/*
 * Collects a file's bytes in one vector; each field writer appends to it and returns the writer,
 * so calls chain. Values are cut to the field width: Le16(0x12345) appends 45 23 and Be16 of the
 * same value 23 45. Text and Append copy their bytes as they are, with no length prefix or
 * terminator.
 */
#pragma once
// Bytes of a file being built: little-endian fields for bitmaps and waves,
// big-endian ones for MIDI files.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace resources {

class cByteWriter {
public:
    // Only the low byte is kept: U8(0x1FF) appends FF.
    cByteWriter& U8(uint32_t v) { return Put({static_cast<uint8_t>(v)}); }
    cByteWriter& Le16(uint32_t v) { return Put({uint8_t(v), uint8_t(v >> 8)}); }
    cByteWriter& Le32(uint32_t v) { return Put({uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
    cByteWriter& Be16(uint32_t v) { return Put({uint8_t(v >> 8), uint8_t(v)}); }
    cByteWriter& Be32(uint32_t v) { return Put({uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}); }
    cByteWriter& Text(const std::string& s) {
        m_Bytes.insert(m_Bytes.end(), s.begin(), s.end());
        return *this;
    }
    cByteWriter& Append(const std::vector<uint8_t>& bytes) {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::size_t Size() const { return m_Bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    cByteWriter& Put(std::initializer_list<uint8_t> bytes) {
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }

    std::vector<uint8_t> m_Bytes;
};

}  // namespace resources
