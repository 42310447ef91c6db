// Writes the starting corpus of every fuzz target: the factory project with
// something in every file, a stage with placed objects whose flows hold
// conditions, key conditions and commands of every record kind, and the same
// files in the layouts of older versions wherever they read back; and the
// stages of the factory project's sample game.
// Usage: fuzz_make_seeds <seed folder>
#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_stage.h"
#include "game/loading/game_story.h"
#include "game/loading/player_data.h"
#include "game/loading/replay_file.h"
#include "lib/record.h"
#include "model/command_tables.h"
#include "model/edit_config.h"
#include "model/project_files.h"
#include "model/stage.h"
#include "platform/os/files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/sample_world.h"
#include "tests/fuzz/media_seeds.h"
#include "tests/lib/bmp_forms.h"

namespace {

// Versions at which the records change their layout, and the current one.
const int32_t kSeedVersions[] = {70, 100, 130, 160, 190, 205, 230, 300, 520, 550, kCurrentDataVersion};

// Absolute seed folder; each target's seeds go in a subfolder named after the target.
std::string g_Root;

// Saves with the layout of each version; keeps the file when it loads back.
void WriteVersions(const std::string& target, const std::string& name,
                   const std::function<bool(const std::string&)>& save,
                   const std::function<bool(const std::string&)>& load, const std::vector<uint8_t>& prefix = {}) {
    // One seed per version kept, named name_version under root/target, e.g. fuzz_system/System_70.
    for (int32_t version : kSeedVersions) {
        // Save reads the global version for its layout; it is restored before the check, so an
        // older file is read back as the current program reads it.
        g_DataVersion = version;
        const bool saved = save("seed.tmp");
        g_DataVersion = kCurrentDataVersion;
        // The current-version file is kept once it saves, unread; an older one must also load. A
        // failure skips only that version.
        if (!saved || (version != kCurrentDataVersion && !load("seed.tmp"))) continue;
        // The prefix goes in front for targets whose first input byte picks what the rest is.
        std::vector<uint8_t> bytes = prefix;
        const std::vector<uint8_t> file = t4fuzz::ReadFile("seed.tmp");
        bytes.insert(bytes.end(), file.begin(), file.end());
        const std::string path = g_Root + "/" + target + "/" + name + "_" + std::to_string(version);
        platform::MakeDirectories(g_Root + "/" + target);
        platform::WriteFileAtomic(path, bytes.data(), bytes.size());
    }
}

// The check loads into a new record of the same type, not the one saved.
template <class T>
void WriteRecordVersions(const std::string& target, const std::string& name, T& record,
                         const std::vector<uint8_t>& prefix = {}) {
    WriteVersions(
        target, name, [&](const std::string& path) { return t4fuzz::SaveRecord(record, path); },
        [](const std::string& path) {
            T again;
            return LoadRecordFile(again, path);
        },
        prefix);
}

// Parameter count from CommandParamCount for the set and kind, each set to 1, so the full list is
// saved.
cEdCommand Command(int8_t set, int8_t kind) {
    cEdCommand c;
    c.m_Set = set;
    c.m_Kind = kind;
    c.m_Params.assign(static_cast<std::size_t>(CommandParamCount(set, kind)), 1);
    return c;
}

// Fills each part of a flow: trigger 2, two conditions (the second of kind 1, value 5), one key
// condition with all 19 keys set, and five character commands.
cEdFlow RichFlow() {
    cEdFlow flow;
    flow.m_Trigger = 2;
    flow.m_Conditions.resize(2);
    flow.m_Conditions[1].m_Kind = 1;
    flow.m_Conditions[1].m_Value = 5;
    flow.m_KeyConditions.resize(1);
    flow.m_KeyConditions[0].m_Keys.assign(19, 1);
    cEdCommand move = Command(kCommandSetChara, cmd::StraightMove);
    // The move and the shot get their attached data; the message gets its text.
    move.NewMove().m_Angle = 45;
    cEdCommand shot = Command(kCommandSetChara, cmd::Shot);
    shot.NewShot();
    cEdCommand message = Command(kCommandSetChara, cmd::Message);
    message.m_Text = "message";
    flow.m_Commands = {move, shot, message, Command(kCommandSetChara, cmd::StatusOperation),
                       Command(kCommandSetChara, cmd::ShowPicture)};
    return flow;
}

// Two flows, the rich one and an empty one marked test-play only; control comes from the caller, 0
// or 1 here.
cEdChara RichChara(int8_t control) {
    cEdChara chara;
    chara.m_GraphicNo = 3;
    chara.m_Control = control;
    chara.m_Name = "chara";
    chara.m_Conditions.resize(1);
    chara.m_Flows = {RichFlow(), cEdFlow()};
    chara.m_Flows[1].m_TestPlayOnly = 1;
    return chara;
}

// The flow-change command holds a whole flow, so a flow nested in a command is saved too.
cEdItem RichItem() {
    cEdItem item;
    item.m_GraphicNo = 2;
    cEdCommand change = Command(kCommandSetItem, itemcmd::ChangeFlow);
    change.m_Flows = {RichFlow()};
    item.m_Commands = {change, Command(kCommandSetItem, 5)};
    return item;
}

// Points at entry 1 of the stage palette's items.
cEdBlock RichBlock() {
    cEdBlock block;
    block.m_GraphicNo = 4;
    block.m_Name = "block";
    block.m_ItemKind = kPaletteStage;
    block.m_ItemIndex = 1;
    return block;
}

// Sizes the database lists past empty and fills system, options, palette and world map; menu BGM 0
// names the fourth BGM entry, index 3.
void FillProject(cProjectFiles& p) {
    p.m_Vars[1].m_strName = "var";
    p.m_Database.m_vBgm.resize(4);
    p.m_Database.m_vBgm[3].m_strPath = "bgm\\title.ogg";
    p.m_Database.m_vAnime[1].m_vPattern.resize(3);
    p.m_Database.m_vAnimeSet.resize(2);
    p.m_Database.m_vSwordType[0].m_vPos.resize(3);
    p.m_Database.m_vEffect.resize(3);
    p.m_Database.m_vEffect[1].m_vFrame.resize(2);
    p.m_Database.m_vCharaEffect.resize(4);
    p.m_Database.m_vCharaEffect[3].m_nKind = 12;
    p.m_Database.m_vScrEffect.resize(3);
    p.m_Database.m_vScrEffect[2].m_nKind = 5;
    p.m_Database.m_vBmpCharaExc.resize(3);
    p.m_System.m_GameTitle = "title";
    p.m_System.m_MenuBgm[0] = 3;
    p.m_Option.m_GamePath = "Game";
    p.m_Option.m_DefChara = RichChara(1);
    p.m_Palette.m_Blocks.push_back(RichBlock());
    p.m_Palette.m_Charas.push_back(RichChara(0));
    p.m_Palette.m_Charas.push_back(RichChara(1));
    p.m_Palette.m_Items.push_back(RichItem());
    // A 40 by 20 map; cell (30, 18) and the event at (3, 4) lie inside it, so DrawMap's event
    // check holds.
    p.m_WorldMap.SetSize(40, 20);
    p.m_WorldMap.Cell(30, 18) = 6;
    // A copy of the first event template, given two entries, the first naming a stage file.
    cEdWorldEvent event = p.m_WorldMap.m_vEventTemplate[0];
    event.m_vEntry.resize(2);
    event.m_vEntry[0].m_strStageFile = "data\\stg4\\w1.stg4_586";
    p.m_WorldMap.AssignWorldNumbers(event, nullptr);
    p.m_WorldMap.PlaceEvent(event, 3, 4);
}

void FillStage(cEdStage& stage) {
    stage.m_Name = "stage";
    stage.m_PaletteBlocks.push_back(RichBlock());
    stage.m_PaletteCharas.push_back(RichChara(1));
    stage.m_PaletteItems.push_back(RichItem());
    // This palette character inherits every group, kGroupCount flags of 1, from common palette
    // entry 2.
    cEdChara& inheriting = stage.m_PaletteCharas.back();
    inheriting.m_PaletteKind = kPaletteCommon;
    inheriting.m_PaletteIndex = 2;
    inheriting.m_bbInherit.assign(cEdChara::kGroupCount, 1);
    // Row 14 is floor across the width; characters stand on row 13, and (8, 13) holds a character
    // and an item.
    for (int x = 0; x < stage.m_Width; ++x) stage.m_BlockLayer[stage.CellIndex(x, 14)] = RichBlock();
    stage.PlaceChara(2, 13, RichChara(0));
    stage.PlaceChara(8, 13, RichChara(1));
    stage.m_ItemLayer[stage.CellIndex(8, 13)] = RichItem();
    stage.m_ItemLayer[stage.CellIndex(5, 10)] = RichItem();
    stage.m_Backs.resize(2);
    stage.m_Backs[1].m_Picture = "bmp\\back.bmp";
    stage.m_Vars[3].m_strName = "local";
}

template <class Table>
void WriteTableVersions(int index, Table& table) {
    using Entry = typename Table::value_type;
    // The prefix byte is the table's index, so one fuzz_database corpus holds every table.
    const std::vector<uint8_t> prefix{static_cast<uint8_t>(index)};
    WriteVersions(
        "fuzz_database", kDatabaseFileNames[index], [&](const std::string& path) { return SaveTable(table, path); },
        [](const std::string& path) {
            // Only eFileLoad::Loaded counts as read back.
            cSafeVector<Entry> again;
            return LoadTable(again, path) == eFileLoad::Loaded;
        },
        prefix);
}

// The Editor's stage files as the Game reads them, and the Game's own form:
// the stage part of a replay.
void WriteGameStages(cEdStage& stage) {
    // The Editor's stage at each version, checked by the Game's reader under the Game's rules.
    WriteVersions(
        "fuzz_game_stage", "Stage", [&](const std::string& path) { return stage.Save(path) == 1; },
        [](const std::string& path) {
            cGameRulesScope rules;
            return LoadStageFile(path, false, nullptr) == 1;
        });
    // The Game's own form needs the stage as the Game loaded it, with its settings in
    // g_StageSettings; if the save or that load fails, no replay-stage or replay seed is written.
    if (stage.Save("seed.stg") != 1) return;
    // The scope lasts to the end, covering every save and check below.
    cGameRulesScope rules;
    ResetGameRecords();
    if (LoadStageFile("seed.stg", false, &g_StageSettings) != 1) return;
    WriteVersions(
        "fuzz_game_stage", "ReplayStage",
        [](const std::string& path) { return t4fuzz::SaveReplayStage(g_LoadedStage, g_StageSettings, path); },
        [](const std::string& path) { return LoadStageFile(path, false, nullptr) == 1; });
    cEdReplay replay;
    replay.m_nSeed = 77;
    // 30 frames: direction 2 for frames 0 to 11, then 8; button 1 on frames 0, 7, 14, 21 and 28.
    for (int frame = 0; frame < 30; ++frame) replay.RecordFrame(frame < 12 ? 2 : 8, frame % 7 == 0 ? 1 : 0);
    cEdStory story;
    story.m_nScore = 300;
    WriteVersions(
        "fuzz_replay_file", "Replay",
        [&](const std::string& path) { return SaveReplayFile(replay, path, g_LoadedStage, g_StageSettings, story) == 1; },
        [](const std::string& path) {
            // The check reads the replay into fresh objects.
            cEdReplay replayAgain;
            cEdStage stage, stageStart;
            cEdStory storyAgain;
            return LoadReplayFile(replayAgain, path, stage, stageStart, storyAgain) == 1;
        });
}

// The player's files: a progress record with a stock, best scores and
// challenge worlds, the options, a ranking and a recorded input.
// A bitmap of every form the bitmap reader takes.
void WriteBitmaps() {
    const std::string folder = g_Root + "/fuzz_bmp_file";
    platform::MakeDirectories(folder);
    for (const t4test::BmpForm& form : t4test::BmpForms()) {
        std::string name = form.name;
        // Characters other than letters and digits become '_', so "rle 8" becomes "rle_8".
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        platform::WriteFileAtomic(folder + "/" + name, form.bytes.data(), form.bytes.size());
    }
}

void WritePlayerFiles() {
    cGameRulesScope rules;
    cEdStory story;
    // A saved stock holding a character with 7 hit points, a best score of 1200, common variable
    // 3, world 2 cleared and a stage file.
    story.m_bStockSaved = 1;
    story.m_StockCharas[0].m_Chara = RichChara(0);
    story.m_StockCharas[0].m_nHp = 7;
    story.AddBestScore("data\\stg4\\a.", 1200);
    story.m_CommonVars[3] = 9;
    story.m_WorldCleared[2] = 1;
    story.m_StageFile = "data\\stg4\\a.";
    WriteRecordVersions("fuzz_progress", "Story", story);

    cEdOption option;
    option.m_RankingName = "name";
    // Prefix bytes 0, 1 and 2 set options, ranking and replay apart in the one fuzz_player_data
    // corpus.
    WriteRecordVersions("fuzz_player_data", "Option", option, {0});
    cEdRanking ranking;
    ranking.m_Boards[0].m_Entries[0].m_bUsed = 1;
    ranking.m_Boards[0].m_Entries[0].m_Name = "aaa";
    ranking.m_Boards[0].m_Entries[0].m_nValue = 500;
    WriteRecordVersions("fuzz_player_data", "Ranking", ranking, {1});
    cEdReplay replay;
    replay.m_nSeed = 12345;
    // Each key list pairs with a run list of its length; both run lists total 45 (10 + 30 + 5, 40
    // + 5).
    replay.m_KeysA = {0, 4, 0};
    replay.m_RunsA = {10, 30, 5};
    replay.m_KeysB = {0, 1};
    replay.m_RunsB = {40, 5};
    WriteRecordVersions("fuzz_player_data", "Replay", replay, {2});
}

// The sample game's stages as make_default writes them, for the readers of
// the Editor and of the Game.
void WriteSampleStages() {
    // The sample project is the model context while its stages save; only the current layout is
    // written.
    cProjectFiles project;
    sample::BuildSampleProject(project);
    std::vector<sample::cSampleStage> stages = sample::BuildSampleStages(project);
    cModelContextScope context(&project);
    for (sample::cSampleStage& s : stages) {
        if (s.stage.Save("seed.tmp") != 1) continue;
        const std::vector<uint8_t> bytes = t4fuzz::ReadFile("seed.tmp");
        // The same bytes seed the Editor's and the Game's stage targets, named Sample_ and the
        // stage's first file name; a stage that fails to save is skipped.
        for (const char* target : {"fuzz_stage", "fuzz_game_stage"}) {
            platform::MakeDirectories(g_Root + "/" + target);
            const std::string path = g_Root + "/" + target + "/Sample_" + s.files[0];
            platform::WriteFileAtomic(path, bytes.data(), bytes.size());
        }
    }
}

}  // namespace

