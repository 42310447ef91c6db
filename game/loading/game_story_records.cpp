/*
 * Registers the fields of the three small list records and serialises the stock record. A stock
 * writes its registered fields and then its character definition, and it reads them back in that
 * order. The read stops before the definition when the field read fails.
 */
#include "game/loading/game_story_records.h"

void cEdStoryChara::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nHp);
    RegisterField(&m_nSp);
    RegisterField(&m_nTimeLeft);
    RegisterField(&m_nLives);
    RegisterField(&m_nBgm);
}

void cEdStoryChara::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    m_Chara.Load(in);
}

void cEdStoryChara::Save(cRecordWriter& out) {
    cRecord::Save(out);
    m_Chara.Save(out);
}

bool operator==(const cEdStoryChara& a, const cEdStoryChara& b) {
    // The records are equal only when both the registered fields and the character definitions
    // match.
    return cRecord::IsEqual(a, b) && a.m_Chara == b.m_Chara;
}

void cEdBestScore::Register(int32_t) {
    ClearFields();
    RegisterField(&m_nScore);
    RegisterString(&m_Name);
}

void cEdStoryStage::Register(int32_t) {
    ClearFields();
    RegisterField(&m_bCleared);
    RegisterField(&m_nBestScore);
}
