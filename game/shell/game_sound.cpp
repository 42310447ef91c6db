/*
 * Sets up the Game's sound for the start-up and serves the scenes' music request. BuildSoundTable
 * fills g_WaveFiles and sizes g_SoundList to match it. StartMusic fills the five slot file names
 * and starts g_SoundManager with them. ServeMusicRequest then points a slot at a database music
 * file and plays it. It does nothing until StartMusic has initialised the manager.
 */
#include "game/shell/game_sound.h"

#include <algorithm>
#include <string>

#include "game/loading/game_database.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/shell/game_globals.h"
#include "game/shell/scene_manager.h"
#include "lib/sound/sound_manager.h"

namespace {

// Slots 0 to 3 hold menu music, indexed by request code; slot 4 (kStageMusicCode) holds the
// stage's music.
constexpr int kMusicSlots = 5;
constexpr int kStageMusicCode = 4;
// The manager writes into these for the whole run.
std::string g_OggSlots[kMusicSlots];
std::string g_MidiSlots[kMusicSlots];

const std::string& BgmFile(int index) { return g_Database.m_vBgm.At(index).m_strPath; }

}  // namespace

void BuildSoundTable() {
    const int databaseSounds = g_Database.m_vSound.Size();
    // System sounds come first, then every database sound except entry 0. With 5 database sounds,
    // the table holds kSystemSoundCount + 4 entries; with none, it holds the system sounds alone.
    const int size = kSystemSoundCount + std::max(databaseSounds - 1, 0);
    g_WaveFiles.assign(static_cast<std::size_t>(size), DSSOUNDTABLE());
    for (int i = 0; i < size; ++i) {
        DSSOUNDTABLE& entry = g_WaveFiles.At(i);
        entry.szFileName = i < kSystemSoundCount ? g_System.m_SeFiles.At(i) : g_Database.m_vSound.At(i - 16).m_strPath;
        entry.nBuffers = 1;
        entry.nVolume = 0;
        entry.bUsed = 1;
    }
    g_SoundList.assign(static_cast<std::size_t>(size), DSSOUNDDATA());
}

int SoundVolumeOfStep(int step) {
    static const int kVolumes[11] = {-10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
    // Out-of-range steps are clamped rather than refused: step -3 gives -10000 and step 12 gives
    // 0, while step 5 gives -500.
    return kVolumes[std::clamp(step, 0, 10)];
}

bool StartMusic() {
    static const char* const kNames[kMusicSlots] = {"Title", "WorldMap", "Challenge", "Option", "Stage"};
    for (int i = 0; i < kMusicSlots; ++i) {
        g_OggSlots[i] = std::string("bgm\\") + kNames[i] + ".ogg";
        g_MidiSlots[i] = std::string("bgm\\") + kNames[i] + ".mid";
    }
    return g_SoundManager.Init(1, g_OggSlots, g_MidiSlots, kMusicSlots);
}

intptr_t ServeMusicRequest(uintptr_t code, intptr_t lParam) {
    if (!g_SoundManager.IsInitialised()) return 0;
    // The code is unsigned, so this test admits only codes 0 to 3.
    if (code < kStageMusicCode) {
        const int slot = static_cast<int>(code);
        const int music = g_System.m_MenuBgm.At(slot);
        const int loop = g_System.m_MenuBgmLoop.At(slot);
        g_SoundManager.SetBgm(slot, BgmFile(music));
        // Between the world map and its menu the world-map music plays on.
        const sSceneRoute& m = g_SceneRoute;
        const bool keepPlaying = slot == kSceneWorldMap &&
                                 ((m.m_nScene == kSceneWorldMap && m.m_nPrevScene == kSceneWorldMenu) ||
                                  (m.m_nScene == kSceneWorldMenu && m.m_nPrevScene == kSceneWorldMap));
        // The last argument is 0 only when moving between the world map and its menu, and 1 in
        // every other case.
        g_SoundManager.PlayBgm(0, slot, loop, 0, keepPlaying ? 0 : 1);
        return 0;
    }
    if (code != kStageMusicCode) return 0;
    const int music = static_cast<int>(lParam);
    // The stage's music number is kept in g_Story even when it is 0 and the music stops.
    g_Story.m_nBgm = music;
    g_SoundManager.SetBgm(kStageMusicCode, BgmFile(music));
    if (music == 0)
        g_SoundManager.StopBgm();
    else
        g_SoundManager.PlayBgm(0, kStageMusicCode, g_Story.m_bBgmLoop, 0, 1);
    return 0;
}
