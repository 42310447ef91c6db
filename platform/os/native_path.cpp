#include "platform/os/native_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/text/cp932.h"

namespace platform {
namespace {

// Folder handles a walk keeps open for backtracking; below this depth it keeps
// only the handle it stands on, so a hostile name with thousands of parts
// cannot run the process out of descriptors.
constexpr std::size_t kHeldLevels = 64;

class cFd {
public:
    explicit cFd(int fd = -1) : m_Fd(fd) {}
    ~cFd() { Reset(); }
    cFd(const cFd&) = delete;
    cFd& operator=(const cFd&) = delete;
    int Get() const { return m_Fd; }
    int Release() {
        const int fd = m_Fd;
        m_Fd = -1;
        return fd;
    }
    void Reset(int fd = -1) {
        if (m_Fd >= 0) ::close(m_Fd);
        m_Fd = fd;
    }

private:
    int m_Fd;
};

void PutCodePoint(char* at, unsigned cp, int length) {
    if (length == 2) {
        at[0] = static_cast<char>(0xC0 | (cp >> 6));
        at[1] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        at[0] = static_cast<char>(0xE0 | (cp >> 12));
        at[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        at[2] = static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Folds the letters a CP932 name can hold, as the authors' file system
// compares names: ASCII, Greek, Cyrillic and fullwidth Latin. Each keeps its
// byte length; bytes that are no UTF-8 stay as they are.
std::string FoldedFileName(std::string name) {
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char b = static_cast<unsigned char>(name[i]);
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z') name[i] = static_cast<char>(b - 'A' + 'a');
            ++i;
        } else if ((b & 0xE0) == 0xC0 && i + 1 < name.size() && IsContinuation(name[i + 1])) {
            const unsigned cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu);
            if ((cp >= 0x391 && cp <= 0x3A9 && cp != 0x3A2) || (cp >= 0x410 && cp <= 0x42F))
                PutCodePoint(&name[i], cp + 0x20, 2);  // Greek, Cyrillic
            else if (cp >= 0x400 && cp <= 0x40F)
                PutCodePoint(&name[i], cp + 0x50, 2);  // Cyrillic Ё and its kin
            i += 2;
        } else if ((b & 0xF0) == 0xE0 && i + 2 < name.size() && IsContinuation(name[i + 1]) &&
                   IsContinuation(name[i + 2])) {
            const unsigned cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(name[i + 1]) & 0x3Fu) << 6) |
                                (static_cast<unsigned char>(name[i + 2]) & 0x3Fu);
            if (cp >= 0xFF21 && cp <= 0xFF3A) PutCodePoint(&name[i], cp + 0x20, 3);  // fullwidth Latin
            i += 3;
        } else {
            ++i;
        }
    }
    return name;
}

