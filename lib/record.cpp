#include "lib/record.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "lib/file_limits.h"
#include "lib/paths.h"
#include "lib/report_log.h"
#include "platform/os/files.h"
#include "platform/os/native_path.h"
#include "platform/text/cp932.h"

thread_local int32_t g_FileVersion = 0;
int32_t g_DataVersion = 0;
bool g_StripCR = false;
thread_local std::string g_DiscardString;
thread_local int32_t g_DiscardInt = 0;

namespace {

void NoteThreadField(const void* p);

// The registry that Register() of the record being handled fills. Operations
// set it for the span of one Register() call; nesting is restored on exit.
thread_local cFieldRegistry* t_Registry = nullptr;

class cRegistryScope {
public:
    explicit cRegistryScope(cFieldRegistry& registry) : m_Previous(t_Registry) { t_Registry = &registry; }
    ~cRegistryScope() { t_Registry = m_Previous; }

private:
    cFieldRegistry* m_Previous;
};

// A small per-thread pool so that loading a million records does not allocate
// two vectors per record.
class cRegistryLease {
public:
    cRegistryLease() {
        auto& pool = Pool();
        if (pool.empty()) {
            m_Registry = new cFieldRegistry;
        } else {
            m_Registry = pool.back();
            pool.pop_back();
        }
        m_Registry->Clear();
    }
    ~cRegistryLease() {
        auto& pool = Pool();
        if (pool.size() < 16)
            pool.push_back(m_Registry);
        else
            delete m_Registry;
    }
    cFieldRegistry& operator*() { return *m_Registry; }
    cFieldRegistry* operator->() { return m_Registry; }

private:
    struct cPool : std::vector<cFieldRegistry*> {
        ~cPool() {
            for (cFieldRegistry* r : *this) delete r;
        }
    };
    static cPool& Pool() {
        static thread_local cPool pool;
        return pool;
    }
    cFieldRegistry* m_Registry;
};

// What a class registers for a version depends on the class and the version
// alone, never on the record's values. So Register() runs once per class and
// version on each thread; the fields are kept as places relative to the
// record (or as the discard sinks) and laid over every later record of the
// class. Only fields inside the record's own object (cRecord::Storage) are
// kept relative: anything else outside it, a heap buffer or a neighbour,
// moves differently from the record, so such a class is not kept and
// registers afresh each time, as every class once did; so does a class that
// does not state its storage.
struct cLayoutScalar {
    std::ptrdiff_t offset;  // from the record, or the address when absolute
    int32_t count;
    uint8_t size;
    bool absolute;
};
struct cLayoutString {
    std::ptrdiff_t offset;
    bool absolute;
};
struct cLayout {
    bool kept = false;
    std::vector<cLayoutScalar> scalars;
    std::vector<cLayoutString> strings;
    // The file bytes of the scalars before each one (the last entry: all of
    // them), so a record's stored scalars are taken from the file at once.
    std::vector<std::size_t> bytesBefore;
};

// The thread_local fields outside records that this thread has seen
// registered (RegisterThreadField, the discard sinks): the layouts are
// this thread's too, so they keep those places as they are.
std::vector<const void*>& ThreadFields() {
    static thread_local std::vector<const void*> fields{&g_DiscardInt, &g_DiscardString};
    return fields;
}

void NoteThreadField(const void* p) {
    std::vector<const void*>& fields = ThreadFields();
    if (std::find(fields.begin(), fields.end(), p) == fields.end()) fields.push_back(p);
}

// The place of a registered field of `bytes` bytes: wholly inside the
// record's own object (relative), or one of this thread's own fields
// outside it (absolute). false for any other place.
bool Place(const cRecord& record, const void* field, std::size_t bytes, std::ptrdiff_t& offset, bool& absolute) {
    const std::vector<const void*>& outside = ThreadFields();
    absolute = std::find(outside.begin(), outside.end(), field) != outside.end();
    if (absolute) {
        offset = reinterpret_cast<std::ptrdiff_t>(field);
        return true;
    }
    const cRecordStorage storage = record.Storage();
    const auto begin = reinterpret_cast<std::uintptr_t>(storage.begin);
    const auto at = reinterpret_cast<std::uintptr_t>(field);
    if (at < begin || at - begin > storage.bytes || bytes > storage.bytes - (at - begin)) return false;
    offset = static_cast<const char*>(field) - reinterpret_cast<const char*>(&record);
    return true;
}

cLayout MakeLayout(const cRecord& record, const cFieldRegistry& registry) {
    cLayout layout;
    for (const cScalarField& f : registry.scalars) {
        cLayoutScalar s{0, f.count, f.size, false};
        const std::size_t bytes = static_cast<std::size_t>(f.size) * static_cast<std::size_t>(std::max(f.count, 0));
        if (!Place(record, f.data, bytes, s.offset, s.absolute)) return cLayout();
        layout.scalars.push_back(s);
    }
    for (const std::string* p : registry.strings) {
        cLayoutString s{0, false};
        if (!Place(record, p, sizeof(std::string), s.offset, s.absolute)) return cLayout();
        layout.strings.push_back(s);
    }
    layout.bytesBefore.push_back(0);
    for (const cLayoutScalar& f : layout.scalars)
        layout.bytesBefore.push_back(layout.bytesBefore.back() +
                                     static_cast<std::size_t>(f.size) * static_cast<std::size_t>(std::max(f.count, 0)));
    layout.kept = true;
    return layout;
}

void* At(const cRecord& record, std::ptrdiff_t offset, bool absolute) {
    if (absolute) return reinterpret_cast<void*>(offset);
    return reinterpret_cast<char*>(const_cast<cRecord*>(&record)) + offset;
}

struct cLayoutKey {
    std::type_index type;
    int32_t version;
    bool operator==(const cLayoutKey& o) const { return type == o.type && version == o.version; }
};
struct cLayoutKeyHash {
    std::size_t operator()(const cLayoutKey& k) const { return k.type.hash_code() * 31u + static_cast<uint32_t>(k.version); }
};

void LayOver(const cLayout& layout, const cRecord& record, cFieldRegistry& registry) {
    registry.scalars.resize(layout.scalars.size());
    for (std::size_t i = 0; i < layout.scalars.size(); ++i) {
        const cLayoutScalar& s = layout.scalars[i];
        registry.scalars[i] = cScalarField{At(record, s.offset, s.absolute), s.count, s.size};
    }
    registry.strings.resize(layout.strings.size());
    for (std::size_t i = 0; i < layout.strings.size(); ++i)
        registry.strings[i] = static_cast<std::string*>(At(record, layout.strings[i].offset, layout.strings[i].absolute));
}

void RegisterAfresh(const cRecord& record, int32_t version, cFieldRegistry& registry) {
    cRegistryScope scope(registry);
    const_cast<cRecord&>(record).Register(version);
}

// Builds that check their shortcuts (T4_CHECK_SHORTCUTS: the sanitizer build)
// check every laid layout against the record's own Register() and stop at
// the first that differs: the class registers something that depends on the
// record's values.
#ifdef T4_CHECK_SHORTCUTS
bool SameFields(const cFieldRegistry& a, const cFieldRegistry& b) {
    if (a.scalars.size() != b.scalars.size() || a.strings != b.strings) return false;
    for (std::size_t i = 0; i < a.scalars.size(); ++i) {
        const cScalarField &x = a.scalars[i], &y = b.scalars[i];
        if (x.data != y.data || x.count != y.count || x.size != y.size) return false;
    }
    return true;
}

void CheckLaid(const cRecord& record, int32_t version, const cFieldRegistry& laid) {
    cRegistryLease fresh;
    RegisterAfresh(record, version, *fresh);
    if (SameFields(laid, *fresh)) return;
    std::fprintf(stderr, "%s registers fields that depend on its values for version %d\n", typeid(record).name(),
                 static_cast<int>(version));
    std::abort();
}
#else
void CheckLaid(const cRecord&, int32_t, const cFieldRegistry&) {}
#endif

// The kept layout of a class and version, null while there is none. The
// last few classes looked up are remembered by their type_info's address
// (the table behind them answers any other): a stage's cells alternate
// between a handful of classes a million times.
struct cLayoutCache {
    struct cEntry {
        const std::type_info* type = nullptr;
        int32_t version = 0;
        cLayout* layout = nullptr;
    };
    static constexpr int kEntries = 16;
    cEntry recent[kEntries];
    int next = 0;
    std::unordered_map<cLayoutKey, cLayout, cLayoutKeyHash> layouts;

