#pragma once
// The factory project's sample game, "ピコの冒険": a world map of three
// worlds and four stages, a hero who walks, jumps and shoots, three kinds of
// enemies and a boss (each with a death that shows), an old man who speaks,
// items and goals, and a challenge list of the same stages. Each part is data in a file of its own: the settings and database
// (sample_settings.cpp), the common palette (sample_palette.cpp), the stages
// as rows of text (sample_stages.cpp) and the world map
// (sample_world_map.cpp). make_default writes it into default\.
#include <string>
#include <vector>

#include "model/stage.h"

class cProjectFiles;
class cEdCommonPalette;
class cEdDatabase;
class cEdSystem;
class cEdWorldMap;

namespace sample {

// Entries of the database tables the palette refers to.
enum eSound { kSoundJump = 1, kSoundShot, kSoundCoin, kSoundHeart, kSoundCount };
enum eAnimeSet { kAnimeHero = 1, kAnimeWalker, kAnimeFlier, kAnimeTurret, kAnimeBoss, kAnimeElder, kAnimeSetCount };
// Character effects of the database: how the hero, the enemies and the boss
// go down.
enum eCharaEffect { kCharaEffectHeroDown = 1, kCharaEffectEnemyDown, kCharaEffectBossDown, kCharaEffectCount };
// How long the boss takes to fall apart, in tenths of a second.
constexpr int kBossDownTenths = 12;
// Rows of the factory character sheet (bmp\Character1.bmp): ピコ and the old man.
constexpr int kGraphicPico = 1;
constexpr int kGraphicElder = 13;
constexpr int kGraphicGoalLight = 12;  // never shown: the light is transparent
// Music entries: 1 to 5 the factory tunes (title, map, challenge, options,
// stage), 6 the boss.
constexpr int kMusicStage = 5;
constexpr int kMusicBoss = 6;

// Entries of the common palette (each stage palette is a copy of it).
// The ground, soil and bricks of the hills; the forest's and the fortress's
// own after the devices.
enum eBlock { kBlockGround = 1, kBlockSoil, kBlockBrick, kBlockSpikes, kBlockSpring, kBlockConveyorLeft,
              kBlockConveyorRight, kBlockForestGround, kBlockForestSoil, kBlockPlanks, kBlockFortressFloor,
              kBlockFortressStone, kBlockFortressWall, kBlockCount };
enum eChara {
    kCharaHero = 1, kCharaWalker, kCharaFlier, kCharaTurret, kCharaBoss, kCharaElder, kCharaGoalLight, kCharaCount
};
enum eItem { kItemCoin = 1, kItemHeart, kItemExtraLife, kItemGoal, kItemCount };

constexpr const char* kGameTitle = "ピコの冒険";
// The backgrounds of the three worlds, drawn by the resource generator.
constexpr const char* kSkyPicture = "bmp\\back\\Sky.bmp";
constexpr const char* kForestPicture = "bmp\\back\\Forest.bmp";
constexpr const char* kFortressPicture = "bmp\\back\\Fortress.bmp";

// The system data and the database tables of the sample (the factory media
// names included).
void AddSampleSettings(cEdSystem& system, cEdDatabase& database);
// The blocks, characters and items.
void AddSamplePalette(cEdCommonPalette& palette);
// The world map: three worlds on a road between water.
void BuildSampleWorldMap(cEdWorldMap& map);

// One stage of the sample with the file names it is written under
// ("w1-1", "c01-1": data\stg4\<name>.stg4_NNN).
struct cSampleStage {
    std::vector<std::string> files;
    cEdStage stage;
};
// The four stages, built against the project's common palette.
std::vector<cSampleStage> BuildSampleStages(cProjectFiles& project);

// The whole sample in a project of defaults (settings, palette, world map).
void BuildSampleProject(cProjectFiles& project);
// Writes the project files, the stages and the new-stage template into the
// folder ("default"); the paths that could not be written go to `failed`.
bool SaveSampleWorld(const std::string& folder, cProjectFiles& project, std::vector<std::string>* failed);
// "default\stg4\w1-1.stg4_NNN" for a folder and a stage name.
std::string SampleStagePath(const std::string& folder, const std::string& name);

}  // namespace sample
