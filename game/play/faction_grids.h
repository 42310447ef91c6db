#pragma once
// The grids of one contact pass: per faction, a copy of its list of
// characters and a grid over one kind of their boxes. A walk asks for the
// grid of the faction it meets; the grid is built at the first ask (the copy
// and the marks below at the first ask of the faction) and kept
// while the list holds the same characters and no meeting acted (a hit that
// hurts, kills or hands out an item may move anything; firing a trigger
// moves nothing). So each walk sees what a copy and a grid made for it
// alone would show, without building them again for every walk.
//
// With the grid, each member is marked quiet or not by the pass's own test
// (what a meeting with it can do depends on what it is, and that changes
// only through a meeting that acted): a pass passes over meetings that the
// marks tell can do nothing, and over a whole faction whose members are all
// quiet.
#include <array>
#include <cstdint>
#include <vector>

#include "game/actors/game_object.h"
#include "game/actors/play_scene_base.h"
#include "game/play/box_grid.h"

class cFactionGrids {
public:
    struct sFaction {
        std::vector<cChara*> charas;  // the list as it was when built
        cBoxGrid grid;                // built at the first GridOf
        bool gridBuilt = false;
        std::vector<sBox> boxes;      // read at the first GridOf
        sBox (*boxOf)(const cChara&) = nullptr;
        std::vector<uint8_t> quiet;  // per member: the pass's test held when built
        bool allQuiet = false;       // every member is quiet (none is also)
        int builtAt = -1;            // the count of acts when built
    };

    // A pass that marks nothing.
    static bool NoneQuiet(const cChara&) { return false; }

    // Whether the pass's test marks the character quiet; the exhaustive
    // walk (the tests' reference) marks nothing.
    template <class QuietOf>
    static bool Quiet(const cChara& c, QuietOf quietOf) {
        return !cBoxGrid::Exhaustive() && quietOf(c);
    }

    // At the start of a pass: nothing kept.
    void Clear() {
        for (sFaction& f : m_Factions) f.builtAt = -1;
        m_nActs = 0;
    }

    template <class BoxOf, class QuietOf = decltype(&NoneQuiet)>
    sFaction& Of(int faction, const cCharaList& list, BoxOf boxOf, QuietOf quietOf = &NoneQuiet) {
        sFaction& f = m_Factions.at(static_cast<std::size_t>(faction));
        if (f.builtAt == m_nActs && Same(f.charas, list)) return f;
        f.charas.assign(list.begin(), list.end());
        Build(f, boxOf, quietOf);
        return f;
    }

    // The grid of a faction asked for (Of) in this pass. The boxes are read
    // here, not when the faction was asked for: a pass that passes a faction
    // over by its marks reads none, and nothing moves a box between the two
    // but a meeting that acted, after which the faction is built again.
    static cBoxGrid& GridOf(sFaction& f) {
        if (!f.gridBuilt) {
            f.boxes.clear();
            for (const cChara* c : f.charas) f.boxes.push_back(c ? f.boxOf(*c) : sBox{1, 1, 0, 0});
            f.grid.Build(f.boxes);
            f.gridBuilt = true;
        }
        return f.grid;
    }

    // A meeting acted: every grid is stale; the one walked is built again
    // over its copy, the others at their next ask.
    template <class BoxOf, class QuietOf = decltype(&NoneQuiet)>
    void Acted(sFaction& walked, BoxOf boxOf, QuietOf quietOf = &NoneQuiet) {
        ++m_nActs;
        Build(walked, boxOf, quietOf);
        GridOf(walked);
    }

private:
    static bool Same(const std::vector<cChara*>& copy, const cCharaList& list) {
        auto c = copy.begin();
        for (auto l = list.begin(); l != list.end(); ++l, ++c)
            if (c == copy.end() || *c != *l) return false;
        return c == copy.end();
    }

    template <class BoxOf, class QuietOf>
    void Build(sFaction& f, BoxOf boxOf, QuietOf quietOf) {
        f.boxOf = boxOf;  // a function or a lambda without captures
        f.quiet.clear();
        f.allQuiet = true;
        for (const cChara* c : f.charas) {
            const bool quiet = c && Quiet(*c, quietOf);
            f.quiet.push_back(quiet ? 1 : 0);
            f.allQuiet = f.allQuiet && quiet;
        }
        f.gridBuilt = false;
        f.builtAt = m_nActs;
    }

    std::array<sFaction, kFactionCount> m_Factions;
    int m_nActs = 0;
};
