#include "tests/support/test_support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/os/files.h"
#include "platform/text/cp932.h"

namespace t4test {

TempFolder::TempFolder() {
    m_Previous = platform::CurrentFolder();
    const char* base = std::getenv("TMPDIR");
    m_Path = platform::MakeTempFolder(base && *base ? base : "/tmp", "t4test_");
    platform::SetCurrentFolder(m_Path);
}

TempFolder::~TempFolder() {
    platform::SetCurrentFolder(m_Previous);
    if (!m_Path.empty()) platform::RemoveTree(m_Path);
}

std::string TempFolder::Full(const std::string& relative) const {
    return m_Path + "/" + platform::Cp932ToUtf8(relative);
}

void TempFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::string full = Full(relative);
    const std::size_t slash = full.rfind('/');
    platform::MakeDirectories(full.substr(0, slash));
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
    Write(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> TempFolder::Read(const std::string& relative) const {
    std::vector<uint8_t> bytes;
    platform::ReadWholeFile(Full(relative), bytes);
    return bytes;
}

std::string TempFolder::ReadText(const std::string& relative) const {
    std::vector<uint8_t> b = Read(relative);
    return std::string(b.begin(), b.end());
}

bool TempFolder::Exists(const std::string& relative) const {
    return platform::FileExists(Full(relative));
}

int ScriptedMessageBox::Show(win::HWND, const std::string& text, const std::string& caption, unsigned type) {
    shown.push_back({text, caption, type});
    if (answers.empty()) return win::IDOK;
    int a = answers.front();
    answers.erase(answers.begin());
    return a;
}

CloseHookCounter::CloseHookCounter() {
    SetMainWindowCloseHook([this] { ++count; });
}
CloseHookCounter::~CloseHookCounter() { SetMainWindowCloseHook(nullptr); }

std::string Sjis(const std::string& utf8) { return platform::Utf8ToCp932(utf8); }

}  // namespace t4test
