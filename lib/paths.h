#pragma once
// Plain functions on Windows-form path strings (CP932, backslashes), and the
// file operations the rest of the system performs on such paths. Relative
// paths are relative to the program folder, which is the current folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/native_path.h"

// A relative path stays unchanged (true). An absolute path inside the current
// (program) folder becomes ".\\..."; false, the path unchanged, when the
// current folder cannot be read or the path lies outside it (the form of a
// path on another drive: no record may name a file outside the folder).
bool MakeRelativePath(std::string& path);
// A relative path becomes absolute against the current folder; false when the
// current folder cannot be read.
bool MakeAbsolutePath(std::string& path);
// A record path as a path is typed on this system, for the eye (titles,
// fields): slashes between its parts ("./data/stg4/x.stg4_586"); a 0x5C
// trail byte of a double-byte character stays. The record keeps its form.
std::string PathAsTyped(const std::string& path);
// A path typed with slashes in the record's form, backslashes between its parts.
std::string PathAsStored(const std::string& typed);
// Keeps only what follows the last backslash; a 0x5C trail byte of a
// double-byte character is not a separator.
void GetFileName(std::string& path);
std::string FileNameOf(const std::string& path);
// The file name a stored name gives (a stage name kept in a record, which
// may carry folders): the text after its last backslash or slash, never at a
// 0x5C trail byte; empty when that is empty, "." or "..", which name no file.
std::string FileNameOfStoredName(const std::string& storedName);
// Copies the source and replaces (or, with null, removes) the text after the
// last dot of the file name; the search stops at the last separator. false,
// and a plain copy, when the file name has no dot.
bool ReplaceExtension(std::string& destination, const std::string& source, const char* newExtension);
bool RemoveExtension(std::string& path);
// The text after the last dot of the file name; false when there is none.
bool GetExtension(std::string& destination, const std::string& path);
bool HasExtension(const std::string& path, const std::string& extension);
// Appends "folder\\name" for every entry matching "*.extension"; false when none.
bool ListFiles(std::vector<std::string>& list, const std::string& folder, const std::string& extension);
// The newest "base_NNN" file for the base path with the extension replaced:
// suffixes _999 down to _000; false (result untouched) when none exists.
bool FindNewestVersionedFile(std::string& result, const std::string& basePath, const std::string& extension);

// File operations on Windows-form paths. A path's form says where it leads
// (PathOriginOf): a relative name is a place in the program folder, whose
// contents a downloaded project controls, so it is reached as a name from
// data and never through a link leading out of the program folder (a link
// inside it is followed); an absolute name was chosen by the user (a file
// dialog, the command line) and is taken as it stands. A user's choice kept
// relative is made absolute again (MakeAbsolutePath) to be opened as chosen.
platform::PathOrigin PathOriginOf(const std::string& path);
bool FileExists(const std::string& path);
bool IsFolder(const std::string& path);
// Reads a regular file whole (platform::ReadWholeFile): a larger one than
// maxBytes, the bound of the file's kind, is refused before it is read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes,
                   std::size_t maxBytes = platform::kLargestFileRead);
// Writes through a temporary file and a rename (platform::WriteFileAtomic);
// on failure, reason (when given) receives why, in CP932 (the system's words,
// for the report log). Either way the thread's last save error is set
// (lib/save_failure.h), for the box that reports the save.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason = nullptr);
bool CreateFolder(const std::string& path);
bool CreateFolders(const std::string& path);
bool DeleteFileAt(const std::string& path);
bool MoveFileTo(const std::string& from, const std::string& to);
// A move that never replaces a file of the target's name: false, and nothing
// moved, when the name is taken.
bool MoveFileNoReplace(const std::string& from, const std::string& to);
bool CopyFileTo(const std::string& from, const std::string& to);
// The Linux form of a path, its origin by its form (for libraries that open
// files themselves).
std::string NativePath(const std::string& path);
// The Linux form of a path taken from a file or a record (a media file name):
// empty when it is absolute or climbs out of the program folder.
std::string NativeDataPath(const std::string& path);
// Reads a file named by a file or a record (through NativeDataPath); false
// when the name is refused or the file cannot be read.
bool ReadDataFile(const std::string& path, std::vector<uint8_t>& bytes,
                  std::size_t maxBytes = platform::kLargestFileRead);
