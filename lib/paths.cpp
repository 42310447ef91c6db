/*
 * Implements the Windows-form path helpers on CP932 strings and the file operations behind them.
 * Each file operation first turns its path into the native form with Native, whose origin follows
 * the path's form (absolute: user, relative: data). An empty native form means the name cannot be
 * used there, and the operation then returns false without touching the file system. Every
 * separator scan steps over double-byte pairs, so a 0x5C trail byte is never taken for a
 * backslash.
 */
#include "lib/paths.h"

#include <cerrno>
#include <cstdio>

#include "lib/save_failure.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/text/ascii.h"
#include "platform/text/cp932.h"

namespace {

// A double-byte character starts at i.
bool IsPairAt(const std::string& text, std::size_t i) {
    // The bound is checked between lead and trail: a lead byte in the last position has no trail,
    // so it stands as a single byte.
    return platform::IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
           platform::IsSjisTrailByte(static_cast<unsigned char>(text[i + 1]));
}

// Position of the last path separator, skipping 0x5C trail bytes; npos if none.
std::size_t LastSeparator(const std::string& path) {
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Jumping past the trail byte keeps a pair whose trail is 0x5C from being recorded; any
        // other slash or backslash moves last forward, so the final one wins.
        if (IsPairAt(path, i)) {
            ++i;
            continue;
        }
        if (path[i] == '\\' || path[i] == '/') last = i;
    }
    return last;
}

// A dot left of the last separator belongs to a folder, so "a.b\\c" gives npos while "a\\b.c"
// gives 3.
std::size_t LastDotOfName(const std::string& path) {
    const std::size_t sep = LastSeparator(path);
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return dot;
    if (sep != std::string::npos && dot < sep) return std::string::npos;
    return dot;
}

// Absolute means a leading slash or backslash, or a colon as the second byte as in "C:";
// everything else, ".\\x" included, is relative.
bool IsAbsolute(const std::string& path) {
    return (!path.empty() && (path[0] == '\\' || path[0] == '/')) || (path.size() >= 2 && path[1] == ':');
}

std::string Native(const std::string& path) { return platform::NativePathOrEmpty(path, PathOriginOf(path)); }

// The part of a native absolute path below folder; false when the path is not
// below it (a ".." component climbs out and counts as outside).
bool InsideFolder(const std::string& native, const std::string& folder, std::string& inside) {
    // start is one past the folder's trailing slash, or 1 for the root "/". With folder "/g",
    // native "/g/data/x" yields "data/x", while "/g2/x" is refused by the check below because the
    // byte after the prefix is not a slash.
    const std::size_t start = folder == "/" ? 1 : folder.size() + 1;
    if (native.compare(0, folder.size(), folder) != 0) return false;
    if (native.size() > folder.size() && folder != "/" && native[folder.size()] != '/') return false;
    inside = native.size() > start ? native.substr(start) : std::string();
    // Every slash-separated component is tested, the last one too (at may equal the size), and any
    // that is exactly ".." refuses the path, so "data/../x" counts as outside.
    for (std::size_t at = 0; at <= inside.size();) {
        std::size_t slash = inside.find('/', at);
        if (slash == std::string::npos) slash = inside.size();
        if (inside.compare(at, slash - at, "..") == 0) return false;
        at = slash + 1;
    }
    return true;
}

}  // namespace

platform::PathOrigin PathOriginOf(const std::string& path) {
    return IsAbsolute(path) ? platform::PathOrigin::User : platform::PathOrigin::Data;
}

bool MakeRelativePath(std::string& path) {
    if (!IsAbsolute(path)) return true;
    const std::string cwd = platform::CurrentFolder();
    if (cwd.empty()) return false;
    std::string native = Native(path);
    if (native.empty() || native[0] != '/') return false;
    // A file outside the program folder has no relative name that a record
    // may hold (names from data never leave it): it takes the callers'
    // "another drive" branch.
    std::string inside;
    if (!InsideFolder(native, cwd, inside)) return false;
    // The inside part goes back through FromNativePath behind ".\\".
    path = ".\\" + platform::FromNativePath(inside);
    return true;
}

