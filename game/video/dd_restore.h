#pragma once
#include "game/video/dd_types.h"
// Bringing the drawing library back after its surfaces were lost.

// "Direct3D": re-creates every texture (blank targets come back with bLost
// set, pictures are reloaded) and lets the fonts refill their caches.
// 1 when the device works again; under "DirectDraw" it only logs.
int DDRestoreSurface();
// "DirectDraw": restores lost screen and system surfaces, reloads pictures,
// sets the palette again and refills the font caches. Always 1.
int DDRestore();
// "DirectDraw": the surface lost its pixels (a mode switch).
bool DDIsSurfaceLost(const DDSURFACEDATA& sd);
// "DirectDraw": brings one surface of an owner's list back. A surface that
// was not lost, or lives in system memory, needs nothing more; otherwise
// bLost tells its owner it came back, and a picture is read again (false
// when that fails).
bool DDRestoreLostSurface(DDSURFACEDATA* sd);
// Tests: the surfaces of the "DirectDraw" path lose their pixels as after a
// mode switch.
void DDLoseSurfacesForTest();
