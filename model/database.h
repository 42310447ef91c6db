#pragma once
// The project database: ten tables of presentation resources that palette
// entries, commands and the system data refer to by number. Each table is a
// file of its own in "data\database\", with a factory twin in
// "default\database\" from which a missing project file is rebuilt.
//
// A table file is a record list file (model/database_files.h); the file name
// decides the entry class.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/database_anime.h"
#include "model/database_effect.h"
#include "model/database_files.h"
#include "model/database_media.h"
#include "model/database_sword.h"
#include "model/model_context.h"

constexpr int kDbTableCount = static_cast<int>(eDbTable::Count);

extern const char* const kDatabaseDataFolder;     // "data\database"
extern const char* const kDatabaseDefaultFolder;  // "default\database"
// "AnimeSet.dat" ... "Bgm.dat", in table order.
extern const char* const kDatabaseFileNames[kDbTableCount];
// "data\database\AnimeSet.dat" and the like.
std::string DatabaseDataPath(eDbTable table);
std::string DatabaseDefaultPath(eDbTable table);
// The table's file inside a folder ("folder\Name.dat").
std::string DatabaseTablePath(const std::string& folder, eDbTable table);

class cEdDatabase : public cRecord {
public:
    cEdDatabase() { SetDefault(); }

    // The database registers nothing of its own: its tables go to their own files.
    void Register(int32_t version) override;
    RECORD_STORAGE
    // The built-in tables.
    void SetDefault();

    // Reads every table in the fall-back order of model/database_files.h;
    // damaged files are named in one error box. Then FixNoneEntries. Always 1.
    int LoadAll();
    // FixNoneEntries, then writes the ten tables to data\. 1 when every file
    // was written; otherwise one error box names the files that failed and
    // the result is 0.
    int SaveAll();
    // Writes the ten tables into a folder (created when missing); the paths
    // that could not be written go to failed. true when all were written.
    bool SaveTables(const std::string& folder, std::vector<std::string>* failed = nullptr);
    // Entry 0 of the character and screen effect tables is "no effect"; an
    // empty table first gets one entry so that entry 0 exists.
    void FixNoneEntries();

    // Number of entries of a table (for the model context).
    int TableSize(eDbTable table) const;
    // The display times of a sword type's positions, in order; empty when
    // there is no such sword type (for the model context).
    std::vector<int32_t> SwordPositionTimes(int swordType) const;
    // The time of a swing of that sword type (SwordTypeTime); 0 when there
    // is no such sword type.
    int16_t GetSwordTypeTime(int swordType) const;

    // Calls f(table id, table) for the ten tables in table order.
    template <class F>
    void ForEachTable(F&& f) {
        EachTable(*this, f);
    }
    template <class F>
    void ForEachTable(F&& f) const {
        EachTable(*this, f);
    }

    cSafeVector<cEdAnimeSet> m_vAnimeSet;
    cSafeVector<cEdAnime> m_vAnime;
    cSafeVector<cEdBmpCharaExc> m_vBmpCharaExc;
    cSafeVector<cEdSwordType> m_vSwordType;
    cSafeVector<cEdEffect> m_vEffect;
    cSafeVector<cEdCharaEffect> m_vCharaEffect;
    cSafeVector<cEdScrEffect> m_vScrEffect;
    cSafeVector<cEdPicture> m_vPicture;
    cSafeVector<cEdSound> m_vSound;
    cSafeVector<cEdBgm> m_vBgm;

private:
    template <class Db, class F>
    static void EachTable(Db& db, F& f);
};

bool operator==(const cEdDatabase& a, const cEdDatabase& b);
inline bool operator!=(const cEdDatabase& a, const cEdDatabase& b) { return !(a == b); }

template <class Db, class F>
void cEdDatabase::EachTable(Db& db, F& f) {
    f(eDbTable::AnimeSet, db.m_vAnimeSet);
    f(eDbTable::Anime, db.m_vAnime);
    f(eDbTable::BmpCharaExc, db.m_vBmpCharaExc);
    f(eDbTable::SwordType, db.m_vSwordType);
    f(eDbTable::Effect, db.m_vEffect);
    f(eDbTable::CharaEffect, db.m_vCharaEffect);
    f(eDbTable::ScrEffect, db.m_vScrEffect);
    f(eDbTable::Picture, db.m_vPicture);
    f(eDbTable::Sound, db.m_vSound);
    f(eDbTable::Bgm, db.m_vBgm);
}
