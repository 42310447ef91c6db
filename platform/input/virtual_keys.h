#pragma once
// The one table between the Windows virtual-key codes the Game works with
// (the key configuration stores them) and SDL's keyboard scancodes. A key
// event of the window becomes a virtual key here and nowhere else.

namespace platform::input {

// The virtual key of an SDL scancode; 0 for a key the table does not hold.
// Left and right Shift, Control and Alt give the one shared code of each, as
// the window's key messages always did.
int VirtualKeyFromScancode(int scancode);
// The (left, where there are two) scancode of a virtual key; 0 when none.
int ScancodeFromVirtualKey(int virtualKey);

}  // namespace platform::input
