#pragma once
// Database entries the actor tests put into the Game's database for the
// span of a scope (Effect entries with their derived sequences, the prepared
// character and screen effect states of a local database), and a started
// drawing library for the tests of what actors draw.
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/actors/effect_states.h"
#include "game/loading/game_database.h"
#include "game/loading/sequences.h"
#include "game/video/dd_surface.h"
#include "tests/game/video/video_fixture.h"

namespace t4test {

// An Effect entry of cells w x h playing the given (cell, tenths) frames.
inline cEdEffect MakeEffect(int w, int h, std::initializer_list<std::pair<int, int>> frames, bool giant = false) {
    cEdEffect e;
    e.m_nCellWidth = w;
    e.m_nCellHeight = h;
    e.m_bAllowGiant = giant ? 1 : 0;
    for (const auto& f : frames) {
        cEdEffectFrame frame;
        frame.m_nFrame = f.first;
        frame.m_nTime = f.second;
        e.m_vFrame.push_back(frame);
    }
    return e;
}

// The Game's Effect table holds entry 0 and then the given entries, with
// their sequences built, for the rest of the test (the next test starts from
// fresh records: tests/support/fresh_state.h).
class EffectTableScope {
public:
    explicit EffectTableScope(std::initializer_list<cEdEffect> entries) {
        g_Database.m_vEffect.assign(1, cEdEffect());
        for (const cEdEffect& e : entries) g_Database.m_vEffect.push_back(e);
        BuildEffectSequences(g_EffectSequences);
    }
    EffectTableScope(const EffectTableScope&) = delete;
    EffectTableScope& operator=(const EffectTableScope&) = delete;
};

// An animation of (cell, tenths) patterns; `action` is the first pattern
// that runs the command (-1 none).
inline cEdAnime MakeAnime(std::initializer_list<std::pair<int, int>> patterns, int action = -1) {
    cEdAnime a;
    a.m_vPattern.clear();
    int i = 0;
    for (const auto& p : patterns) {
        cEdAnimePattern pattern;
        pattern.m_nFrame = p.first;
        pattern.m_nTime = p.second;
        pattern.m_bRunCommand = i++ >= action && action >= 0 ? 1 : 0;
        a.m_vPattern.push_back(pattern);
    }
    return a;
}

// The Game's Anime table holds entry 0 and then the given animations (with
// their sequences built), and its AnimeSet table entry 0 and then the given
// sets, for the rest of the test.
class AnimeTablesScope {
public:
    AnimeTablesScope(std::initializer_list<cEdAnime> animes, std::initializer_list<cEdAnimeSet> sets = {}) {
        g_Database.m_vAnime.assign(1, cEdAnime());
        for (const cEdAnime& a : animes) g_Database.m_vAnime.push_back(a);
        g_Database.m_vAnimeSet.assign(1, cEdAnimeSet());
        for (const cEdAnimeSet& s : sets) g_Database.m_vAnimeSet.push_back(s);
        BuildAnimeSequences(g_AnimeSequences);
    }
    AnimeTablesScope(const AnimeTablesScope&) = delete;
    AnimeTablesScope& operator=(const AnimeTablesScope&) = delete;
};

// Empties the four prepared tables when it ends (they point into a database
// that a test owns).
class PreparedStatesScope {
public:
    PreparedStatesScope() = default;
    ~PreparedStatesScope() {
        g_CharaEffectStates.clear();
        g_CharaEffectStatesRev.clear();
        g_ScrEffectStates.clear();
        g_ScrEffectStatesRev.clear();
    }
    PreparedStatesScope(const PreparedStatesScope&) = delete;
    PreparedStatesScope& operator=(const PreparedStatesScope&) = delete;
};

}  // namespace t4test

namespace t4test {

// The surface path at 32 bits with magenta as the transparent colour, and
// bitmaps whose left and right halves have two colours.
class ActorDrawTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        ASSERT_TRUE(Start(Path::DD32));
        DDSetTransmit(255, 0, 255);
    }
    void LoadHalves(DDSURFACEDATA* sd, const char* name, int w, int h, uint32_t left, uint32_t right) {
        std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = x < w / 2 ? left : right;
        folder.Write(name, Bmp24(w, h, px));
        ASSERT_EQ(DDCreateSurfaceFromFile(sd, name, 1, dwBpp, 0), DDCS_OK);
    }
    void ClearBackBuffer() { DDFillRect(&BackBuffer, 0, 0, 640, 480, 0); }
};

}  // namespace t4test
