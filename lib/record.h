#pragma once
// Every data file of both programs is written and read through cRecord. A
// record class does not write its fields itself: it registers them, for a given
// format version, in file order, and the base reads, writes, clears, copies and
// compares exactly those fields. Registering for the version of the file being
// read lets one class read every older layout of itself.
//
// The registries are never stored in the record, so copying a record is a
// plain copy of its fields. What a class registers for a version may depend
// on the version only, never on the record's values: the fields are found
// once per class and version and laid over every record of the class.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "lib/flag_list.h"
#include "lib/record_stream.h"
#include "lib/safe_container.h"

constexpr int32_t kCurrentDataVersion = 586;

// The version word of the record file being read on this thread. Thread-local,
// so a stage loading on a worker thread never sees another file's version.
extern thread_local int32_t g_FileVersion;
// The current format version (586), set at start-up.
extern int32_t g_DataVersion;
// When set, loaded strings lose their CR characters (off in the Editor, on in the Game).
extern bool g_StripCR;
// Sinks for fields that old versions stored and the current model dropped.
extern thread_local std::string g_DiscardString;
extern thread_local int32_t g_DiscardInt;

struct cScalarField {
    void* data;
    int32_t count;
    uint8_t size;  // bytes per element: 1, 2, 4 or 8 (8 is an IEEE double)
};

struct cFieldRegistry {
    std::vector<cScalarField> scalars;
    std::vector<std::string*> strings;
    void Clear() {
        scalars.clear();
        strings.clear();
    }
    int32_t ScalarBytes() const;
};

// The bytes of a record's own object: where its member fields lie.
struct cRecordStorage {
    const void* begin;
    std::size_t bytes;
};

// States a record class's own object in its declaration (see cRecord::Storage).
#define RECORD_STORAGE \
    cRecordStorage Storage() const override { return {this, sizeof(*this)}; }

class cRecord {
public:
    cRecord() = default;
    cRecord(const cRecord&) = default;
    cRecord& operator=(const cRecord&) = default;
    virtual ~cRecord() = default;

    // Registers the class's fields for the version, in file order. Overrides
    // begin with ClearFields().
    virtual void Register(int32_t version);
    // Reads the registered part; classes with nested data read it after.
    virtual void Load(cRecordReader& in);
    // Writes the registered part; classes with nested data write it after.
    virtual void Save(cRecordWriter& out);

    // 1 read, 0 when the file cannot be opened or is damaged. A damaged file
    // may leave the record half read: use LoadRecordFile to keep it whole.
    int Load(const std::string& path);
    // 1 written, 0 when the file cannot be created. Writes through a temporary file.
    int Save(const std::string& path);
    // The largest file whose root this record can be (see lib/file_limits.h);
    // a larger one is refused as damaged before it is read.
    virtual std::size_t FileSizeLimit() const;
    // Loads the newest versioned file "base_NNN"; 0 when there is none.
    int LoadNewestFile(const std::string& basePath, const std::string& extension);

    // Zeroes every registered scalar and empties every registered string.
    void Clear();
    // Copies the registered fields of another record of the same class.
    void CopyFrom(const cRecord& other);
    // 1 when every registered field is equal, else 0.
    static int IsEqual(const cRecord& a, const cRecord& b);
    // Removes every CR from the registered strings.
    void StripCR();

    // The fields registered for a version (for layout checks and tests).
    cFieldRegistry Registry(int32_t version) const;

    // The record's own object. Its fields there are found once per class
    // and version and laid over every record of the class; a class that
    // states no storage (RECORD_STORAGE) registers afresh for every record.
    // A derived class that states none keeps its base's, which lies within
    // its own: its fields beyond it make it register afresh.
    virtual cRecordStorage Storage() const { return {this, 0}; }

protected:
    void ClearFields();
    void RegisterField(int8_t* p, int32_t count = 1);
    void RegisterField(uint8_t* p, int32_t count = 1);
    void RegisterField(char* p, int32_t count = 1);
    void RegisterField(int16_t* p, int32_t count = 1);
    void RegisterField(uint16_t* p, int32_t count = 1);
    void RegisterField(int32_t* p, int32_t count = 1);
    void RegisterField(uint32_t* p, int32_t count = 1);
    void RegisterField(double* p, int32_t count = 1);
    void RegisterString(std::string* p);
    // A field of an old layout read into a thread_local of the calling
    // thread outside the record (converted after reading). Plain
    // RegisterField takes the record's own members only.
    void RegisterThreadField(int16_t* p);
    void RegisterThreadField(int32_t* p);

