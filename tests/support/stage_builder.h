#pragma once
// A stage made in memory, for tests and benchmarks of play: its size and
// settings, blocks, characters with their flows, and items, put into the
// Game's live stage (g_LoadedStage) and its stage-start copy
// (g_StageSettings) as a stage load leaves them. Placed objects are lists in
// placement order, each record with its own cell, as the Game reads them.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/block.h"
#include "model/chara.h"
#include "model/flow.h"
#include "model/item.h"
#include "model/stage.h"

namespace t4test {

class cStageBuilder {
public:
    // A stage of the size with the record's defaults: hit level 10, 60
    // frames a second, no time limit, no scroll limits, no auto-scrolling,
    // no banners.
    cStageBuilder(int columns, int rows);

    // The stage's settings, to change before Load.
    cEdStage& Stage() { return m_Stage; }

    // A block of the hit kind (1 solid, 2 deadly for the player) with
    // graphic 1 on a stage cell; the block added, to change further.
    cEdBlock& Block(int column, int row, int hitKind = 1);
    // The hero (control 0), walking or flying, with its flows.
    cEdChara& Hero(int column, int row, bool flying = false, std::initializer_list<cEdFlow> flows = {});
    // A computer character of the faction with its flows.
    cEdChara& Npc(int column, int row, int faction = 1, std::initializer_list<cEdFlow> flows = {});
    // An item with graphic 1.
    cEdItem& Item(int column, int row);
    // The character (by its index among the placed characters) carries the
    // item (by its index among the placed items).
    void Carry(int chara, int item);
    int CharaCount() const { return m_Stage.m_CharaLayer.Size(); }

    // g_LoadedStage becomes the stage (its palettes and lists included) and
    // g_StageSettings takes its settings, as after a stage load.
    void Load();
    // Writes the stage as the Game writes stage files (placed objects as
    // lists); 1 when written.
    int SaveFile(const std::string& path);

    // A flow of the trigger whose commands are one code-execution text each,
    // all parallel (a stage-start flow runs parallel commands at once).
    static cEdFlow CodeFlow(int trigger, std::initializer_list<const char*> texts);
    // A flow that runs always (trigger 0) with the commands.
    static cEdFlow AlwaysFlow(std::initializer_list<cEdCommand> commands);
    // A move command of the kind with its direction and speed, for the frames.
    static cEdCommand MoveCommand(int kind, int direction, int speed, int time);

private:
    cEdStage m_Stage;
};

// An always-flow that, while any direction is held, moves its character
// straight in the input direction, which the flow takes from the pad as it
// starts: a hero that walks where the keys say.
cEdFlow MoveByInput();

}  // namespace t4test
