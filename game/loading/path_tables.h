#pragma once
// The Game's table of the files and folders it names, and of the file
// extensions. Every path is relative to the program folder. Entries the Game
// never reads (the Editor's files, the factory twins of project files) are
// kept so that the numbering stays that of the Editor's table.
#include <string>

#include "model/model_context.h"

enum eGamePath {
    kPathData,                  // "data\"
    kPathDefault,               // "default\"
    kPathOldStages,             // "data\stg4\old_ver\"
    kPathWork,                  // "data\work\"
    kPathEditConfig,            // "e_data\EditConfig.dat"
    kPathPrjOption,             // "data\PrjOption.dat", then its factory twin
    kPathPrjOptionDefault,
    kPathCommonPalette,         // "data\CommonPalette.cplt4"
    kPathCommonPaletteDefault,
    kPathGValInfo,              // "data\GValInfo.dat"
    kPathGValInfoDefault,
    kPathStageTemplate,         // "data\stg4\Default.stg4_***"
    kPathStageTemplateDefault,
    kPathWorldMap,              // "data\WorldMap.dat"
    kPathWorldMapDefault,
    kPathDatabaseFirst,         // two per database table in table order, "data\..." then "default\..."
    kPathSystem = kPathDatabaseFirst + 2 * static_cast<int>(eDbTable::Count),  // "data\System.dat"
    kPathSystemDefault,
    kPathStageSelectStem,       // "data\stg4\c": stage select's files are c01-1.stg4_* and so on
    kPathRankingStory,          // "user_data\story\"
    kPathRankingChallenge,      // "user_data\challenge\"
    kPathRankingFree,           // "user_data\free\"
    kPathSaveSlotStem,          // "user_data\story\Story": then the slot in two digits and ".dat"
    kPathChallengeProgress,     // "user_data\challenge\Challenge.dat"
    kPathOption,                // "user_data\Option.dat"
    kPathUserData,              // "user_data\"
    kPathKeyConfig,             // "user_data\KeyConfig.dat"
    kPathBoot,                  // "user_data\Boot.dat"
    kGamePathCount
};

enum eGameExtension {
    kExtCommonPalette,  // "cplt4"
    kExtStage,          // "stg4"
    kExtPalette,        // "plt4"
    kExtRanking,        // "rkg"
    kGameExtensionCount
};

// The path of an entry; "" for a number outside the table.
const char* GamePath(int index);
// The extension of an entry, without the dot; "" outside the table.
const char* GameExtension(int index);
// "data\database\<table>.dat", the file the Game reads a table from.
const char* GameDatabasePath(eDbTable table);
// The stage file of stage select's stage n without its version:
// "data\stg4\c03-1.stg4" for 3. The newest "_NNN" file of it is the one played.
std::string StageSelectFile(int stage);
