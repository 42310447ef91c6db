#pragma once
// The project and editing objects the Editor holds while it runs, one of
// each, in the order the program has always built them (members are built
// in this order and destroyed in the reverse one). Construction only sets
// defaults: the database already holds its built-in tables, so code that
// runs before the project load sees valid tables. The project load fills
// them; explicit saves write them. No destructor writes a file.
//
// Images and windows are Qt objects: the program makes its context (which
// owns these objects) right after its Qt application object and destroys it
// before that.
#include <cstdint>
#include <string>

#include "editor/shell/image_sheets.h"
#include "editor/shell/stage_doc.h"
#include "editor/shell/world_map_state.h"
#include "lib/anim_sequence.h"
#include "lib/menu_cursor.h"
#include "lib/safe_container.h"
#include "lib/sound/mci_player.h"
#include "lib/sound/sound_manager.h"
#include "lib/ui/image.h"
#include "lib/ui/window_manager.h"
#include "model/common_palette.h"
#include "model/database.h"
#include "model/edit_config.h"
#include "model/gval_info.h"
#include "model/prj_option.h"
#include "model/stage.h"
#include "model/system_data.h"
#include "model/world_map.h"

class cEditorObjects {
public:
    // The map cursor holds one zeroed state; everything else its defaults.
    cEditorObjects();
    ~cEditorObjects();
    cEditorObjects(const cEditorObjects&) = delete;
    cEditorObjects& operator=(const cEditorObjects&) = delete;

    cMenuCursor m_MapCursor;  // the cursor cell of the stage map (and of the world map editor)
    cStageDoc m_StageDoc;
    // A test play is running: the stage document takes no snapshot meanwhile.
    // The test play sets it.
    int32_t m_bTestPlaying = 0;
    uint32_t m_nLastTestPlayStart = 0;  // program-clock time of the last test play that passed the re-entry check
    cEditConfig m_EditConfig;  // "e_data\EditConfig.dat"
    cEdPrjOption m_PrjOption;  // "data\PrjOption.dat"
    cSafeVector<cEdGValInfo> m_CommonVars;  // "data\GValInfo.dat"; empty until the project load
    cWorldMapEditState m_WorldMapEdit;  // mode, brush, selections and history of the world map editor
    cWindowManager m_WindowManager;
    // The stage-load worker is the model's stage loader's own
    // (LoadStageOnWorker); the program's frame (its LoadPump) stops it at the exit.
    cEdStage m_Stage;  // the stage being edited
    cEdWorldMap m_WorldMap;  // "data\WorldMap.dat"
    cEdCommonPalette m_CommonPalette;  // "data\CommonPalette.cplt4"
    cEdSystem m_System;  // "data\System.dat"
    cEdDatabase m_Database;  // the ten tables of "data\database\"
    // Two images per entry of the chara-specific bitmap table: as drawn and
    // with its cells mirrored (LoadCharaBitmaps).
    cSafeVector<cImage> m_CharaBitmaps;
    cImageSheets m_Sheets;
    cAnimSequence m_AnimPreview;  // the animation the database pages play
    // The music preview's one slot; the sound manager writes into these
    // tables, so they live as long as it does.
    std::string m_PreviewOggNames[1] = {"bgm\\Free.ogg"};
    std::string m_PreviewMidiNames[1] = {"bgm\\Free.mid"};
    cSoundManager m_SoundManager;
    cMciPlayer m_MciPlayer;  // the sound-effect preview ("wave\free.wav")
    // The 256 colours of "bmp\plt\Palette2.bmp" (blue, green, red, reserved),
    // which the bitmap conversion tool maps pictures onto.
    uint8_t m_EditorPalette2[256 * 4] = {};
};
