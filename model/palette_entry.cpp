#include "model/palette_entry.h"

#include "lib/message_box.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"

template <>
cSafeVector<cEdBlock>* PaletteListOf<cEdBlock>(int kind) {
    return ModelContext().PaletteBlocks(kind);
}
template <>
cSafeVector<cEdChara>* PaletteListOf<cEdChara>(int kind) {
    return ModelContext().PaletteCharas(kind);
}
template <>
cSafeVector<cEdItem>* PaletteListOf<cEdItem>(int kind) {
    return ModelContext().PaletteItems(kind);
}

template <class T>
void SetEntryPaletteRef(T& entry, int kind, int16_t index, const std::vector<uint8_t>& defaults) {
    bool outside = false;
    if (kind == kPaletteCommon || kind == kPaletteStage) {
        cSafeVector<T>* list = PaletteListOf<T>(kind);
        outside = !list || !IndexInList(index, list->Size());
    }
    if (outside) {
        entry.m_PaletteKind = kPaletteNone;
        entry.m_PaletteIndex = 0;
        std::fill(entry.m_bbInherit.begin(), entry.m_bbInherit.end(), 0);
    } else {
        entry.m_PaletteKind = static_cast<int8_t>(kind);
        entry.m_PaletteIndex = index;
        if (entry.m_bbInherit.size() != defaults.size())
            DebugErrorBoxF("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
        entry.m_bbInherit = defaults;
    }
    entry.Inherit();
}

template void SetEntryPaletteRef<cEdBlock>(cEdBlock&, int, int16_t, const std::vector<uint8_t>&);
template void SetEntryPaletteRef<cEdChara>(cEdChara&, int, int16_t, const std::vector<uint8_t>&);
template void SetEntryPaletteRef<cEdItem>(cEdItem&, int, int16_t, const std::vector<uint8_t>&);

void cEdPaletteEntry::ValidatePaletteRef(ePaletteClass cls) {
    if (m_PaletteKind != kPaletteCommon && m_PaletteKind != kPaletteStage) return;
    if (IndexInList(m_PaletteIndex, ModelContext().PaletteSize(cls, m_PaletteKind))) return;
    m_PaletteKind = kPaletteNone;
    m_PaletteIndex = 0;
}

bool cEdPaletteEntry::LoadCell(cRecordReader& in) {
    m_CellX = in.ReadInt16();
    m_CellY = in.ReadInt16();
    return !in.Failed();
}

void cEdPaletteEntry::SaveCell(cRecordWriter& out) const {
    out.WriteInt16(m_CellX);
    out.WriteInt16(m_CellY);
}

bool cEdPaletteEntry::LoadFlagsAndConditions(cRecordReader& in) {
    return LoadFlags(in, m_bbInherit) && LoadRecordList<cEdCondition>(in, m_Conditions);
}

void cEdPaletteEntry::SaveFlagsAndConditions(cRecordWriter& out) {
    SaveFlags(out, m_bbInherit);
    SaveRecordList(out, m_Conditions);
}

void cEdPaletteEntry::UpgradeShotGraphic(int32_t version) {
    if (version < 219 && m_GraphicSource == 3) {
        ++m_GraphicNo;
        if (m_GraphicNo >= 120) m_GraphicNo = 119;
    }
}

bool cEdPaletteEntry::SameBase(const cEdPaletteEntry& other) const {
    return IsEqual(*this, other) && m_bbInherit == other.m_bbInherit && m_Conditions.size() == other.m_Conditions.size() &&
           std::equal(m_Conditions.begin(), m_Conditions.end(), other.m_Conditions.begin());
}

void cEdPaletteEntry::CopyConditions(const cEdPaletteEntry& from) {
    m_Conditions = from.m_Conditions;
    m_CondMode = from.m_CondMode;
    m_CondLatch = from.m_CondLatch;
}

void cEdPaletteEntry::CopyMark(const cEdPaletteEntry& from) {
    m_MarkDisplay = from.m_MarkDisplay;
    m_MarkNo = from.m_MarkNo;
}
