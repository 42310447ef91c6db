/*
 * Stores animations, their patterns and animation sets as records. Each record saves its
 * registered fields and then its child list, and loads them in the same order. The version passed
 * to Register decides which fields a file holds. AnimeSet::Load then uses g_FileVersion to bring
 * older sets to four named animations.
 */
#include "model/database_anime.h"

const char* const kAnimeSampleKindNames[] = {"ブロック", "キャラ", "アイテム", "ショット", "専用bmp", ""};

// ---- cEdAnimePattern

void cEdAnimePattern::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nFrame);
    RegisterField(&m_nTime);
    RegisterField(&m_bRunCommand);
}

void cEdAnimePattern::SetDefault() {
    Clear();
    // A new pattern shows for 1, the lowest allowed time, rather than 0.
    m_nTime = 1;
}

// ---- cEdAnime

void cEdAnime::Register(int32_t version) {
    ClearFields();
    RegisterString(&m_strName);
    // Files older than version 55 carry no preview fields, so these fields keep their defaults.
    if (version >= 55) {
        RegisterField(&m_nSampleNo);
        RegisterField(&m_nSampleKind);
        RegisterField(&m_nSampleStart);
    }
}

void cEdAnime::SetDefault() {
    Clear();
    m_nSampleKind = 1;
    // A new animation starts with one pattern.
    m_vPattern.assign(1, cEdAnimePattern());
}

void cEdAnime::Load(cRecordReader& in) {
    cRecord::Load(in);
    // The pattern list follows the fields in the file, so it is skipped once the read has failed.
    if (in.Failed()) return;
    LoadRecordList<cEdAnimePattern>(in, m_vPattern);
}

void cEdAnime::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveRecordList(out, m_vPattern);
}

bool operator==(const cEdAnime& a, const cEdAnime& b) {
    return cRecord::IsEqual(a, b) && a.m_vPattern == b.m_vPattern;
}

// ---- cEdAnimeSet

namespace {
const char* const kBasicAnimeNames[kBasicAnimeCount] = {"立ち", "立ち移動", "飛行", "飛行移動"};
}

void cEdAnimeSet::Register(int32_t version) {
    ClearFields();
    RegisterString(&m_strName);
    RegisterField(&m_nInvincibleShift);
    RegisterField(&m_nBlockShift);
    // Only files from version 119 carry the flying offset.
    if (version >= 119) RegisterField(&m_nFlyShift);
}

void cEdAnimeSet::SetDefault() {
    Clear();
    m_nInvincibleShift = 4;
    m_nBlockShift = 8;
    m_vAnime.assign(kBasicAnimeCount, cEdAnime());
    for (int i = 0; i < kBasicAnimeCount; ++i) m_vAnime[i].m_strName = kBasicAnimeNames[i];
}

void cEdAnimeSet::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    // Upgrade runs only when the animation list was read completely.
    if (!LoadRecordList<cEdAnime>(in, m_vAnime)) return;
    Upgrade();
}

// Sets before version 119 had no flying animations; before 128 the two were
// named differently.
void cEdAnimeSet::Upgrade() {
    // For example, a version-100 set with two animations gets two empty ones added here. The
    // version-128 step below then names them 飛行 and 飛行移動.
    if (g_FileVersion < 119) m_vAnime.resize(kBasicAnimeCount);
    if (g_FileVersion < 128) {
        m_vAnime.resize(kBasicAnimeCount);
        m_vAnime[kAnimeFly].m_strName = kBasicAnimeNames[kAnimeFly];
        m_vAnime[kAnimeFlyMove].m_strName = kBasicAnimeNames[kAnimeFlyMove];
    }
}

void cEdAnimeSet::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveRecordList(out, m_vAnime);
}

// Equal only when the fields and every animation, patterns included, match.
bool operator==(const cEdAnimeSet& a, const cEdAnimeSet& b) {
    return cRecord::IsEqual(a, b) && a.m_vAnime == b.m_vAnime;
}