    cLayout* Find(const std::type_info& type, int32_t version) {
        for (const cEntry& e : recent)
            if (e.type == &type && e.version == version) return e.layout;
        const auto found = layouts.find(cLayoutKey{std::type_index(type), version});
        if (found == layouts.end()) return nullptr;
        Remember(type, version, &found->second);
        return &found->second;
    }
    cLayout* Add(const std::type_info& type, int32_t version, cLayout layout) {
        cLayout* added = &layouts.emplace(cLayoutKey{std::type_index(type), version}, std::move(layout)).first->second;
        Remember(type, version, added);
        return added;
    }
    void Remember(const std::type_info& type, int32_t version, cLayout* layout) {
        recent[next] = cEntry{&type, version, layout};
        next = (next + 1) % kEntries;
    }
};

// The layout kept for the record's class and version, null when the class
// registers afresh: `registry` then holds what it registered. With a kept
// layout `registry` is filled only when `lay` is set (and always checked in
// the sanitizer build).
const cLayout* FindLayout(const cRecord& record, int32_t version, cFieldRegistry& registry, bool lay) {
    static thread_local cLayoutCache cache;
    registry.Clear();
    const std::type_info& type = typeid(record);
    const cLayout* layout = cache.Find(type, version);
    if (!layout) {
        RegisterAfresh(record, version, registry);
        layout = cache.Add(type, version, MakeLayout(record, registry));
        return layout->kept ? layout : nullptr;
    }
    if (!layout->kept) {
        RegisterAfresh(record, version, registry);
        return nullptr;
    }
#ifdef T4_CHECK_SHORTCUTS
    lay = true;
#endif
    if (lay) {
        LayOver(*layout, record, registry);
        CheckLaid(record, version, registry);
    }
    return layout;
}

void Fill(const cRecord& record, int32_t version, cFieldRegistry& registry) {
    FindLayout(record, version, registry, true);
}

void RemoveCR(std::string& s) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != '\r') s[out++] = s[i];
    s.resize(out);
}

