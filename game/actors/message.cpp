/*
 * Runs the play scene's timed overlays, along with the '#' variable escapes shown in their text.
 * Setup copies the arguments, expands escapes once, measures the text and renders it into a
 * surface held in the scene's message lists. Each frame Draw counts down a timed message and can
 * re-expand the text at an interval. It then asks Place, which uses PositionOf, for a screen spot,
 * and blits a mark, an icon, a growing empty box or the text surface. Draw returns 1 once the
 * message ends, after giving back its surface. ReadEscape parses an escape, EscapeValue looks up a
 * common or stage variable, and FormatEscape writes the digits.
 */
#include "game/actors/message.h"

#include <cstdlib>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/graphic_cells.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_story.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_font.h"
#include "game/video/dd_surface.h"
#include "lib/app_hooks.h"
#include "platform/text/cp932.h"

namespace {

constexpr int kAccessorySheet = 49;  // "bmp\Accessory.bmp": the mark at (0, 48)
constexpr int kIconSide = 16;
constexpr int kStatusBarHeight = 20;  // the top lines the status bar covers
constexpr int kZoomDraws = 10;        // the text shows from this draw on
constexpr int kLastVariable = 255;

// Font 1 of the scene's fonts, or null with no scene or no fonts; callers then skip measuring and
// drawing.
Font* MessageFont() { return g_pPlayScene && g_pPlayScene->m_pFonts ? &g_pPlayScene->m_pFonts[1] : nullptr; }

// ---- escapes ----

struct sEscape {
    // -1 means no number was read; EscapeValue rejects it.
    int64_t number = -1;  // none
    bool common = false;
    bool stage = false;
    int digits = -1;  // none given
    bool zeroFill = false;
    bool plus = false;
    std::size_t end = 0;  // one past its last character
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the escape whose '#' is at `hash`.
sEscape ReadEscape(const std::string& s, std::size_t hash) {
    sEscape e;
    bool options = false;
    std::size_t i = hash + 1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (!options) {
            // Digits build the number, capped at 1000000, which is out of range and so never names
            // a variable. Example: "#C12." gives 12.
            if (IsDigit(c))
                e.number = std::min<int64_t>(std::max<int64_t>(e.number, 0) * 10 + (c - '0'), 1000000);
            else if (c == 'C' || c == 'c')
                e.common = true;
            else if (c == 'S' || c == 's')
                e.stage = true;
            else if (c == '_')
                options = true;
            else
                break;
        } else {
            // Each digit after '_' replaces the count, so "_12" asks for 2 digits.
            if (IsDigit(c))
                e.digits = c - '0';
            else if (c == 'Z' || c == 'z')
                e.zeroFill = true;
            else if (c == 'P' || c == 'p')
                e.plus = true;
            else
                break;
        }
    }
    // A trailing '.' is swallowed as the terminator. Without one, the escape ends before the first
    // character that does not fit.
    e.end = i < s.size() && s[i] == '.' ? i + 1 : i;
    return e;
}

// The variable the escape names, when it names one.
bool EscapeValue(const sEscape& e, int32_t& value) {
    if (e.number < 1 || e.number > kLastVariable) return false;
    const int n = static_cast<int>(e.number);
    // When both 'C' and 'S' are given, the common variable wins.
    if (e.common) {
        value = g_Story.m_CommonVars.At(n);
        return true;
    }
    // Stage variables need a play scene. An escape with neither letter resolves to nothing and
    // stays as written.
    if (e.stage && g_pPlayScene) {
        value = g_pPlayScene->m_vStageVars.At(n);
        return true;
    }
    return false;
}

std::string FormatEscape(const sEscape& e, int32_t value) {
    // Taking the magnitude in 64 bits keeps the most negative int32 from overflowing.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(value));
    std::string digits = std::to_string(magnitude);
    // Pads with zeros to the digit count. Example: value 7 with "_3" gives "007".
    if (e.digits > static_cast<int>(digits.size())) digits.insert(0, e.digits - digits.size(), '0');
    if (!e.zeroFill)
        for (std::size_t i = 0; i + 1 < digits.size() && digits[i] == '0'; ++i) digits[i] = ' ';
    // The sign goes before any padding. Example: -7 with "_3" gives "-  7". '+' appears only on
    // values of 0 and above.
    if (value < 0) return "-" + digits;
    if (e.plus) return "+" + digits;
    return digits;
}

}  // namespace