// Exit code 2 for wrong usage, 1 when the seed folder cannot be made, else 0.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    g_Root = argv[1];
    if (!platform::MakeDirectories(g_Root)) return 1;
    // The targets' set-up moves into a private folder.
    if (g_Root[0] != '/') g_Root = platform::CurrentFolder() + "/" + g_Root;
    // From here every seed.tmp is written in the private folder, with the Editor's globals.
    t4fuzz::InitProgram(false);
    cProjectFiles project;
    FillProject(project);
    // The filled project is the model context of every record saved below.
    cModelContextScope context(&project);

    WriteRecordVersions("fuzz_system", "System", project.m_System);
    WriteRecordVersions("fuzz_world_map", "WorldMap", project.m_WorldMap);
    WriteRecordVersions("fuzz_prj_option", "PrjOption", project.m_Option);
    WriteRecordVersions("fuzz_common_palette", "CommonPalette", project.m_Palette);
    cEditConfig config;
    config.m_LastStage = "data\\stg4\\a.stg4_586";
    config.m_Placements[kPlaceMain].Set(10, 20, 800, 600);
    WriteRecordVersions("fuzz_edit_config", "EditConfig", config);
    WriteVersions(
        "fuzz_gval_info", "GValInfo", [&](const std::string& path) { return cEdGValInfo::SaveFile(project.m_Vars, path) == 1; },
        [](const std::string& path) {
            cSafeVector<cEdGValInfo> again;
            return LoadGValInfo(again, path) == 1;
        });
    // Each table's id becomes its seeds' prefix byte.
    project.m_Database.ForEachTable([](eDbTable id, auto& table) { WriteTableVersions(static_cast<int>(id), table); });

    cEdStage stage;
    FillStage(stage);
    WriteRecordVersions("fuzz_stage", "Stage", stage);
    // The same stage then feeds the Game's stage and replay seeds and, last, the palette seeds.
    WriteGameStages(stage);
    WriteSampleStages();
    WritePlayerFiles();
    WriteBitmaps();
    WriteVersions(
        "fuzz_stage_palette", "Stage", [&](const std::string& path) { return stage.SavePalette(path) == 1; },
        [](const std::string& path) {
            cEdStage again;
            return again.LoadPalette(path, false) == 1;
        });
    t4fuzz::WriteMediaSeeds(g_Root);
    return 0;
}