bool ElementsEqual(const cScalarField& a, const cScalarField& b) {
    if (a.size == 8) {
        const double* x = static_cast<const double*>(a.data);
        const double* y = static_cast<const double*>(b.data);
        for (int32_t i = 0; i < a.count; ++i)
            if (!(x[i] == y[i])) return false;
        return true;
    }
    return std::memcmp(a.data, b.data, static_cast<std::size_t>(a.size) * a.count) == 0;
}

}  // namespace

int32_t cFieldRegistry::ScalarBytes() const {
    int32_t total = 0;
    for (const cScalarField& f : scalars) total += f.size * f.count;
    return total;
}

// ---- cRecordReader / cRecordWriter

namespace {
// Large enough that refills cost nothing next to the records, small enough
// to stay in the processor's cache.
constexpr std::size_t kWindowBytes = 256 * 1024;

// The stop question of this thread's innermost cReadStopScope; null without one.
thread_local const std::function<bool()>* t_ReadStopped = nullptr;
}  // namespace

cReadStopScope::cReadStopScope(std::function<bool()> stopped)
    : m_Stopped(std::move(stopped)), m_pOuter(t_ReadStopped) {
    t_ReadStopped = &m_Stopped;
}

cReadStopScope::~cReadStopScope() { t_ReadStopped = m_pOuter; }

bool ReadStopRequested() { return t_ReadStopped && (*t_ReadStopped)(); }

cRecordReader::cRecordReader() = default;
cRecordReader::~cRecordReader() = default;

cRecordReader::cRecordReader(std::vector<uint8_t> fileBytes, std::string name)
    : m_Window(std::move(fileBytes)), m_Name(std::move(name)) {
    m_Size = m_WindowEnd = m_Window.size();
    ReadVersion();
}

