#pragma once
// The one audio device of the program. It is opened once and its callback
// mixes every source of the main mixer. Without a device (no sound card, or
// the dummy driver refusing) nothing fails: sources stay in the mixer and
// nobody hears them.
#include <string>

#include "platform/audio/mixer.h"

namespace platform::audio {

// The program's mixer; it exists whether or not a device is open.
Mixer& MainMixer();
// Opens the device unless it is already open (any thread). A failed attempt is
// remembered and not repeated until CloseOutput: false, with the reason.
bool OpenOutput(std::string* error = nullptr);
bool OutputIsOpen();
// Stops the callback and closes the device; programs call it at shutdown,
// after which OpenOutput may try again.
void CloseOutput();

}  // namespace platform::audio
