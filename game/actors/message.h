#pragma once
// The message window: one timed overlay of the play scene's message list,
// drawn once a frame on top of the stage until it reports that it has
// finished. Four kinds: an invisible wait timer (the game wait), a text
// window in font 1 (the message command), and a 16 x 16 icon or accessory
// mark that rises above a character. A text window renders its text once
// into a surface of the scene's message-surface list; its text may show
// common and stage variables ("#C1.", "#S2_3z."), expanded once or again at
// a fixed interval.
#include <cstdint>
#include <optional>
#include <string>

class cChara;
struct DDSURFACEDATA;
struct DDLOADDATA;

// Kinds of message.
constexpr int kMessageWait = 0;
constexpr int kMessageText = 1;
constexpr int kMessageIcon = 2;
constexpr int kMessageMark = 3;

// How long a message shows.
constexpr int kShowUntilKey = 0;        // "進行キーが押されるまで表示"
constexpr int kShowUntilStageEnd = 1;   // "ステージ終了まで表示"
constexpr int kShowForTime = 2;         // "時間で指定"

// Position modes: 0 the screen's centre; 1 to 3 above, below or on the
// character that runs the flow, 4 to 6 the same for the hero (the creator
// puts the character in the target); 7 screen coordinates in blocks; 8
// stage coordinates in blocks. A mode above 8 is taken as 0.

// What a message is made of.
struct sMessageArgs {
    int32_t kind = kMessageWait;
    std::optional<std::string> text;  // none keeps the text a reset message has
    int32_t iconType = 0;             // kind 2: what DrawCellIcon draws
    int32_t iconIndex = 0;
    int32_t iconSubIndex = 0;
    uint32_t positionMode = 0;
    int32_t blockX = 0;  // modes 7 and 8
    int32_t blockY = 0;
    int32_t offsetX = 0;  // dots added to the position
    int32_t offsetY = 0;
    int32_t clamp = 0;          // keep the window inside the screen
    int32_t fixedOnScreen = 0;  // "画面に追従する（スクロールしても位置が変わらない）"
    int32_t showUntil = kShowUntilKey;
    int32_t frames = 0;         // kShowForTime
    // The time also counts on draws made outside the running play (the
    // message command's "一時停止", the wait timer, the tally mark).
    int32_t countsWhilePaused = 0;
    cChara* target = nullptr;   // modes 1 to 6, kinds 2 and 3
    int32_t noZoom = 0;
    int32_t expand = 0;         // expand the '#' escapes
    int32_t refresh = 0;        // and again every refreshInterval frames
    int32_t refreshInterval = 0;
    int32_t window = 0;         // a framed box behind the text
    int32_t hasId = 0;
    int32_t id = 0;
};

class cMessage {
public:
    // A new message; a text window gets its surface.
    explicit cMessage(const sMessageArgs& args);
    // The same values on an existing message, whose surface is kept and
    // rendered again (the owner resets only a window of the same size).
    void Reset(const sMessageArgs& args);
    void Setup(const sMessageArgs& args, bool reuseSurface);
    // One frame on dest; outsidePlay is set for draws made while the play is
    // held (pause, waits, other phases). 1 when the message has finished and
    // is to be dropped; a text window has then given its surface back.
    int Draw(DDSURFACEDATA* dest, int outsidePlay);
    // A colour-keyed surface of the window's size in the scene's message
    // surfaces; a failure asks the main window to close.
    void CreateSurface();
    // Renders the text (in its box, with the window flag) into the surface.
    void Render(DDSURFACEDATA* surface);
    // Gives the surface back to the scene's lists (the owner does this when
    // it drops a message that has not finished by itself).
    void ReleaseSurface();

    // A copy would share the surface.
    cMessage(const cMessage&) = delete;
    cMessage& operator=(const cMessage&) = delete;

    DDSURFACEDATA* m_pSurface = nullptr;   // kind 1: in the scene's message surfaces
    DDLOADDATA* m_pSurfaceLoad = nullptr;  // its creation arguments
    int32_t m_nKind = kMessageWait;
    std::string m_strText;    // shown (escapes expanded)
    std::string m_strSource;  // as given
    int32_t m_nIconType = 0;
    int32_t m_nIconIndex = 0;
    int32_t m_nIconSubIndex = 0;
    int32_t m_bExpand = 0;
    int32_t m_bRefresh = 0;
    int32_t m_nRefreshInterval = 0;
    int32_t m_bWindow = 0;
    uint32_t m_nPositionMode = 0;
    int32_t m_nBlockX = 0;
    int32_t m_nBlockY = 0;
    int32_t m_nOffsetX = 0;
    int32_t m_nOffsetY = 0;
    int32_t m_nWidth = 0;   // kind 1: MeasureMessageText; 16 x 16 (kinds 2, 3)
    int32_t m_nHeight = 0;
    int32_t m_bClamp = 0;
    int32_t m_nShowUntil = kShowUntilKey;
    int32_t m_bFixedOnScreen = 0;
    int32_t m_bLatched = 0;  // the first position was kept
    int32_t m_nLatchedX = 0; // stage dots for modes 0 and 7, screen dots otherwise
    int32_t m_nLatchedY = 0;
    int32_t m_bHasId = 0;
    int32_t m_nId = 0;
    cChara* m_pTarget = nullptr;
    int32_t m_nFramesLeft = 0;
    int32_t m_bCountsWhilePaused = 0;
    int32_t m_bZoom = 0;         // opens with a zoom-in of nine draws
    double m_dZoomCounter = 0;

private:
    // The window's top-left on the screen; false when it has lost its place
    // (its character left play and no position was kept).
    bool Place(int& x, int& y);
    void PositionOf(unsigned mode, int& x, int& y) const;
    void RefreshText();
};

// Expands the escapes "#" [number, 'C' common or 'S' stage, in any order]
// ["_" digit count, 'Z' zero fill, 'P' plus sign] ["."] in place. An escape
// without a variable of 1 to 255 stays as written.
void ExpandMessageVariables(std::string& text);
// The size of a message's surface for the text: the text in font 1 and 1
// dot each way, or with a window the window around the text (its frame on
// the surface's edge).
void MeasureMessageText(const std::string& text, bool window, int& width, int& height);
