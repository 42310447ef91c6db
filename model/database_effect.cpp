/*
 * Stores effects with their frame lists, plus character and screen effects that share a kind and
 * five parameters. Effects save their fields and then their frames. For older files, each effect
 * class corrects fields after loading, based on g_FileVersion. Character and screen effects fill
 * the parameters older files lack from the kind's default, using tables of {kind, parameter index}
 * pairs.
 */
#include "model/database_effect.h"

#include <iterator>

#include "model/database_entry.h"

// ---- cEdEffectFrame

void cEdEffectFrame::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nFrame);
    RegisterField(&m_nTime);
}

void cEdEffectFrame::SetDefault() {
    Clear();
    m_nTime = 1;
}

// ---- cEdEffect

void cEdEffect::Register(int32_t version) {
    ClearFields();
    RegisterString(&m_strName);
    // The name-is-file flag is in the file only from version 151.
    if (version >= 151) RegisterField(&m_bNameIsFile);
    RegisterString(&m_strPath);
    RegisterField(&m_nCellWidth);
    RegisterField(&m_nCellHeight);
    RegisterField(&m_bAllowGiant);
}

void cEdEffect::SetDefault() {
    Clear();
    m_nCellWidth = 32;
    m_nCellHeight = 32;
    m_bAllowGiant = 0;
}

void cEdEffect::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    if (!LoadRecordList<cEdEffectFrame>(in, m_vFrame)) return;
    // After a complete read, files older than kNameIsFileKeptFrom have this flag cleared, whatever
    // they held.
    if (g_FileVersion < kNameIsFileKeptFrom) m_bNameIsFile = 0;
}

void cEdEffect::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveRecordList(out, m_vFrame);
}

bool operator==(const cEdEffect& a, const cEdEffect& b) {
    return cRecord::IsEqual(a, b) && a.m_vFrame == b.m_vFrame;
}

// ---- character and screen effects

namespace {
constexpr int32_t kLastVersionWithoutAddedParams = 510;

// {kind, parameter index} that files up to version 510 lacked.
constexpr int kCharaAddedParams[][2] = {{4, 4}, {5, 4}, {10, 3}};
constexpr int kScrAddedParams[][2] = {{6, 4}, {7, 4}, {10, 3}};
}  // namespace

void cEdKindEffect::Register(int32_t) {
    ClearFields();
    RegisterString(&m_strName);
    RegisterField(&m_nKind);
    RegisterField(m_anParam, kEffectParamCount);
}

void cEdKindEffect::SetDefault() {
    Clear();
    // New effects start at kind 1; kind 0 means no effect.
    m_nKind = 1;
}

void cEdKindEffect::UpgradeFrom510(const cEffectKindTable& table, const int (*added)[2], int addedCount) {
    // Files of version 510 and below are upgraded; 511 and later keep their stored parameters.
    if (g_FileVersion > kLastVersionWithoutAddedParams) return;
    for (int i = 0; i < addedCount; ++i)
        if (m_nKind == added[i][0]) m_anParam[added[i][1]] = EffectParamDesc(table, m_nKind, added[i][1]).def;
}

void cEdCharaEffect::Load(cRecordReader& in) {
    cRecord::Load(in);
    // The same upgrade as for screen effects, with the character kinds' table and pairs.
    UpgradeFrom510(kCharaEffectKinds, kCharaAddedParams, std::size(kCharaAddedParams));
}

void cEdScrEffect::Load(cRecordReader& in) {
    cRecord::Load(in);
    UpgradeFrom510(kScrEffectKinds, kScrAddedParams, std::size(kScrAddedParams));
}
