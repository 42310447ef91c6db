/*
 * Drives the Game without a person, from a script. ParseScript turns each line into a queued key,
 * box answer, dialog answer, name or screenshot, all guarded by m_Mutex. Message boxes, the boot
 * dialog and the name entry take scripted answers in order, then fall back to defaults.
 * FrameStarting delivers a frame's keys on the main thread, and FrameEnded writes that frame's
 * screenshots from the last frame the capture presenter saw. Begin installs a clock that moves
 * only by the milliseconds handed to it, until End clears it.
 */
#include "game/shell/headless_driver.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/shell/game_globals.h"
#include "game/shell/main_requests.h"
#include "lib/bmp_file.h"
#include "lib/frame_timer.h"
#include "lib/win_types.h"
#include "platform/os/files.h"
#include "platform/text/cp932.h"
#include "platform/video/presenter.h"

// Keeps a copy of each presented frame under its own mutex and passes the frame on to the real
// window when there is one. Without a window, dialog mode reports success and no device reset is
// ever taken.
class cHeadlessDriver::cCapture : public platform::video::cFramePresenter {
public:
    void Present(const uint32_t* pixels, int width, int height) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The size is multiplied in size_t: 640 by 480 copies 307200 pixels.
            frame.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
            this->width = width;
            this->height = height;
        }
        // Presenting to the window happens outside the lock, so LastFrame readers never wait on
        // the window.
        if (window) window->Present(pixels, width, height);
    }
    bool SetDialogMode(bool on) override { return window ? window->SetDialogMode(on) : true; }
    bool TakeDeviceReset() override { return window && window->TakeDeviceReset(); }

    platform::video::cFramePresenter* window = nullptr;
    mutable std::mutex mutex;
    std::vector<uint32_t> frame;
    int width = 0;
    int height = 0;
};

namespace {

// The answer a box gets when the script has none left: what a headless box
// always answers (OK, or No to a question).
int DefaultAnswer(unsigned type) {
    // Only the button bits count, so MB_YESNO with an icon flag still answers IDNO.
    switch (type & win::MB_TYPEMASK) {
        case win::MB_YESNO: return win::IDNO;
        case win::MB_YESNOCANCEL:
        case win::MB_OKCANCEL: return win::IDCANCEL;
        default: return win::IDOK;
    }
}

// Used only for the echo; any answer it does not know prints as "ok".
const char* AnswerName(int answer) {
    switch (answer) {
        case win::IDYES: return "yes";
        case win::IDNO: return "no";
        case win::IDCANCEL: return "cancel";
        default: return "ok";
    }
}

// An unknown word leaves *answer untouched and returns false.
bool ParseAnswer(const std::string& word, int* answer) {
    if (word == "yes") *answer = win::IDYES;
    else if (word == "no") *answer = win::IDNO;
    else if (word == "ok") *answer = win::IDOK;
    else if (word == "cancel") *answer = win::IDCANCEL;
    else return false;
    return true;
}

// The name the name entry accepts: at most 3 characters CP932 holds.
constexpr int kNameChars = 3;
// The name must convert to CP932, hold no NUL byte and count at most 3 characters. For example, "A
// B" passes, while "ABCD" fails.
bool ParseName(const std::string& utf8, std::string* cp932) {
    return platform::Utf8ToCp932(utf8, *cp932) && cp932->find('\0') == std::string::npos &&
           platform::CountTextChars(cp932->c_str()) <= kNameChars;
}

bool ParseNumber(const std::string& word, int low, int high, int* out) {
    if (word.empty()) return false;
    char* end = nullptr;
    const long n = std::strtol(word.c_str(), &end, 10);
    // Trailing text fails here ("12x"), as do values outside [low, high]. A huge number saturates
    // in strtol and then fails the range check.
    if (*end != '\0' || n < low || n > high) return false;
    *out = static_cast<int>(n);
    return true;
}

}  // namespace

cHeadlessDriver::cHeadlessDriver() : m_Capture(new cCapture) {}
cHeadlessDriver::~cHeadlessDriver() = default;