cRecordReader::cRecordReader(std::unique_ptr<platform::cRegularFileReader> file, std::string name)
    : m_File(std::move(file)), m_Name(std::move(name)) {
    m_Size = m_File->Size();
    m_Window.resize(std::min(m_Size, kWindowBytes) + kKeptBehind);
    ReadVersion();
}

void cRecordReader::ReadVersion() {
    if (m_Size < 4) {
        Fail("the file has no version word");
        return;
    }
    Read(&m_Version, 4);
}

bool cRecordReader::Refill() {
    if (!m_File) return false;
    if (ReadStopRequested()) {
        Fail("the read was stopped");
        return false;
    }
    const std::size_t from = m_Pos - std::min(kKeptBehind, m_Pos - m_WindowStart);
    const std::size_t held = m_WindowEnd - from;
    std::memmove(m_Window.data(), m_Window.data() + (from - m_WindowStart), held);
    m_WindowStart = from;
    const std::size_t want = std::min(m_Window.size() - held, m_Size - m_WindowEnd);
    const std::size_t got = m_File->ReadAt(m_WindowEnd, m_Window.data() + held, want);
    m_WindowEnd += got;
    return got > 0;
}

bool cRecordReader::Gather(std::size_t n) {
    if (n > Remaining() || n > m_Window.size() - kKeptBehind) return false;
    while (n > m_WindowEnd - m_Pos)
        if (!Refill()) return false;
    return true;
}

bool cRecordReader::ReadAcross(void* dst, std::size_t n) {
    const std::size_t start = m_Pos;
    auto* out = static_cast<uint8_t*>(dst);
    std::size_t left = m_Failed || n > Remaining() ? 0 : n;
    while (left > 0) {
        // A file that shrank under the read ends where its bytes ran out.
        if (m_Pos == m_WindowEnd && !Refill()) break;
        const std::size_t take = std::min(left, m_WindowEnd - m_Pos);
        std::memcpy(out, m_Window.data() + (m_Pos - m_WindowStart), take);
        out += take;
        left -= take;
        m_Pos += take;
    }
    if (!m_Failed && m_Pos - start == n) return true;
    std::memset(dst, 0, n);
    m_Pos = start;
    Fail("the file ends early");
    return false;
}

bool cRecordReader::Skip(std::size_t n) {
    if (m_Failed || n > Remaining()) {
        Fail("the file ends early");
        return false;
    }
    m_Pos += n;
    // Skipped past the window: the next read refills at the new position.
    if (m_Pos > m_WindowEnd) m_WindowStart = m_WindowEnd = m_Pos;
    return true;
}

bool cRecordReader::PeekBehind(void* dst, std::size_t n) const {
    if (n > m_Pos - m_WindowStart) return false;
    std::memcpy(dst, m_Window.data() + (m_Pos - m_WindowStart - n), n);
    return true;
}

bool cRecordReader::ReadString(std::string& s) {
    s.clear();
    const int32_t length = ReadInt32();
    if (m_Failed) return false;
    if (length < 1) {
        Fail("a string length below 1");
        return false;
    }
    if (length == 1) return true;  // an empty string: nothing follows
    const auto bytes = static_cast<std::size_t>(length);
    if (bytes > Remaining()) {
        Fail("a string runs past the end of the file");
        return false;
    }
    // Taken piece by piece from the window, up to its first NUL.
    const std::size_t start = m_Pos;
    bool cut = false;
    for (std::size_t left = bytes; left > 0;) {
        if (m_Pos == m_WindowEnd && !Refill()) {
            s.clear();
            m_Pos = start;
            Fail("the file ends early");
            return false;
        }
        const std::size_t take = std::min(left, m_WindowEnd - m_Pos);
        const char* text = reinterpret_cast<const char*>(m_Window.data() + (m_Pos - m_WindowStart));
        if (!cut) {
            const std::size_t kept = strnlen(text, take);
            s.append(text, kept);
            cut = kept < take;
        }
        m_Pos += take;
        left -= take;
    }
    return true;
}

