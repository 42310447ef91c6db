#pragma once
// Runs the Game without a person in front of it: a virtual clock (every frame
// wait jumps to the next frame time), key events by frame delivered to the
// main thread's key handler like real ones, box answers in order, and frame
// captures written as bitmap files. The in-process test sessions drive it,
// and so does the executable when TORVEX4_GAME_SCRIPT names a script:
//
//   key <frame> down|up <virtual key>   the key event at the start of that frame
//   box yes|no|ok|cancel                the answer of the next box asked
//   shot <frame> <file.bmp>             the frame as shown, once it is shown
//   dialog start|abort                  the answer of the next dialog (start when none is left)
//   name <text>                         the name typed into the next name entry, OK pressed
//                                       (UTF-8, at most 3 characters; when none is left the
//                                       name entry shows as usual)
//
// Frames are counted from 1 as they pass the frame gate.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "game/shell/game_loop.h"
#include "lib/app_hooks.h"

namespace platform::video {
class cFramePresenter;
}

class cHeadlessDriver : public cMessageBoxSeam, public cFrameObserver {
public:
    struct sBox {
        std::string text;  // CP932
        std::string caption;
        unsigned type = 0;
        int answer = 0;
    };

    cHeadlessDriver();
    ~cHeadlessDriver() override;

    // A script file (native path). Relative shot files are taken from
    // `baseFolder`. False with a message naming the line when it is not one.
    bool LoadScript(const std::string& nativePath, const std::string& baseFolder, std::string* error);
    bool ParseScript(const std::string& text, const std::string& baseFolder, std::string* error);

    void AddKey(int frame, bool down, int virtualKey);
    void AddBoxAnswer(int answer);
    void AddShot(int frame, const std::string& nativePath);
    // The answer of a dialog the executable's run does not show: 1 its start
    // button, 0 its abort; the next scripted one, else 1.
    void AddDialogAnswer(int answer);
    int AnswerDialog(const std::string& name);
    // A name for the next name entry (CP932); the next scripted one into
    // `name` and true, false when none is left.
    void AddNameAnswer(const std::string& name);
    bool AnswerNameEntry(std::string& name);
    // Writes every box asked to standard error (the executable's mode).
    void SetEchoBoxes(bool on) { m_Echo = on; }
    std::vector<sBox> Boxes() const;

    // The process: the virtual clock from the start of a run to its end.
    void Begin();
    void End();
    // What the drawing library presents to: keeps each frame, then passes it on.
    platform::video::cFramePresenter* Presenter(platform::video::cFramePresenter* window);
    // The frame shown last (0x00RRGGBB rows); false before the first.
    bool LastFrame(std::vector<uint32_t>& pixels, int& width, int& height) const;
    // One pixel of that frame, without copying it; 0 outside it or before it.
    uint32_t LastFramePixel(int x, int y) const;

    int Show(win::HWND owner, const std::string& text, const std::string& caption, unsigned type) override;
    void FrameEnded(int frame) override;
    void FrameStarting(int frame) override;

private:
    struct sKey {
        int frame;
        bool down;
        int virtualKey;
    };
    struct sShot {
        int frame;
        std::string path;
    };
    class cCapture;

    mutable std::mutex m_Mutex;
    std::vector<sKey> m_Keys;
    std::vector<int> m_Answers;
    std::size_t m_NextAnswer = 0;
    std::vector<int> m_DialogAnswers;
    std::size_t m_NextDialogAnswer = 0;
    std::vector<std::string> m_Names;
    std::size_t m_NextName = 0;
    std::vector<sShot> m_Shots;
    std::vector<sBox> m_Boxes;
    bool m_Echo = false;
    std::atomic<uint32_t> m_Now{0};
    std::unique_ptr<cCapture> m_Capture;
};