bool cHeadlessDriver::LoadScript(const std::string& nativePath, const std::string& baseFolder, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(nativePath, bytes)) {
        *error = "cannot read the game script " + nativePath;
        return false;
    }
    // The file's bytes are parsed as they are, with no change of encoding.
    return ParseScript(std::string(bytes.begin(), bytes.end()), baseFolder, error);
}

bool cHeadlessDriver::ParseScript(const std::string& text, const std::string& baseFolder, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    // The first bad line stops the parse, but whatever the earlier lines queued stays queued.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string command, a, b, c, extra;
        words >> command >> a >> b >> c >> extra;
        int frame = 0, vk = 0, answer = 0;
        bool ok = false;
        // A blank or all-space line is accepted and does nothing.
        if (command.empty()) {
            ok = true;
        } else if (command == "key") {
            // This needs a frame of 1 to 2^30, down or up, and a key of 1 to 255, with nothing
            // after.
            ok = ParseNumber(a, 1, 1 << 30, &frame) && (b == "down" || b == "up") && ParseNumber(c, 1, 255, &vk) &&
                 extra.empty();
            if (ok) AddKey(frame, b == "down", vk);
        } else if (command == "box") {
            ok = ParseAnswer(a, &answer) && b.empty();
            if (ok) AddBoxAnswer(answer);
        } else if (command == "dialog") {
            ok = (a == "start" || a == "abort") && b.empty();
            if (ok) AddDialogAnswer(a == "start" ? 1 : 0);
        } else if (command == "name") {
            // The rest of the line after one space is the name, spaces included.
            std::string rest = line.substr(line.find(command) + command.size());
            // Only the name keeps the raw line, so only here must the CR of a CRLF script be
            // stripped.
            if (!rest.empty() && rest.back() == '\r') rest.pop_back();
            std::string name;
            ok = (rest.empty() || rest[0] == ' ') && ParseName(rest.empty() ? rest : rest.substr(1), &name);
            if (ok) AddNameAnswer(name);
        } else if (command == "shot") {
            ok = ParseNumber(a, 1, 1 << 30, &frame) && !b.empty() && c.empty();
            // A relative file is joined to baseFolder with '/'. With base "out", "a.bmp" becomes
            // "out/a.bmp", while "/tmp/a.bmp" is kept as it is.
            if (ok) AddShot(frame, b[0] == '/' || baseFolder.empty() ? b : baseFolder + "/" + b);
        }
        if (!ok) {
            *error = "game script line " + std::to_string(number) +
                     ": expected \"key <frame> down|up <vk>\", \"box yes|no|ok|cancel\", \"dialog start|abort\", \"name <at most 3 characters>\" or \"shot <frame> <file>\": " +
                     line;
            return false;
        }
    }
    return true;
}

void cHeadlessDriver::AddKey(int frame, bool down, int virtualKey) {
    // Every reader of these queues takes m_Mutex too, so scripts may be added while the Game runs.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Keys.push_back({frame, down, virtualKey});
}

void cHeadlessDriver::AddBoxAnswer(int answer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers.push_back(answer);
}

void cHeadlessDriver::AddShot(int frame, const std::string& nativePath) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Shots.push_back({frame, nativePath});
}

void cHeadlessDriver::AddDialogAnswer(int answer) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DialogAnswers.push_back(answer);
}

int cHeadlessDriver::AnswerDialog(const std::string& name) {
    int answer = 1;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Dialog answers are used in script order; once they run out, every dialog gets 1 (start).
        if (m_NextDialogAnswer < m_DialogAnswers.size()) answer = m_DialogAnswers[m_NextDialogAnswer++];
    }
    if (m_Echo) std::fprintf(stderr, "[%s] -> %s\n", name.c_str(), answer ? "start" : "abort");
    return answer;
}

void cHeadlessDriver::AddNameAnswer(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Names.push_back(name);
}

// Returns false and leaves name unchanged when no scripted name is left.
bool cHeadlessDriver::AnswerNameEntry(std::string& name) {
    bool answered = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_NextName < m_Names.size()) {
            name = m_Names[m_NextName++];
            answered = true;
        }
    }
    if (m_Echo)
        std::fprintf(stderr, "[name entry] -> %s\n", answered ? platform::Cp932ToUtf8(name).c_str() : "(shown)");
    return answered;
}

