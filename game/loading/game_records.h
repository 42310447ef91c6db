#pragma once
// The Game's project records that live for the whole run: the common palette
// and the world map, read once at start-up, and the two stage records that
// every stage load fills (game_stage.h).
#include "model/common_palette.h"
#include "model/stage.h"
#include "model/world_map.h"

// The common palette (kind 1 of every palette reference), read at start-up
// from "data\CommonPalette.cplt4" and never written.
extern cEdCommonPalette g_CommonPalette;
// The stage read by the last successful stage load with all its lists: the
// stage palette (kind 2 of every palette reference) and the placed objects
// of play. Its settings are the live ones that play changes.
extern cEdStage g_LoadedStage;
// The settings of that stage as they were read (its registered fields, int
// list, side sets, backgrounds and variable names; no palette or placed
// lists): what a restart goes back to and what a replay file stores.
extern cEdStage g_StageSettings;
// The world map, read at start-up from "data\WorldMap.dat".
extern cEdWorldMap g_WorldMap;

// Makes the four records new records under the rules in force (in the Game:
// stages without cells or variable names).
void ResetGameRecords();

// Start-up reads. The Game has no fall-back to default\ or to built-in
// records for these files: a file that cannot be read (missing or damaged)
// writes "%s のロードに失敗！" with its path to the report log, shows it in an
// error box and gives 0; the record stays as it was. 1 when read.
int LoadGameCommonPalette();
int LoadGameWorldMap();
