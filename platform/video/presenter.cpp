#include "platform/video/presenter.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/sdl_subsystems.h"
#include "platform/video/pixels.h"

namespace platform::video {

void cFramePresenter::PresentSurface(const Surface& surface, const Palette* palette) {
    static thread_local std::vector<uint32_t> frame;
    if (SurfaceToXrgb(surface, palette, frame)) Present(frame.data(), surface.Width(), surface.Height());
}

void cMemoryPresenter::Present(const uint32_t* p, int w, int h) {
    width = w;
    height = h;
    pixels.assign(p, p + static_cast<std::size_t>(w) * h);
    ++frames;
}

void cMemoryPresenter::PresentSurface(const Surface& surface, const Palette* palette) {
    if (!SurfaceToXrgb(surface, palette, pixels)) return;
    width = surface.Width();
    height = surface.Height();
    ++frames;
}

bool cMemoryPresenter::SetDialogMode(bool on) {
    dialogModes.push_back(on);
    return !failDialogMode;
}

bool cMemoryPresenter::TakeDeviceReset() {
    const bool r = deviceReset;
    deviceReset = false;
    return r;
}

uint32_t cMemoryPresenter::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

namespace {

// Every 16-bit value of the format as the platform converts it to 32 bits,
// converted once: a frame is then a table look-up per pixel, the same
// values as a conversion of the whole frame.
const uint32_t* XrgbTable16(PixelFormat format) {
    auto build = [](PixelFormat f) {
        std::vector<uint32_t> table(65536);
        std::vector<uint16_t> values(65536);
        for (int v = 0; v < 65536; ++v) values[v] = static_cast<uint16_t>(v);
        ConvertPixels(256, 256, f, values.data(), 512, PixelFormat::XRGB8888, table.data(), 1024);
        return table;
    };
    static const std::vector<uint32_t> rgb565 = build(PixelFormat::RGB565);
    static const std::vector<uint32_t> argb1555 = build(PixelFormat::ARGB1555);
    return format == PixelFormat::RGB565 ? rgb565.data() : argb1555.data();
}

}  // namespace

bool SurfaceToXrgb(const Surface& surface, const Palette* palette, std::vector<uint32_t>& out) {
    out.resize(static_cast<std::size_t>(surface.Width()) * surface.Height());
    return SurfaceToXrgb(surface, palette, out.data(), surface.Width() * 4);
}

bool SurfaceToXrgb(const Surface& surface, const Palette* palette, uint32_t* out, int pitch) {
    const int w = surface.Width(), h = surface.Height();
    auto outRow = [out, pitch](int y) {
        return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * pitch);
    };
    if (surface.Format() == PixelFormat::RGB565 || surface.Format() == PixelFormat::ARGB1555) {
        const uint32_t* table = XrgbTable16(surface.Format());
        for (int y = 0; y < h; ++y) {
            const uint16_t* row = reinterpret_cast<const uint16_t*>(surface.Pixels() + static_cast<std::size_t>(y) * surface.Pitch());
            uint32_t* o = outRow(y);
            for (int x = 0; x < w; ++x) o[x] = table[row[x]];
        }
        return true;
    }
    // Rows without gaps on both sides: one copy of the whole frame, which
    // runs at twice the speed of a copy per row.
    if (surface.Format() == PixelFormat::XRGB8888 && surface.Pitch() == w * 4 && pitch == w * 4) {
        std::memcpy(out, surface.Pixels(), static_cast<std::size_t>(h) * pitch);
        return true;
    }
    if (surface.Format() != PixelFormat::Index8)
        return ConvertPixels(w, h, surface.Format(), surface.Pixels(), surface.Pitch(), PixelFormat::XRGB8888, out, pitch);
    uint32_t lut[256];
    for (int i = 0; i < 256; ++i) {
        const Rgba c = palette ? palette->Get(i) : Rgba{uint8_t(i), uint8_t(i), uint8_t(i), 255};
        lut[i] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = surface.Pixels() + static_cast<std::size_t>(y) * surface.Pitch();
        uint32_t* o = outRow(y);
        for (int x = 0; x < w; ++x) o[x] = lut[row[x]];
    }
    return true;
}

cSdlWindowPresenter::~cSdlWindowPresenter() { Close(); }

bool cSdlWindowPresenter::Open(const std::string& title, int width, int height, bool fullScreen) {
    sWindowOptions options;
    options.fullScreen = fullScreen;
    return Open(title, width, height, options);
}

