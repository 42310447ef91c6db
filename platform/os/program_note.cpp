/*
 * Reads a program's identifying ELF note from its file without running it. ReadProgramNote checks
 * the ELF identity and byte order, then picks the 32- or 64-bit header types. ReadNotes walks the
 * program headers to each note segment, and FindOwnNote scans that segment's records for the
 * expected owner and type. cFile bounds every read by the file's size, so a damaged header gives
 * an empty result instead of a read past the end.
 */
#include "platform/os/program_note.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Note segments larger than this are not ours to read through.
constexpr uint64_t kLargestNoteSegment = 1 << 20;

class cFile {
public:
    explicit cFile(const std::string& path) : m_Fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st;
        // m_Size stays 0 unless the path is a regular file, so every Read of a missing file, a
        // folder or a device fails its bound check.
        if (m_Fd >= 0 && fstat(m_Fd, &st) == 0 && S_ISREG(st.st_mode)) m_Size = static_cast<uint64_t>(st.st_size);
    }
    ~cFile() {
        if (m_Fd >= 0) close(m_Fd);
    }
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    // Reads exactly `size` bytes at `offset`, all inside the file.
    bool Read(uint64_t offset, void* out, uint64_t size) const {
        // Written this way rather than as offset + size > m_Size, so a huge size from a damaged
        // header cannot wrap around. For example, in a 100-byte file a read of 8 bytes at offset
        // 96 is refused, because 8 > 4.
        if (offset > m_Size || size > m_Size - offset) return false;
        uint8_t* p = static_cast<uint8_t*>(out);
        while (size > 0) {
            const ssize_t got = pread(m_Fd, p, size, static_cast<off_t>(offset));
            // pread may return fewer bytes than asked, so the loop goes on from where it stopped.
            // A result of 0 (end of file) or an error ends the read as a failure.
            if (got <= 0) return false;
            p += got;
            offset += static_cast<uint64_t>(got);
            size -= static_cast<uint64_t>(got);
        }
        return true;
    }

private:
    int m_Fd;
    uint64_t m_Size = 0;
};

uint64_t Align4(uint64_t n) { return (n + 3) & ~uint64_t(3); }

// Our note's text among the notes of one note segment.
std::string FindOwnNote(const std::vector<uint8_t>& notes) {
    const std::string owner = kProgramNoteOwner;
    uint64_t at = 0;
    // Each record is a 12-byte header holding name size, description size and type, followed by
    // the name and the description, each padded to 4 bytes. For example, name size 8 and
    // description size 4 put the next record 24 bytes on.
    while (notes.size() - at >= 12) {
        uint32_t nameSize, descSize, type;
        std::memcpy(&nameSize, &notes[at], 4);
        std::memcpy(&descSize, &notes[at + 4], 4);
        std::memcpy(&type, &notes[at + 8], 4);
        const uint64_t name = at + 12;
        const uint64_t desc = name + Align4(nameSize);
        const uint64_t next = desc + Align4(descSize);
        if (next > notes.size()) break;
        // The name size counts the terminating NUL, so it must be the owner's length plus one, and
        // that NUL is compared too.
        if (type == kProgramNoteType && nameSize == owner.size() + 1 &&
            std::memcmp(&notes[name], owner.c_str(), owner.size() + 1) == 0)
            return std::string(reinterpret_cast<const char*>(&notes[desc]), descSize);
        at = next;
    }
    return std::string();
}

template <class Ehdr, class Phdr>
std::string ReadNotes(const cFile& file) {
    Ehdr header;
    if (!file.Read(0, &header, sizeof header) || header.e_phentsize != sizeof(Phdr)) return std::string();
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Phdr segment;
        if (!file.Read(header.e_phoff + uint64_t(i) * sizeof(Phdr), &segment, sizeof segment)) return std::string();
        // Only note segments are read, and one larger than the limit is skipped, so a damaged size
        // cannot cause a huge allocation.
        if (segment.p_type != PT_NOTE || segment.p_filesz > kLargestNoteSegment) continue;
        std::vector<uint8_t> notes(segment.p_filesz);
        if (!file.Read(segment.p_offset, notes.data(), notes.size())) continue;
        std::string text = FindOwnNote(notes);
        if (!text.empty()) return text;
    }
    return std::string();
}

}  // namespace

std::string ReadProgramNote(const std::string& nativePath) {
    const cFile file(nativePath);
    unsigned char ident[EI_NIDENT];
    if (!file.Read(0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return std::string();
    // The note's words are read in this machine's byte order.
    const unsigned char ownOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != ownOrder) return std::string();
    if (ident[EI_CLASS] == ELFCLASS64) return ReadNotes<Elf64_Ehdr, Elf64_Phdr>(file);
    if (ident[EI_CLASS] == ELFCLASS32) return ReadNotes<Elf32_Ehdr, Elf32_Phdr>(file);
    return std::string();
}

std::string ReadProcessProgramNote(int pid) {
    if (pid <= 0) return std::string();
    return ReadProgramNote("/proc/" + std::to_string(pid) + "/exe");
}

}  // namespace platform
