/*
 * Stores, loads and draws a stage's ranking. A file path is built per game mode, and a cEdRanking
 * is read or written through that path. The code formats clear times, decides which categories the
 * current run enters, and draws either one category's board or the stage end's result window in
 * the main font. The checks and drawing read shared globals: g_System's terms and per-mode ranking
 * switches, g_LoadedStage's ranking items, g_SceneRoute's game mode and g_SingleStage. Stage and
 * system data must be loaded before any of it is called. DrawRanking picks a board by category for
 * DrawRankingBoard, and RunRankedIn chooses the lines of DrawRankingResult.
 */
#include "game/play/ranking.h"

#include <algorithm>

#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/path_tables.h"
#include "game/loading/player_data.h"
#include "game/scene/scene_route.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_font.h"
#include "game/video/system_surfaces.h"
#include "lib/paths.h"
#include "lib/save_failure.h"
#include "lib/str_util.h"
#include "platform/text/cp932.h"

namespace {

constexpr int kLine = 16;  // dots a line and a character of the main font
// This category's values are hundredths of a second, shown through FormatClearTime; every other
// category prints as a plain integer.
constexpr int kClearTimeCategory = 2;
constexpr int kCategoryNameTerm = 5;  // system texts 5.. name the categories
constexpr int kSwitchHintTerm = 24;   // "Vキーでジャンルの切り替え"
constexpr int kAccessoryBitmap = 49;  // "bmp\Accessory.bmp"

Font& MainFont() { return g_Fonts[1]; }

void DrawMark(DDSURFACEDATA* surface, int x, int y) {
    // The mark is the 16x16 cell at (16, 48) of the accessory bitmap.
    DDBlt(surface, x, y, 16, 16, &g_SystemSurfaces[kAccessoryBitmap], 16, 48, 1);
}

// Categories index the system terms from kCategoryNameTerm, so category 2 reads term 7.
const std::string& CategoryName(int category) { return g_System.m_Terms.At(kCategoryNameTerm + category); }

int TextChars(const std::string& text) { return platform::CountTextChars(text.c_str()); }

// An index outside the flags reads as unset instead of failing.
bool FlagSet(const std::vector<uint8_t>& flags, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < flags.size() && flags[static_cast<std::size_t>(i)] != 0;
}

// A category past the stage's list of ranking items counts as not ranked.
bool StageRanks(int category) {
    const cSafeVector<int32_t>& items = g_LoadedStage.m_RankingItems;
    return category >= 0 && category < items.Size() && items[static_cast<std::size_t>(category)] != 0;
}

bool KeepsRanking(int gameMode) { return gameMode >= 0 && gameMode < g_System.m_Ranking.Size(); }

// The same text is measured and drawn by DrawRankingResult, so the widths it computes match what
// appears.
std::string ValueText(int category, int32_t value) {
    std::string text;
    if (category == kClearTimeCategory)
        FormatClearTime(text, value);
    else
        text = StrPrintf("%d", value);
    return text;
}

}  // namespace

bool RankingFilePath(std::string& out, int gameMode, const std::string& stageName) {
    out.clear();
    // Only modes 0 to 2 have a folder at kPathRankingStory + gameMode.
    if (gameMode < 0 || gameMode > 2) return false;
    // A name that is no file name would make the path the folder itself.
    const std::string name = FileNameOfStoredName(stageName);
    if (name.empty()) return false;
    StrFormat(out, "%s%s%s", GamePath(kPathRankingStory + gameMode), name.c_str(), GameExtension(kExtRanking));
    return true;
}

int LoadRanking(cEdRanking& ranking, int gameMode, const std::string& stageName) {
    std::string path;
    // A bad path and a failed read both leave the ranking Reset, so callers draw from it either
    // way.
    if (RankingFilePath(path, gameMode, stageName) && LoadRecordFile(ranking, path)) return 1;
    ranking.Reset();
    return 0;
}

int SaveRanking(cEdRanking& ranking, int gameMode, const std::string& stageName) {
    std::string path;
    // A bad path fails silently; only a failed write shows the box.
    if (!RankingFilePath(path, gameMode, stageName)) return 0;
    if (ranking.Save(path)) return 1;
    SaveFailedBox(path);
    return 0;
}

// For 12345 hundredths: minutes 12345 / 6000 = 2, seconds 123 % 60 = 3, remainder 45.
void FormatClearTime(std::string& out, int hundredths) {
    std::string minutes, seconds, rest;
    FormatNumberEx(minutes, hundredths / 6000, 2, true, false);
    FormatNumberEx(seconds, hundredths / 100 % 60, 2, true, false);
    FormatNumberEx(rest, hundredths % 100, 2, true, false);
    StrFormat(out, "%s:%s.%s", minutes.c_str(), seconds.c_str(), rest.c_str());
}

