#pragma once
// The system bitmaps and the three fonts every scene of the Game draws from:
// the table of the 69 system bitmaps with their surfaces, and the fonts with
// their digit strips. The start-up loads them; the play scene loads its own
// entries and the stage's backgrounds into them and releases them again.
#include "game/video/dd_font.h"
#include "game/video/dd_types.h"

constexpr int kSystemBitmapCount = 69;
extern DDSURFACEDATA g_SystemSurfaces[kSystemBitmapCount];
extern DDLOADDATA g_SystemBitmaps[kSystemBitmapCount];

// The three fonts: 0 small, 1 main, 2 large.
extern Font* const g_Fonts;
extern DDSURFACEDATA g_FontSurfaces[3];
extern FONTDESC g_FontDescs[3];
extern DDLOADDATA g_FontSurfaceDescs[3];

// The entry a system bitmap draws from on the renderer path (start-up links
// them there): 3 from 2, 22..39 from 4..21, 41 from 40, 44 from 43, 68 from
// 67; -1 for an entry with a texture of its own.
int SystemBitmapLinkSource(int entry);

// Loads the entries a scene cannot go on without (DDLoadSystemSurfaces). A
// failure, which the load has told in a box, asks the close as one for bad
// data; `what` names the entries for the log.
bool LoadSystemBitmapsOrClose(const int* entries, int count, const char* what);