void ExpandMessageVariables(std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Both bytes of a double-byte character are skipped, so a second byte is never read as
        // '#'.
        if (platform::IsDbcsPair(text.data(), text.size(), i)) {
            i += 2;
            continue;
        }
        // A '#' that is the last character stays as written.
        if (text[i] != '#' || i + 1 >= text.size()) {
            ++i;
            continue;
        }
        const sEscape e = ReadEscape(text, i);
        int32_t value = 0;
        // With no variable, only the '#' is passed over; what follows is scanned again as text.
        if (!EscapeValue(e, value)) {
            ++i;
            continue;
        }
        const std::string shown = FormatEscape(e, value);
        // Replaces the text from '#' through the escape's end. Scanning resumes after the inserted
        // digits, so they are never scanned again.
        text.replace(i, e.end - i, shown);
        i += shown.size();
    }
}

void MeasureMessageText(const std::string& text, bool window, int& width, int& height) {
    width = height = 0;
    Font* font = MessageFont();
    if (font) font->Measure(text, &width, &height);
    // Without a window the edge is 1 dot. Example: text measuring 100 x 12 gives a 102 x 14
    // surface. With no font the size is only the edges.
    const int edge = window && font ? font->TextWindowOutset() : 1;
    width += 2 * edge;
    height += 2 * edge;
}

// ---- the message ----

cMessage::cMessage(const sMessageArgs& args) { Setup(args, false); }

void cMessage::Reset(const sMessageArgs& args) { Setup(args, true); }

void cMessage::Setup(const sMessageArgs& a, bool reuseSurface) {
    m_nKind = a.kind;
    // With no text given, both strings stay as they were, which is how Reset keeps its text.
    if (a.text) m_strText = m_strSource = *a.text;
    m_nIconType = a.iconType;
    m_nIconIndex = a.iconIndex;
    m_nIconSubIndex = a.iconSubIndex;
    m_nPositionMode = a.positionMode;
    m_nBlockX = a.blockX;
    m_nBlockY = a.blockY;
    m_nOffsetX = a.offsetX;
    m_nOffsetY = a.offsetY;
    m_bClamp = a.clamp;
    m_bFixedOnScreen = a.fixedOnScreen;
    m_nShowUntil = a.showUntil;
    m_nFramesLeft = a.frames;
    m_bCountsWhilePaused = a.countsWhilePaused;
    m_pTarget = a.target;
    m_bExpand = a.expand;
    m_bRefresh = a.refresh;
    m_nRefreshInterval = a.refreshInterval;
    m_bWindow = a.window;
    m_bHasId = a.hasId;
    m_nId = a.id;
    m_bLatched = 0;
    // Only the shown copy is expanded; m_strSource keeps the escapes for RefreshText.
    if (m_bExpand) ExpandMessageVariables(m_strText);
    if (m_nKind == kMessageText) {
        MeasureMessageText(m_strText, m_bWindow != 0, m_nWidth, m_nHeight);
    } else if (m_nKind == kMessageIcon || m_nKind == kMessageMark) {
        m_nWidth = m_nHeight = kIconSide;
    }
    // The zoom-in opens only windows that wait for the key and do not ask for noZoom.
    m_bZoom = m_nShowUntil == kShowUntilKey && a.noZoom == 0 ? 1 : 0;
    m_dZoomCounter = 0;
    if (m_nKind == kMessageText) {
        // Reset renders into the surface it already has, so its size must still match.
        if (!reuseSurface) CreateSurface();
        Render(m_pSurface);
    } else {
        m_pSurface = nullptr;
        m_pSurfaceLoad = nullptr;
    }
}

void cMessage::CreateSurface() {
    if (!g_pPlayScene) return;
    cPlaySceneBase& scene = *g_pPlayScene;
    // The surface path's choice of system memory when little video memory is
    // free has no meaning here: every surface lives in memory alike.
    const bool made = DDAddListSurface(scene.m_lstMessageSurfaces, scene.m_lstMessageLoads, m_nWidth, m_nHeight, 1, 0);
    // The new surface is taken as the last entry of each list.
    m_pSurface = &scene.m_lstMessageSurfaces.back();
    m_pSurfaceLoad = &scene.m_lstMessageLoads.back();
    if (!made) RequestMainWindowClose();
}

