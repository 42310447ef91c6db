#pragma once
// The drawing library's state and start-up: both drawing paths, chosen at
// DDInit and fixed for the run. Every function takes the "Direct3D" branch
// when the device record exists, the "DirectDraw" branch otherwise.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "game/video/dd_types.h"
#include "lib/win_types.h"

namespace platform::video {
class cFramePresenter;
}

// Library state.
extern int bD3D;
extern win::HWND hWnd;
extern int dwWidth, dwHeight, dwBpp, dwBytesPerPixel;
extern int nWindowMode;  // 0 full screen, 1 windowed
extern int bVSync;
extern int nBackBufferCount;
extern int dwRefreshRate;
extern int bSetRefresh;
extern DDSURFACEDATA* lpSystemSD;
extern DDLOADDATA* lpSystemTable;
extern int nSystemCount;
extern uint8_t bInitialised;
extern uint32_t dwColorKey;
extern DDMODEDATA* lpModeData;
extern D3DDEVICEDATA* lpDeviceData;
extern platform::video::Palette* lpDDPalette;
extern PIXELFORMATINFO BackBufferInfo, TextureInfo;
extern DDSURFACEDATA BackBuffer, VirBackBuffer, WorkSD, PrimarySD, SysWorkSD;
extern PALETTEENTRY PalEntries[256];
extern PALETTEENTRY PalCurrent[256];
// Every "Direct3D" surface made with a texture (not BackBuffer); the device
// restore walks it.
struct cSurfaceListEntry {
    DDSURFACEDATA* sd;
    int nTexNo;  // follows the record when its container moves it
};
extern std::list<cSurfaceListEntry> DDSurfaceList;

bool DDInit(int d3d, win::HWND window, int width, int height, int bpp, int vsync, int windowMode,
            int backBufferCount, int refreshRate, int setRefresh, DDSURFACEDATA* systemSurfaces,
            DDLOADDATA* systemTable, int systemCount);
void DDRelease();
int DDUseVirBackBuffer(int on);
int DDRedirectBackBuffer(DDSURFACEDATA** surface);
int DDCopyVirBackBuffer(DDSURFACEDATA* destination, DDSURFACEDATA* source);
// "Direct3D" end of frame: 0 only when the device is lost.
int DDPresent();
// "DirectDraw" end of frame (the flip): the back buffer goes to the screen.
int DDFlip();
int DDBeginScene();
void DDSetDiffuse(uint32_t diffuse);
void DDResetDiffuse();
void DDSetColorOp(int op);
void DDResetColorOp();
void DDResetAlphaOp();
bool DDCheckInitResult(int code);

// Whoever shows finished frames (not owned; null drops them).
void DDSetPresenter(platform::video::cFramePresenter* presenter);
platform::video::cFramePresenter* DDGetPresenter();

// The renderer of the "Direct3D" path (null under "DirectDraw").
platform::video::Renderer* DDDevice();
// Every drawing call that can fail goes through here: a failure is written
// to the error log as "<call> Err", once per kind of call between two
// starts (a frame repeats it sixty times a second). Answers ok.
bool DDDrawn(bool ok, const char* call);
// The pixel format of textures / of the back buffer (platform::video::PixelFormat).
platform::video::PixelFormat DDTextureFormat();
platform::video::PixelFormat DDBackBufferFormat();
// The pixel format of "DirectDraw" surfaces.
platform::video::PixelFormat DDScreenFormat();

// The back buffer as it is now, as 0x00RRGGBB rows (the headless driver's
// reads); false before DDInit.
bool DDReadBackBuffer(std::vector<uint32_t>& pixels, int& width, int& height);

// Tests: the next renderer start fails as a broken device would.
void DDFailNextRendererStartForTest();
// Tests: the device is lost as after a display reset.
void DDLoseDeviceForTest();
