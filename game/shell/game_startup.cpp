#include "game/shell/game_startup.h"

#include <algorithm>
#include <string>

#include "game/actors/effect_states.h"
#include "game/actors/graphic_cells.h"
#include "game/input/key_config.h"
#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/loading/sequences.h"
#include "game/shell/boot_dialog.h"
#include "game/shell/boot_record.h"
#include "game/shell/display_mode.h"
#include "game/shell/game_globals.h"
#include "game/shell/game_process.h"
#include "game/shell/game_sound.h"
#include "game/shell/main_requests.h"
#include "game/shell/name_dialog.h"
#include "game/shell/replays.h"
#include "game/shell/scene_manager.h"
#include "game/shell/story_resets.h"
#include "game/shell/system_ini.h"
#include "game/shell/title_scene.h"
#include "game/video/dd_report.h"
#include "game/video/dd_state.h"
#include "game/video/dd_surface.h"
#include "game/video/palette_effects.h"
#include "lib/app_hooks.h"
#include "lib/default_data.h"
#include "lib/frame_timer.h"
#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/record.h"
#include "lib/report_log.h"
#include "lib/sound/sound_manager.h"
#include "lib/ui/hook.h"
#include "model/random.h"
#include "platform/input/joysticks.h"
#include "platform/input/key_state.h"
#include "platform/video/display_info.h"

int32_t g_Windowed = 0;
int32_t g_ScreenBpp = 0;
int32_t g_SoftFrameLimit = 0;

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kTargetFps = 60;
constexpr std::size_t kPathLimit = 260;

// How far the start-up went: every failure has said why in a box; the
// player may also end the start (the rebuild of "data" refused, the boot
// dialog aborted).
enum class eStartUp { Started, Cancelled, Failed };

// The data folder, the user folders and the project's records.
eStartUp LoadProject() {
    bool refused = false;
    if (!CreateDefaultData(&refused)) {
        ReportLogAndErrorBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
        return refused ? eStartUp::Cancelled : eStartUp::Failed;
    }
    CreateProjectFolders();  // existing ones included
    RemoveKilledSaveLeftovers();
    if (!g_Database.LoadForPlay()) {
        ReportLogAndErrorBox("データベースの読み込みに失敗…");
        return eStartUp::Failed;
    }
    g_Database.CopyWorkingTables();
    BuildAnimeSequences(g_AnimeSequences);
    BuildEffectSequences(g_EffectSequences);
    BuildCharaEffectStates(g_CharaEffectStates, g_CharaEffectStatesRev);
    BuildScrEffectStates(g_ScrEffectStates, g_ScrEffectStatesRev);
    return LoadSystemForPlay() != 0 ? eStartUp::Started : eStartUp::Failed;  // it has said why
}

void ReadSettings() {
    SetSystemIniDefaults(g_Config, g_System.m_IniKeys);
    if (!ReadSystemIni("System.ini", g_Config, g_System.m_IniKeys)) {
        ReportLogAndErrorBox("System.ini の読み込みに失敗しました！");
        SetSystemIniDefaults(g_Config, g_System.m_IniKeys);
    }
}

// System.ini's Direct3D of 2 or more leaves the drawing mode to the player:
// the choice kept in "user_data\Boot.dat", or the start-up dialog. False
// when the player aborted the start.
bool ChooseRenderer() {
    if (g_Config.Direct3D < 2) return true;
    g_Boot.SetDefault();
    LoadRecordFile(g_Boot, "user_data\\Boot.dat");
    if (g_Boot.m_bDontAsk == 0 && RunBootDialog() == 0) return false;
    g_Config.Direct3D = g_Boot.m_nRenderer == 1 ? 1 : 0;
    return true;
}

// The stage named on the command line takes the place of System.ini's. An
// argument that cannot be a stage path (260 bytes or more, or characters
// CP932 cannot hold) is refused as a missing file is.
void TakeCommandLine(const sCommandLine& commandLine) {
    if (commandLine.text.empty()) return;
    if (commandLine.text.size() >= kPathLimit || !commandLine.lossless) {
        ReportLog("「%s」の読み込みに失敗しました！", commandLine.text.c_str());
        g_Config.FreeStage.clear();
        return;
    }
    g_Config.FreeStage = commandLine.text;
}

void ResetInput() {
    g_Pads.assign(1, cPad());
    for (cPad& pad : g_Pads) {
        SetRepeat(pad, 18, 6);
        InitButtonMasks(pad);
    }
    platform::input::ReleaseAllKeys();
    g_MainWnd.SetKeyListener([](int virtualKey, bool down) { platform::input::SetKeyDown(virtualKey, down); });
    platform::input::StartJoysticks();  // none present, or no support: the keyboard alone
}

