/*
 * Implements the progress record's file form and the rules play applies to it. Load reads the
 * registered fields, then the save time and the lists; it upgrades what an older version lacked,
 * fits the fixed-count lists and validates against g_WorldMap and g_System, so those must be
 * loaded first. Save writes the same order. The rest keeps stage-name keys and best scores, the
 * stage-start snapshot, laps and the ranking-category cursor.
 */
#include "game/loading/game_story.h"

#include <algorithm>
#include <cstring>

#include "game/loading/game_records.h"
#include "game/loading/game_system.h"

cEdStory g_Story;

// The registration order is the file layout, and a field is registered only from the version that
// added it. The position comes from the order, not the version: m_nMapDir (194) comes before
// m_bLeftStage (190).
void cEdStory::Register(int32_t version) {
    ClearFields();
    RegisterField(&m_bStockSaved);
    RegisterField(&m_nMapX);
    RegisterField(&m_nMapY);
    RegisterField(&m_MapEventSlot);
    RegisterField(&m_nLap);
    RegisterField(&m_nWorld);
    RegisterField(&m_nPart);
    RegisterField(&m_nStartLives);
    RegisterField(&m_nLives);
    RegisterField(&m_nScore);
    RegisterField(&m_nPlayScore);
    RegisterField(&m_nTotalScore);
    RegisterField(&m_nTimeLeftSum);
    RegisterField(&m_nClearTimeSum);
    if (version >= 182) {
        RegisterField(&m_nHpLeftSum);
        RegisterField(&m_nSpLeftSum);
    }
    RegisterField(&m_bSeries);
    RegisterField(&m_nBgm);
    if (version >= 166) RegisterField(&m_bBgmLoop);
    if (version >= 194) RegisterField(&m_nMapDir);
    if (version >= 190) RegisterField(&m_bLeftStage);
    if (version >= 191) {
        RegisterField(&m_nPrevMapX);
        RegisterField(&m_nPrevMapY);
    }
    RegisterField(&m_nWorldsOpen);
    RegisterField(&m_nSlot);
    if (version >= 169) RegisterField(&m_bAutoSave);
    RegisterField(&m_bRankingShown);
    RegisterField(&m_nRankingItem);
    RegisterString(&m_StageFile);
    RegisterString(&m_RankingName);
}

void cEdStory::Reset() {
    Clear();
    m_nMapEvent = -1;
    m_nMapEventPage = 0;
    m_StockItems.assign(kStoryStockItems, 0);
    ResetCharaList(1);
    m_WorldCleared.assign(kStoryWorldFlags, 0);
    // World 0 starts cleared and one world is open; slot -1 lies outside slots 0 to 98.
    m_WorldCleared[0] = 1;
    m_CommonVars.assign(kStoryCommonVars, 0);
    m_BestScores.clear();
    m_ChallengeWorlds.clear();
    m_nWorldsOpen = 1;
    m_nSlot = -1;
    m_RankingName = "aaa";
}

void cEdStory::ResetCharaList(int count) {
    // A count of 0 or less empties the list; new entries are copies of a default cEdStoryChara.
    m_StockCharas.resize(count > 0 ? static_cast<std::size_t>(count) : 0, cEdStoryChara());
}

void cEdStory::ResetStageCounters() {
    // Only per-stage counters; m_nScore and m_nTotalScore keep their values.
    m_nPlayScore = 0;
    m_nTimeLeftSum = 0;
    m_nClearTimeSum = 0;
    m_nHpLeftSum = 0;
    m_nSpLeftSum = 0;
}

void cEdStory::Load(cRecordReader& in) {
    // The version decides whether the stock-item list is present (501 on) and which fields Upgrade
    // fills.
    const int32_t version = g_FileVersion;
    cRecord::Load(in);
    // The slot held a reference of the program that wrote the file.
    m_MapEventSlot = 0;
    m_nMapEvent = -1;
    m_nMapEventPage = 0;
    // Each read stops at the first failure, leaving later lists as they were; Upgrade, FitLists
    // and Validate run only after a complete read.
    if (in.Failed() || !in.Read(&m_SaveTime, sizeof m_SaveTime)) return;
    if (version >= 501 && !LoadInts(in, m_StockItems)) return;
    if (!LoadRecordList<cEdStoryChara>(in, m_StockCharas) || !LoadRecordList<cEdBestScore>(in, m_BestScores) ||
        !LoadRecordList<cEdStoryStage>(in, m_ChallengeWorlds) || !LoadInts(in, m_WorldCleared) ||
        !LoadInts(in, m_CommonVars))
        return;
    if (version < kCurrentDataVersion) Upgrade(version);
    FitLists();
    Validate();
}

