#pragma once
// The ranking of a stage outside its records: the file of each game mode,
// the drawing of a board and of the stage end's result window, clear times.
// The boards themselves (insertion, file form) are game/loading's
// cEdRanking. Ranking categories: 0 score, 1 remaining time, 2 clear time,
// 3 remaining HP, 4 remaining SP.
#include <cstdint>
#include <string>

#include "lib/safe_container.h"

struct DDSURFACEDATA;
class cEdRanking;
class cEdRankingBoard;

// "user_data\story\" (game mode 0), "user_data\challenge\" (1) or
// "user_data\free\" (2), the stored stage name's file name and "rkg":
// "data\stg4\w1." in free play gives "user_data\free\w1.rkg". false, out
// empty, for another game mode or a name that leaves no file name.
bool RankingFilePath(std::string& out, int gameMode, const std::string& stageName);
// 1 when the file was read whole; otherwise the ranking is Reset (no
// message) and the answer is 0.
int LoadRanking(cEdRanking& ranking, int gameMode, const std::string& stageName);
// 1 when written; a failed write shows "%s の保存に失敗！" (the report log
// names the reason) and answers 0.
int SaveRanking(cEdRanking& ranking, int gameMode, const std::string& stageName);

// "mm:ss.hh" from hundredths of a second, minutes at least two digits.
void FormatClearTime(std::string& out, int hundredths);

// Categories the game mode shows (0 when ranking is off for it or the mode
// keeps no ranking).
int RankingCategoryCount(int gameMode);
// The run's value of category i enters the ranking: the game mode's switch
// and the stage's (the stage's alone in single-stage play).
bool RunRankedIn(int category);

// The cells of a board's texts from its (x, y): 17 characters of the main
// font across, 22 lines (the title, 20 entries and the hint) down. Its
// window stands around them (Font::TextWindowOutset further on each side).
constexpr int kRankingBoardWidth = 17 * 16;
constexpr int kRankingBoardHeight = 22 * 16;

// A board of `category` at (x, y) in its window with the entry `highlight`
// marked (-1 none); the hint to switch categories when the current game
// mode shows two or more.
void DrawRankingBoard(const cEdRankingBoard& board, DDSURFACEDATA* surface, int x, int y, int category,
                      int highlight);
// The board of a category of the ranking.
void DrawRanking(const cEdRanking& ranking, DDSURFACEDATA* surface, int x, int y, int category, int highlight);
// The stage end's result window: one line per category the run is ranked
// in, its name and the run's value, marked when its rank is not -1.
void DrawRankingResult(DDSURFACEDATA* surface, int x, int y, const cSafeVector<int32_t>& ranks,
                       const cSafeVector<int32_t>& values);