// A program folder whose name CP932 cannot hold has no absolute form: the
// path stays relative (false), since the lossy form would name another place.
bool MakeAbsolutePath(std::string& path) {
    if (IsAbsolute(path)) return true;
    const std::string cwd = platform::CurrentFolder();
    std::string folder, offending, shown;
    if (cwd.empty() || !platform::FromNativePathExactly(cwd, folder, offending, shown)) return false;
    std::string rel = path;
    // A leading ".\\" is dropped so ".\\data\\x" joins as folder + "\\data\\x"; any other relative
    // text is appended whole.
    if (rel.compare(0, 2, ".\\") == 0) rel = rel.substr(2);
    path = folder + "\\" + rel;
    return true;
}

std::string PathAsTyped(const std::string& path) {
    std::string typed = path;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // Pairs are stepped over so a 0x5C trail byte keeps its value; only single-byte
        // backslashes become slashes.
        if (IsPairAt(typed, i))
            ++i;
        else if (typed[i] == '\\')
            typed[i] = '/';
    }
    return typed;
}

std::string PathAsStored(const std::string& typed) {
    std::string stored = typed;
    // A slash is never the second byte of a double-byte character.
    for (char& c : stored)
        if (c == '/') c = '\\';
    return stored;
}

void GetFileName(std::string& path) {
    const std::size_t sep = LastSeparator(path);
    if (sep != std::string::npos) path = path.substr(sep + 1);
}

std::string FileNameOf(const std::string& path) {
    std::string name = path;
    GetFileName(name);
    return name;
}

std::string FileNameOfStoredName(const std::string& storedName) {
    std::string name = FileNameOf(storedName);
    // An empty name stays empty; "." and ".." are cleared.
    if (name == "." || name == "..") name.clear();
    return name;
}

bool ReplaceExtension(std::string& destination, const std::string& source, const char* newExtension) {
    const std::size_t dot = LastDotOfName(source);
    if (dot == std::string::npos) {
        destination = source;
        return false;
    }
    // With a new extension the dot is kept: "a.txt" and "bak" give "a.bak"; with null the dot goes
    // too, giving "a".
    destination = newExtension ? source.substr(0, dot + 1) + newExtension : source.substr(0, dot);
    return true;
}

bool RemoveExtension(std::string& path) {
    std::string out;
    if (!ReplaceExtension(out, path, nullptr)) return false;
    path = out;
    return true;
}

bool GetExtension(std::string& destination, const std::string& path) {
    const std::size_t dot = LastDotOfName(path);
    if (dot == std::string::npos) return false;
    destination = path.substr(dot + 1);
    return true;
}

bool HasExtension(const std::string& path, const std::string& extension) {
    std::string ext;
    return GetExtension(ext, path) && ext == extension;
}

bool ListFiles(std::vector<std::string>& list, const std::string& folder, const std::string& extension) {
    // An empty folder lists ".", the current folder. Matches are appended to list, which is never
    // cleared here.
    const std::string native = Native(folder.empty() ? std::string(".") : folder);
    if (native.empty()) return false;
    bool found = false;
    for (const std::string& name : platform::ListFolder(native)) {
        // Listed names arrive in UTF-8 and are tested and stored in CP932; an entry without a dot
        // is skipped.
        const std::string cpName = platform::Utf8ToCp932(name);
        std::string ext;
        if (!GetExtension(ext, cpName)) continue;
        // The platform matches wildcards without regard to case.
        if (!platform::EqualsIgnoringAsciiCase(ext, extension)) continue;
        list.push_back(folder + "\\" + cpName);
        found = true;
    }
    return found;
}

