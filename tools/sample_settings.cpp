// The sample's system data and database: how the three game modes play, the
// sounds and music it names, and one animation set per character.
#include <cstdint>
#include <initializer_list>

#include "model/database.h"
#include "model/database_effect.h"
#include "model/system_data.h"
#include "tools/factory_media.h"
#include "tools/sample_world.h"

namespace sample {

namespace {

// Game mode slots of the per-mode lists.
enum { kStory, kChallenge, kFree, kReplay };

// Ranking on for a mode, recording score, remaining time and clear time.
cEdSysFlags Ranking(bool on) {
    cEdSysFlags flags;
    flags.m_bOn = on ? 1 : 0;
    flags.m_Flags.assign(kRankingValueCount, 0);
    if (on) flags.m_Flags[0] = flags.m_Flags[1] = flags.m_Flags[2] = 1;
    return flags;
}

void SetSystem(cEdSystem& s) {
    s.m_GameTitle = kGameTitle;
    for (cEdSysText& item : s.m_TitleMenu) item.m_bShow = 1;
    // Story: three lives for the whole story, shown on the map with the
    // scores; a cleared world may be retried from the pause menu.
    s.m_bSharedLives = 1;
    s.m_bMapShowsLives = 1;
    s.m_bStoryHighScore = 1;
    s.m_bStoryTotalScore = 1;
    s.m_bStoryRetry = 1;
    // Challenge: four worlds, opened one by one.
    s.m_nWorldCount = 4;
    s.m_bAllWorldsOpen = 0;
    s.m_InitialLives.assign(kGameModeSlots, 3);
    s.m_InfiniteLives.assign(kGameModeSlots, 0);
    s.m_Ranking.resize(kGameModeSlots);
    s.m_Ranking[kStory] = Ranking(true);
    s.m_Ranking[kChallenge] = Ranking(true);
    s.m_Ranking[kFree] = Ranking(true);
    s.m_Ranking[kReplay] = Ranking(false);
    // An extra life at a clear for every 5000 points.
    s.m_b1UpOnClear = 1;
    s.m_n1UpScore = 5000;
    s.m_bReplayKeys = 1;
    // The pause menu shows over the stage it holds, not over an empty sky.
    s.m_bHideObjectsOnPause = 0;
}

// An animation of cells of the character's row, each shown for `tenths`.
cEdAnime Cells(const char* name, std::initializer_list<int> cells, int tenths) {
    cEdAnime anime;
    anime.m_strName = name;
    anime.m_vPattern.clear();
    for (int cell : cells) {
        cEdAnimePattern pattern;
        pattern.m_nFrame = cell;
        pattern.m_nTime = tenths;
        anime.m_vPattern.push_back(pattern);
    }
    return anime;
}

// Standing is cell 0, moving cells 1 and 2 (the generated sheets' order);
// a flier flaps while it flies.
cEdAnimeSet AnimeSet(const char* name) {
    cEdAnimeSet set;
    set.m_strName = name;
    set.m_vAnime[kAnimeStand] = Cells("立ち", {0}, 10);
    set.m_vAnime[kAnimeMove] = Cells("立ち移動", {1, 2}, 2);
    set.m_vAnime[kAnimeFly] = Cells("飛行", {1, 2}, 2);
    set.m_vAnime[kAnimeFlyMove] = Cells("飛行移動", {1, 2}, 2);
    return set;
}

// A character effect of a kind with its five parameters (the first is its
// time in tenths of a second).
cEdCharaEffect CharaEffect(const char* name, int kind, std::initializer_list<int32_t> params) {
    cEdCharaEffect effect;
    effect.m_strName = name;
    effect.m_nKind = kind;
    int i = 0;
    for (int32_t p : params) effect.m_anParam[i++] = p;
    return effect;
}

// Kinds of character effect the sample's deaths use.
enum { kEffectBurst = 1, kEffectSplitV = 3, kEffectRotate = 7 };

void SetDatabase(cEdDatabase& d) {
    // The deaths: ピコ spins twice in 0.8 s; an enemy bursts apart in 0.5 s;
    // the boss, lying flat, falls apart into strips over 1.2 s.
    d.m_vCharaEffect.resize(kCharaEffectCount);
    d.m_vCharaEffect[kCharaEffectHeroDown] = CharaEffect("ピコのやられ", kEffectRotate, {8, 0, 720, 0, 0});
    d.m_vCharaEffect[kCharaEffectEnemyDown] = CharaEffect("てきのやられ", kEffectBurst, {5, 0, 32, 0, 0});
    d.m_vCharaEffect[kCharaEffectBossDown] = CharaEffect("ボスのやられ", kEffectSplitV, {kBossDownTenths, 0, 64, 4, 0});
    d.m_vAnimeSet.resize(kAnimeSetCount);
    d.m_vAnimeSet[kAnimeHero] = AnimeSet("ピコ");
    d.m_vAnimeSet[kAnimeWalker] = AnimeSet("テクテク");
    d.m_vAnimeSet[kAnimeFlier] = AnimeSet("パタパタ");
    d.m_vAnimeSet[kAnimeTurret] = AnimeSet("ホウダイ");
    d.m_vAnimeSet[kAnimeBoss] = AnimeSet("デカテクテク");
    d.m_vAnimeSet[kAnimeElder] = AnimeSet("ちょうろう");
}

}  // namespace

void AddSampleSettings(cEdSystem& system, cEdDatabase& database) {
    AddFactoryMedia(system, database);
    SetSystem(system);
    SetDatabase(database);
}

}  // namespace sample