bool cSdlWindowPresenter::Open(const std::string& title, int width, int height, const sWindowOptions& options) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!options.windowClass.empty()) {
            SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
            SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
        }
        if (!platform::sdl::StartSubsystems(SDL_INIT_VIDEO)) return false;
    }
    const Uint32 flags = (options.resizable ? SDL_WINDOW_RESIZABLE : 0) | (options.hidden ? SDL_WINDOW_HIDDEN : 0) |
                         (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) return false;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        SDL_DestroyWindow(w);
        return false;
    }
    SDL_RenderSetLogicalSize(r, width, height);
    SDL_RendererInfo info{};
    m_Software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) {
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(w);
        return false;
    }
    m_Window = w;
    m_Renderer = r;
    m_Texture = t;
    m_FrameWidth = width;
    m_FrameHeight = height;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        LockUpload();
    }
    m_FullScreen = options.fullScreen;
    if (options.fullScreen) SDL_ShowCursor(SDL_DISABLE);
    return true;
}

void cSdlWindowPresenter::Show(bool fullScreen) {
    SDL_Window* w = static_cast<SDL_Window*>(m_Window);
    if (!w) return;
    if (fullScreen != m_FullScreen) {
        SDL_SetWindowFullscreen(w, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        SDL_ShowCursor(fullScreen ? SDL_DISABLE : SDL_ENABLE);
        m_FullScreen = fullScreen;
    }
    SDL_ShowWindow(w);
    SDL_RaiseWindow(w);
}

void cSdlWindowPresenter::SetTitle(const std::string& utf8) {
    if (m_Window) SDL_SetWindowTitle(static_cast<SDL_Window*>(m_Window), utf8.c_str());
}

bool cSdlWindowPresenter::GetPosition(int* x, int* y) const {
    if (!m_Window) return false;
    SDL_GetWindowPosition(static_cast<SDL_Window*>(m_Window), x, y);
    return true;
}

void cSdlWindowPresenter::SetFrameListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FrameListener = std::move(listener);
}

void cSdlWindowPresenter::Close() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Upload = nullptr;
        m_InPlace = m_HasFrame = m_Pending = false;
    }
    if (m_Texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(m_Texture));
    if (m_Renderer) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(m_Renderer));
    if (m_Window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    m_Texture = m_Renderer = m_Window = nullptr;
}

uint32_t cSdlWindowPresenter::WindowId() const {
    return m_Window ? SDL_GetWindowID(static_cast<SDL_Window*>(m_Window)) : 0;
}

// Frames are written straight into the streaming texture, kept locked
// between two showings; a frame of another size than the window's is not
// shown (the window keeps the last one).
void cSdlWindowPresenter::Present(const uint32_t* pixels, int width, int height) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Upload || width != m_FrameWidth || height != m_FrameHeight) return;
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(m_Upload) + static_cast<std::ptrdiff_t>(y) * m_UploadPitch,
                        pixels + static_cast<std::size_t>(y) * width, static_cast<std::size_t>(width) * 4);
        m_HasFrame = m_Pending = true;
    }
    FrameHandedOver();
}

// The back buffer is converted straight into the texture the main thread
// shows: one pass over the pixels, no copy between.
void cSdlWindowPresenter::PresentSurface(const Surface& surface, const Palette* palette) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Upload || surface.Width() != m_FrameWidth || surface.Height() != m_FrameHeight) return;
        if (!SurfaceToXrgb(surface, palette, static_cast<uint32_t*>(m_Upload), m_UploadPitch)) return;
        m_HasFrame = m_Pending = true;
    }
    FrameHandedOver();
}

void cSdlWindowPresenter::LockUpload() {
    void* pixels = nullptr;
    int pitch = 0;
    const bool locked = SDL_LockTexture(static_cast<SDL_Texture*>(m_Texture), nullptr, &pixels, &pitch) == 0;
    m_Upload = locked ? pixels : nullptr;
    m_UploadPitch = locked ? pitch : 0;
}

void cSdlWindowPresenter::FrameHandedOver() {
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        listener = m_FrameListener;
    }
    if (listener) listener();
}

// Frames go straight into the window's pixels while the software renderer
// draws the window at the frame's size (not full screen) in the frame's
// format: showing them is then the window's update alone.
bool cSdlWindowPresenter::InPlacePossible() const {
    if (!m_Software || !m_Window) return false;
    SDL_Window* w = static_cast<SDL_Window*>(m_Window);
    if (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) return false;
    int width = 0, height = 0;
    SDL_GetWindowSize(w, &width, &height);
    return width == m_FrameWidth && height == m_FrameHeight;
}

