/*
 * Copies the factory project's media names, which the tables hold as backslash record paths, into
 * the system data and the database. AddFactoryMedia fills the system sound list position by
 * position. It fills the sound and music tables from entry 1 on through NameFiles, and points each
 * menu-music slot at the music entry one above its position. FactoryFilePath turns a record path
 * into a forward-slash path.
 */
#include "tools/factory_media.h"

const char* const kFactorySoundFiles[kSystemSoundCount] = {
    "wave\\Cursor.wav",    "wave\\Decide.wav",     "wave\\Cancel.wav",     "wave\\Error.wav",
    "wave\\MenuOpen.wav",  "wave\\Save.wav",       "wave\\PageTurn.wav",   "wave\\Damage.wav",
    "wave\\HeroDown.wav",  "wave\\EnemyDown.wav",  "wave\\BlockJump.wav",  "wave\\MessageNotice.wav",
    "wave\\MessageNext.wav", "wave\\Warning.wav",  "wave\\StageClear.wav", "wave\\ExtraLife.wav",
    "wave\\Ranking.wav"};

const cFactoryTune kFactoryTunes[kFactoryTuneCount] = {{"Title", "bgm\\Title.mid"},
                                                       {"WorldMap", "bgm\\WorldMap.mid"},
                                                       {"Challenge", "bgm\\Challenge.mid"},
                                                       {"Option", "bgm\\Option.mid"},
                                                       {"Stage", "bgm\\Stage.mid"},
                                                       {"Boss", "bgm\\Boss.mid"}};

const cFactoryTune kFactoryEffects[kFactoryEffectCount] = {
    {"Jump", "wave\\Jump.wav"}, {"Shot", "wave\\Shot.wav"}, {"Coin", "wave\\Coin.wav"}, {"Heart", "wave\\Heart.wav"}};

namespace {

template <class Entry>
void NameFiles(cSafeVector<Entry>& table, const cFactoryTune* files, int count) {
    // Entry 0 keeps whatever resize leaves there, and the files take entries 1 to count. Any
    // entries past count are dropped, so the table ends up exactly count + 1 long.
    table.resize(static_cast<std::size_t>(1 + count));
    for (int i = 0; i < count; ++i) {
        Entry& entry = table[static_cast<std::size_t>(1 + i)];
        entry.m_strName = files[i].name;
        entry.m_bNameIsFile = 1;
        entry.m_strPath = files[i].path;
    }
}

}  // namespace

void AddFactoryMedia(cEdSystem& system, cEdDatabase& database) {
    system.m_SeFiles.resize(kSystemSoundCount);
    // Position i of the list gets sound file i, so the order of kFactorySoundFiles is the order of
    // the system sound effects.
    for (int i = 0; i < kSystemSoundCount; ++i) system.m_SeFiles[i] = kFactorySoundFiles[i];
    NameFiles(database.m_vSound, kFactoryEffects, kFactoryEffectCount);
    NameFiles(database.m_vBgm, kFactoryTunes, kFactoryTuneCount);
    system.m_MenuBgm.resize(kMenuBgmCount);
    system.m_MenuBgmLoop.resize(kMenuBgmCount);
    for (int i = 0; i < kMenuBgmCount; ++i) {
        // Menu slot i names music entry i + 1, since NameFiles put the first tune at entry 1: slot
        // 0 gets entry 1, the Title tune.
        system.m_MenuBgm[i] = 1 + i;
        system.m_MenuBgmLoop[i] = 1;
    }
}

std::string FactoryFilePath(const char* recordPath) {
    std::string path = recordPath;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}
