#include "model/database.h"

#include "lib/message_box.h"
#include "lib/paths.h"
#include "lib/report_log.h"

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
// Each entry holds at least its two registry counts.
constexpr std::size_t kMinEntryBytes = 8;

// Number of entries of the built-in table.
std::size_t BuiltInCount(eDbTable table) {
    return table == eDbTable::AnimeSet || table == eDbTable::SwordType ? 1 : 2;
}

std::string JoinLines(const std::vector<std::string>& lines, const char* suffix) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += "\n";
        text += line + suffix;
    }
    return text;
}
}  // namespace

template <class T>
eTableLoad LoadTable(cSafeVector<T>& table, const std::string& path) {
    std::unique_ptr<cRecordReader> in = OpenRecordFileRead(path);
    if (!in) return FileExists(path) ? eTableLoad::Damaged : eTableLoad::Missing;
    cSafeVector<T> scratch(table);
    int32_t count = 0;
    if (in->ReadCount(count, kMinEntryBytes)) {
        // Entry by entry, so that a damaged count allocates nothing the file
        // does not back.
        for (int32_t i = 0; i < count && !in->Failed(); ++i) {
            if (static_cast<std::size_t>(i) < scratch.size()) {
                scratch[i].Load(*in);
            } else {
                T entry;
                entry.Load(*in);
                scratch.push_back(std::move(entry));
            }
        }
        if (!in->Failed()) scratch.resize(static_cast<std::size_t>(count));
    }
    if (in->Failed()) {
        ReportLog("%s: %s", path.c_str(), in->Error().c_str());
        return eTableLoad::Damaged;
    }
    table = std::move(scratch);
    return eTableLoad::Loaded;
}

template <class T>
bool SaveTable(cSafeVector<T>& table, const std::string& path) {
    std::unique_ptr<cRecordWriter> out = OpenRecordFileWrite(path);
    if (!out) return false;
    out->WriteInt32(static_cast<int32_t>(table.size()));
    for (T& entry : table) entry.Save(*out);
    return CloseRecordFile(out);
}

#define T4_DATABASE_TABLE(T)                                                  \
    template eTableLoad LoadTable<T>(cSafeVector<T>&, const std::string&); \
    template bool SaveTable<T>(cSafeVector<T>&, const std::string&);
T4_DATABASE_TABLE(cEdAnimeSet)
T4_DATABASE_TABLE(cEdAnime)
T4_DATABASE_TABLE(cEdBmpCharaExc)
T4_DATABASE_TABLE(cEdSwordType)
T4_DATABASE_TABLE(cEdEffect)
T4_DATABASE_TABLE(cEdCharaEffect)
T4_DATABASE_TABLE(cEdScrEffect)
T4_DATABASE_TABLE(cEdPicture)
T4_DATABASE_TABLE(cEdSound)
T4_DATABASE_TABLE(cEdBgm)
#undef T4_DATABASE_TABLE

// ---- cEdDatabase

void cEdDatabase::Register(int32_t) { ClearFields(); }

void cEdDatabase::SetDefault() {
    Clear();
    ForEachTable([](eDbTable id, auto& table) {
        table.clear();
        table.resize(BuiltInCount(id));
    });
    m_vAnime[0].m_strName = "なし";
    m_vAnime[1].m_strName = "アクションA";
}

int cEdDatabase::LoadAll() {
    std::vector<std::string> damaged;
    ForEachTable([&](eDbTable id, auto& table) {
        const std::string dataPath = DatabaseDataPath(id);
        const eTableLoad fromData = LoadTable(table, dataPath);
        if (fromData == eTableLoad::Loaded) return;
        if (LoadTable(table, DatabaseDefaultPath(id)) != eTableLoad::Loaded) table.resize(BuiltInCount(id));
        // A damaged project file stays for the author to repair or replace;
        // the next save of the database writes over it.
        if (fromData == eTableLoad::Damaged) {
            damaged.push_back(dataPath);
            return;
        }
        CreateFolders(kDatabaseDataFolder);
        SaveTable(table, dataPath);
    });
    FixNoneEntries();
    if (!damaged.empty()) ErrorBox(JoinLines(damaged, " のロードに失敗！"));
    return 1;
}

bool cEdDatabase::SaveTables(const std::string& folder, std::vector<std::string>* failed) {
    CreateFolders(folder);
    bool ok = true;
    ForEachTable([&](eDbTable id, auto& table) {
        const std::string path = DatabaseTablePath(folder, id);
        if (SaveTable(table, path)) return;
        ok = false;
        if (failed) failed->push_back(path);
    });
    return ok;
}

int cEdDatabase::SaveAll() {
    FixNoneEntries();
    std::vector<std::string> failed;
    if (SaveTables(kDatabaseDataFolder, &failed)) return 1;
    ErrorBox("データベースの保存に失敗！\n" + JoinLines(failed, ""));
    return 0;
}

void cEdDatabase::FixNoneEntries() {
    if (m_vCharaEffect.empty()) m_vCharaEffect.resize(1);
    if (m_vScrEffect.empty()) m_vScrEffect.resize(1);
    m_vCharaEffect[0].m_nKind = 0;
    m_vScrEffect[0].m_nKind = 0;
}

int cEdDatabase::TableSize(eDbTable table) const {
    int size = 0;
    ForEachTable([&](eDbTable id, const auto& t) {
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

bool operator==(const cEdDatabase& a, const cEdDatabase& b) {
    return a.m_vAnimeSet == b.m_vAnimeSet && a.m_vAnime == b.m_vAnime && a.m_vBmpCharaExc == b.m_vBmpCharaExc &&
           a.m_vSwordType == b.m_vSwordType && a.m_vEffect == b.m_vEffect && a.m_vCharaEffect == b.m_vCharaEffect &&
           a.m_vScrEffect == b.m_vScrEffect && a.m_vPicture == b.m_vPicture && a.m_vSound == b.m_vSound &&
           a.m_vBgm == b.m_vBgm;
}