int RankingCategoryCount(int gameMode) { return KeepsRanking(gameMode) ? CountRankingItems(g_System, gameMode) : 0; }

bool RunRankedIn(int category) {
    if (!StageRanks(category)) return false;
    // Single-stage play ignores the game mode's switch; only the stage's ranking item decides.
    if (g_SingleStage) return true;
    const int mode = g_SceneRoute.m_nGameMode;
    return KeepsRanking(mode) && FlagSet(g_System.m_Ranking.At(mode).m_Flags, category);
}

void DrawRankingBoard(const cEdRankingBoard& board, DDSURFACEDATA* surface, int x, int y, int category,
                      int highlight) {
    Font& font = MainFont();
    font.DrawTextWindow(surface, x, y, kRankingBoardWidth, kRankingBoardHeight);
    font.Printf(surface, x, y, "ランキング    %s", CategoryName(category).c_str());
    // Entry 0's digit count sets the column, with 1 for an empty board. For a first value of 12345
    // and an entry of 987, the entry starts at x + 16 * (5 - 3 + 8) = x + 160 and ends at x + 208,
    // where 12345 also ends.
    const int width = board.m_Entries.empty() ? 1 : CountDigitsSigned(board.m_Entries.At(0).m_nValue);
    int lastLine = 0;
    // Unused entries are skipped but keep their row, because the row comes from i; lastLine ends
    // as the last used entry's row, so the hint goes just below it.
    for (int i = 0; i < board.m_Entries.Size(); ++i) {
        const cEdRankingEntry& entry = board.m_Entries.At(i);
        if (!entry.m_bUsed) continue;
        const int line = y + kLine * (i + 1);
        lastLine = i + 1;
        font.Printf(surface, x + 16, line, "%d", i + 1);
        font.Printf(surface, x + 64, line, "%s", entry.m_Name.c_str());
        if (category == kClearTimeCategory) {
            std::string time;
            FormatClearTime(time, entry.m_nValue);
            font.Printf(surface, x + 144, line, "%s", time.c_str());
        } else {
            // Right-aligned under the first (widest) value.
            font.Printf(surface, x + kLine * (width - CountDigitsSigned(entry.m_nValue) + 8), line, "%d",
                        entry.m_nValue);
        }
    }
    if (RankingCategoryCount(g_SceneRoute.m_nGameMode) >= 2) {
        const std::string& hint = g_System.m_Terms.At(kSwitchHintTerm);
        // The hint starts 8 dots left of x + 136 per counted character, so a 10-character hint
        // starts at x + 56.
        font.Printf(surface, x + 136 - 8 * TextChars(hint), y + kLine * (lastLine + 1), "%s", hint.c_str());
    }
    // highlight is an entry index; row 0 is the title, so the mark sits on row highlight + 1.
    if (highlight != -1) DrawMark(surface, x, y + kLine * highlight + kLine);
}

void DrawRanking(const cEdRanking& ranking, DDSURFACEDATA* surface, int x, int y, int category, int highlight) {
    // A category with no board draws nothing.
    if (category < 0 || category >= ranking.m_Boards.Size()) return;
    DrawRankingBoard(ranking.m_Boards.At(category), surface, x, y, category, highlight);
}

void DrawRankingResult(DDSURFACEDATA* surface, int x, int y, const cSafeVector<int32_t>& ranks,
                       const cSafeVector<int32_t>& values) {
    std::vector<int> lines;
    int nameChars = 0, valueChars = 0;
    // The first pass keeps only ranked categories and measures the widest name and value, so the
    // window fits before anything is drawn.
    for (int i = 0; i < kRankingBoardCount && i < values.Size(); ++i) {
        if (!RunRankedIn(i)) continue;
        lines.push_back(i);
        nameChars = std::max(nameChars, TextChars(CategoryName(i)));
        valueChars = std::max(valueChars, TextChars(ValueText(i, values.At(i))));
    }
    if (lines.empty()) return;
    // A mark column, the names, a blank, the values right-aligned.
    const int valueRight = x + kLine * (1 + nameChars + 1 + valueChars);
    Font& font = MainFont();
    // The window has one line per listed category and no title row.
    font.DrawTextWindow(surface, x, y, valueRight - x, kLine * static_cast<int>(lines.size()));
    int line = y;
    for (int i : lines) {
        const std::string value = ValueText(i, values.At(i));
        font.Printf(surface, x + kLine, line, "%s", CategoryName(i).c_str());
        font.Printf(surface, valueRight - kLine * TextChars(value), line, "%s", value.c_str());
        // ranks shorter than values leaves the later lines unmarked.
        if (i < ranks.Size() && ranks.At(i) != -1) DrawMark(surface, x, line);
        line += kLine;
    }
}
