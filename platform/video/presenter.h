#pragma once
// Whoever shows the Game's finished frames. The drawing threads hand each
// frame over as 32-bit rows (0x00RRGGBB); tests keep it in memory, the Game
// shows it in its SDL window from the main thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform::video {

class Surface;
class Palette;

class cFramePresenter {
public:
    virtual ~cFramePresenter() = default;
    // A finished frame, width * height pixels, rows without padding.
    virtual void Present(const uint32_t* pixels, int width, int height) = 0;
    // A finished frame as a surface (8 bits through the palette as it is
    // now). A presenter that keeps frames converts straight into its own
    // buffer; this one converts into a scratch buffer and calls Present.
    virtual void PresentSurface(const Surface& surface, const Palette* palette);
    // While a dialog is up over a full screen the screen leaves full screen
    // (or shows the cursor); off restores. False when the switch fails.
    virtual bool SetDialogMode(bool on) {
        (void)on;
        return true;
    }
    // True once after the display lost what it showed (a render reset).
    virtual bool TakeDeviceReset() { return false; }
};

// Keeps the last frame; tests read the pixels back.
class cMemoryPresenter : public cFramePresenter {
public:
    void Present(const uint32_t* pixels, int width, int height) override;
    void PresentSurface(const Surface& surface, const Palette* palette) override;
    bool SetDialogMode(bool on) override;
    bool TakeDeviceReset() override;

    uint32_t Pixel(int x, int y) const;
    int width = 0;
    int height = 0;
    int frames = 0;
    std::vector<uint32_t> pixels;
    std::vector<bool> dialogModes;  // every SetDialogMode call, in order
    bool failDialogMode = false;
    bool deviceReset = false;  // set by a test to simulate a render reset
};

// A surface as 32-bit rows; 8-bit surfaces through the palette as it is now.
bool SurfaceToXrgb(const Surface& surface, const Palette* palette, std::vector<uint32_t>& out);
// The same into rows pitch bytes apart.
bool SurfaceToXrgb(const Surface& surface, const Palette* palette, uint32_t* out, int pitch);

// How the Game's window opens.
struct sWindowOptions {
    bool hidden = false;     // stays hidden until Show
    bool resizable = true;   // false: the client size is fixed
    bool fullScreen = false;
    std::string windowClass;  // the desktop's name for the program's windows
};

// The Game's window: the drawing thread writes each frame into a streaming
// texture, the main thread shows it scaled to the window. When the window is
// drawn by the software renderer at the frame's own size (no scaling, the
// window's pixels in the frame's format), frames are written straight into
// the window's pixels instead, and the main thread only shows them: the
// copy from the texture to the window would move the same pixels again.
class cSdlWindowPresenter : public cFramePresenter {
public:
    using Invoker = std::function<void(const std::function<void()>&)>;
    ~cSdlWindowPresenter() override;
    // Main thread. The title is UTF-8. The window is centred on the desktop.
    bool Open(const std::string& title, int width, int height, bool fullScreen);
    bool Open(const std::string& title, int width, int height, const sWindowOptions& options);
    void Close();
    bool IsOpen() const { return m_Window != nullptr; }
    uint32_t WindowId() const;
    // Main thread: shows a window opened hidden, in a window or over the
    // whole desktop (the frame scaled to it).
    void Show(bool fullScreen);
    void SetTitle(const std::string& utf8);
    // Main thread: the position of the client area on the desktop.
    bool GetPosition(int* x, int* y) const;
    // Main thread: shows the newest frame if one came since the last call.
    void ShowPending();
    // Main thread: notes render resets and exposures among the window's events.
    void HandleEvent(const void* sdlEvent);
    // Runs a call on the main thread and waits (the Game shell's request
    // queue); without one the call runs on the calling thread.
    void SetMainThreadInvoker(Invoker invoker) { m_Invoker = std::move(invoker); }
    // Called on the drawing thread after each frame handed over, so that the
    // main thread can wake up to show it.
    void SetFrameListener(std::function<void()> listener);

    void Present(const uint32_t* pixels, int width, int height) override;
    void PresentSurface(const Surface& surface, const Palette* palette) override;
    bool SetDialogMode(bool on) override;
    bool TakeDeviceReset() override;

private:
    void RunOnMain(const std::function<void()>& call);
    void FrameHandedOver();
    void LockUpload();  // with m_Mutex held
    // With m_Mutex held, on the main thread.
    bool InPlacePossible() const;
    bool EnterInPlace();
    void LeaveInPlace();
    void* m_Window = nullptr;
    void* m_Renderer = nullptr;
    void* m_Texture = nullptr;
    bool m_FullScreen = false;
    bool m_Software = false;  // the window is drawn by SDL's software renderer
    Invoker m_Invoker;
    std::mutex m_Mutex;
    // Where the next frame is written: the locked texture's pixels, or the
    // window's own pixels while m_InPlace (null while the texture is drawn or
    // when it cannot be locked).
    void* m_Upload = nullptr;
    bool m_InPlace = false;
    int m_UploadPitch = 0;
    int m_FrameWidth = 0;  // the texture's size
    int m_FrameHeight = 0;
    bool m_HasFrame = false;  // the texture holds a frame
    bool m_Pending = false;
    bool m_Reset = false;
    std::function<void()> m_FrameListener;
};

}  // namespace platform::video