bool cRecordReader::ReadCount(int32_t& count, std::size_t minElementBytes) {
    count = ReadInt32();
    if (m_Failed) {
        count = 0;
        return false;
    }
    if (count < 0 || (minElementBytes > 0 && static_cast<uint64_t>(count) * minElementBytes > Remaining())) {
        Fail("an impossible element count " + std::to_string(count));
        count = 0;
        return false;
    }
    return true;
}

void cRecordReader::Fail(const std::string& why) {
    if (m_Failed) return;
    m_Failed = true;
    m_Error = why + " at byte " + std::to_string(m_Pos);
}

void cRecordWriter::WriteString(const std::string& s) {
    const std::size_t length = strnlen(s.c_str(), s.size());
    WriteInt32(static_cast<int32_t>(length + 1));
    if (length > 0) {
        Write(s.data(), length);
        WriteUInt8(0);
    }
}

// ---- cRecord

void cRecord::Register(int32_t) {}

void cRecord::ClearFields() {
    if (t_Registry) t_Registry->Clear();
}

void cRecord::Append(void* p, int32_t count, uint8_t size) {
    if (t_Registry) t_Registry->scalars.push_back(cScalarField{p, count, size});
}

void cRecord::RegisterField(int8_t* p, int32_t count) { Append(p, count, 1); }
void cRecord::RegisterField(uint8_t* p, int32_t count) { Append(p, count, 1); }
void cRecord::RegisterField(char* p, int32_t count) { Append(p, count, 1); }
void cRecord::RegisterField(int16_t* p, int32_t count) { Append(p, count, 2); }
void cRecord::RegisterField(uint16_t* p, int32_t count) { Append(p, count, 2); }
void cRecord::RegisterField(int32_t* p, int32_t count) { Append(p, count, 4); }
void cRecord::RegisterField(uint32_t* p, int32_t count) { Append(p, count, 4); }
void cRecord::RegisterField(double* p, int32_t count) { Append(p, count, 8); }

void cRecord::RegisterThreadField(int16_t* p) {
    NoteThreadField(p);
    Append(p, 1, 2);
}
void cRecord::RegisterThreadField(int32_t* p) {
    NoteThreadField(p);
    Append(p, 1, 4);
}

void cRecord::RegisterString(std::string* p) {
    if (t_Registry) t_Registry->strings.push_back(p);
}

cFieldRegistry cRecord::Registry(int32_t version) const {
    cFieldRegistry registry;
    Fill(*this, version, registry);
    return registry;
}

void cRecord::Load(cRecordReader& in) { LoadRegistered(in); }
void cRecord::Save(cRecordWriter& out) { SaveRegistered(out); }

void cRecord::LoadRegistered(cRecordReader& in) {
    cRegistryLease registry;
    const cLayout* layout = FindLayout(*this, g_FileVersion, *registry, false);
    const std::size_t knownScalars = layout ? layout->scalars.size() : registry->scalars.size();
    const std::size_t knownStrings = layout ? layout->strings.size() : registry->strings.size();
    const auto scalarAt = [&](std::size_t i) {
        if (!layout) return registry->scalars[i];
        const cLayoutScalar& s = layout->scalars[i];
        return cScalarField{At(*this, s.offset, s.absolute), s.count, s.size};
    };
    const auto stringAt = [&](std::size_t i) {
        if (!layout) return registry->strings[i];
        return static_cast<std::string*>(At(*this, layout->strings[i].offset, layout->strings[i].absolute));
    };

    const int32_t scalarCount = in.ReadInt32();
    if (in.Failed()) return;
    if (scalarCount < 0 || static_cast<std::size_t>(scalarCount) > knownScalars) {
        in.Fail("a record holds " + std::to_string(scalarCount) + " fields where " + std::to_string(knownScalars) +
                " are known");
        return;
    }
    const std::size_t scalars = static_cast<std::size_t>(scalarCount);
    // A whole run of stored scalars is taken at once; a record the file cuts
    // short is read field by field, so it fails where it always did.
    const uint8_t* stored = layout ? in.Take(layout->bytesBefore[scalars]) : nullptr;
    for (std::size_t i = 0; i < scalars; ++i) {
        const cScalarField f = scalarAt(i);
        const std::size_t bytes = static_cast<std::size_t>(f.size) * f.count;
        if (stored)
            std::memcpy(f.data, stored + layout->bytesBefore[i], bytes);
        else if (!in.Read(f.data, bytes))
            return;
    }
    const int32_t stringCount = in.ReadInt32();
    if (in.Failed()) return;
    if (stringCount < 0 || static_cast<std::size_t>(stringCount) > knownStrings) {
        in.Fail("a record holds " + std::to_string(stringCount) + " strings where " + std::to_string(knownStrings) +
                " are known");
        return;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(stringCount); ++i)
        if (!in.ReadString(*stringAt(i))) return;
    if (g_StripCR)
        for (std::size_t i = 0; i < knownStrings; ++i) RemoveCR(*stringAt(i));
}