    // The base's reading and writing of the registered part.
    void LoadRegistered(cRecordReader& in);
    void SaveRegistered(cRecordWriter& out);

private:
    void Append(void* p, int32_t count, uint8_t size);
};

// Opens a record file for reading: reads it whole and its version word into
// g_FileVersion. Null when it cannot be opened or is no regular file; a file
// above maxBytes (the bound of its kind) gives a failed reader, as a damaged
// file does, before anything is read. An empty path opens "err". The path's
// form says where it leads (PathOriginOf in lib/paths.h).
std::unique_ptr<cRecordReader> OpenRecordFileRead(const std::string& path, std::size_t maxBytes);
// A writer that starts with g_DataVersion; CloseRecordFile writes it out.
std::unique_ptr<cRecordWriter> OpenRecordFileWrite(const std::string& path);
// Writes a writer's bytes to its file (temporary file and rename); true when written.
bool CloseRecordFile(std::unique_ptr<cRecordWriter>& out);
void CloseRecordFile(std::unique_ptr<cRecordReader>& in);

// Loads a file into a scratch copy and replaces the record only when the
// whole file was read. true when loaded.
template <class T>
bool LoadRecordFile(T& record, const std::string& path) {
    T scratch(record);
    if (!static_cast<cRecord&>(scratch).Load(path)) return false;
    record = std::move(scratch);
    return true;
}

// Record lists: an int32 count, then each element's own form.
constexpr std::size_t kListReserve = 64;
// Reserves room in a list that can (a vector); other lists need none.
template <class List>
auto ReserveRoom(List& list, std::size_t n, int) -> decltype(list.reserve(n), void()) {
    list.reserve(n);
}
template <class List>
void ReserveRoom(List&, std::size_t, long) {}
template <class T, class List>
bool LoadRecordList(cRecordReader& in, List& list) {
    int32_t count = 0;
    // Each element holds at least its two registry counts.
    if (!in.ReadCount(count, 8)) return false;
    list.clear();
    // Room for a short list at once; a long one grows as it reads, so a
    // damaged count allocates little before the file runs out.
    ReserveRoom(list, std::min<std::size_t>(static_cast<std::size_t>(count), kListReserve), 0);
    // Each element is read in its place in the list (no temporary to move):
    // a failed element is not kept.
    for (int32_t i = 0; i < count; ++i) {
        list.emplace_back();
        list.back().Load(in);
        if (in.Failed()) {
            list.pop_back();
            return false;
        }
    }
    return true;
}
template <class List>
void SaveRecordList(cRecordWriter& out, List& list) {
    out.WriteInt32(static_cast<int32_t>(list.size()));
    for (auto& element : list) element.Save(out);
}

// Byte lists and int32 lists: an int32 count, then the elements.
bool LoadFlags(cRecordReader& in, std::vector<uint8_t>& flags);
void SaveFlags(cRecordWriter& out, const std::vector<uint8_t>& flags);
bool LoadFlags(cRecordReader& in, cFlagList& flags);
void SaveFlagList(cRecordWriter& out, const cFlagList& flags);
// The flag list's own form; a braced list of flags still means a vector.
template <class Flags, class = std::enable_if_t<std::is_same<Flags, cFlagList>::value>>
void SaveFlags(cRecordWriter& out, const Flags& flags) {
    SaveFlagList(out, flags);
}
bool LoadInts(cRecordReader& in, std::vector<int32_t>& values);
void SaveInts(cRecordWriter& out, const std::vector<int32_t>& values);
