#include "game/shell/system_ini.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "model/system_data.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"

cSystemConfig g_Config;

int32_t* cSystemConfig::IntField(int row) {
    int32_t* fields[] = {&Direct3D,      &WindowMode,   &Bpp,          &VSync,
                         &D3D_FontCache, &DD_FontCache, &DD_VideoStretch, &ShowFps};
    return row >= 0 && row < 8 ? fields[row] : nullptr;
}

void SetSystemIniDefaults(cSystemConfig& config, const cSafeVector<cEdSysText2>& rows) {
    for (int k = 0; k < kSystemIniFreeStageRow; ++k) *config.IntField(k) = rows.At(k).m_nValue;
    config.FreeStage = rows.At(kSystemIniFreeStageRow).m_Value;
}

namespace {

// The number at the start of a value, as atoi reads it; out of range values
// stop at the ends of the int32 range instead of wrapping.
int32_t ValueNumber(const std::string& value) {
    const long n = std::strtol(value.c_str(), nullptr, 10);
    if (n > INT32_MAX) return INT32_MAX;
    if (n < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(n);
}

void ApplySetting(cSystemConfig& config, const cSafeVector<cEdSysText2>& rows, const std::string& key,
                  const std::string& value) {
    for (int k = 0; k < rows.Size(); ++k) {
        if (rows.At(k).m_Key != key) continue;
        if (k < kSystemIniFreeStageRow) {
            *config.IntField(k) = ValueNumber(value);
        } else if (k == kSystemIniFreeStageRow) {
            // The 260-byte field of the file takes names of 2 to 259 bytes.
            if (value.size() >= 2 && value.size() <= 259) config.FreeStage = value;
        }
        return;  // the first row of the key decides; rows past 8 are unused
    }
}

void Keep(std::string& token, int c) {
    if (token.size() < kSystemIniTokenLimit) token.push_back(static_cast<char>(c));
}

class cIniFile {
public:
    // Only a regular file is read (a FIFO in its place must not hold the start up).
    explicit cIniFile(const std::string& native) : m_File(platform::OpenRegularFileStream(native)) {}
    ~cIniFile() {
        if (m_File) std::fclose(m_File);
    }
    cIniFile(const cIniFile&) = delete;
    cIniFile& operator=(const cIniFile&) = delete;
    bool IsOpen() const { return m_File != nullptr; }
    int Next() { return std::fgetc(m_File); }

private:
    std::FILE* m_File = nullptr;
};

}  // namespace

int ReadSystemIni(const std::string& path, cSystemConfig& config, const cSafeVector<cEdSysText2>& rows) {
    std::string native;
    if (!platform::ToNativePath(path, native)) return 0;
    cIniFile file(native);
    if (!file.IsOpen()) return 0;
    for (int line = 0; line < kSystemIniLineLimit; ++line) {
        // Key part: up to "=" or the end of the line; blanks dropped anywhere.
        std::string key;
        int c;
        for (;;) {
            c = file.Next();
            if (c == EOF) return 0;
            if (c == 0) return 1;
            if (c == '=' || c == '\n') break;
            if (c == '\t' || c == '\r' || c == ' ') continue;
            Keep(key, c);
        }
        if (c == '\n') {
            if (key == "Exit") return 1;
            continue;  // a line without a value
        }
        // Value part: up to NUL, tab, line feed, space or "/"; a CR stays in
        // it. What follows a space, tab or "/" is read as the next line.
        std::string value;
        for (;;) {
            c = file.Next();
            if (c == EOF) return 0;
            if (c == 0 || c == '\t' || c == '\n' || c == ' ' || c == '/') break;
            Keep(value, c);
        }
        ApplySetting(config, rows, key, value);
    }
    return 1;
}
