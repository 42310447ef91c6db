#pragma once
// The grids of one contact pass: per faction, a copy of its list of
// characters and a grid over one kind of their boxes. A walk asks for the
// grid of the faction it meets; the grid is built at the first ask and kept
// while the list holds the same characters and no meeting acted (a hit that
// hurts, kills or hands out an item may move anything; firing a trigger
// moves nothing). So each walk sees what a copy and a grid made for it
// alone would show, without building them again for every walk.
#include <array>
#include <vector>

#include "game/actors/game_object.h"
#include "game/actors/play_scene_base.h"
#include "game/shell/box_grid.h"

class cFactionGrids {
public:
    struct sFaction {
        std::vector<cChara*> charas;  // the list as it was when built
        cBoxGrid grid;
        std::vector<sBox> boxes;
        int builtAt = -1;  // the count of acts when built
    };

    // At the start of a pass: nothing kept.
    void Clear() {
        for (sFaction& f : m_Factions) f.builtAt = -1;
        m_nActs = 0;
    }

    template <class BoxOf>
    sFaction& Of(int faction, const cCharaList& list, BoxOf boxOf) {
        sFaction& f = m_Factions.at(static_cast<std::size_t>(faction));
        if (f.builtAt == m_nActs && Same(f.charas, list)) return f;
        f.charas.assign(list.begin(), list.end());
        Build(f, boxOf);
        return f;
    }

    // A meeting acted: every grid is stale; the one walked is built again
    // over its copy, the others at their next ask.
    template <class BoxOf>
    void Acted(sFaction& walked, BoxOf boxOf) {
        ++m_nActs;
        Build(walked, boxOf);
    }

private:
    static bool Same(const std::vector<cChara*>& copy, const cCharaList& list) {
        auto c = copy.begin();
        for (auto l = list.begin(); l != list.end(); ++l, ++c)
            if (c == copy.end() || *c != *l) return false;
        return c == copy.end();
    }

    template <class BoxOf>
    void Build(sFaction& f, BoxOf boxOf) {
        f.boxes.clear();
        for (const cChara* c : f.charas) f.boxes.push_back(c ? boxOf(*c) : sBox{1, 1, 0, 0});
        f.grid.Build(f.boxes);
        f.builtAt = m_nActs;
    }

    std::array<sFaction, kFactionCount> m_Factions;
    int m_nActs = 0;
};