void cRecord::SaveRegistered(cRecordWriter& out) {
    cRegistryLease registry;
    Fill(*this, g_DataVersion, *registry);
    out.WriteInt32(static_cast<int32_t>(registry->scalars.size()));
    for (const cScalarField& f : registry->scalars) out.Write(f.data, static_cast<std::size_t>(f.size) * f.count);
    out.WriteInt32(static_cast<int32_t>(registry->strings.size()));
    for (std::string* s : registry->strings) {
        // The record's own copy is cut at an embedded NUL too.
        const std::size_t nul = s->find('\0');
        if (nul != std::string::npos) s->resize(nul);
        out.WriteString(*s);
    }
}

std::size_t cRecord::FileSizeLimit() const { return file_limit::kSettings; }

int cRecord::Load(const std::string& path) {
    std::unique_ptr<cRecordReader> in = OpenRecordFileRead(path, FileSizeLimit());
    if (!in) return 0;
    Load(*in);
    const bool ok = !in->Failed();
    if (!ok) ReportLog("%s: %s", path.c_str(), in->Error().c_str());
    CloseRecordFile(in);
    return ok ? 1 : 0;
}

int cRecord::Save(const std::string& path) {
    std::unique_ptr<cRecordWriter> out = OpenRecordFileWrite(path);
    if (!out) return 0;
    Save(*out);
    return CloseRecordFile(out) ? 1 : 0;
}

int cRecord::LoadNewestFile(const std::string& basePath, const std::string& extension) {
    std::string path;
    if (!FindNewestVersionedFile(path, basePath, extension)) return 0;
    return Load(path);
}

void cRecord::Clear() {
    cRegistryLease registry;
    Fill(*this, g_DataVersion, *registry);
    for (const cScalarField& f : registry->scalars) std::memset(f.data, 0, static_cast<std::size_t>(f.size) * f.count);
    for (std::string* s : registry->strings) s->clear();
}

void cRecord::CopyFrom(const cRecord& other) {
    if (&other == this) return;
    cRegistryLease mine;
    cRegistryLease theirs;
    Fill(*this, g_DataVersion, *mine);
    Fill(other, g_DataVersion, *theirs);
    const std::size_t scalars = std::min(mine->scalars.size(), theirs->scalars.size());
    for (std::size_t i = 0; i < scalars; ++i) {
        const cScalarField& m = mine->scalars[i];
        const cScalarField& t = theirs->scalars[i];
        std::memmove(m.data, t.data, static_cast<std::size_t>(std::min(m.size * m.count, t.size * t.count)));
    }
    const std::size_t strings = std::min(mine->strings.size(), theirs->strings.size());
    for (std::size_t i = 0; i < strings; ++i) *mine->strings[i] = *theirs->strings[i];
}

int cRecord::IsEqual(const cRecord& a, const cRecord& b) {
    cRegistryLease ra;
    cRegistryLease rb;
    Fill(a, g_DataVersion, *ra);
    Fill(b, g_DataVersion, *rb);
    if (ra->scalars.size() != rb->scalars.size() || ra->strings.size() != rb->strings.size()) return 0;
    for (std::size_t i = 0; i < ra->scalars.size(); ++i) {
        const cScalarField& x = ra->scalars[i];
        const cScalarField& y = rb->scalars[i];
        if (x.size != y.size || x.count != y.count || !ElementsEqual(x, y)) return 0;
    }
    for (std::size_t i = 0; i < ra->strings.size(); ++i)
        if (std::strcmp(ra->strings[i]->c_str(), rb->strings[i]->c_str()) != 0) return 0;
    return 1;
}