void cMessage::ReleaseSurface() {
    // The surface goes back to the lists only when a scene exists; the pointers are cleared either
    // way.
    if (m_pSurface && g_pPlayScene)
        DDRemoveListSurface(g_pPlayScene->m_lstMessageSurfaces, g_pPlayScene->m_lstMessageLoads, m_pSurface);
    m_pSurface = nullptr;
    m_pSurfaceLoad = nullptr;
}

void cMessage::Render(DDSURFACEDATA* surface) {
    Font* font = MessageFont();
    if (!surface || !font) return;
    if (m_bWindow) {
        // The window around the text fills the surface; its frame runs along the edge.
        const int inset = font->TextWindowOutset();
        font->DrawWindowText(surface, inset, inset, 0, 0, m_strText, 0);
    } else {
        // Without a window the surface is cleared to palette index 0 first. The text is then drawn
        // at (1, 1), matching the 1-dot edge from MeasureMessageText.
        DDFillPal(surface, 0);
        font->DrawText(surface, 1, 1, m_strText);
    }
}

void cMessage::RefreshText() {
    std::string fresh = m_strSource;
    ExpandMessageVariables(fresh);
    // When the variables give the same text, nothing is redrawn.
    if (fresh == m_strText) return;
    m_strText = fresh;
    int w, h;
    MeasureMessageText(m_strText, m_bWindow != 0, w, h);
    // A new size replaces the surface; the same size is redrawn in place.
    if (w != m_nWidth || h != m_nHeight) {
        m_nWidth = w;
        m_nHeight = h;
        ReleaseSurface();
        CreateSurface();
    }
    Render(m_pSurface);
}

void cMessage::PositionOf(unsigned mode, int& x, int& y) const {
    const cPlaySceneBase& scene = *g_pPlayScene;
    const int64_t w = m_nWidth, h = m_nHeight;
    if (mode == 7) {
        // Screen blocks of 32 dots. Example: block 2 with offset 5 gives 69.
        x = SatInt(int64_t{m_nBlockX} * 32 + m_nOffsetX);
        y = SatInt(int64_t{m_nBlockY} * 32 + m_nOffsetY);
    } else if (mode == 8) {
        // Stage blocks shifted by the axis margin, minus the scroll, give screen dots.
        x = TruncToInt((double(scene.m_AxisX.m_nMargin) + m_nBlockX) * 32 + m_nOffsetX - scene.m_AxisX.m_dPos);
        y = TruncToInt((double(scene.m_AxisY.m_nMargin) + m_nBlockY) * 32 + m_nOffsetY - scene.m_AxisY.m_dPos);
    } else if (mode >= 1 && mode <= 6) {
        // Place checks that the target is in play before any of these modes are used.
        const cChara& t = *m_pTarget;
        const int sx = TruncToInt(t.m_dX - TruncToInt(scene.m_AxisX.m_dPos));
        const int sy = TruncToInt(t.m_dY - TruncToInt(scene.m_AxisY.m_dPos));
        const int64_t gy = t.m_nGraphicOffsetY, gh = t.m_nGraphicHeight;
        // Centres the window horizontally on the target's graphic.
        x = SatInt(sx - w / 2 + t.m_nGraphicWidth / 2 - t.m_nGraphicOffsetX + m_nOffsetX);
        if (mode == 1 || mode == 4)
            y = SatInt(sy - gy - h + m_nOffsetY);  // above
        else if (mode == 2 || mode == 5)
            y = SatInt(sy - gy + gh + m_nOffsetY + 1);  // below
        else
            y = SatInt(sy - h / 2 + gh / 2 - gy + m_nOffsetY);  // on its centre
    } else {
        // Centres the window on the 640 x 480 screen. Example: width 100 with offset 0 gives x =
        // 270.
        x = SatInt(m_nOffsetX - w / 2 + 320);
        y = SatInt(m_nOffsetY - h / 2 + 240);
    }
}