// Returns a copy taken under the lock, in the order the boxes were shown.
std::vector<cHeadlessDriver::sBox> cHeadlessDriver::Boxes() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Boxes;
}

void cHeadlessDriver::Begin() {
    m_Now = 0;
    // The clock starts at 0 and moves only when the second function adds milliseconds to it.
    SetTimerClock([this] { return m_Now.load(); }, [this](uint32_t ms) { m_Now += ms; });
}

void cHeadlessDriver::End() { SetTimerClock({}); }

platform::video::cFramePresenter* cHeadlessDriver::Presenter(platform::video::cFramePresenter* window) {
    // A null window is allowed: frames are then only captured.
    m_Capture->window = window;
    return m_Capture.get();
}

bool cHeadlessDriver::LastFrame(std::vector<uint32_t>& pixels, int& width, int& height) const {
    std::lock_guard<std::mutex> lock(m_Capture->mutex);
    // Returns false until the first frame has been presented.
    if (m_Capture->frame.empty()) return false;
    pixels = m_Capture->frame;
    width = m_Capture->width;
    height = m_Capture->height;
    return true;
}

uint32_t cHeadlessDriver::LastFramePixel(int x, int y) const {
    std::lock_guard<std::mutex> lock(m_Capture->mutex);
    // A point outside the frame, or any point before a frame exists, gives 0.
    if (x < 0 || y < 0 || x >= m_Capture->width || y >= m_Capture->height) return 0;
    // The frame is stored row by row: in a 640-wide frame, (10, 2) is element 1290.
    const std::size_t at = static_cast<std::size_t>(y) * m_Capture->width + x;
    return at < m_Capture->frame.size() ? m_Capture->frame[at] : 0;
}

int cHeadlessDriver::Show(win::HWND, const std::string& text, const std::string& caption, unsigned type) {
    // The box starts with the default answer, which the next scripted answer replaces if one is
    // left. Every box is recorded in m_Boxes.
    sBox box{text, caption, type, DefaultAnswer(type)};
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_NextAnswer < m_Answers.size()) box.answer = m_Answers[m_NextAnswer++];
        m_Boxes.push_back(box);
    }
    if (m_Echo)
        std::fprintf(stderr, "[%s] %s -> %s\n", platform::Cp932ToUtf8(caption).c_str(),
                     platform::Cp932ToUtf8(text).c_str(), AnswerName(box.answer));
    return box.answer;
}

void cHeadlessDriver::FrameEnded(int frame) {
    std::vector<std::string> paths;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const sShot& shot : m_Shots)
            if (shot.frame == frame) paths.push_back(shot.path);
    }
    if (paths.empty()) return;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    // With no frame captured yet, each shot of this frame is reported on stderr and no file is
    // written.
    const bool shown = LastFrame(pixels, width, height);
    for (const std::string& path : paths) {
        const std::vector<uint8_t> file = shown ? EncodeBmp24(pixels.data(), width, height) : std::vector<uint8_t>();
        if (!shown || !platform::WriteFileAtomic(path, file.data(), file.size()))
            std::fprintf(stderr, "frame %d could not be written to %s\n", frame, path.c_str());
    }
}

void cHeadlessDriver::FrameStarting(int frame) {
    std::vector<sKey> keys;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The keys are copied under the lock and delivered outside it, in script order, so the
        // main thread's handling never waits on m_Mutex.
        for (const sKey& key : m_Keys)
            if (key.frame == frame) keys.push_back(key);
    }
    for (const sKey& key : keys) {
        platform::ui::sGameWindowEvent event;
        event.kind = key.down ? platform::ui::sGameWindowEvent::KeyDown : platform::ui::sGameWindowEvent::KeyUp;
        event.virtualKey = key.virtualKey;
        // Delivered and handled before the frame goes on, as a key the
        // window received before this frame's input was read.
        RunOnMainThread([event] {
            g_MainWnd.OnWindowEvent(event);
            return intptr_t(0);
        });
    }
}
