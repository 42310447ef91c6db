// The status bar and the time-limit counter that the play scene lays over
// the stage every frame: five items laid out with equal gaps in a strip at
// the top, and three big digits at the top centre with the time warning.
#include <string>

#include "game/actors/chara.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_constants.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_font.h"
#include "game/video/dd_report.h"
#include "game/video/system_surfaces.h"

using namespace scene_constants;

namespace {

constexpr int kStatusWindowBitmap = 46;  // "bmp\StatusWindow.bmp"
constexpr int kAccessoryBitmap = 49;     // "bmp\Accessory.bmp"
constexpr int kWordBitmap = 51;          // "bmp\Word.bmp"
// Indices into the status items. Each also picks its icon column in the accessory sheet.
constexpr int kItemWorldScore = 0, kItemScore = 1, kItemHp = 2, kItemSp = 3, kItemLives = 4;
constexpr int kIcon = 16;
constexpr int kGauge = 50;
constexpr int kRowY = 3;

// 16 dots for each byte of the string.
int TextWidth(const std::string& text) { return 16 * static_cast<int>(text.size()); }

DDSURFACEDATA* Accessory() { return &g_SystemSurfaces[kAccessoryBitmap]; }

void Icon(DDSURFACEDATA* dest, int x, int item) {
    // Icons sit in the row at y 32, at 16 × item. For example, the lives icon is at x 64.
    DDBlt(dest, x, kRowY, kIcon, kIcon, Accessory(), kIcon * item, 32, 1);
}

// A score item: its icon and the number, or its text followed by the number.
void DrawNumberItem(DDSURFACEDATA* dest, Font& font, const cEdSysItem& item, int index, int x, int value) {
    if (item.m_bSymbol) {
        Icon(dest, x, index);
        font.Printf(dest, x + kIcon, kRowY, "%d", value);
    } else {
        font.Printf(dest, x, kRowY, "%s%d", item.m_Text.c_str(), value);
    }
}

// A gauge item: icon or text, the frame, the fill (the low cell while it
// is 16 dots or narrower) and, asked for, the value in the small font.
void DrawGaugeItem(DDSURFACEDATA* dest, Font* fonts, const cEdSysItem& item, int index, int x, int value,
                   int maximum) {
    int g;
    if (item.m_bSymbol) {
        Icon(dest, x, index);
        g = x + kIcon;
    } else {
        fonts[1].Printf(dest, x, kRowY, "%s", item.m_Text.c_str());
        g = x + TextWidth(item.m_Text);
    }
    const int cellX = index == kItemHp ? 0 : 64;
    DDBlt(dest, g, kRowY, kGauge, 16, Accessory(), cellX, 128, 1);
    // Widened so the product cannot overflow, and 0 when the maximum is 0. For example, HP 30 of
    // 120 gives 12 dots, drawn from the low cell because 12 ≤ 16.
    const int fill = maximum != 0 ? static_cast<int>(int64_t{value} * kGauge / maximum) : 0;
    DDBlt(dest, g, kRowY, fill, 16, Accessory(), cellX, fill > 16 ? 144 : 160, 1);
    // The number goes over the gauge in the small font at y 6.
    if (item.m_bShowNumber) fonts[0].Printf(dest, g, 6, "%d", value);
}

}  // namespace

// First sums the widths of the shown items, then spreads the remaining width of 638 dots into
// equal gaps. For example, three items totalling 400 give (638 − 400) / 4 = 59 dots before,
// between and after them.
void cPlayScene::DrawHud(DDSURFACEDATA* dest) {
    const cSafeVector<cEdSysItem>& items = g_System.m_StatusItems;
    // Fewer items than expected draws nothing.
    if (items.Size() < kStatusItemCount) return;
    int w[kStatusItemCount] = {};
    int shown = 0;
    int64_t total = 0;
    for (int k = 0; k < kStatusItemCount; ++k) {
        const cEdSysItem& item = items.At(k);
        if (!item.m_bShow) continue;
        ++shown;
        w[k] = item.m_bSymbol ? kIcon : TextWidth(item.m_Text);
        w[k] += (k == kItemHp || k == kItemSp) ? kGauge : 16 * item.m_nDigits;
        total += w[k];
    }
    if (shown == 0) return;
    const int gap = static_cast<int>((638 - total) / (shown + 1));
    if (!g_LoadedStage.m_ShowStatus || !m_pFonts) return;

    DDBlt(dest, 0, 0, 640, 20, &g_SystemSurfaces[kStatusWindowBitmap], 0, 0, 0);
    const cChara* hero = Hero();
    const int hp = hero ? hero->m_nHp : 0, maxHp = hero ? hero->m_Def.m_HP : 0;
    const int sp = hero ? hero->m_nSp : 0, maxSp = hero ? hero->m_Def.m_SP : 0;
    Font& font = m_pFonts[1];
    int x = gap;
    if (items.At(kItemWorldScore).m_bShow) {
        DrawNumberItem(dest, font, items.At(kItemWorldScore), kItemWorldScore, x, g_Story.m_nPlayScore);
        // Equals gap + width + gap, since x started at gap.
        x = w[kItemWorldScore] + 2 * gap;
    }
    if (items.At(kItemScore).m_bShow) {
        DrawNumberItem(dest, font, items.At(kItemScore), kItemScore, x, g_Story.m_nScore);
        x += w[kItemScore] + gap;
    }
    if (items.At(kItemHp).m_bShow) {
        DrawGaugeItem(dest, m_pFonts, items.At(kItemHp), kItemHp, x, hp, maxHp);
        x += w[kItemHp] + gap;
    }
    if (items.At(kItemSp).m_bShow) {
        DrawGaugeItem(dest, m_pFonts, items.At(kItemSp), kItemSp, x, sp, maxSp);
        x += w[kItemSp] + gap;
    }
    const cEdSysItem& lives = items.At(kItemLives);
    if (!lives.m_bShow) return;
    // Infinite lives are shown as ∞ instead of a number.
    const bool unlimited = g_Story.m_nLives == kInfiniteLives;
    if (lives.m_bSymbol) {
        Icon(dest, x, kItemLives);
        if (unlimited)
            font.Printf(dest, x + kIcon, kRowY, "∞");
        else
            font.Printf(dest, x + kIcon, kRowY, "%d", g_Story.m_nLives);
    } else if (unlimited) {
        font.Printf(dest, x, kRowY, "%s∞", lives.m_Text.c_str());
    } else {
        font.Printf(dest, x, kRowY, "%s%d", lives.m_Text.c_str(), g_Story.m_nLives);
    }
}

void cPlayScene::DrawTimeLimit(DDSURFACEDATA* dest, int warn) {
    if (m_bNoTimeLimit) return;
    // Three digits from the word sheet, centred at the top.
    DDDrawNumber(dest, 272, 24, 32, 32, &g_SystemSurfaces[kWordBitmap], 0, 160, 1, m_nTimeLeft, 3, 1);
    // The warning sound needs warn 1 and a time between 1 and the stage's warning time.
    if (warn == 1 && m_nTimeLeft >= 1 && m_nTimeLeft <= g_LoadedStage.m_WarnTime && StepCounter(2, 60))
        PlaySystemSe(kSeWarning);
}
