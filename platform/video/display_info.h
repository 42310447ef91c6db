#pragma once
// Facts about the display and the drawing library for the video report.
#include <string>

namespace platform::video {

// "SDL 2.26.5": the version of the linked library.
std::string LibraryVersionText();
// The SDL video driver in use ("x11", "wayland", "dummy"); empty when none.
std::string VideoDriverName();
// The refresh rate of the first display in Hz; 0 when unknown.
int DisplayRefreshRate();
// The desktop's colour depth in bits per pixel: 8, 16 or 32. A 24-bit
// desktop counts as 32 (X11 and the dummy driver report the 32-bit pixels
// of a true-colour desktop as 24-bit RGB); 32 when it cannot be read.
int DesktopBitsPerPixel();
// Total and free memory in bytes: the software renderer draws in it.
void DrawingMemory(unsigned long long* total, unsigned long long* available);

}  // namespace platform::video
