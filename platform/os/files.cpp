#include "platform/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace platform {

bool ReadWholeFile(const std::string& nativePath, std::vector<uint8_t>& bytes) {
    bytes.clear();
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return true;
}

bool WriteFileAtomic(const std::string& nativePath, const void* data, std::size_t size) {
    static std::atomic<unsigned> counter{0};
    const std::string temp = nativePath + ".tmp" + std::to_string(::getpid()) + "_" +
                             std::to_string(counter.fetch_add(1));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), nativePath.c_str()) != 0) ok = false;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool FileExists(const std::string& nativePath) {
    struct stat st;
    return ::stat(nativePath.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& nativePath) {
    struct stat st;
    return ::stat(nativePath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(const std::string& nativePath) {
    if (::mkdir(nativePath.c_str(), 0755) == 0) return true;
    return errno == EEXIST && IsDirectory(nativePath);
}

bool MakeDirectories(const std::string& nativePath) {
    for (std::size_t i = 1; i <= nativePath.size(); ++i) {
        if (i == nativePath.size() || nativePath[i] == '/') {
            if (!MakeDirectory(nativePath.substr(0, i))) return false;
        }
    }
    return true;
}

bool RemoveFile(const std::string& nativePath) { return ::unlink(nativePath.c_str()) == 0; }

bool RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool CopyFileBytes(const std::string& from, const std::string& to) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(from, bytes)) return false;
    return WriteFileAtomic(to, bytes.data(), bytes.size());
}

std::vector<std::string> ListFolder(const std::string& nativePath) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(nativePath.empty() ? "." : nativePath.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    if (!::getcwd(buffer, sizeof buffer)) return std::string();
    return buffer;
}

bool SetCurrentFolder(const std::string& nativePath) { return ::chdir(nativePath.c_str()) == 0; }

std::string MakeTempFolder(const std::string& base, const std::string& prefix) {
    std::string pattern = base + "/" + prefix + "XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

bool RemoveTree(const std::string& nativePath) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Tests make folders read-only to provoke failed saves: open them again first.
    fs::permissions(nativePath, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::recursive_directory_iterator it(nativePath, ignored), end; !ignored && it != end; it.increment(ignored))
        if (it->is_directory(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code error;
    fs::remove_all(nativePath, error);
    return !error;
}

bool CopyTree(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(from, error)) || fs::exists(fs::symlink_status(to, error))) return false;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    return !error;
}

}  // namespace platform
