#pragma once
// Helpers shared by the tests: a temporary program folder, a byte builder for
// hand-made record files, and a message-box seam that records and answers.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/app_hooks.h"

namespace t4test {

// Creates a fresh folder, makes it the current (program) folder for the life
// of the object and removes it afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_Path; }
    // The native path of a relative path ('/' separators, CP932 text as in literals).
    std::string Full(const std::string& relative) const;
    // Writes bytes to a file below the folder, creating its folders.
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    void Write(const std::string& relative, const std::string& text) const;
    std::vector<uint8_t> Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    std::string ReadText(const std::string& relative) const;

private:
    std::string m_Path;
    std::string m_Previous;
};

// An ASCII record-form path ("data\\x.dat") as the logs show it, with slashes.
std::string LoggedPath(std::string path);

// Every regular file below a native folder, as sorted paths relative to it.
std::vector<std::string> FilesBelow(const std::string& root);

// Builds little-endian record bytes in test source.
class Bytes {
public:
    Bytes& i8(int v) { return raw(&v, 1); }
    Bytes& i16(int v) {
        int16_t x = static_cast<int16_t>(v);
        return raw(&x, 2);
    }
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& f64(double v) { return raw(&v, 8); }
    // A record-file string: length + 1, the text and its NUL (just 1 when empty).
    Bytes& str(const std::string& s) {
        i32(static_cast<int32_t>(s.size() + 1));
        if (!s.empty()) {
            raw(s.data(), s.size());
            i8(0);
        }
        return *this;
    }
    Bytes& append(const std::vector<uint8_t>& other) {
        m_Bytes.insert(m_Bytes.end(), other.begin(), other.end());
        return *this;
    }
    Bytes& raw(const void* p, std::size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        m_Bytes.insert(m_Bytes.end(), b, b + n);
        return *this;
    }
    const std::vector<uint8_t>& vec() const { return m_Bytes; }
    operator const std::vector<uint8_t>&() const { return m_Bytes; }
    std::size_t size() const { return m_Bytes.size(); }

private:
    std::vector<uint8_t> m_Bytes;
};

// A mono 8-bit PCM wave file of 22050 Hz with `frames` audible samples.
std::vector<uint8_t> Wave8(int frames);

// Records every box shown and answers with queued buttons (OK when empty).
// The seam it replaced comes back when it goes.
class ScriptedMessageBox : public cMessageBoxSeam {
public:
    struct Shown {
        std::string text;
        std::string caption;
        unsigned type;
    };
    ScriptedMessageBox() : m_Previous(SetMessageBoxSeam(this)) {}
    ~ScriptedMessageBox() override { SetMessageBoxSeam(m_Previous); }
    int Show(win::HWND, const std::string& text, const std::string& caption, unsigned type) override;
    void Beep() override { ++beeps; }
    std::vector<Shown> shown;
    std::vector<int> answers;
    int beeps = 0;

private:
    cMessageBoxSeam* m_Previous;
};

// Declares that the test expects requests to close the main window (a
// checked-container miss, out of memory, a missing control): while it lives
// they are counted. Without one, such a request fails the test (see
// CloseRequestGuard).
class CloseHookCounter {
public:
    CloseHookCounter();
    ~CloseHookCounter();
    CloseHookCounter(const CloseHookCounter&) = delete;
    CloseHookCounter& operator=(const CloseHookCounter&) = delete;
    int count = 0;

private:
    CloseHookCounter* m_Outer;
};

// Installed by the tests' main around every test: a close request that no
// CloseHookCounter expects fails the running test with the line that caused
// it, so a checked-container miss cannot pass unnoticed.
class CloseRequestGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

// Converts UTF-8 test text to the CP932 form the system holds (for texts
// built at run time; literals are already CP932).
std::string Sjis(const std::string& utf8);

}  // namespace t4test
