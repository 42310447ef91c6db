#pragma once
// The one audio device of the program. It is opened once and its callback
// mixes every source of the main mixer. Without a device (no sound card, or
// the dummy driver refusing) nothing fails: sources stay in the mixer and
// nobody hears them.
//
// While nothing sounds (no source of the main mixer reports IsSounding after a
// block) the output pauses itself, so a program at rest costs no mixing; the
// blocks it would have mixed were silent, so nothing is heard to stop. A
// source that begins to sound calls WakeOutput once its new state is set, and
// the next block mixes it from its first frame. A paused SDL device still
// wakes its thread for every block; a program whose sounds are occasional
// (the Editor's previews) lets it rest, closed, after a while of pause.
#include <string>
#include <vector>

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
// Any thread but the mixing one. Resumes a paused output; cheap when it runs.
void WakeOutput();
// Whether the open output is paused because nothing sounds (resting too).
bool OutputIsPaused();
// After the device has been paused for millis (0, the default: never), it is
// closed until WakeOutput opens it again, before the sound that woke it is
// mixed. The output stays open for the program meanwhile.
void SetOutputRest(int millis);
bool OutputIsResting();

// What OpenOutput opens. The programs keep the sound card. Tests choose the
// null output: it has no thread and mixes only when AdvanceOutput asks, so
// voice positions, endings and music timing follow the test, never a clock.
enum class eOutputKind { Device, Null };
// Closes what is open; the next OpenOutput opens the kind chosen.
void SelectOutput(eOutputKind kind);
// With the null output open: mixes the next frames of the main mixer as the
// device's callback would (silence while paused), into mixed (interleaved
// stereo) unless it is null. false, mixing nothing, when no null output is
// open.
bool AdvanceOutput(int frames, std::vector<float>* mixed = nullptr);

}  // namespace platform::audio
