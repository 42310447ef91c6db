/*
 * Fills one cEdStage in memory with a size, defaults and placed records. Load then copies it into
 * the Game's global live stage and stage-start settings, and SaveFile writes it to a stage file
 * instead. Placement methods append a record to its layer and return that layer's last element for
 * further changes. The static flow and command helpers only build values to pass into Hero or Npc.
 */
#include "tests/support/stage_builder.h"

#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "model/command_tables.h"
#include "model/key_condition.h"

namespace t4test {

namespace {

// Every placed record gets its cell and graphic 1; columns and rows are narrowed to int16_t.
template <class T>
void PutAt(T& record, int column, int row) {
    record.m_CellX = static_cast<int16_t>(column);
    record.m_CellY = static_cast<int16_t>(row);
    record.m_GraphicNo = 1;
}

}  // namespace

cStageBuilder::cStageBuilder(int columns, int rows) {
    m_Stage.m_Width = columns;
    m_Stage.m_Height = rows;
    // Each cell is 32 dots square, so a 20 x 15 stage is 640 x 480 dots.
    m_Stage.m_WidthDots = columns * 32;
    m_Stage.m_HeightDots = rows * 32;
    // The layers start empty and grow only through the placement methods, in placement order.
    m_Stage.m_BlockLayer.clear();
    m_Stage.m_CharaLayer.clear();
    m_Stage.m_ItemLayer.clear();
    m_Stage.m_UseTimeLimit = 0;
    m_Stage.m_ShowStageX = 0;
    m_Stage.m_ShowReady = 0;
    m_Stage.SetHitLevel(10);
}

cEdBlock& cStageBuilder::Block(int column, int row, int hitKind) {
    cEdBlock block;
    PutAt(block, column, row);
    block.m_BlockType = static_cast<int8_t>(hitKind);
    m_Stage.m_BlockLayer.push_back(block);
    return m_Stage.m_BlockLayer.back();
}

cEdChara& cStageBuilder::Hero(int column, int row, bool flying, std::initializer_list<cEdFlow> flows) {
    // The hero is built through Npc with faction 0 and then switched to control 0, so it keeps
    // Npc's other defaults: no carried item and the given flows.
    cEdChara& hero = Npc(column, row, 0, flows);
    hero.m_Control = 0;
    hero.m_Flight = flying ? 1 : 0;
    return hero;
}

cEdChara& cStageBuilder::Npc(int column, int row, int faction, std::initializer_list<cEdFlow> flows) {
    cEdChara chara;
    PutAt(chara, column, row);
    chara.m_Control = 1;
    chara.m_Faction = static_cast<int8_t>(faction);
    // -1 marks no carried item; Carry replaces it later with an item index.
    chara.m_CarriedItemNo = -1;
    chara.m_Flows.assign(flows.begin(), flows.end());
    m_Stage.m_CharaLayer.push_back(chara);
    return m_Stage.m_CharaLayer.back();
}

cEdItem& cStageBuilder::Item(int column, int row) {
    cEdItem item;
    PutAt(item, column, row);
    m_Stage.m_ItemLayer.push_back(item);
    return m_Stage.m_ItemLayer.back();
}

// Both indexes are positions in placement order: Carry(0, 1) makes the first placed character
// carry the second placed item.
void cStageBuilder::Carry(int chara, int item) { m_Stage.m_CharaLayer.At(chara).m_CarriedItemNo = item; }

void cStageBuilder::Load() {
    // SetHitLevel is applied again with the current level, so a hit level changed through Stage()
    // after construction takes effect before the stage is copied.
    m_Stage.SetHitLevel(m_Stage.m_HitLevel);
    // The live stage is assigned first because the stage-start settings are copied from
    // g_LoadedStage, not from m_Stage.
    g_LoadedStage = m_Stage;
    g_StageSettings.CopySettingsFrom(g_LoadedStage, true);
}

int cStageBuilder::SaveFile(const std::string& path) {
    cGameRulesScope rules;
    // As in Load, the hit level is reapplied before writing, and Save's result is returned
    // unchanged.
    m_Stage.SetHitLevel(m_Stage.m_HitLevel);
    return m_Stage.Save(path);
}

cEdFlow cStageBuilder::CodeFlow(int trigger, std::initializer_list<const char*> texts) {
    cEdFlow flow;
    flow.m_Trigger = static_cast<int8_t>(trigger);
    for (const char* text : texts) {
        cEdCommand code;
        // Each text becomes its own RunCode command of time 1, marked parallel.
        code.m_Kind = cmd::RunCode;
        code.m_Time = 1;
        code.m_Parallel = 1;
        code.m_Text = text;
        flow.m_Commands.push_back(code);
    }
    return flow;
}

cEdFlow cStageBuilder::AlwaysFlow(std::initializer_list<cEdCommand> commands) {
    cEdFlow flow;
    flow.m_Trigger = 0;
    flow.m_Commands.assign(commands.begin(), commands.end());
    return flow;
}

cEdCommand cStageBuilder::MoveCommand(int kind, int direction, int speed, int time) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Time = static_cast<int16_t>(time);
    // NewMove attaches the move record to the command; its direction and speed are narrowed to the
    // record's field widths.
    cEdMove& m = c.NewMove();
    m.m_Direction = static_cast<int8_t>(direction);
    m.m_Speed = static_cast<int16_t>(speed);
    return c;
}

cEdFlow MoveByInput() {
    constexpr int kAlways = 0;        // the flow's trigger
    constexpr int kAnyDirection = 9;  // the key position of a key condition
    cEdFlow flow;
    flow.m_Trigger = kAlways;
    cEdKeyCondition held;
    held.m_Keys[kAnyDirection] = 1;
    held.m_PressUnlimited = 1;
    flow.m_KeyConditions.push_back(held);
    cEdCommand move;
    move.m_Kind = cmd::StraightMove;
    move.m_Time = 1;
    // The direction is not a fixed one but kDirectionInput, so the move follows the pad.
    move.NewMove().m_Direction = kDirectionInput;
    flow.m_Commands.push_back(move);
    return flow;
}

}  // namespace t4test
