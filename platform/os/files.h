#pragma once
// File operations on native (UTF-8 Linux) paths.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The largest file any reader of the programs takes whole (a stage, a
// replay); each kind has its own, smaller bound where it is read.
constexpr std::size_t kLargestFileRead = std::size_t{1} << 30;

// Only regular files are read: a file is opened without blocking and its
// type checked before anything is read, so a FIFO, a device, a socket or a
// folder in its place is refused at once, like a missing file. The
// descriptor (read-only, blocking again), or -1 with errno ENOENT (or
// ENOTDIR) for a missing file and another for one that is there.
int OpenRegularFile(const std::string& nativePath);
// The same as a stream to read byte by byte (closed by std::fclose), or null.
std::FILE* OpenRegularFileStream(const std::string& nativePath);

enum class eFileRead {
    Read,
    Missing,     // no file of that name
    Unreadable,  // not a regular file, or not to be opened
    TooLarge,    // larger than the kind can be: refused before anything is read
};
// A regular file open for reading in pieces. Its size at the opening bounds
// every read: a file that grows meanwhile gives no more, one that shrinks
// gives fewer bytes than asked (0 past its new end), never a fault.
class cRegularFileReader {
public:
    cRegularFileReader() = default;
    ~cRegularFileReader();
    cRegularFileReader(const cRegularFileReader&) = delete;
    cRegularFileReader& operator=(const cRegularFileReader&) = delete;

    // Opens only a regular file (see OpenRegularFile); one above maxBytes is
    // refused by its size before anything is read.
    eFileRead Open(const std::string& nativePath, std::size_t maxBytes = kLargestFileRead);
    // Why the last Open found no readable file: the system's error number
    // (EINVAL for one that is there but is no regular file).
    int OpenError() const { return m_OpenError; }
    std::size_t Size() const { return m_Size; }
    // Reads up to n bytes at the offset; the bytes read.
    std::size_t ReadAt(std::size_t offset, void* dst, std::size_t n);

private:
    int m_Fd = -1;
    int m_OpenError = 0;
    std::size_t m_Size = 0;
};

// Every byte this process has read from regular files (through the reader
// above and the whole-file reads): what a load costs, for tests and figures.
uint64_t BytesReadFromFiles();

// Reads a regular file whole; a file above maxBytes is refused by its size.
eFileRead ReadRegularFile(const std::string& nativePath, std::vector<uint8_t>& bytes,
                          std::size_t maxBytes = kLargestFileRead);
bool ReadWholeFile(const std::string& nativePath, std::vector<uint8_t>& bytes,
                   std::size_t maxBytes = kLargestFileRead);
// Writes through a temporary file in the target's folder, then renames it over
// the target, so the target is always the old or the new file. A target
// without write permission is not replaced; a replaced file keeps its mode; a
// link is followed and stays. The folder is synced after the rename. On
// failure, error (when given) receives the system's error number.
bool WriteFileAtomic(const std::string& nativePath, const void* data, std::size_t size, int* error = nullptr);
// The system's text for an error number ("No space left on device").
std::string SystemErrorText(int error);
// What a failed file operation met, by kind: the words for it are the
// caller's, the system's error numbers stay here.
enum class eFileFault {
    Other,           // none of the kinds below
    DiskFull,        // no space left
    QuotaReached,    // the user's share of the disk used up
    Refused,         // no permission to write
    ReadOnlyDisk,    // a disk mounted read-only
    NoFolder,        // a folder of the path missing, or no folder
    FolderInTheWay,  // a folder at the file's name
    NotAFile,        // no regular file at the name, or a name not to be used
    NameTooLong,
    LinkLoop,        // links that cannot be followed to their end
    FileTooLarge,
    DiskError,       // the disk failed to read or write
    TooManyOpen,     // too many files open
    OutOfMemory,
    InUse,           // the file busy elsewhere
    NameTaken,       // no fresh temporary name could be made
};
eFileFault FileFaultOf(int error);
// For tests: afterChunk runs after each chunk of a save is written (with the
// bytes written so far) and answers the error the write meets there (ENOSPC
// for a full disk), 0 for none; namedTemporaryOnly takes the path of file
// systems without unnamed temporary files. Null and false restore the defaults.
using SaveChunkHook = int (*)(std::size_t written);
void SetSaveTestHooks(SaveChunkHook afterChunk, bool namedTemporaryOnly);
// Removes what saves killed midway left in the folder: temporary files of
// this user's saves (".<hash>-<random>.t4save") that no running save holds.
// Nothing else is touched: other names, other users' files, links, FIFOs,
// second names of files, held files.
void RemoveStaleSaveTemporaries(const std::string& folder);
// A log made afresh: an empty regular file at the name. The program's own
// files in its folder are never written through a link, a FIFO, a device or
// a socket: such an entry at the name gives way to the new file (a folder
// does not). False when the file cannot be made.
bool CreateFreshFile(const std::string& nativePath);
// Appends to an existing regular file, never through a link and never
// waiting on a FIFO; false otherwise.
bool AppendToRegularFile(const std::string& nativePath, const void* data, std::size_t size);
bool FileExists(const std::string& nativePath);  // a file or a folder
bool IsDirectory(const std::string& nativePath);
bool MakeDirectory(const std::string& nativePath);      // one level; true when it exists
bool MakeDirectories(const std::string& nativePath);    // every level
bool RemoveFile(const std::string& nativePath);
bool RenameFile(const std::string& from, const std::string& to);
// Renames only when nothing has the target's name (never replaces); false
// when the name is taken or the rename fails.
bool RenameFileNoReplace(const std::string& from, const std::string& to);
bool CopyFileBytes(const std::string& from, const std::string& to);
// Names (not paths) of the entries of a folder, "." and ".." left out, sorted.
std::vector<std::string> ListFolder(const std::string& nativePath);
std::string CurrentFolder();
// Creates a fresh folder "<base>/<prefix>XXXXXX"; empty when it cannot.
std::string MakeTempFolder(const std::string& base, const std::string& prefix);
// Removes a folder and everything below it, write-protected entries included.
bool RemoveTree(const std::string& nativePath);
// Copies a folder with everything below it to a new folder `to`, byte for
// byte; symbolic links are copied as links. False when anything failed (what
// was copied stays: the caller decides).
bool CopyTree(const std::string& from, const std::string& to);
bool SetCurrentFolder(const std::string& nativePath);

}  // namespace platform
