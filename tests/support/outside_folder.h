#pragma once
// A folder outside the temporary program folder, and links from the program
// folder into it, for names from data that try to reach out through links.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os/files.h"

namespace t4test {

class OutsideFolder {
public:
    OutsideFolder() {
        const char* base = std::getenv("TMPDIR");
        m_Path = platform::MakeTempFolder(base && *base ? base : "/tmp", "t4outside_");
    }
    ~OutsideFolder() { platform::RemoveTree(m_Path); }
    OutsideFolder(const OutsideFolder&) = delete;
    OutsideFolder& operator=(const OutsideFolder&) = delete;
    const std::string& Path() const { return m_Path; }

    struct Names {
        std::vector<std::string> escaping;  // through a folder link, a file link, "a\..\" below a link
        std::string inside;                 // through a folder link that stays inside
    };
    // Puts a file (plain ASCII name) outside, in a folder below that, and in
    // the program folder's "inner" folder, and links the current (program)
    // folder to each: the Windows-form names a record would hold.
    Names Link(const std::string& file, const std::vector<uint8_t>& bytes) const {
        platform::MakeDirectories(m_Path + "/sub/a");  // so that "deep/a/.." leads somewhere
        platform::MakeDirectories("inner");
        for (const std::string& at : {m_Path + "/" + file, m_Path + "/sub/" + file, "inner/" + file})
            platform::WriteFileAtomic(at, bytes.data(), bytes.size());
        ::symlink(m_Path.c_str(), "out");
        ::symlink((m_Path + "/" + file).c_str(), ("linked_" + file).c_str());
        ::symlink((m_Path + "/sub").c_str(), "deep");
        ::symlink("inner", "in");
        return {{"out\\" + file, "linked_" + file, "deep\\a\\..\\" + file}, "in\\" + file};
    }

private:
    std::string m_Path;
};

}  // namespace t4test
