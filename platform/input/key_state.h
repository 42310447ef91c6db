#pragma once
// Which keys are held down now, by virtual key: the stand-in for asking the
// system for a key's state at any moment. The main thread keeps the table
// from the window's key events; any thread reads it.

namespace platform::input {

// Main thread: a key of the window went down or up. Codes outside 1..255 are
// ignored.
void SetKeyDown(int virtualKey, bool down);
// Any thread: the key is held now.
bool IsKeyDown(int virtualKey);
// Every key up (a new run, or the window lost the keyboard).
void ReleaseAllKeys();

}  // namespace platform::input
