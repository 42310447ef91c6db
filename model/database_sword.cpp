/*
 * Lays out the database records for character bitmaps, sword positions and sword types by version,
 * and sums a swing's time. A sword type keeps its registered fields first and its list of
 * positions after them, in both Load and Save, so the two must keep that order.
 */
#include "model/database_sword.h"

#include "model/database_entry.h"

int16_t SwordTypeTime(const std::vector<int32_t>& positionTimes) {
    int16_t total = 0;
    for (int32_t t : positionTimes) {
        // The total is capped at every step, so a later small time cannot lift it past 9999: times
        // 5000 and 6000 give 9999, and times 3 and 4 give 7.
        total = static_cast<int16_t>(total + t);
        if (total >= 9999) total = 9999;
    }
    return total;
}

const char* const kGiantScaleNames[] = {"×4", "×9", "×16", "×25", "×36", "×49", "×64", "×81", "×100", ""};
const char* const kSwordDirectionNames[] = {"前", "後", "上", "下", ""};

// ---- cEdBmpCharaExc

void cEdBmpCharaExc::Register(int32_t version) {
    ClearFields();
    RegisterString(&m_strName);
    if (version >= 152) RegisterField(&m_bNameIsFile);
    RegisterString(&m_strPath);
    if (version >= 172) {
        RegisterField(&m_bGiant);
        RegisterField(&m_nGiantScale);
    }
}

void cEdBmpCharaExc::SetDefault() {
    Clear();
    m_bGiant = 0;
    m_nGiantScale = kGiantScaleMin;
}

void cEdBmpCharaExc::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (g_FileVersion < kNameIsFileKeptFrom) m_bNameIsFile = 0;
}

// ---- cEdSwordPos

void cEdSwordPos::Register(int32_t version) {
    ClearFields();
    RegisterField(&m_nShiftX);
    RegisterField(&m_nShiftY);
    if (version >= 138) {
        RegisterField(&m_bFlipShiftX);
        RegisterField(&m_bFlipShiftY);
    }
    RegisterField(&m_nDirection);
    RegisterField(&m_nSrcX);
    RegisterField(&m_nSrcY);
    RegisterField(&m_nWidth);
    RegisterField(&m_nHeight);
    RegisterField(&m_nTime);
}

void cEdSwordPos::SetDefault() {
    Clear();
    m_bFlipShiftX = 1;
}

// ---- cEdSwordType

void cEdSwordType::Register(int32_t version) {
    ClearFields();
    RegisterString(&m_strName);
    if (version >= 151) RegisterField(&m_bNameIsFile);
    RegisterString(&m_strPathLeft);
    RegisterString(&m_strPathRight);
}

void cEdSwordType::SetDefault() {
    Clear();
    // A new sword type always has one position, shown for one tenth of a second.
    m_vPos.assign(1, cEdSwordPos());
    m_vPos[0].m_nTime = 1;
}

void cEdSwordType::Load(cRecordReader& in) {
    cRecord::Load(in);
    // The position list is read only after the fields read whole, and the flag is cleared only
    // when the list also loaded.
    if (in.Failed()) return;
    if (!LoadRecordList<cEdSwordPos>(in, m_vPos)) return;
    if (g_FileVersion < kNameIsFileKeptFrom) m_bNameIsFile = 0;
}

void cEdSwordType::Save(cRecordWriter& out) {
    cRecord::Save(out);
    SaveRecordList(out, m_vPos);
}

bool operator==(const cEdSwordType& a, const cEdSwordType& b) {
    return cRecord::IsEqual(a, b) && a.m_vPos == b.m_vPos;
}
