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
                                                       {"Stage", "bgm\\Stage.mid"}};

void AddFactoryMedia(cEdSystem& system, cEdDatabase& database) {
    system.m_SeFiles.resize(kSystemSoundCount);
    for (int i = 0; i < kSystemSoundCount; ++i) system.m_SeFiles[i] = kFactorySoundFiles[i];
    database.m_vBgm.resize(1 + kFactoryTuneCount);
    for (int i = 0; i < kFactoryTuneCount; ++i) {
        cEdBgm& entry = database.m_vBgm[1 + i];
        entry.m_strName = kFactoryTunes[i].name;
        entry.m_bNameIsFile = 1;
        entry.m_strPath = kFactoryTunes[i].path;
    }
    system.m_MenuBgm.resize(kMenuBgmCount);
    system.m_MenuBgmLoop.resize(kMenuBgmCount);
    for (int i = 0; i < kMenuBgmCount; ++i) {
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
