// The sample's common palette: its blocks, the hero and the enemies with
// their flows, and the items with their effects. Graphic numbers are cells
// of the generated sheets (bmp\Block.bmp, bmp\Character1.bmp, bmp\Item.bmp,
// bmp\Shot.bmp).
#include <cstdint>
#include <initializer_list>

#include "model/command_tables.h"
#include "model/common_palette.h"
#include "model/condition.h"
#include "model/condition_tables.h"
#include "tools/sample_world.h"

namespace sample {

namespace {

// Graphic sources of palette entries.
enum { kSourceBlock = 0, kSourceChara = 1, kSourceItem = 2 };
// Key positions of key conditions.
enum { kKeyLeft = 1, kKeyRight = 2, kKeyZ = 11, kKeyX = 12 };
// Directions of moves and shots.
enum { kFront = 0, kLeft = 2, kRight = 3, kUp = 6 };
// Flow triggers: every frame, and once at the character's death.
enum { kTriggerAlways = 0, kTriggerDied = 3 };
// Cells of a character's row of the sheet shown by a shift of its graphic.
enum { kPoseHurt = 13, kPoseDown = 14 };

// ---- blocks

cEdBlock Block(const char* name, int graphic, int type = 1) {
    cEdBlock b;
    b.m_Name = name;
    b.m_GraphicNo = static_cast<int16_t>(graphic);
    b.m_GraphicSource = kSourceBlock;
    b.m_BlockType = static_cast<int8_t>(type);
    return b;
}

cEdBlock ActionBlock(const char* name, int graphic, int action, int value) {
    cEdBlock b = Block(name, graphic);
    b.m_Action = static_cast<int8_t>(action);
    b.m_ActionValue = value;
    return b;
}

// ---- commands and flows

cEdCommand Command(int kind, int tenths) {
    cEdCommand c;
    c.m_Kind = static_cast<int8_t>(kind);
    c.m_Time = static_cast<int16_t>(tenths);
    c.m_Params.assign(static_cast<std::size_t>(CommandParamCount(kCommandSetChara, kind)), 0);
    return c;
}

cEdCommand Wait(int tenths) { return Command(cmd::Wait, tenths); }

cEdCommand Move(int kind, int direction, int speed, int tenths) {
    cEdCommand c = Command(kind, tenths);
    cEdMove& m = c.NewMove();
    m.m_Direction = static_cast<int8_t>(direction);
    m.m_Speed = static_cast<int16_t>(speed);
    return c;
}

// A jump of a fixed height (type 0) or one the key holds up to the height (type 1).
cEdCommand Jump(int type, int heightHbl) {
    cEdCommand c = Command(cmd::Jump, 1);
    c.m_Parallel = 1;
    c.m_Params[0] = type;
    c.m_Params[2] = heightHbl;
    c.m_Params[4] = heightHbl;
    return c;
}

// One straight shot ahead of the given power, speed and graphic of bmp\Shot.bmp.
cEdShot StraightShot(int power, int speed, int graphic) {
    cEdShot s;
    s.m_Count = 1;
    s.m_Direction = kFront;
    s.m_Speed = static_cast<int16_t>(speed);
    s.m_Graphic = static_cast<int16_t>(graphic);
    s.m_Power = power;
    s.m_UseLifetime = 1;
    s.m_Lifetime = 40;
    return s;
}

cEdCommand Shot(const cEdShot& shot, int tenths) {
    cEdCommand c = Command(cmd::Shot, tenths);
    c.NewShot() = shot;
    return c;
}

cEdKeyCondition Key(int key, bool anyLength) {
    cEdKeyCondition k;
    k.m_Keys[static_cast<std::size_t>(key)] = 1;
    k.m_PressMin = 1;
    k.m_PressMax = 1;
    k.m_PressUnlimited = anyLength ? 1 : 0;
    return k;
}

cEdFlow Flow(std::initializer_list<cEdCommand> commands) {
    cEdFlow f;
    f.m_Trigger = kTriggerAlways;
    f.m_Commands.assign(commands.begin(), commands.end());
    return f;
}

// The flow of a character's death: its commands all run at once (the dead
// run their death flows for one step).
cEdFlow DeathFlow(std::initializer_list<cEdCommand> commands) {
    cEdFlow f = Flow(commands);
    f.m_Trigger = kTriggerDied;
    for (cEdCommand& c : f.m_Commands) c.m_Parallel = 1;
    return f;
}

// Shows another cell of the character's own row: a dying character keeps
// the cell its graphic and shift give.
cEdCommand ShowPose(int graphic, int pose) {
    cEdCommand c = Command(cmd::ChangeGraphic, 0);
    c.m_Params[0] = kSourceChara;
    c.m_Params[1] = graphic;
    c.m_Params[2] = pose;
    return c;
}

// An entry of the common palette (an item or a character, by the summon's
// kind) put where the character stands: at its bottom centre, the summoned
// object one cell, the character `size` cells tall. A summon "up" starts
// centred above the character whichever way it faces (one to the front
// would start beside it, in the wall it faces), and moves down by the
// character's height.
cEdCommand Summon(int kind, int entry, int size) {
    cEdCommand c = Command(kind, 1);
    cEdShot& s = c.NewShot();
    s.m_Count = 1;
    s.m_Direction = kUp;
    s.m_SummonPalette = 0;
    s.m_SummonEntry = static_cast<int16_t>(entry);
    s.m_OffsetY = static_cast<int16_t>(size * 32);
    return c;
}

// Stops the flow that runs it for good.
cEdCommand StopThisFlow() {
    cEdCommand c = Command(cmd::FlowOperation, 0);
    c.m_Params[0] = 5;  // "永久停止"
    c.m_Params[1] = 0;  // "このフロー"
    return c;
}

// A message in a window above the character for `tenths`, the play going
// on. The window stays where it opened while the view scrolls on: one that
// followed the speaker would be pressed against the screen's edge.
cEdCommand Say(const char* text, int tenths) {
    cEdCommand c = Command(cmd::Message, 0);
    c.m_Params[0] = 1;  // "自分の上に表示"
    c.m_Params[5] = 1;  // kept inside the screen
    c.m_Params[10] = 1;  // "画面に追従する（スクロールしても位置が変わらない）"
    c.m_Params[6] = 2;  // "時間で指定"
    c.m_Params[7] = tenths;
    c.m_Params[14] = 1;  // with its window
    c.m_Params[16] = 1;
    c.m_Text = text;
    return c;
}

// The hero within `halfBlocks` of the character (a circle around it).
cEdCondition HeroWithin(int halfBlocks) {
    cEdCondition c;
    c.m_Kind = cond::Distance;
    c.m_DistanceKind = 6;  // "円"
    c.m_Value = halfBlocks;
    c.m_Compare = 0;  // "以内"
    return c;
}

// A flow of the hero run while a key is held (repeating) or on its press.
cEdFlow KeyFlow(int key, bool held, std::initializer_list<cEdCommand> commands) {
    cEdFlow f = Flow(commands);
    f.m_KeyConditions.push_back(Key(key, held));
    f.m_KeyRepeat = held ? 1 : 0;
    return f;
}

// ---- characters

cEdChara Chara(const char* name, int graphic, int animeSet, int hp) {
    cEdChara c;
    c.m_Name = name;
    c.m_GraphicNo = static_cast<int16_t>(graphic);
    c.m_GraphicSource = kSourceChara;
    c.m_AnimeSet = static_cast<int16_t>(animeSet);
    c.m_HP = hp;
    return c;
}

cEdChara Hero() {
    cEdChara c = Chara("ピコ", kGraphicPico, kAnimeHero, 3);
    c.m_Control = 0;
    c.m_Faction = 0;
    c.m_FacesRight = 1;
    c.m_FixedFacing = 0;  // faces the way it moves
    cEdCommand jump = Jump(1, 6);
    jump.m_Sound = kSoundJump;
    cEdShot bolt = StraightShot(1, 80, 3);
    bolt.m_UseLifetime = 0;
    bolt.m_UseRange = 1;
    bolt.m_Range = 12;
    cEdCommand fire = Shot(bolt, 1);
    fire.m_Sound = kSoundShot;
    c.m_Flows.push_back(KeyFlow(kKeyLeft, true, {Move(cmd::StraightMove, kLeft, 30, 1)}));
    c.m_Flows.push_back(KeyFlow(kKeyRight, true, {Move(cmd::StraightMove, kRight, 30, 1)}));
    c.m_Flows.push_back(KeyFlow(kKeyZ, true, {jump}));
    c.m_Flows.push_back(KeyFlow(kKeyX, false, {fire}));
    // Struck down: ピコ shows her hurt face and spins out.
    c.m_DeathEffect = kCharaEffectHeroDown;
    c.m_Flows.push_back(DeathFlow({ShowPose(kGraphicPico, kPoseHurt)}));
    return c;
}

// An enemy falls down flat and bursts apart when beaten.
cEdChara Enemy(const char* name, int graphic, int animeSet, int hp, int score) {
    cEdChara c = Chara(name, graphic, animeSet, hp);
    c.m_Faction = 1;
    c.m_BodyPower = 1;
    c.m_Score = score;
    c.m_DeathEffect = kCharaEffectEnemyDown;
    c.m_Flows.push_back(DeathFlow({ShowPose(graphic, kPoseDown)}));
    return c;
}

cEdChara Walker() {
    cEdChara c = Enemy("テクテク", 3, kAnimeWalker, 1, 100);
    c.m_Flows.push_back(Flow({Move(cmd::GroundTurnMove, kFront, 10, 10)}));
    return c;
}

cEdChara Flier() {
    cEdChara c = Enemy("パタパタ", 4, kAnimeFlier, 1, 200);
    c.m_Flight = 1;  // through blocks
    cEdCommand circle = Command(cmd::CircleMove, 30);
    cEdMove& m = circle.NewMove();
    m.m_Angle = 0;
    m.m_Distance = 360;
    m.m_Radius = 3;
    c.m_Flows.push_back(Flow({circle}));
    return c;
}

cEdChara Turret() {
    cEdChara c = Enemy("ホウダイ", 11, kAnimeTurret, 3, 300);
    cEdShot aimed = StraightShot(1, 30, 1);
    aimed.m_Trajectory = 1;  // aims at the hero
    c.m_Flows.push_back(Flow({Wait(20), Shot(aimed, 1)}));
    return c;
}

// The boss falls flat and splits apart; the goal appears where it fell once
// it is gone (the dead run their death flow for one step only, so a light
// it leaves behind waits for it).
cEdChara Boss() {
    cEdChara c = Enemy("デカテクテク", 3, kAnimeBoss, 15, 3000);
    c.m_Size = 2;  // four cells
    c.m_DeathEffect = kCharaEffectBossDown;
    c.m_Flows.back().m_Commands.push_back(Summon(cmd::SummonChara, kCharaGoalLight, c.m_Size));
    c.m_Flows.back().m_Commands.back().m_Parallel = 1;
    cEdShot spread = StraightShot(1, 30, 1);
    spread.m_Count = 3;
    spread.m_Formation = 2;  // a spread
    spread.m_FormationParam[0] = 30;
    c.m_Flows.push_back(Flow({Move(cmd::GroundTurnMove, kFront, 10, 10)}));
    c.m_Flows.push_back(Flow({Wait(30), Jump(0, 4)}));
    c.m_Flows.push_back(Flow({Wait(20), Shot(spread, 1)}));
    return c;
}

// The old man of the first hill: he cannot be hurt, shots pass through
// him, and he speaks whenever ピコ comes near.
cEdChara Elder() {
    cEdChara c = Chara("ちょうろう", kGraphicElder, kAnimeElder, 1);
    c.m_Faction = 2;
    c.m_Invincible = 2;  // "無敵（ショットがすり抜ける）"
    cEdFlow talk = Flow({Say("やあ、ピコ！　Ｚでジャンプ、Ｘでまほうじゃ。\nはたを　めざして　すすむのじゃぞ！", 40), Wait(60)});
    talk.m_Conditions.push_back(HeroWithin(5));
    c.m_Flows.push_back(talk);
    return c;
}

// The light the beaten boss leaves: unseen and untouchable, it waits while
// the boss falls apart, puts the goal in its place and stops.
cEdChara GoalLight() {
    cEdChara c = Chara("ゴールの光", kGraphicGoalLight, 0, 1);
    c.m_Faction = 2;
    c.m_Invincible = 2;
    c.m_Flight = 1;
    c.m_Transparent = 1;
    c.m_Flows.push_back(Flow({Wait(kBossDownTenths), Summon(cmd::SummonItem, kItemGoal, 1), StopThisFlow()}));
    return c;
}

// ---- items

// An item command (item numbering) of the character kind's parameters.
cEdCommand ItemCommand(int charaKind) {
    cEdCommand c;
    c.m_Set = kCommandSetItem;
    c.m_Kind = static_cast<int8_t>(charaKind - kItemKindOffset);
    c.m_Params.assign(static_cast<std::size_t>(CommandParamCount(kCommandSetChara, charaKind)), 0);
    c.m_Parallel = charaKind == cmd::StageClear ? 0 : 1;
    return c;
}

// Adds a constant to a status of the taker (subject 0) or of the system (2).
cEdCommand AddToStatus(int subject, int status, int amount) {
    cEdCommand c = ItemCommand(cmd::StatusOperation);
    c.m_Params[3] = subject;
    c.m_Params[4] = status;
    c.m_Params[5] = 1;  // "＋"
    c.m_Params[7] = amount;
    return c;
}

cEdItem Item(const char* name, int graphic, int sound, std::initializer_list<cEdCommand> effects) {
    cEdItem i;
    i.m_Name = name;
    i.m_GraphicNo = static_cast<int16_t>(graphic);
    i.m_GraphicSource = kSourceItem;
    i.m_Sound = static_cast<int16_t>(sound);
    i.m_Commands.assign(effects.begin(), effects.end());
    return i;
}

cEdItem Goal() {
    cEdCommand clear = ItemCommand(cmd::StageClear);  // parameter 0: "次のステージへ"
    return Item("ゴール", 21, 0, {clear});
}

}  // namespace

void AddSamplePalette(cEdCommonPalette& palette) {
    palette.m_Blocks.resize(kBlockCount);
    palette.m_Blocks[kBlockGround] = Block("地面", 89);  // meadow over the soil's dirt
    palette.m_Blocks[kBlockSoil] = Block("土", 1);
    palette.m_Blocks[kBlockBrick] = Block("レンガ", 6);
    palette.m_Blocks[kBlockSpikes] = Block("トゲ", 15, 2);  // "主人公が当たると即死"
    palette.m_Blocks[kBlockSpring] = ActionBlock("バネ", 23, 1, 10);  // "ジャンプ", 10 hbl
    palette.m_Blocks[kBlockConveyorLeft] = ActionBlock("ベルト左", 24, 4, 10);
    palette.m_Blocks[kBlockConveyorRight] = ActionBlock("ベルト右", 25, 5, 10);
    palette.m_Blocks[kBlockForestGround] = Block("森の地面", 80);
    palette.m_Blocks[kBlockForestSoil] = Block("森の土", 81);
    palette.m_Blocks[kBlockPlanks] = Block("木の板", 77);
    palette.m_Blocks[kBlockFortressFloor] = Block("砦の床", 86);
    palette.m_Blocks[kBlockFortressStone] = Block("砦の石", 87);
    palette.m_Blocks[kBlockFortressWall] = Block("砦の壁", 5);

    palette.m_Charas.resize(kCharaCount);
    palette.m_Charas[kCharaHero] = Hero();
    palette.m_Charas[kCharaWalker] = Walker();
    palette.m_Charas[kCharaFlier] = Flier();
    palette.m_Charas[kCharaTurret] = Turret();
    palette.m_Charas[kCharaBoss] = Boss();
    palette.m_Charas[kCharaElder] = Elder();
    palette.m_Charas[kCharaGoalLight] = GoalLight();

    palette.m_Items.resize(kItemCount);
    palette.m_Items[kItemCoin] = Item("コイン", 62, kSoundCoin, {AddToStatus(2, sstat::Score, 100)});
    palette.m_Items[kItemHeart] = Item("ハート", 2, kSoundHeart, {AddToStatus(0, cstat::Hp, 1)});
    palette.m_Items[kItemExtraLife] = Item("1UP", 36, kSoundHeart, {AddToStatus(2, sstat::Lives, 1)});
    palette.m_Items[kItemGoal] = Goal();
}

}  // namespace sample
