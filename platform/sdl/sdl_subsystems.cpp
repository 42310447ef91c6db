#include "platform/sdl/sdl_subsystems.h"

#include <SDL.h>

namespace platform::sdl {

bool StartSubsystems(uint32_t flags) {
    // Read when the event subsystem starts, whichever subsystem brings it up
    // first; overriding, so that no SDL_NO_SIGNAL_HANDLERS=0 in the
    // environment brings the handlers back.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(flags) == 0;
}

}  // namespace platform::sdl