bool FindNewestVersionedFile(std::string& result, const std::string& basePath, const std::string& extension) {
    std::string base;
    ReplaceExtension(base, basePath, extension.c_str());
    // One listing of the folder instead of a thousand lookups.
    const std::size_t sep = LastSeparator(base);
    const std::string folder = sep == std::string::npos ? std::string(".") : base.substr(0, sep);
    const std::string stem = sep == std::string::npos ? base : base.substr(sep + 1);
    // An empty folder part comes from a base such as "\\x", whose separator is at 0, and stands
    // for the root.
    const std::string nativeFolder = Native(folder.empty() ? std::string("\\") : folder);
    if (nativeFolder.empty()) return false;
    // Names compare as the path resolver compares them.
    const std::string wanted = platform::FoldedFileName(platform::Cp932ToUtf8(stem) + "_");
    int best = -1;
    for (const std::string& name : platform::ListFolder(nativeFolder)) {
        const std::string folded = platform::FoldedFileName(name);
        if (folded.size() != wanted.size() + 3 || folded.compare(0, wanted.size(), wanted) != 0) continue;
        const char* d = folded.c_str() + wanted.size();
        if (d[0] < '0' || d[0] > '9' || d[1] < '0' || d[1] > '9' || d[2] < '0' || d[2] > '9') continue;
        // For stem "m.dat", entries "m.dat_007" and "m.dat_012" give 7 and 12, best ends at 12 and
        // result is base + "_012"; "m.dat_1000" fails the length test.
        const int number = (d[0] - '0') * 100 + (d[1] - '0') * 10 + (d[2] - '0');
        if (number > best) best = number;
    }
    if (best < 0) return false;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%03d", best);
    result = base + suffix;
    return true;
}

bool FileExists(const std::string& path) {
    const std::string native = Native(path);
    return !native.empty() && platform::FileExists(native);
}

bool IsFolder(const std::string& path) {
    const std::string native = Native(path);
    return !native.empty() && platform::IsDirectory(native);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes) {
    const std::string native = Native(path);
    return !native.empty() && platform::ReadWholeFile(native, bytes, maxBytes);
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason) {
    const std::string native = Native(path);
    // A name with no native form keeps EINVAL and this fixed reason.
    int error = EINVAL;
    std::string why = "the name cannot be used on this system";
    if (!native.empty()) {
        if (platform::WriteFileAtomic(native, bytes.data(), bytes.size(), &error)) {
            SetLastSaveError(0);
            return true;
        }
        why = platform::SystemErrorText(error);
    }
    SetLastSaveError(error);  // for the box that reports the save
    // The reason is converted from UTF-8 to CP932 for the caller.
    if (reason) *reason = platform::Utf8ToCp932(why);
    return false;
}

bool CreateFolder(const std::string& path) {
    const std::string native = Native(path);
    return !native.empty() && platform::MakeDirectory(native);
}

bool CreateFolders(const std::string& path) {
    const std::string native = Native(path);
    return !native.empty() && platform::MakeDirectories(native);
}

bool DeleteFileAt(const std::string& path) {
    const std::string native = Native(path);
    return !native.empty() && platform::RemoveFile(native);
}

bool MoveFileTo(const std::string& from, const std::string& to) {
    const std::string a = Native(from);
    const std::string b = Native(to);
    if (a.empty() || b.empty()) return false;
    // A failed rename is treated as a move across volumes: the source is removed only after the
    // copy succeeds.
    if (platform::RenameFile(a, b)) return true;
    // Across volumes: copy, then remove the original.
    return platform::CopyFileBytes(a, b) && platform::RemoveFile(a);
}

bool MoveFileNoReplace(const std::string& from, const std::string& to) {
    const std::string a = Native(from);
    const std::string b = Native(to);
    if (a.empty() || b.empty()) return false;
    if (platform::RenameFileNoReplace(a, b)) return true;
    // Across volumes: copy to a name nobody has, then remove the original.
    return !platform::FileExists(b) && platform::CopyFileBytes(a, b) && platform::RemoveFile(a);
}

bool CopyFileTo(const std::string& from, const std::string& to) {
    const std::string a = Native(from);
    const std::string b = Native(to);
    return !a.empty() && !b.empty() && platform::CopyFileBytes(a, b);
}

std::string NativePath(const std::string& path) { return Native(path); }

// Unlike Native, the origin is always Data, whatever the path's form.
std::string NativeDataPath(const std::string& path) {
    return platform::NativePathOrEmpty(path, platform::PathOrigin::Data);
}

bool ReadDataFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes) {
    const std::string native = NativeDataPath(path);
    return !native.empty() && platform::ReadWholeFile(native, bytes, maxBytes);
}
