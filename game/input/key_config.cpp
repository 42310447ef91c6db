/*
 * Fills the global key configuration. The constructor starts from the default keys. Load reads the
 * file whole and passes its bytes to Parse, which checks both counts before writing any field, so
 * a refused file leaves the record as it was.
 */
#include "game/input/key_config.h"

#include <vector>

#include "lib/file_limits.h"
#include "lib/little_endian.h"
#include "lib/paths.h"

cEdKeyConfig g_KeyConfig;

cEdKeyConfig::cEdKeyConfig() { SetDefaultKeys(*this); }

bool cEdKeyConfig::Parse(const uint8_t* bytes, std::size_t size) {
    if (size < static_cast<std::size_t>(kKeyConfigBytes)) return false;
    // The twelve 8-byte entries fill bytes 0 to 95; the entry count, joystick count and key-map
    // flag follow at 96, 100 and 104.
    const int32_t count = static_cast<int32_t>(ReadLe32(bytes + 96));
    const int32_t joysticks = static_cast<int32_t>(ReadLe32(bytes + 100));
    // The poller indexes its entries by the count and its readings by the
    // joystick count: neither may leave the file's tables.
    if (count < 4 || count > kKeyConfigEntries || joysticks < 0 || joysticks > 16) return false;
    for (int i = 0; i < kKeyConfigEntries; ++i) {
        m_Entries[i].device = static_cast<int32_t>(ReadLe32(bytes + 8 * i));
        m_Entries[i].code = ReadLe16(bytes + 8 * i + 4);
    }
    m_nCount = count;
    m_nJoysticks = joysticks;
    m_bKeyMap = static_cast<int32_t>(ReadLe32(bytes + 104));
    return true;
}

int cEdKeyConfig::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, file_limit::kSettings)) return 0;
    return Parse(bytes.data(), bytes.size()) ? 1 : 0;
}

void SetDefaultKeys(cEdKeyConfig& config) {
    // 37, 39, 38 and 40 are the left, right, up and down virtual keys, in the order the entries
    // take them.
    static const uint16_t kCodes[kKeyConfigEntries] = {37, 39, 38, 40, 'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
    for (int i = 0; i < kKeyConfigEntries; ++i) config.m_Entries[i] = sKeyConfigEntry{kKeyboardDevice, kCodes[i]};
    config.m_nCount = kKeyConfigEntries;
    config.m_nJoysticks = 1;
    config.m_bKeyMap = 0;
}