void cEdStory::FitLists() {
    // The Game reaches these by fixed counts (stock items, world numbers,
    // common variables) and the stock of the first player; a damaged file's
    // list of another length is brought to the count, new entries 0.
    m_StockItems.resize(kStoryStockItems, 0);
    m_WorldCleared.resize(kStoryWorldFlags, 0);
    m_CommonVars.resize(kStoryCommonVars, 0);
    if (m_StockCharas.empty()) m_StockCharas.resize(1);
}

void cEdStory::Upgrade(int32_t version) {
    // Fields the file's version did not hold get fixed values: an old file's music loops, and
    // below 501 every stock item is 1, whereas a new game starts them at 0.
    if (version < 166) m_bBgmLoop = 1;
    if (version < 169) m_bAutoSave = 0;
    if (version < 182) m_nHpLeftSum = m_nSpLeftSum = 0;
    if (version < 190) m_bLeftStage = 0;
    if (version <= 190) m_nPrevMapX = m_nPrevMapY = 0;
    if (version < 194) m_nMapDir = 0;
    if (version <= 500) m_StockItems.assign(kStoryStockItems, 1);
}

void cEdStory::Save(cRecordWriter& out) {
    // Validating first means a written record always fits the current map and world count; the
    // event slot is zeroed as Load also does.
    Validate();
    m_MapEventSlot = 0;
    cRecord::Save(out);
    out.Write(&m_SaveTime, sizeof m_SaveTime);
    SaveInts(out, m_StockItems);
    SaveRecordList(out, m_StockCharas);
    SaveRecordList(out, m_BestScores);
    SaveRecordList(out, m_ChallengeWorlds);
    SaveInts(out, m_WorldCleared);
    SaveInts(out, m_CommonVars);
}

void cEdStory::Validate() {
    // Each axis is checked on its own: with a map 20 wide, x 25 goes back to the start x while y
    // may stay.
    if (m_nMapX >= g_WorldMap.m_nWidth) m_nMapX = g_WorldMap.m_nStartX;
    if (m_nMapY >= g_WorldMap.m_nHeight) m_nMapY = g_WorldMap.m_nStartY;
    // A negative world count counts as 0; the challenge list is padded or cut to it and the open
    // count capped, so 8 worlds with 10 open gives 8.
    const int32_t worlds = std::max<int32_t>(0, g_System.m_nWorldCount);
    m_ChallengeWorlds.resize(static_cast<std::size_t>(worlds));
    if (m_nWorldsOpen > worlds) m_nWorldsOpen = worlds;
}

bool operator==(const cEdStory& a, const cEdStory& b) {
    return cRecord::IsEqual(a, b) && std::memcmp(&a.m_SaveTime, &b.m_SaveTime, sizeof a.m_SaveTime) == 0 &&
           a.m_StockItems == b.m_StockItems && a.m_StockCharas == b.m_StockCharas &&
           a.m_BestScores == b.m_BestScores && a.m_ChallengeWorlds == b.m_ChallengeWorlds &&
           a.m_WorldCleared == b.m_WorldCleared && a.m_CommonVars == b.m_CommonVars;
}

// ---- stage names and best scores

void cEdStory::SetStageFile(const char* name) {
    m_StageFile = name ? name : "";
    m_bSeries = 0;
    // The last "-1" marks the first part of a numbered series ("c01-1", "c01-2", ...).
    for (std::size_t p = m_StageFile.size(); p-- > 1;) {
        // Example: scanning "data\stg4\c01-1.stg4" from its end finds '-' then '1'; the '-'
        // becomes '.' and the string is cut before the '1', leaving "data\stg4\c01.".
        if (m_StageFile[p - 1] == '-' && m_StageFile[p] == '1') {
            m_bSeries = 1;
            m_StageFile[p - 1] = '.';
            m_StageFile.resize(p);
            return;
        }
    }
    // With no series, the name keeps everything up to and including its last dot; a name without a
    // dot becomes empty.
    const std::size_t dot = m_StageFile.rfind('.');
    m_StageFile.resize(dot == std::string::npos ? 0 : dot + 1);
}

