#pragma once
// Every SDL subsystem of the programs starts here. Starting the audio, the
// video or the joysticks brings up SDL's event subsystem, which would catch
// SIGINT and SIGTERM (while they are still at their default) and turn them
// into a quit event; only a program that reads SDL's events sees that, so the
// Editor, which never does, would outlive both. Started here, SDL leaves the
// signals as the process set them: their default ends it, and the Game
// catches SIGTERM itself (platform::CatchTerminateRequests).
#include <cstdint>

namespace platform::sdl {

// SDL_InitSubSystem(flags) without SDL's signal handlers. False when a
// subsystem did not start (SDL_GetError says why).
bool StartSubsystems(uint32_t flags);

}  // namespace platform::sdl