namespace {

bool IsWithin(const std::string& path, const std::string& root) {
    if (root == "/") return true;
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// Where an open handle really lies, every link followed.
bool RealPathOf(int fd, std::string& real) {
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link, buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return false;
    real.assign(buffer, static_cast<std::size_t>(n));
    return true;
}

// Finds, part by part, the existing entries that match a path without regard
// to case: the exact name first, then every case-equal name in sorted order,
// backing out of a folder whose contents do not match the rest. When
// confined, every link met must lead to a place inside the start folder.
class cResolver {
    using tFoldedNames = std::unordered_map<std::string, std::vector<std::string>>;

public:
    cResolver(const std::vector<std::string>& parts, bool confined) : m_Parts(parts), m_Confined(confined) {}

    // False when the name must be refused (a link leading out, or a fault
    // that would leave part of the path unchecked).
    bool Run(bool absolute, std::string& native) {
        m_Path = absolute ? "/" : "";
        m_BestPath = m_Path;
        m_Start.Reset(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (m_Confined && (m_Start.Get() < 0 || !RealPathOf(m_Start.Get(), m_Root))) return false;
        // The first levels keep their handles, so the walk may stand on m_Start.
        if (m_Start.Get() < 0 || !Walk(m_Start, 0)) {
            if (m_Refused) return false;
            m_Path = m_BestPath;
            for (std::size_t i = m_BestMatched; i < m_Parts.size(); ++i) Append(m_Parts[i]);
        }
        native = m_Path.empty() ? "." : m_Path;
        return true;
    }

private:
    enum class Entry { Absent, Found, Refused };

    void Append(const std::string& name) {
        if (!m_Path.empty() && m_Path.back() != '/') m_Path += '/';
        m_Path += name;
    }

    // Walks parts[i..] below the folder dir. True when every part was found;
    // otherwise dir is open again on return (or the walk is refused).
    bool Walk(cFd& dir, std::size_t i) {
        if (i == m_Parts.size()) return true;
        if (i > m_BestMatched) {
            m_BestMatched = i;
            m_BestPath = m_Path;
        }
        struct stat self;
        if (dir.Get() < 0 || ::fstat(dir.Get(), &self) != 0) return Refuse();
        const auto key = std::make_tuple(self.st_dev, self.st_ino, i);
        if (m_Failed.count(key)) return false;

        const std::string& wanted = m_Parts[i];
        if (Try(dir, wanted, i)) return true;
        if (m_Refused || dir.Get() < 0 || wanted == "..") return false;
        for (const std::string& name : CaseEqualNames(dir, wanted)) {
            if (Try(dir, name, i)) return true;
            if (m_Refused || dir.Get() < 0) return false;
        }
        m_Failed.insert(key);
        return false;
    }

    // Tries one entry of the folder for parts[i], and the rest below it.
    bool Try(cFd& dir, const std::string& name, std::size_t i) {
        const bool last = i + 1 == m_Parts.size();
        cFd child;
        bool viaLink = false;
        switch (Open(dir.Get(), name, last, child, viaLink)) {
        case Entry::Absent: return false;
        case Entry::Refused: return Refuse();
        case Entry::Found: break;
        }
        const std::size_t length = m_Path.size();
        Append(name);
        if (last) return true;
        // Deep walks keep only the handles they stand on, and find their way
        // back up through ".." (or by path, where a link led down).
        const bool release = i >= kHeldLevels;
        if (release) dir.Reset();
        if (Walk(child, i + 1)) return true;
        m_Path.resize(length);
        if (release) {
            if (!viaLink && child.Get() >= 0)
                dir.Reset(::openat(child.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            else
                dir.Reset(::openat(m_Start.Get(), m_Path.empty() ? "." : m_Path.c_str(),
                                   O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (dir.Get() < 0) return Refuse();
        }
        return false;
    }

    // Looks an entry up. A folder to walk into comes back open in child.
    Entry Open(int dirFd, const std::string& name, bool last, cFd& child, bool& viaLink) {
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Entry::Absent;
        viaLink = S_ISLNK(st.st_mode);
        if (!viaLink && last) return Entry::Found;
        if (!viaLink && !S_ISDIR(st.st_mode)) return Entry::Absent;  // a file where a folder should be
        // An entry that was no link must not become one under our feet.
        child.Reset(::openat(dirFd, name.c_str(), O_PATH | O_CLOEXEC | (viaLink ? 0 : O_NOFOLLOW)));
        if (child.Get() < 0) {
            // A dangling or looping link is refused when confined: what it
            // would create or reach is not known to lie inside.
            if (m_Confined && viaLink) return Entry::Refused;
            if (errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == ELOOP) return Entry::Absent;
            return m_Confined ? Entry::Refused : Entry::Absent;
        }
        if (viaLink && m_Confined) {
            std::string real;
            if (!RealPathOf(child.Get(), real) || !IsWithin(real, m_Root)) return Entry::Refused;
        }
        if (last) return Entry::Found;
        if (::fstat(child.Get(), &st) != 0 || !S_ISDIR(st.st_mode)) return Entry::Absent;
        return Entry::Found;
    }

    // The other names of the folder that fold like `wanted`, sorted. Each
    // folder is listed once per lookup: a link to its own folder ("A" -> ".")
    // brings the walk back to it at every part of a long name.
    std::vector<std::string> CaseEqualNames(const cFd& dir, const std::string& wanted) {
        std::vector<std::string> names;
        struct stat self;
        if (::fstat(dir.Get(), &self) != 0) return names;
        const auto key = std::make_pair(self.st_dev, self.st_ino);
        auto listing = m_Listings.find(key);
        if (listing == m_Listings.end()) listing = m_Listings.emplace(key, ListFolded(dir)).first;
        const auto found = listing->second.find(FoldedFileName(wanted));
        if (found == listing->second.end()) return names;
        for (const std::string& name : found->second)
            if (name != wanted) names.push_back(name);
        return names;
    }

    // Every name of the folder by its folded form, each list sorted.
    static tFoldedNames ListFolded(const cFd& dir) {
        tFoldedNames folded;
        const int listFd = ::openat(dir.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (listFd < 0) return folded;
        DIR* listing = ::fdopendir(listFd);
        if (!listing) {
            ::close(listFd);
            return folded;
        }
        while (const dirent* e = ::readdir(listing)) {
            const std::string name = e->d_name;
            if (name != "." && name != "..") folded[FoldedFileName(name)].push_back(name);
        }
        ::closedir(listing);
        for (auto& entry : folded) std::sort(entry.second.begin(), entry.second.end());
        return folded;
    }

    bool Refuse() {
        if (m_Confined) m_Refused = true;
        return false;
    }

    const std::vector<std::string>& m_Parts;
    const bool m_Confined;
    cFd m_Start;
    std::string m_Root;
    std::string m_Path;
    std::string m_BestPath;
    std::size_t m_BestMatched = 0;
    bool m_Refused = false;
    std::set<std::tuple<dev_t, ino_t, std::size_t>> m_Failed;
    std::map<std::pair<dev_t, ino_t>, tFoldedNames> m_Listings;
};

bool IsWindowsAbsolute(const std::string& p) {
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

// Splits at '/'. A data name is folded the way Windows reads it before it
// reaches the file system ("a\..\x" is "x"); false when it climbs out.
bool SplitParts(const std::string& path, bool data, std::vector<std::string>& parts) {
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(begin, end - begin);
        begin = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." && data) {
            if (parts.empty()) return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    return true;
}

}  // namespace

bool ToNativePath(const std::string& cp932Path, std::string& nativePath, PathOrigin origin) {
    nativePath.clear();
    // UTF-8 is never shorter than CP932, so an overlong name is refused
    // before any work on it.
    if (cp932Path.empty() || cp932Path.size() >= kNativePathLimit) return false;
    if (cp932Path.find('\0') != std::string::npos) return false;
    const bool data = origin == PathOrigin::Data;
    if (data && IsWindowsAbsolute(cp932Path)) return false;
    // Backslashes are separators; in CP932 a 0x5C can also be a trail byte,
    // which the UTF-8 form no longer holds, so convert before splitting.
    std::string utf8 = Cp932ToUtf8(cp932Path);
    if (utf8.size() >= kNativePathLimit) return false;
    for (char& c : utf8)
        if (c == '\\') c = '/';
    if (utf8.size() >= 2 && utf8[1] == ':') return false;  // a drive letter has no Linux form

    const bool absolute = utf8[0] == '/';
    std::vector<std::string> parts;
    if (!SplitParts(utf8, data, parts)) return false;
    cResolver resolver(parts, data);
    return resolver.Run(absolute, nativePath);
}

namespace {

// The length of the UTF-8 sequence starting at text[i]: 1 for a byte that
// starts none.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) return 1;
    for (std::size_t k = 1; k < length; ++k)
        if (!IsContinuation(text[i + k])) return 1;
    return length;
}

// "U+2603" for a character, "0xFF" for a byte that starts none.
std::string CharacterName(const std::string& piece) {
    char text[16];
    const unsigned char b = static_cast<unsigned char>(piece[0]);
    if (piece.size() == 1 && b >= 0x80) {
        std::snprintf(text, sizeof text, "0x%02X", b);
        return text;
    }
    unsigned cp = piece.size() == 1 ? b : piece.size() == 2 ? b & 0x1Fu : piece.size() == 3 ? b & 0x0Fu : b & 0x07u;
    for (std::size_t k = 1; k < piece.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(piece[k]) & 0x3Fu);
    std::snprintf(text, sizeof text, "U+%04X", cp);
    return text;
}

}  // namespace

bool FromNativePathExactly(const std::string& nativePath, std::string& cp932, std::string& offending,
                           std::string& shown) {
    cp932.clear();
    offending.clear();
    shown.clear();
    for (std::size_t i = 0; i < nativePath.size();) {
        const std::string piece = nativePath.substr(i, SequenceLength(nativePath, i));
        i += piece.size();
        std::string converted;
        const bool exact = piece != "\\" && Utf8ToCp932(piece, converted) && !converted.empty() &&
                           Cp932ToUtf8(converted) == piece;
        if (exact) {
            cp932 += converted == "/" ? "\\" : converted;
            shown += converted;  // as chosen: the system's own separators
            continue;
        }
        const std::string name = CharacterName(piece);
        if (offending.empty()) offending = name;
        shown += "[" + name + "]";
    }
    if (!offending.empty()) cp932.clear();
    return offending.empty();
}

std::string NativePathOrEmpty(const std::string& cp932Path, PathOrigin origin) {
    std::string native;
    if (!ToNativePath(cp932Path, native, origin)) return std::string();
    return native;
}

std::string FromNativePath(const std::string& nativePath) {
    std::string cp932 = Utf8ToCp932(nativePath);
    // Convert separators after the conversion; a 0x2F byte is never a trail byte.
    for (char& c : cp932)
        if (c == '/') c = '\\';
    return cp932;
}

}  // namespace platform
