#pragma once
// The records of the Game's drawing library: surfaces, their creation
// arguments, palette entries, pixel-format descriptors and the records of the
// two drawing paths ("Direct3D": the software renderer with its textures;
// "DirectDraw": plain pixel surfaces with the library's own loops).
#include <cstdint>
#include <string>

namespace platform::video {
class Surface;
class Texture;
class Renderer;
class Palette;
enum class PixelFormat;
}  // namespace platform::video

struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
};
constexpr uint8_t PC_RESERVED = 0x01;
constexpr uint8_t PC_EXPLICIT = 0x02;

// A component of a pixel is (pixel >> shift) & maximum.
struct PIXELFORMATINFO {
    uint32_t dwRShift = 0, dwGShift = 0, dwBShift = 0, dwAShift = 0;
    uint32_t dwRMax = 0, dwGMax = 0, dwBMax = 0, dwAMax = 0;
};

// Texture-stage colour operations the blits use (the renderer's numbering).
constexpr int D3DTOP_SELECTARG1 = 2;
constexpr int D3DTOP_SELECTARG2 = 3;
constexpr int D3DTOP_MODULATE = 4;
constexpr int D3DTOP_ADD = 7;
constexpr int D3DTOP_SUBTRACT = 10;
constexpr int D3DTOP_BLENDFACTORALPHA = 14;

// The "Direct3D" part of a surface: its texture and the system copy through
// which a render target is read and written.
struct D3DTEXTUREDATA {
    int nTexNo = 0;
    // The renderer's back buffer, for BackBuffer only (not owned).
    platform::video::Surface* lpSurface = nullptr;
    platform::video::Surface* lpSystemSurface = nullptr;  // owned
    platform::video::Texture* lpTexture = nullptr;        // owned
    int nDescWidth = 0;
    int nDescHeight = 0;
    int bSystemMem = 0;
    int bColorKey = 0;
    int bRenderTarget = 0;
};

// The "DirectDraw" part: a plain surface in the screen's format and, when
// asked for, the palette index of every pixel.
struct DDSURFACEPART {
    platform::video::Surface* lpDDSurface = nullptr;  // owned
    uint8_t* lpIndexMap = nullptr;                     // owned, pitch-in-pixels x height
    int bLostSurface = 0;  // the surface lost its pixels (a mode switch)
};

// A surface record. Records are plain values owned by their containers; the
// library creates and releases what they point to (DDCreateSurface...,
// DDReleaseSurface).
struct DDSURFACEDATA {
    D3DTEXTUREDATA* lpDT = nullptr;
    DDSURFACEPART* lpDDData = nullptr;
    std::string szType;
    int nWidth = 0;
    int nHeight = 0;
    int nTexWidth = 0;
    int nTexHeight = 0;
    std::string szFileName;
    int nMemory = 0;
    int nMirrorW = 0;
    int nMirrorH = 0;
    DDSURFACEDATA* lpAlias = nullptr;
    int bLost = 0;
};

// The creation arguments of a surface ("E" creates a blank one).
struct DDLOADDATA {
    std::string szFileName;
    int bColorKey = 0;
    int nMemory = 0;
    int bSysTexture = 0;
    int bNoTexture = 0;
    int bIndexMap = 0;
    int bMayFail = 0;
    int nMirrorW = 0;
    int nMirrorH = 0;
    int nWidth = 0;
    int nHeight = 0;
    DDLOADDATA() = default;
    DDLOADDATA(const std::string& file, int colorKey, int memory, int sysTexture, int noTexture, int indexMap,
               int mayFail, int mirrorW, int mirrorH, int width, int height)
        : szFileName(file), bColorKey(colorKey), nMemory(memory), bSysTexture(sysTexture), bNoTexture(noTexture),
          bIndexMap(indexMap), bMayFail(mayFail), nMirrorW(mirrorW), nMirrorH(mirrorH), nWidth(width),
          nHeight(height) {}
};

// The record of the "DirectDraw" path.
struct DDMODEDATA {
    uint8_t cbKey32[3] = {0, 0, 0};  // blue, green, red
    uint8_t cbKey16[3] = {0, 0, 0};  // blue, green, red (written by the game shell)
    int nNextId = 0;
};

// The record of the "Direct3D" path.
struct D3DDEVICEDATA {
    int fmtBackBuffer = 0;  // platform::video::PixelFormat
    int fmtTexture = 0;
    int nMaxTextureWidth = 0;
    int nMaxTextureHeight = 0;
    int bPow2 = 0;
    int bSquareOnly = 0;
    int bVirBackBuffer = 0;
    DDSURFACEDATA* lpTarget = nullptr;
    int bCopyingVir = 0;
    uint8_t cbKey32[3] = {0, 0, 0};
    uint8_t cbKey16[3] = {0, 0, 0};
    uint32_t dwKeyTex32 = 0;
    uint32_t dwKeyBack32 = 0;
    uint16_t wKeyTex16 = 0;
    uint16_t wKeyBack16 = 0;
    int bSceneOpen = 0;
    uint32_t dwDiffuse = 0xFFFFFFFF;
    int dwColorOp = D3DTOP_MODULATE;
    int dwAlphaOp = D3DTOP_MODULATE;
    int nNextTexture = 0;
    std::string strTextureError;
    bool bDeviceLost = false;  // the display was reset; DDRestoreSurface brings it back
};
