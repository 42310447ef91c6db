#pragma once
// Which keys are down, by virtual key: the stand-in for asking the system for
// a key's state at any moment. The main thread keeps the table from the
// window's key events; any thread reads it.
//
// A key pressed and released between two polls of the game would never be
// seen held. So every press is also remembered until the next poll
// (`TakeKeyPoll`, once a frame by the thread that runs the frame): a key
// counts as down for a poll when it is held then or was pressed since the
// poll before, and stays so for every read until the next poll.

namespace platform::input {

// Main thread: a key of the window went down or up. Codes outside 1..255 are
// ignored.
void SetKeyDown(int virtualKey, bool down);
// The thread that runs the frame, before the frame reads any key: the keys
// held now or pressed since the previous poll count as down until the next.
void TakeKeyPoll();
// Any thread: the key is held now, or counted as down at the last poll.
bool IsKeyDown(int virtualKey);
// Every key up, no press remembered (a new run, or the window lost the
// keyboard).
void ReleaseAllKeys();

}  // namespace platform::input
