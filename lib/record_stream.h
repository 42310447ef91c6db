#pragma once
// The byte streams records are read from and written to. Every read is
// bounded: a short read, a length past the end or an impossible count marks
// the stream as failed, and every later read gives zeros. Callers check
// Failed() and take their "cannot load" path.
//
// A record file is not copied into memory whole: the reader takes it through
// a small window that it refills as the records advance, so a 100 MB stage
// costs no 100 MB buffer. The file's size at the opening is the stream's
// length; a file that shrinks under the read ends early, as a cut file does.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class cRegularFileReader;
}

class cRecordReader {
public:
    cRecordReader();
    // A stream over a whole record file in memory: reads the int32 version
    // word at its head (a file shorter than that is failed, version 0).
    explicit cRecordReader(std::vector<uint8_t> fileBytes, std::string name = std::string());
    // The same over an open file, read through the window.
    cRecordReader(std::unique_ptr<platform::cRegularFileReader> file, std::string name);
    ~cRecordReader();

    int32_t Version() const { return m_Version; }
    const std::string& Name() const { return m_Name; }

    bool Read(void* dst, std::size_t n) {
        if (!m_Failed && n <= m_WindowEnd - m_Pos) {
            std::memcpy(dst, m_Window.data() + (m_Pos - m_WindowStart), n);
            m_Pos += n;
            return true;
        }
        return ReadAcross(dst, n);
    }
    // The next n bytes, which the caller takes whole; null (and nothing
    // taken) when fewer remain, the stream has failed or they do not fit
    // the window at once (the caller then reads them piece by piece).
    const uint8_t* Take(std::size_t n) {
        if (m_Failed || (n > m_WindowEnd - m_Pos && !Gather(n))) return nullptr;
        const uint8_t* at = m_Window.data() + (m_Pos - m_WindowStart);
        m_Pos += n;
        return at;
    }
    int32_t ReadInt32() {
        int32_t v = 0;
        Read(&v, 4);
        return v;
    }
    int16_t ReadInt16() {
        int16_t v = 0;
        Read(&v, 2);
        return v;
    }
    uint8_t ReadUInt8() {
        uint8_t v = 0;
        Read(&v, 1);
        return v;
    }
    double ReadDouble() {
        double v = 0;
        Read(&v, 8);
        return v;
    }
    // A record-file string: int32 length + 1, then the text and its NUL.
    // The value is cut at the first NUL. A length below 1 or past the end fails.
    bool ReadString(std::string& s);
    // An element count; fails when negative or when count elements of at least
    // minElementBytes each cannot fit in what remains.
    bool ReadCount(int32_t& count, std::size_t minElementBytes);
    bool Skip(std::size_t n);
    // The n bytes just before the position (n at most kKeptBehind); false
    // when fewer were read.
    bool PeekBehind(void* dst, std::size_t n) const;
    static constexpr std::size_t kKeptBehind = 8;

    std::size_t Position() const { return m_Pos; }
    std::size_t Size() const { return m_Size; }
    std::size_t Remaining() const { return m_Size - m_Pos; }
    bool AtEnd() const { return m_Pos == m_Size; }

    bool Failed() const { return m_Failed; }
    const std::string& Error() const { return m_Error; }
    // Marks the stream as failed; the first reason is kept.
    void Fail(const std::string& why);

private:
    // Read() of bytes beyond the window: refills it on the way.
    bool ReadAcross(void* dst, std::size_t n);
    // The window moves on to hold the bytes from kKeptBehind before the
    // position and as many after it as fit; false when none was added.
    bool Refill();
    // Makes the next n bytes lie in the window at once; false when they
    // cannot (fewer remain, or more than the window holds).
    bool Gather(std::size_t n);
    void ReadVersion();

    // The bytes held: the stream's from m_WindowStart up to m_WindowEnd.
    std::vector<uint8_t> m_Window;
    std::size_t m_WindowStart = 0;
    std::size_t m_WindowEnd = 0;
    std::size_t m_Pos = 0;
    std::size_t m_Size = 0;
    std::unique_ptr<platform::cRegularFileReader> m_File;
    int32_t m_Version = 0;
    std::string m_Name;
    bool m_Failed = false;
    std::string m_Error;
};

// While one lives on a thread, the file reads of that thread give up as soon
// as `stopped` answers true: a reader of a file asks at every refill of its
// window (each 256 KB) and then fails ("the read was stopped"), so a read its
// caller abandons (a stage of 60 MB read on a worker while the program
// closes) ends within milliseconds instead of seconds, and what it read is
// dropped with the failed load. Readers of bytes in memory never ask. Scopes
// nest; the innermost is asked.
class cReadStopScope {
public:
    explicit cReadStopScope(std::function<bool()> stopped);
    ~cReadStopScope();
    cReadStopScope(const cReadStopScope&) = delete;
    cReadStopScope& operator=(const cReadStopScope&) = delete;

private:
    std::function<bool()> m_Stopped;
    const std::function<bool()>* m_pOuter;
};

// What the innermost cReadStopScope of this thread answers; false without one.
bool ReadStopRequested();

class cRecordWriter {
public:
    cRecordWriter() = default;
    explicit cRecordWriter(std::string path) : m_Path(std::move(path)) {}

    void Write(const void* p, std::size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        m_Bytes.insert(m_Bytes.end(), b, b + n);
    }
    void WriteInt32(int32_t v) { Write(&v, 4); }
    void WriteInt16(int16_t v) { Write(&v, 2); }
    void WriteUInt8(uint8_t v) { Write(&v, 1); }
    void WriteDouble(double v) { Write(&v, 8); }
    // int32 length + 1, then the text up to its first NUL and a NUL; 1 alone
    // for an empty text.
    void WriteString(const std::string& s);

    const std::string& Path() const { return m_Path; }
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::string m_Path;
    std::vector<uint8_t> m_Bytes;
};