// Names match exactly, and the total grows by only the gain: best 500 and new 800 add 300, a lower
// or equal score changes nothing, and a new name adds its whole score.
void cEdStory::AddBestScore(const std::string& name, int32_t score) {
    for (cEdBestScore& best : m_BestScores) {
        if (best.m_Name != name) continue;
        if (best.m_nScore < score) {
            m_nTotalScore += score - best.m_nScore;
            best.m_nScore = score;
        }
        return;
    }
    m_BestScores.push_back(cEdBestScore(name, score));
    m_nTotalScore += score;
}

int32_t cEdStory::GetBestScore(const std::string& name) const {
    for (const cEdBestScore& best : m_BestScores)
        if (best.m_Name == name) return best.m_nScore;
    // A name with no entry scores 0.
    return 0;
}

// ---- stage-start snapshot

void cEdStory::SaveStageStart() {
    m_StartCommonVars = m_CommonVars;
    m_nStartLivesKept = m_nLives;
    m_nStartPlayScore = m_nPlayScore;
}

int32_t cEdStory::RestoreStageStart(int always, int gameMode, bool singleStageTest) {
    if (always) {
        m_CommonVars = m_StartCommonVars;
        m_nPlayScore = m_nStartPlayScore;
        m_nLives = m_nStartLivesKept;
        return m_nPlayScore;
    }
    // Lives come back only with always. The common variables follow the single-stage test flag
    // first, else the flag of the game mode; an unknown mode restores them.
    bool restoreVars = true;
    if (singleStageTest)
        restoreVars = g_System.m_bTestRestoreVars != 0;
    else if (gameMode == kGameModeStory)
        restoreVars = g_System.m_bStoryRestoreVars != 0;
    else if (gameMode == kGameModeChallenge)
        restoreVars = g_System.m_bChallengeRestoreVars != 0;
    else if (gameMode == kGameModeFree)
        restoreVars = g_System.m_bFreeRestoreVars != 0;
    if (restoreVars) m_CommonVars = m_StartCommonVars;
    m_nPlayScore = m_nStartPlayScore;
    return m_nPlayScore;
}

// ---- laps and ranking categories

void cEdStory::StartNextLap() {
    ++m_nLap;
    // Clears world 0 too, unlike Reset, which leaves it cleared.
    m_WorldCleared.Fill(0);
    m_nMapX = g_WorldMap.m_nStartX;
    m_nMapY = g_WorldMap.m_nStartY;
}

namespace {

bool RankingItemEnabled(const cEdSystem& system, int gameMode, int item) {
    const std::vector<uint8_t>& flags = system.m_Ranking.At(gameMode).m_Flags;
    // A negative item or one beyond the flag list counts as disabled.
    return item >= 0 && static_cast<std::size_t>(item) < flags.size() && flags[static_cast<std::size_t>(item)] != 0;
}

int WrapRankingItem(int item) {
    // Wraps one step only: -1 becomes the last category and kRankingValueCount becomes 0.
    if (item < 0) return kRankingValueCount - 1;
    if (item >= kRankingValueCount) return 0;
    return item;
}

// Enabled categories, whether ranking is on for the game mode or not.
int CountEnabledRankingItems(const cEdSystem& system, int gameMode) {
    int count = 0;
    for (int i = 0; i < kRankingValueCount; ++i)
        if (RankingItemEnabled(system, gameMode, i)) ++count;
    return count;
}

}  // namespace

// 0 when ranking is off for the mode, even if categories are flagged.
int CountRankingItems(const cEdSystem& system, int gameMode) {
    return system.m_Ranking.At(gameMode).m_bOn ? CountEnabledRankingItems(system, gameMode) : 0;
}

void cEdStory::StepRankingItem(int gameMode, int step) {
    // With none enabled, the search loops below would never end, so nothing moves.
    if (CountEnabledRankingItems(g_System, gameMode) == 0) return;
    auto enabled = [&](int i) { return RankingItemEnabled(g_System, gameMode, i); };
    int item = m_nRankingItem;
    // Step 0 searches forward from the current item, itself included, and stops at the first
    // enabled one.
    if (step == 0) {
        while (!enabled(item)) item = WrapRankingItem(item + 1);
    }
    const int direction = step > 0 ? 1 : -1;
    // The count is widened to 64 bits so negating the smallest int cannot overflow. Each step
    // skips disabled categories: with only 0, 2 and 3 enabled, a step of 1 from 3 wraps to 0, and
    // a step of -1 from 0 goes to 3.
    for (int64_t n = step > 0 ? int64_t{step} : -int64_t{step}; n > 0; --n) {
        do {
            item = WrapRankingItem(item + direction);
        } while (!enabled(item));
    }
    m_nRankingItem = item;
}