void cRecord::StripCR() {
    cRegistryLease registry;
    Fill(*this, g_DataVersion, *registry);
    for (std::string* s : registry->strings) RemoveCR(*s);
}

// ---- files

std::unique_ptr<cRecordReader> OpenRecordFileRead(const std::string& path, std::size_t maxBytes) {
    const std::string name = path.empty() ? std::string("err") : path;
    const std::string native = NativePath(name);
    auto file = std::make_unique<platform::cRegularFileReader>();
    const platform::eFileRead opened = native.empty() ? platform::eFileRead::Missing : file->Open(native, maxBytes);
    if (opened == platform::eFileRead::Missing) return nullptr;
    std::unique_ptr<cRecordReader> in;
    if (opened == platform::eFileRead::TooLarge) {
        // Damaged: no file of its kind is that large. Nothing of it is read.
        in = std::make_unique<cRecordReader>();
        in->Fail("the file is larger than any file of its kind (" + std::to_string(maxBytes) + " bytes)");
    } else if (opened == platform::eFileRead::Unreadable) {
        // There, but nothing to read (a FIFO, a folder, a file closed to the
        // user): damaged as a file cut short is, and reported the same way.
        in = std::make_unique<cRecordReader>();
        const int why = file->OpenError();
        const bool notAFile = platform::FileFaultOf(why) == platform::eFileFault::NotAFile;
        in->Fail(notAFile ? std::string("the file is not a regular file")
                          : "the file cannot be opened (" + platform::Utf8ToCp932(platform::SystemErrorText(why)) + ")");
    } else {
        in = std::make_unique<cRecordReader>(std::move(file), name);
    }
    g_FileVersion = in->Version();
    return in;
}

std::unique_ptr<cRecordWriter> OpenRecordFileWrite(const std::string& path) {
    if (path.empty()) return nullptr;
    auto out = std::make_unique<cRecordWriter>(path);
    out->WriteInt32(g_DataVersion);
    return out;
}

bool CloseRecordFile(std::unique_ptr<cRecordWriter>& out) {
    if (!out) return false;
    std::string reason;
    const bool ok = WriteWholeFile(out->Path(), out->Bytes(), &reason);
    if (!ok) ReportLog("%s: the file cannot be written (%s)", out->Path().c_str(), reason.c_str());
    out.reset();
    return ok;
}

void CloseRecordFile(std::unique_ptr<cRecordReader>& in) { in.reset(); }

// ---- lists

namespace {
template <class Flags>
bool LoadFlagBytes(cRecordReader& in, Flags& flags) {
    int32_t count = 0;
    if (!in.ReadCount(count, 1)) return false;
    flags.resize(static_cast<std::size_t>(count));
    return count == 0 || in.Read(flags.data(), flags.size());
}

template <class Flags>
void SaveFlagBytes(cRecordWriter& out, const Flags& flags) {
    out.WriteInt32(static_cast<int32_t>(flags.size()));
    if (!flags.empty()) out.Write(flags.data(), flags.size());
}
}  // namespace

bool LoadFlags(cRecordReader& in, std::vector<uint8_t>& flags) { return LoadFlagBytes(in, flags); }
void SaveFlags(cRecordWriter& out, const std::vector<uint8_t>& flags) { SaveFlagBytes(out, flags); }
bool LoadFlags(cRecordReader& in, cFlagList& flags) { return LoadFlagBytes(in, flags); }
void SaveFlagList(cRecordWriter& out, const cFlagList& flags) { SaveFlagBytes(out, flags); }

bool LoadInts(cRecordReader& in, std::vector<int32_t>& values) {
    int32_t count = 0;
    if (!in.ReadCount(count, 4)) return false;
    values.resize(static_cast<std::size_t>(count));
    return count == 0 || in.Read(values.data(), values.size() * 4);
}

void SaveInts(cRecordWriter& out, const std::vector<int32_t>& values) {
    out.WriteInt32(static_cast<int32_t>(values.size()));
    if (!values.empty()) out.Write(values.data(), values.size() * 4);
}
