#pragma once
// The player's progress (cEdStory): the world-map position and the cleared
// worlds, lives and scores, the 256 common variables of the flows, best
// scores, the challenge worlds, the stock that carries a player character
// from one stage into a later one, the ranking name and the save slot in use.
// One live record (g_Story) exists for the whole run; the same record is the
// content of the save slots, of "Challenge.dat" and of the tail of every
// replay file.
#include <cstdint>
#include <string>

#include "game/loading/game_story_records.h"
#include "lib/record.h"
#include "lib/safe_container.h"
#include "lib/win_types.h"
#include "model/system_data.h"

// Game modes, which index the per-mode settings of the system data.
constexpr int kGameModeStory = 0;
constexpr int kGameModeChallenge = 1;
constexpr int kGameModeFree = 2;

constexpr int32_t kInfiniteLives = 999999;
constexpr int kStoryStockItems = kStockItemCount;
constexpr int kStoryWorldFlags = 1000;
constexpr int kStoryCommonVars = 256;

// Stock items, numbered as the system data's stock-target flags.
enum eStockItem {
    kStockGraphic,
    kStockAnimeSet,
    kStockDepth,
    kStockTransparent,
    kStockCharaEffect,
    kStockFixedFacing,
    kStockFlight,
    kStockInvincible,
    kStockSize,
    kStockScrollSync,
    kStockSight,
    kStockHp,
    kStockSp,
    kStockMaxHp,
    kStockMaxSp,
    kStockBodyHitBox,
    kStockBodyPower,
    kStockBodyKnockback,
    kStockDefence,
    kStockKnockbackResist,
    kStockInertiaBrake,
    kStockFlows,
    kStockTimeLeft,
    kStockLives,
    kStockBgm,
};