// Starts the drawing library in the mode System.ini, the project and the
// desktop allow; the renderer path falls back to the surface path.
bool StartDrawing() {
    sDisplayInputs in;
    in.direct3D = g_Config.Direct3D;
    in.windowMode = g_Config.WindowMode;
    in.bpp = g_Config.Bpp;
    in.vsync = g_Config.VSync;
    in.colourMode = g_System.m_nColourMode;
    in.desktopBpp = platform::video::DesktopBitsPerPixel();
    in.windowsSixOrLater = IsWindowsVersionAtLeast(6, 0);
    const sDisplayMode mode = DecideDisplayMode(in);
    g_Windowed = mode.windowed;
    g_Config.VSync = mode.vsync;
    g_Config.Bpp = g_ScreenBpp = mode.bpp;
    if (!mode.valid) {
        ErrorBox(mode.error);
        return false;
    }
    ShowMainWindow(!g_Windowed);
    SetMainWindowTitle(g_System.m_GameTitle);
    if (g_ScreenBpp == 8) g_Config.DD_VideoStretch = 0;
    g_VideoStretch = g_Config.DD_VideoStretch != 0;

    const int vsync = g_Config.VSync != 0 ? 1 : 0;
    auto start = [vsync] {
        return DDInit(g_Config.Direct3D, nullptr, kScreenWidth, kScreenHeight, g_ScreenBpp, vsync, g_Windowed, 1,
                      kTargetFps, vsync, g_SystemSurfaces, g_SystemBitmaps, kSystemBitmapCount);
    };
    bool started = start();
    if (!started && g_Config.Direct3D) {
        // The depth and VSync decided for the renderer stay.
        DDRelease();
        g_Config.Direct3D = 0;
        ShowMainWindow(!g_Windowed);
        started = start();
    }
    if (!started) {
        // Left to the error log alone the Game would end without a word.
        ReportLogAndErrorBox("DDInit失敗");
        return false;
    }
    if (lpDeviceData) {
        lpDeviceData->strTextureError =
            "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
            "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";
        for (int k = 0; k < kSystemBitmapCount; ++k) {
            const int source = SystemBitmapLinkSource(k);
            if (source >= 0) g_SystemSurfaces[k].lpAlias = &g_SystemSurfaces[source];
        }
    }
    ReportVideoInfo();
    ErrorLog("DDInit成功");
    return true;
}

// The palette of the palette bitmap and the transparent colour.
bool SetPaletteAndColourKey() {
    const std::string& paletteFile = g_SystemBitmaps[0].szFileName;
    if (!DDLoadPaletteFromFile(PalEntries, paletteFile, g_Windowed)) {
        ReportLogAndErrorBox("DDLoadPaletteFromFile失敗");
        return false;
    }
    std::copy(PalEntries, PalEntries + 256, PalCurrent);
    const bool fullColour = g_System.m_nColourMode != 0;
    bool keyed;
    if (!fullColour) {
        keyed = DDSetTransmit(paletteFile);
    } else if (g_ScreenBpp == 16) {
        keyed = DDSetTransmit(paletteFile);
        uint8_t* key = lpDeviceData ? lpDeviceData->cbKey16 : lpModeData ? lpModeData->cbKey16 : nullptr;
        if (key) key[0] = g_System.m_byKeyB, key[1] = g_System.m_byKeyG, key[2] = g_System.m_byKeyR;
    } else {
        keyed = DDSetTransmit(g_System.m_byKeyR, g_System.m_byKeyG, g_System.m_byKeyB);
    }
    if (!keyed) ReportLogAndErrorBox("DDSetTransmit失敗");
    return keyed;
}

bool StartFonts() {
    static const int kDebugBitmap[] = {1};
    if (!DDLoadSystemSurfaces(g_SystemSurfaces, kDebugBitmap, 1)) return false;  // it has said why
    DDDefaultFontDescs(g_FontDescs);
    const int cacheMode = lpDeviceData ? g_Config.D3D_FontCache : g_Config.DD_FontCache;
    for (FONTDESC& desc : g_FontDescs) {
        desc.szFaceName = SystemFontName(g_System);
        if (desc.nCacheMode == 2) desc.nCacheMode = cacheMode;
    }
    if (!DDCreateFonts(g_Fonts, g_FontDescs, 3)) return false;
    g_Fonts[1].m_bUniform = g_System.m_bUniformPitch;
    g_Fonts[1].m_bSymbol = g_System.m_bSymbolLetters;
    return DDCreateDigitStrips(g_FontSurfaces, g_FontSurfaceDescs, 3, g_Fonts, g_FontDescs) != 0;
}

// The key configuration and the player's options (their load brings the
// values used as table indexes into their tables).
void LoadPlayerSettings() {
    if (!g_KeyConfig.Load("user_data\\KeyConfig.dat")) SetDefaultKeys(g_KeyConfig);
    g_Option.SetDefault();
    LoadRecordFile(g_Option, "user_data\\Option.dat");
}

