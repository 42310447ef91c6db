#pragma once
// Bringing the drawing library back after its surfaces were lost.

// "Direct3D": re-creates every texture (blank targets come back with bLost
// set, pictures are reloaded) and lets the fonts refill their caches.
// 1 when the device works again; under "DirectDraw" it only logs.
int DDRestoreSurface();
// "DirectDraw": restores lost screen and system surfaces, reloads pictures,
// sets the palette again and refills the font caches. Always 1.
int DDRestore();
// Tests: the surfaces of the "DirectDraw" path lose their pixels as after a
// mode switch.
void DDLoseSurfacesForTest();