bool cMessage::Place(int& x, int& y) {
    const cPlaySceneBase& scene = *g_pPlayScene;
    const double scrollX = scene.m_AxisX.m_dPos, scrollY = scene.m_AxisY.m_dPos;
    const unsigned mode = m_nPositionMode <= 8 ? m_nPositionMode : 0;
    const bool followsChara = mode >= 1 && mode <= 6;
    if (followsChara && !g_pPlayScene->IsCharaInPlay(m_pTarget)) {
        // A text window ends with its character; an icon or mark stays where
        // it was kept, or ends when nothing was kept.
        if (m_nKind == kMessageText || !m_bLatched) return false;
        x = m_nLatchedX;
        y = m_nLatchedY;
    } else {
        PositionOf(mode, x, y);
        // For modes 0 and 7, the first draw keeps the stage position (screen plus scroll), and
        // later draws subtract the current scroll. Example: drawn at x 200 with scroll 50 keeps
        // 250; at scroll 80 it draws at 170.
        if (mode == 0 || mode == 7) {
            // Kept at its place on the stage while the screen scrolls, unless
            // it is fixed on the screen.
            if (!m_bFixedOnScreen) {
                if (!m_bLatched) {
                    m_nLatchedX = TruncToInt(x + scrollX);
                    m_nLatchedY = TruncToInt(y + scrollY);
                    m_bLatched = 1;
                }
                x = TruncToInt(m_nLatchedX - scrollX);
                y = TruncToInt(m_nLatchedY - scrollY);
            }
        } else if (m_bFixedOnScreen) {
            if (!m_bLatched) {
                m_nLatchedX = x;
                m_nLatchedY = y;
                m_bLatched = 1;
            }
            x = m_nLatchedX;
            y = m_nLatchedY;
        }
    }
    // A window whose right edge reaches 639 is put flush at 640 - width. The top is kept below the
    // 20-dot status bar.
    if (m_bClamp) {
        if (x < 0)
            x = 0;
        else if (int64_t{x} + m_nWidth >= 639)
            x = SatInt(640 - int64_t{m_nWidth});
        if (y < kStatusBarHeight)
            y = kStatusBarHeight;
        else if (int64_t{y} + m_nHeight >= 479)
            y = SatInt(480 - int64_t{m_nHeight});
    }
    return true;
}

int cMessage::Draw(DDSURFACEDATA* dest, int outsidePlay) {
    // A timed message counts only on play draws unless countsWhilePaused is set. With frames 3 it
    // draws three times and finishes on the fourth draw; with 0 it ends on its first draw.
    if (m_nShowUntil == kShowForTime && (m_bCountsWhilePaused || !outsidePlay)) {
        if (--m_nFramesLeft < 0) {
            ReleaseSurface();
            return 1;
        }
    }
    // Refreshing needs expansion on and a nonzero interval; it fires on frames that are multiples
    // of the interval.
    if (m_nKind == kMessageText && m_bRefresh && m_nRefreshInterval != 0 && m_bExpand &&
        g_pPlayScene->m_nFrameCount % m_nRefreshInterval == 0)
        RefreshText();
    // The wait timer shows nothing, wherever it is.
    if (m_nKind == kMessageWait) return 0;
    int x, y;
    // A message that has lost its place ends here.
    if (!Place(x, y)) {
        ReleaseSurface();
        return 1;
    }
    // Icons and marks rise one dot every four frames.
    const int risen = SatInt(y - (30 - int64_t{m_nFramesLeft}) / 4);
    if (m_nKind == kMessageMark) {
        DDBlt(dest, x, risen, kIconSide, kIconSide, SystemSurface(kAccessorySheet), 0, 48, 1);
        return 0;
    }
    if (m_nKind == kMessageIcon) {
        DrawCellIcon(dest, x, risen, m_nIconType, m_nIconIndex, m_nIconSubIndex);
        return 0;
    }
    if (m_nKind != kMessageText) return 0;
    // A lost surface is rendered again before use.
    if (m_pSurface && m_pSurface->bLost) {
        Render(m_pSurface);
        m_pSurface->bLost = 0;
    }
    // Empty text draws nothing but keeps the message alive.
    if (m_strText.empty()) return 0;
    if (m_bZoom) {
        m_dZoomCounter += 1;
        // Draws 1 to 9 show an empty box scaled 0.1 to 0.9 around the window's centre; from the
        // tenth draw the text shows. Example: draw 5 gives a box half the window's size.
        if (m_dZoomCounter < kZoomDraws) {
            // An empty box grows from the window's centre.
            const double scale = m_dZoomCounter * 0.1;
            const int halfW = m_nWidth / 2, halfH = m_nHeight / 2;
            if (Font* font = MessageFont())
                font->DrawWindow(dest, TruncToInt(x + halfW - scale * halfW), TruncToInt(y + halfH - scale * halfH),
                                 TruncToInt(scale * m_nWidth), TruncToInt(scale * m_nHeight));
            return 0;
        }
    }
    DDBlt(dest, x, y, m_nWidth, m_nHeight, m_pSurface, 0, 0, 1);
    return 0;
}
