/*
 * Converts between CP932 and UTF-8 through two process-wide iconv descriptors, each behind its own
 * mutex because a descriptor keeps state between calls. Shift-JIS text is measured by walking it
 * from the start, the only place where a lead byte can be told from a trail byte.
 */
#include "platform/text/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace platform {
namespace {

// iconv's "CP932" (never "SHIFT_JIS": they differ on 0x5C, 0x7E and the NEC rows).
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    // Converts the whole input; unconvertible input is replaced or skipped.
    bool Convert(const std::string& in, std::string& out, const char* replacement) {
        std::lock_guard<std::mutex> lock(m_mutex);
        out.clear();
        if (m_cd == reinterpret_cast<iconv_t>(-1)) return false;
        // Resets the descriptor's state, so an earlier, possibly failed, conversion cannot affect
        // this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        bool clean = true;
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[1024];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (r == static_cast<size_t>(-1)) {
                // E2BIG only means the 1024-byte buffer is full. Its bytes are already appended,
                // so the loop simply goes on.
                if (errno == E2BIG) continue;
                clean = false;  // EILSEQ or EINVAL: skip one byte and go on
                out += replacement;
                ++src;
                --srcLeft;
            }
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // Flushing with a null input writes any closing sequence the target needs.
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        return clean;
    }

private:
    iconv_t m_cd;
    std::mutex m_mutex;
};

Converter& ToUtf8() {
    static Converter c("UTF-8", "CP932");
    return c;
}
Converter& ToCp932() {
    static Converter c("CP932", "UTF-8");
    return c;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& cp932) {
    std::string out;
    ToUtf8().Convert(cp932, out, "\xEF\xBF\xBD");
    return out;
}

bool Utf8ToCp932(const std::string& utf8, std::string& cp932) {
    // The empty replacement drops each character that CP932 cannot hold.
    return ToCp932().Convert(utf8, cp932, "");
}

std::string Utf8ToCp932(const std::string& utf8) {
    std::string out;
    Utf8ToCp932(utf8, out);
    return out;
}

bool IsDbcsPair(const char* text, std::size_t length, std::size_t pos) {
    if (pos + 1 >= length) return false;
    // Walk from the start: a byte is a lead byte only where a character starts.
    std::size_t i = 0;
    while (i < pos) {
        if (IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < length &&
            IsSjisTrailByte(static_cast<unsigned char>(text[i + 1])))
            i += 2;
        else
            i += 1;
    }
    // i equals pos only when a character starts at pos. For example, in lead, trail, lead, trail,
    // the walk jumps from 0 to 2, so pos 1 is refused.
    return i == pos && IsSjisLeadByte(static_cast<unsigned char>(text[pos])) &&
           IsSjisTrailByte(static_cast<unsigned char>(text[pos + 1]));
}

int CountTextChars(const char* text) {
    int count = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        // p[1] is tested before the trail check, so a lead byte just before the NUL counts alone
        // and the walk never passes the terminator.
        if (IsSjisLeadByte(*p) && p[1] && IsSjisTrailByte(p[1])) {
            p += 2;
            ++count;
        } else {
            if (*p != '\n') ++count;
            ++p;
        }
    }
    return count;
}

}  // namespace platform