void StartSound() {
    if (g_Option.m_bBgm) StartMusic();
    SetRequestHandler(kRequestMusic, ServeMusicRequest);
    BuildSoundTable();
    if (!DS_Init(nullptr, 22050, 8, 1)) {
        ReportLog("DS_Init失敗！");  // the Game plays on without sound effects
        return;
    }
    DS_CreateSounds(&g_SoundList, &g_WaveFiles, SoundVolumeOfStep(g_Option.m_nSeVolume));
}

// A stage named by the command line or System.ini is played at once; a name
// that finds no file falls back to the title.
bool StartDirectStage() {
    std::string& stage = g_Config.FreeStage;
    if (stage.empty()) return true;
    std::string newest;
    if (FindNewestVersionedFile(newest, stage, "stg4")) stage = newest;
    if (!FileExists(stage)) {
        ReportLog("「%s」の読み込みに失敗しました！", stage.c_str());
        ErrorLogF("「%s」の読み込みに失敗しました！", stage.c_str());
        stage.clear();
        return true;
    }
    g_SingleStage = 1;
    // The name is already the newest versioned file: it is read as it is,
    // wherever it lies.
    if (!ResetProgressAndLoadStage(stage, 0)) return false;
    g_MainWnd.m_StageFilePath = stage;
    g_Story.m_bStageSelected = 0;
    sSceneRoute& m = g_SceneRoute;
    m.m_nGameMode = kGameModeFree;
    m.m_bRanking = 1;
    m.m_nPlayMode = kPlayModeStageFile;
    m.m_nScene = kScenePlay;
    m.m_nPrevScene = kSceneTitle;
    return true;
}

eStartUp StartUp(const sCommandLine& commandLine) {
    g_Random.Seed(TimerNow());
    g_DataVersion = kCurrentDataVersion;
    InstallGameRecordRules();
    const eStartUp project = LoadProject();
    if (project != eStartUp::Started) return project;
    ReadSettings();
    if (!ChooseRenderer()) return eStartUp::Cancelled;
    TakeCommandLine(commandLine);
    g_SceneManager.Reset();
    g_SceneRoute.m_nFps = kTargetFps;
    g_SceneRoute.m_nFadeStep = 10;
    ResetPaletteAnimation();
    ResetInput();
    if (!StartDrawing() || !SetPaletteAndColourKey()) return eStartUp::Failed;
    g_SoftFrameLimit = SoftFrameLimit(lpDeviceData != nullptr, g_Windowed, g_Config.VSync,
                                      platform::video::DisplayRefreshRate(), g_SceneRoute.m_nFps);
    if (!StartFonts()) return eStartUp::Failed;
    LoadPlayerSettings();
    if (g_ScreenBpp == 8 && !ApplyTint(g_Option.m_nTint)) return eStartUp::Failed;
    StartSound();
    if (!LoadGameWorldMap() || !LoadGameCommonPalette()) return eStartUp::Failed;  // they have said why
    SetRequestHandler(kRequestStageFile, ServeStageFileRequest);
    SetRequestHandler(kRequestNameEntry, ServeNameEntryRequest);
    SetRequestHandler(kRequestReplayFile, ServeReplayFileRequest);
    SetRequestHandler(kRequestSaveReplay, ServeSaveReplayRequest);
    return StartDirectStage() ? eStartUp::Started : eStartUp::Failed;
}

}  // namespace

bool InitGame(const sCommandLine& commandLine) {
    const eStartUp result = StartUp(commandLine);
    // A start that failed on the project's data (or the display) ends the
    // Game with the failure status; its box has said why.
    if (result == eStartUp::Failed) RequestCloseForBadData("the start-up", eBadDataBox::Shown);
    return result == eStartUp::Started;
}

void UnInitGame() {
    DS_Release();
    g_SoundManager.Release();
    g_SceneManager.DeleteAll();
    for (int i = 0; i < 3; ++i) g_Fonts[i].Release();
    for (DDSURFACEDATA& strip : g_FontSurfaces) DDReleaseSurface(&strip);
    DDRelease();
    for (DDSURFACEDATA& sd : g_SystemSurfaces) sd.lpAlias = nullptr;
    UnhookAll();
    g_SoundList.clear();
    g_WaveFiles.clear();
    g_MainWnd.SetKeyListener(nullptr);
    platform::input::StopJoysticks();
    platform::input::ReleaseAllKeys();
}

sGameProgram GameStartProgram() {
    sGameProgram program;
    program.initGame = InitGame;
    program.tick = [] { return g_SceneManager.Tick(); };
    program.unInitGame = UnInitGame;
    return program;
}
