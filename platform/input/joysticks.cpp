#include "platform/input/joysticks.h"

#include <SDL.h>

#include <atomic>

#include "platform/sdl/sdl_subsystems.h"

namespace platform::input {

namespace {

// What any thread reads of one joystick slot.
struct sSnapshot {
    std::atomic<bool> open{false};
    std::atomic<uint32_t> x{32768};
    std::atomic<uint32_t> y{32768};
    std::atomic<uint32_t> buttons{0};
};

sSnapshot g_Snapshots[kMaxJoysticks];
// Main thread only.
SDL_Joystick* g_Handles[kMaxJoysticks] = {};
int g_OpenCount = 0;
bool g_Started = false;

// SDL gives -32768..32767; the pad works in 0..65535.
uint32_t AxisValue(SDL_Joystick* joystick, int axis) {
    if (axis >= SDL_JoystickNumAxes(joystick)) return 32768;
    return static_cast<uint32_t>(SDL_JoystickGetAxis(joystick, axis) + 32768);
}

void CloseAll() {
    for (int i = 0; i < kMaxJoysticks; ++i) {
        g_Snapshots[i].open = false;
        if (g_Handles[i]) SDL_JoystickClose(g_Handles[i]);
        g_Handles[i] = nullptr;
    }
    g_OpenCount = 0;
}

// Opens the joysticks in device order, so joystick j is SDL's device j.
void OpenAll() {
    CloseAll();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count && i < kMaxJoysticks; ++i) g_Handles[i] = SDL_JoystickOpen(i);
    g_OpenCount = count < kMaxJoysticks ? count : kMaxJoysticks;
}

bool DevicesChanged() {
    const int count = SDL_NumJoysticks();
    if ((count < kMaxJoysticks ? count : kMaxJoysticks) != g_OpenCount) return true;
    for (int i = 0; i < g_OpenCount; ++i)
        if (g_Handles[i] && !SDL_JoystickGetAttached(g_Handles[i])) return true;
    return false;
}

}  // namespace

bool StartJoysticks() {
    if (g_Started) return true;
    // RefreshJoysticks reads them once a pump of the main thread; SDL's event
    // pump, which runs in the same pump, would read them (and look for new
    // ones) a second time.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (!platform::sdl::StartSubsystems(SDL_INIT_JOYSTICK)) return false;
    g_Started = true;
    OpenAll();
    RefreshJoysticks();
    return true;
}

void RefreshJoysticks() {
    if (!g_Started) return;
    SDL_JoystickUpdate();
    if (DevicesChanged()) OpenAll();
    for (int i = 0; i < g_OpenCount; ++i) {
        SDL_Joystick* joystick = g_Handles[i];
        sSnapshot& s = g_Snapshots[i];
        if (!joystick) {
            s.open = false;
            continue;
        }
        s.x = AxisValue(joystick, 0);
        s.y = AxisValue(joystick, 1);
        uint32_t buttons = 0;
        const int count = SDL_JoystickNumButtons(joystick);
        for (int b = 0; b < 8 && b < count; ++b)
            if (SDL_JoystickGetButton(joystick, b)) buttons |= 1u << b;
        s.buttons = buttons;
        s.open = true;
    }
}

void StopJoysticks() {
    if (!g_Started) return;
    CloseAll();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    g_Started = false;
}

bool ReadJoystick(int index, sJoystickReading& reading) {
    if (index < 0 || index >= kMaxJoysticks) return false;
    const sSnapshot& s = g_Snapshots[index];
    if (!s.open) return false;
    reading.x = s.x;
    reading.y = s.y;
    reading.buttons = s.buttons;
    return true;
}

}  // namespace platform::input