// The texture is unlocked; the window's pixels become where frames go.
bool cSdlWindowPresenter::EnterInPlace() {
    SDL_Surface* s = SDL_GetWindowSurface(static_cast<SDL_Window*>(m_Window));
    if (!s || !s->pixels || s->w != m_FrameWidth || s->h != m_FrameHeight || s->format->format != SDL_PIXELFORMAT_RGB888) {
        m_Software = false;  // pixels of another kind: frames go through the texture from now on
        return false;
    }
    m_Upload = s->pixels;
    m_UploadPitch = s->pitch;
    m_InPlace = true;
    return true;
}

// Back to the texture, which takes the frame the window's pixels hold (SDL
// frees them only when the window's surface is asked for again, which only
// the main thread does, after this) and shows it again.
void cSdlWindowPresenter::LeaveInPlace() {
    const uint8_t* kept = static_cast<const uint8_t*>(m_Upload);
    const int keptPitch = m_UploadPitch;
    m_InPlace = false;
    m_Upload = nullptr;
    LockUpload();
    if (m_Upload && kept && m_HasFrame)
        for (int y = 0; y < m_FrameHeight; ++y)
            std::memcpy(static_cast<uint8_t*>(m_Upload) + static_cast<std::ptrdiff_t>(y) * m_UploadPitch,
                        kept + static_cast<std::ptrdiff_t>(y) * keptPitch, static_cast<std::size_t>(m_FrameWidth) * 4);
    m_Pending = m_HasFrame;
}

// In place, the window is updated while the drawing threads wait (they
// write into its pixels). Otherwise the texture is unlocked (the renderer
// takes the frame written into it), drawn and locked again while the drawing
// threads wait; the window is shown after. A window that may take frames in
// place gets the texture's frame first.
void cSdlWindowPresenter::ShowPending() {
    if (!m_Window) return;
    SDL_Window* w = static_cast<SDL_Window*>(m_Window);
    SDL_Texture* t = static_cast<SDL_Texture*>(m_Texture);
    SDL_Renderer* r = static_cast<SDL_Renderer*>(m_Renderer);
    std::unique_lock<std::mutex> lock(m_Mutex);
    bool inPlace = InPlacePossible();
    if (m_InPlace && !inPlace) LeaveInPlace();
    if (m_InPlace) {
        if (!m_Pending) return;
        m_Pending = false;
        if (SDL_UpdateWindowSurface(w) == 0) return;
        // The window's pixels went stale: this frame goes through the
        // texture, the next call takes the window's new pixels.
        LeaveInPlace();
        inPlace = false;
    }
    if (!m_Pending && !(inPlace && m_HasFrame)) {
        if (inPlace) {
            if (m_Upload) SDL_UnlockTexture(t);
            m_Upload = nullptr;
            if (!EnterInPlace()) LockUpload();
        } else if (!m_Upload) {
            LockUpload();  // a lock that failed is tried again
        }
        return;
    }
    m_Pending = false;
    if (m_Upload) SDL_UnlockTexture(t);
    m_Upload = nullptr;
    // The frame covers the whole output unless the window's shape leaves
    // bars beside it: only then is there anything to clear.
    int outW = 0, outH = 0;
    SDL_Rect view;
    float scaleX = 1, scaleY = 1;
    SDL_GetRendererOutputSize(r, &outW, &outH);
    SDL_RenderGetViewport(r, &view);
    SDL_RenderGetScale(r, &scaleX, &scaleY);
    const bool bars = view.x != 0 || view.y != 0 || view.w * scaleX < outW || view.h * scaleY < outH;
    if (bars) SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
    if (inPlace && EnterInPlace()) {
        SDL_RenderPresent(r);
        return;
    }
    LockUpload();
    lock.unlock();
    SDL_RenderPresent(r);
}

void cSdlWindowPresenter::HandleEvent(const void* sdlEvent) {
    const SDL_Event* e = static_cast<const SDL_Event*>(sdlEvent);
    if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Reset = true;
        m_Pending = m_HasFrame;
    } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED &&
               e->window.windowID == WindowId()) {
        // An uncovered window shows the last frame again.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pending = m_HasFrame;
    }
}

bool cSdlWindowPresenter::TakeDeviceReset() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const bool r = m_Reset;
    m_Reset = false;
    return r;
}

void cSdlWindowPresenter::RunOnMain(const std::function<void()>& call) {
    if (m_Invoker)
        m_Invoker(call);
    else
        call();
}

bool cSdlWindowPresenter::SetDialogMode(bool on) {
    if (!m_Window || !m_FullScreen) return true;
    bool ok = true;
    RunOnMain([&] {
        SDL_Window* w = static_cast<SDL_Window*>(m_Window);
        ok = SDL_SetWindowFullscreen(w, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
    });
    return ok;
}

}  // namespace platform::video