class cEdStory : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdStory() { Reset(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    // The registered part, the save time, then the lists; older files are
    // upgraded, then the record is validated. A short file, a negative count
    // or a count the remaining bytes cannot hold fails the read.
    void Load(cRecordReader& in) override;
    // Validates, then writes the same layout (the stage-start snapshot is not written).
    void Save(cRecordWriter& out) override;
    // Brings the map position inside the world map and the challenge worlds
    // to the system data's world count.
    void Validate();
    // The state of a new game (the stage-start snapshot and the save time stay).
    void Reset();
    // The player character list becomes `count` entries: new ones empty
    // (every registered field cleared), those beyond the count dropped.
    void ResetCharaList(int count);
    // The course counters a stage start begins from 0.
    void ResetStageCounters();

    // Stores the record in a save slot (0 to 98) with the current time. On
    // success the slot list shows the new time and the result is 1; a failed
    // save shows an error box, leaves the slot file and the slot list as they
    // were and gives 0.
    int SaveSlot(int slot);
    // Reads a save slot, then applies the story mode's lives rule. 0, record
    // unchanged, when the file is missing or cannot be read (a damaged file
    // also shows an error box).
    int LoadSlot(int slot);
    // Reads "user_data\challenge\Challenge.dat", then applies the challenge
    // mode's lives rule. 0, record unchanged, when it is missing or damaged.
    int LoadChallenge();
    // Writes "user_data\challenge\Challenge.dat": 1, or 0 after an error box.
    int SaveChallenge();

    // Keeps the stage file name as the key of best scores and rankings:
    // "data\stg4\c01-1.stg4" becomes "data\stg4\c01." (a series),
    // "data\stg4\boss.stg4_586" becomes "data\stg4\boss.". Null counts as empty.
    void SetStageFile(const char* name);
    // Story-mode best score of a stage name: raises it (and the total score)
    // when the new score is higher.
    void AddBestScore(const std::string& name, int32_t score);
    int32_t GetBestScore(const std::string& name) const;

    // The snapshot taken at the end of every stage set-up.
    void SaveStageStart();
    // Puts back the snapshot: with always, common variables, course score and
    // lives; otherwise the course score, and the common variables only when
    // the game mode (or the single-stage test play) asks for it. Returns the
    // restored course score.
    int32_t RestoreStageStart(int always, int gameMode, bool singleStageTest);

    // The stock (items numbered as eStockItem; only items whose stock-target
    // flag is set in the system data take part).
    void StoreStock(int player, const cEdChara& definition, int32_t hp, int32_t sp, int16_t effect,
                    int8_t effectMode, int8_t effectLoop, int32_t timeLeft, int32_t lives, int32_t bgm);
    // Gives stocked values back to a definition, to the lives and to the
    // time limit and music of the loaded stage, before its set-up uses them.
    void RestoreStock(int player, cEdChara& definition);
    void RestoreStockHpSp(int player, int32_t& hp, int32_t& sp);
    // Forgets the items the system data drops from the stock after a miss.
    void ResetStockAfterDeath();

    // A new lap: every world uncleared (world 0 too), back to the map's start.
    void StartNextLap();
    // Moves the shown ranking category over the categories enabled for the
    // game mode: step > 0 forward step times, step < 0 back, 0 onto the first
    // enabled one from the current. Nothing changes when none is enabled.
    void StepRankingItem(int gameMode, int step);

    int32_t m_bStockSaved = 0;
    int32_t m_nMapX = 0;
    int32_t m_nMapY = 0;
    // The world-map event the current stage was entered through, as an index
    // into the world map's events (-1 none). The file keeps a 32-bit slot for
    // it (m_MapEventSlot), always written as 0 and never read back as a reference.
    int32_t m_nMapEvent = -1;
    // The page of that event the player entered (kept in memory only).
    int32_t m_nMapEventPage = 0;
    int32_t m_nLap = 0;
    int32_t m_nWorld = 0;
    int32_t m_nPart = 0;
    int32_t m_nStartLives = 0;
    int32_t m_nLives = 0;
    int32_t m_nScore = 0;
    int32_t m_nPlayScore = 0;
    int32_t m_nTotalScore = 0;
    int32_t m_nTimeLeftSum = 0;
    int32_t m_nClearTimeSum = 0;
    int32_t m_nHpLeftSum = 0;   // from 182
    int32_t m_nSpLeftSum = 0;   // from 182
    int32_t m_bSeries = 0;
    int32_t m_nBgm = 0;
    int32_t m_bBgmLoop = 0;     // from 166
    int32_t m_nMapDir = 0;      // from 194: 0 down, 1 up, 2 left, 3 right
    int32_t m_bLeftStage = 0;   // from 190
    int32_t m_nPrevMapX = 0;    // from 191
    int32_t m_nPrevMapY = 0;    // from 191
    int32_t m_nWorldsOpen = 0;
    int32_t m_nSlot = -1;
    int32_t m_bAutoSave = 0;    // from 169
    int32_t m_bRankingShown = 0;
    int32_t m_nRankingItem = 0;
    std::string m_StageFile;
    std::string m_RankingName;

    win::SYSTEMTIME m_SaveTime{};
    cSafeVector<int32_t> m_StockItems;
    cSafeVector<cEdStoryChara> m_StockCharas;
    cSafeVector<cEdBestScore> m_BestScores;
    cSafeVector<cEdStoryStage> m_ChallengeWorlds;
    cSafeVector<int32_t> m_WorldCleared;
    cSafeVector<int32_t> m_CommonVars;

    // Set when the stage select started the stage being played (never saved).
    int32_t m_bStageSelected = 0;

    // The stage-start snapshot, never saved.
    cSafeVector<int32_t> m_StartCommonVars;
    int32_t m_nStartLivesKept = 0;
    int32_t m_nStartPlayScore = 0;

private:
    void Upgrade(int32_t version);
    void FitLists();
    void ApplyLivesRule(int gameMode);
    int32_t m_MapEventSlot = 0;
};

// Every saved field and list is equal (the snapshot and the event index are
// not compared).
bool operator==(const cEdStory& a, const cEdStory& b);

// Ranking categories the game mode shows: 0 when ranking is off for it, else
// the number of enabled categories.
int CountRankingItems(const cEdSystem& system, int gameMode);

// The file of a save slot: "user_data\story\Story01.dat" for slot 0.
std::string StorySlotPath(int slot);
// "user_data\challenge\Challenge.dat".
std::string ChallengeProgressPath();

// The live progress record of the Game.
extern cEdStory g_Story;
