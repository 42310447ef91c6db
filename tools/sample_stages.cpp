// The sample's four stages, each laid out as rows of text, one character a
// cell:
//
//   .  empty            #  ground         =  soil          B  brick (planks, wall)
//   ^  spikes           S  spring         <  conveyor left >  conveyor right
//   @  the hero ピコ    w  テクテク       f  パタパタ      t  ホウダイ
//   K  the boss デカテクテク (it leaves the goal where it falls)
//   E  the old man ちょうろう, who speaks when ピコ comes near
//   o  coin             h  heart          1  1UP           G  goal
//
// Ground, soil and bricks take the look of the stage's world (the hills'
// meadow and red bricks, the forest's floor and planks, the fortress's
// flagstones and walls), and so does the background behind them. Every
// stage has the common palette as its own palette, a time limit of 300 s
// and its music. A goal stands in the stage's last column, so that no jump
// carries the hero past it; the boss's fight fits the screen, so that the
// boss never leaves the view (where it would stop) and the hero's shots
// reach it.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/model_context.h"
#include "model/project_files.h"
#include "tools/sample_world.h"

namespace sample {

namespace {

const char* const kW11[] = {
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    "............................................................",
    ".....................ooo....................................",
    "..@...Eoo.......o...#####...w.oo.w......###...oo..w...w....G",
    "####################=====###############===#################",
    "============================================================",
};

const char* const kW12[] = {
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    ".............................................f..................................",
    "........................f...........................................f...........",
    ".....................................................oooh.......................",
    "....................................................BBBBBB......................",
    "................................................................................",
    "................................................................................",
    "................................................................................",
    "..@.....oo................ooo...............^.....S...................^........G",
    "################..################..##########################..################",
    "================..================..==========================..================",
};

const char* const kW21[] = {
    "....................................................................................................",
    "....................................................................................................",
    "....................................................................................................",
    "........................................................................................t..........G",
    ".............................................................................BBBBBBBBBBBBBBBBBBBBBBB",
    "........................................................................1...........................",
    "..................................................................BBBBBBBBB.........................",
    "..........................................................oooo......................................",
    ".........................................................BBBBBBB....................................",
    "....................................................t...............................................",
    "..............................................BBBBBBBBB.............................................",
    "........................................ooo.........................................................",
    "......................................BBBBBBB.......................................................",
    "....................................................................................................",
    "..............................BBBBBBB...............................................................",
    "........................ooo.........................................................................",
    "......................BBBBBBB.......................................................................",
    "..@...............w.........................................w........................w..............",
    "########>>>>>>##########################<<<<<<######################################################",
    "====================================================================================================",
};

const char* const kW31[] = {
    "BBBBBBBBBBBBBBBBBBBB",
    "B..................B",
    "B..................B",
    "B..................B",
    "B..................B",
    "B..................B",
    "B..................B",
    "B..................B",
    "B..................B",
    "B..................B",
    "B....o...o...o.....B",
    "B..................B",
    "B.@..h.......K.....B",
    "####################",
    "====================",
};

// How a world looks: the blocks its ground, soil and bricks are made of
// and the picture behind them.
struct cLook {
    int ground;
    int soil;
    int brick;
    const char* background;
};

const cLook kHills = {kBlockGround, kBlockSoil, kBlockBrick, kSkyPicture};
const cLook kForest = {kBlockForestGround, kBlockForestSoil, kBlockPlanks, kForestPicture};
const cLook kFortress = {kBlockFortressFloor, kBlockFortressStone, kBlockFortressWall, kFortressPicture};

struct cLayout {
    const char* story;      // the story's file name
    const char* challenge;  // the challenge list's file name
    const char* name;       // the stage's name
    const char* const* rows;
    int width;
    int height;
    int music;
    const cLook* look;
};

template <std::size_t N>
constexpr int Rows(const char* const (&)[N]) { return static_cast<int>(N); }

const cLayout kLayouts[] = {
    {"w1-1", "c01-1", "はじまりの丘 1", kW11, 60, Rows(kW11), kMusicStage, &kHills},
    {"w1-2", "c02-1", "はじまりの丘 2", kW12, 80, Rows(kW12), kMusicStage, &kHills},
    {"w2-1", "c03-1", "みどりの森", kW21, 100, Rows(kW21), kMusicStage, &kForest},
    {"w3-1", "c04-1", "いわの砦", kW31, 20, Rows(kW31), kMusicBoss, &kFortress},
};

// What a character of the rows places: a block, a character and an item of
// the stage palette (0: nothing of that layer).
struct cCellKind {
    char letter;
    int block;
    int chara;
    int item;
};

const cCellKind kCellKinds[] = {
    {'^', kBlockSpikes, 0, 0},       {'S', kBlockSpring, 0, 0},        {'<', kBlockConveyorLeft, 0, 0},
    {'>', kBlockConveyorRight, 0, 0}, {'@', 0, kCharaHero, 0},         {'w', 0, kCharaWalker, 0},
    {'f', 0, kCharaFlier, 0},        {'t', 0, kCharaTurret, 0},        {'K', 0, kCharaBoss, 0},
    {'E', 0, kCharaElder, 0},
    {'o', 0, 0, kItemCoin},          {'h', 0, 0, kItemHeart},          {'1', 0, 0, kItemExtraLife},
    {'G', 0, 0, kItemGoal},
};

// What a letter places in a world of the look given: ground, soil and
// bricks by the look, anything else by the table.
bool CellKind(char letter, const cLook& look, cCellKind& kind) {
    const cCellKind byLook[] = {{'#', look.ground, 0, 0}, {'=', look.soil, 0, 0}, {'B', look.brick, 0, 0}};
    auto find = [&](const auto& table) {
        for (const cCellKind& k : table)
            if (k.letter == letter) {
                kind = k;
                return true;
            }
        return false;
    };
    return find(byLook) || find(kCellKinds);
}

void SetSettings(cEdStage& stage, const cLayout& layout) {
    stage.m_Name = layout.name;
    stage.SetSize(layout.width, layout.height, 0, 0);
    stage.m_UseTimeLimit = 1;
    stage.m_TimeLimit = 300;
    stage.m_Bgm = layout.music;
    stage.m_BgmLoop = 1;
    cEdStageBack& sky = stage.m_Backs.At(0);
    sky.m_ByColour = 0;
    sky.m_Picture = layout.look->background;
    // The background repeats sideways; it stays still vertically, where
    // its top would not continue its bottom.
    sky.m_ScrollRateX = 0.2;
    sky.m_ScrollRateY = 0;
}

// Entry `index` of a stage palette list, as an object placed from it.
template <class Entry>
Entry Placed(const cSafeVector<Entry>& list, int index) {
    Entry entry = list.At(index);
    entry.SetDefaultPaletteRef(eInheritUse::PlacedFromStage, index);
    return entry;
}

void PlaceCell(cEdStage& stage, int x, int y, const cCellKind& kind) {
    const int cell = stage.CellIndex(x, y);
    if (kind.block) stage.m_BlockLayer.At(cell) = Placed(stage.m_PaletteBlocks, kind.block);
    if (kind.item) stage.m_ItemLayer.At(cell) = Placed(stage.m_PaletteItems, kind.item);
    if (kind.chara) stage.PlaceChara(x, y, Placed(stage.m_PaletteCharas, kind.chara));
}

cEdStage BuildStage(cProjectFiles& project, const cLayout& layout) {
    cModelContextScope scope(&project);
    cEdStage stage;
    stage.CopyPaletteFromCommon(project.m_Palette.Lists());
    stage.Validate();
    SetSettings(stage, layout);
    cPaletteOverride own(kPaletteStage, stage.PaletteLists());
    for (int y = 0; y < layout.height; ++y) {
        const char* row = layout.rows[y];
        cCellKind kind;
        for (int x = 0; x < layout.width && row[x]; ++x)
            if (CellKind(row[x], *layout.look, kind)) PlaceCell(stage, x, y, kind);
    }
    stage.Validate();
    return stage;
}

}  // namespace

std::vector<cSampleStage> BuildSampleStages(cProjectFiles& project) {
    {
        cModelContextScope scope(&project);
        project.m_Palette.Validate();
    }
    std::vector<cSampleStage> stages;
    for (const cLayout& layout : kLayouts)
        stages.push_back({{layout.story, layout.challenge}, BuildStage(project, layout)});
    return stages;
}

}  // namespace sample
