/*
 * Keeps the ten database tables. The tables are reset to their built-in entries, read from and
 * written to files, and queried by the model context. Paths are the folder plus "\\" plus the
 * table's file name. LoadAll reads every table, falling back to the default folder, and reports
 * damaged files in one box. SaveAll first repairs entry 0 of the effect tables, then writes every
 * table and reports the failures in one box. ForEachTable gives every operation the same table
 * order.
 */
#include "model/database.h"

#include "lib/message_box.h"
#include "lib/save_failure.h"

const char* const kDatabaseDataFolder = "data\\database";
const char* const kDatabaseDefaultFolder = "default\\database";
const char* const kDatabaseFileNames[kDbTableCount] = {
    "AnimeSet.dat", "Anime.dat", "Bmp_CharaExc.dat", "SwordType.dat", "Effect.dat",
    "CharaEffect.dat", "ScrEffect.dat", "Picture.dat", "Sound.dat", "Bgm.dat"};

std::string DatabaseTablePath(const std::string& folder, eDbTable table) {
    return folder + "\\" + kDatabaseFileNames[static_cast<int>(table)];
}
std::string DatabaseDataPath(eDbTable table) { return DatabaseTablePath(kDatabaseDataFolder, table); }
std::string DatabaseDefaultPath(eDbTable table) { return DatabaseTablePath(kDatabaseDefaultFolder, table); }

// ---- table files

namespace {
// Number of entries of the built-in table.
std::size_t BuiltInCount(eDbTable table) {
    // Anime set and sword type tables start with one entry; the other eight start with two.
    return table == eDbTable::AnimeSet || table == eDbTable::SwordType ? 1 : 2;
}

}  // namespace

// ---- cEdDatabase

void cEdDatabase::Register(int32_t) { ClearFields(); }

void cEdDatabase::SetDefault() {
    Clear();
    ForEachTable([](eDbTable id, auto& table) {
        table.clear();
        table.resize(BuiltInCount(id));
    });
    // This relies on BuiltInCount giving the anime table two entries.
    m_vAnime[0].m_strName = "なし";
    m_vAnime[1].m_strName = "アクションA";
}

int cEdDatabase::LoadAll() {
    std::vector<std::string> damaged;
    ForEachTable([&](eDbTable id, auto& table) {
        // Damaged paths are only collected here. They are shown together after every table has
        // been read.
        LoadProjectTable(table, DatabaseDataPath(id), DatabaseDefaultPath(id), BuiltInCount(id), &damaged);
    });
    FixNoneEntries();
    ShowLoadFailures(damaged);
    return 1;
}

bool cEdDatabase::SaveTables(const std::string& folder, std::vector<std::string>* failed) {
    CreateFolders(folder);
    bool ok = true;
    int firstError = 0;
    ForEachTable([&](eDbTable id, auto& table) {
        const std::string path = DatabaseTablePath(folder, id);
        // A failed table does not stop the loop, so every table is still attempted.
        if (SaveTable(table, path)) return;
        // Only the first failure's error code is kept.
        if (ok) firstError = LastSaveError();
        ok = false;
        if (failed) failed->push_back(path);
    });
    // A later table that saved must not hide why the first one did not.
    if (!ok) SetLastSaveError(firstError);
    return ok;
}

int cEdDatabase::SaveAll() {
    FixNoneEntries();
    std::vector<std::string> failed;
    if (SaveTables(kDatabaseDataFolder, &failed)) return 1;
    std::string text = "データベースの保存に失敗！";
    // For example, if two tables fail, the box shows the heading, two path lines and the reason
    // for the first failure.
    for (const std::string& path : failed) text += "\n" + path;
    if (LastSaveError() != 0) text += "\n" + SaveErrorReason(LastSaveError()) + "。";
    ErrorBox(text);
    return 0;
}

void cEdDatabase::FixNoneEntries() {
    // Empty tables are resized first, so writing entry 0 below stays inside the vector.
    if (m_vCharaEffect.empty()) m_vCharaEffect.resize(1);
    if (m_vScrEffect.empty()) m_vScrEffect.resize(1);
    m_vCharaEffect[0].m_nKind = 0;
    m_vScrEffect[0].m_nKind = 0;
}

int cEdDatabase::TableSize(eDbTable table) const {
    int size = 0;
    ForEachTable([&](eDbTable id, const auto& t) {
        // Every table is visited, so a table ID that matches none leaves the size at 0.
        if (id == table) size = static_cast<int>(t.size());
    });
    return size;
}

std::vector<int32_t> cEdDatabase::SwordPositionTimes(int swordType) const {
    std::vector<int32_t> times;
    if (!m_vSwordType.InRange(swordType)) return times;
    for (const cEdSwordPos& pos : m_vSwordType[swordType].m_vPos) times.push_back(pos.m_nTime);
    return times;
}

// An unknown sword type gives an empty list to SwordTypeTime.
int16_t cEdDatabase::GetSwordTypeTime(int swordType) const { return SwordTypeTime(SwordPositionTimes(swordType)); }

bool operator==(const cEdDatabase& a, const cEdDatabase& b) {
    // Compares only the ten tables. The database registers no fields of its own.
    return a.m_vAnimeSet == b.m_vAnimeSet && a.m_vAnime == b.m_vAnime && a.m_vBmpCharaExc == b.m_vBmpCharaExc &&
           a.m_vSwordType == b.m_vSwordType && a.m_vEffect == b.m_vEffect && a.m_vCharaEffect == b.m_vCharaEffect &&
           a.m_vScrEffect == b.m_vScrEffect && a.m_vPicture == b.m_vPicture && a.m_vSound == b.m_vSound &&
           a.m_vBgm == b.m_vBgm;
}
