/*
 * Implements palette references for blocks, characters and items. The typed template finds the
 * referenced list through ModelContext(), sets a reference with its flags and copies the flagged
 * groups. The shared base clears bad references, reads and writes the cell, flags and conditions,
 * and compares and copies the shared groups. Inherit needs the context's palette lists, or a
 * palette overridden on this thread, to be in place before it runs.
 */
#include "model/palette_entry.h"

#include <algorithm>
#include <cstdint>

#include "lib/message_box.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"

namespace {
// The list of a class in a palette kind (1 common, 2 stage); null when none.
template <class T>
cSafeVector<T>* PaletteListOf(int kind);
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
ePaletteClass ClassOf();
template <>
ePaletteClass ClassOf<cEdBlock>() {
    return ePaletteClass::Block;
}
template <>
ePaletteClass ClassOf<cEdChara>() {
    return ePaletteClass::Chara;
}
template <>
ePaletteClass ClassOf<cEdItem>() {
    return ePaletteClass::Item;
}
}  // namespace

template <class T>
void cPaletteEntryOf<T>::Inherit() {
    // Index 0 means no reference, so kind, index and flags are all left as they are.
    if (m_PaletteIndex == 0) return;
    if (m_PaletteKind != kPaletteCommon && m_PaletteKind != kPaletteStage) return;
    const cSafeVector<T>* list = PaletteListOf<T>(m_PaletteKind);
    if (!list || !IndexInList(m_PaletteIndex, list->Size())) {
        m_PaletteKind = kPaletteNone;
        return;
    }
    const T& source = list->At(m_PaletteIndex);
    // An entry may refer to itself (a stage palette entry to its own list):
    // every group copy is then a self-assignment, which leaves it as it was.
    const std::size_t groups = std::min(m_bbInherit.size(), static_cast<std::size_t>(T::kGroupCount));
    for (std::size_t i = 0; i < groups; ++i)
        if (m_bbInherit[i] != 0) T::kGroupCopies[i](static_cast<T&>(*this), source);
}

template <class T>
void cPaletteEntryOf<T>::SetPaletteRef(int kind, int16_t index, const std::vector<uint8_t>& defaults) {
    // Only kinds 1 and 2 are checked against a list; any other kind is stored with its index and
    // flags, and Inherit then does nothing. For example, kind 2 with index 10 against a stage list
    // of 10 entries clears everything.
    bool outside = false;
    if (kind == kPaletteCommon || kind == kPaletteStage) {
        const cSafeVector<T>* list = PaletteListOf<T>(kind);
        outside = !list || !IndexInList(index, list->Size());
    }
    if (outside) {
        m_PaletteKind = kPaletteNone;
        m_PaletteIndex = 0;
        // The flags are zeroed but keep their count.
        std::fill(m_bbInherit.begin(), m_bbInherit.end(), 0);
    } else {
        m_PaletteKind = static_cast<int8_t>(kind);
        m_PaletteIndex = index;
        if (m_bbInherit.size() != defaults.size())
            DebugErrorBoxF("lpData->m_bbInherit.size() != DefInheritCheck.size()\nデフォルトの継承設定がおかしい？");
        // The flags take the size of the defaults even when the two sizes differed.
        m_bbInherit = defaults;
    }
    Inherit();
}

template <class T>
void cPaletteEntryOf<T>::SetDefaultPaletteRef(eInheritUse use, int index) {
    const cInheritDefault d = ModelContext().DefaultInherit(ClassOf<T>(), use);
    // An index such as 40000 becomes -1, which no list contains.
    SetPaletteRef(d.kind, index >= 0 && index <= INT16_MAX ? static_cast<int16_t>(index) : int16_t(-1), d.flags);
}

// The template members are defined only in this file, so these three are the only classes that can
// use them.
template class cPaletteEntryOf<cEdBlock>;
template class cPaletteEntryOf<cEdChara>;
template class cPaletteEntryOf<cEdItem>;

void cEdPaletteEntry::ValidatePaletteRef(ePaletteClass cls) {
    // Unlike Inherit, an outside reference here also loses its index.
    if (m_PaletteKind != kPaletteCommon && m_PaletteKind != kPaletteStage) return;
    if (!OutsidePalette(m_PaletteIndex, cls, m_PaletteKind)) return;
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
    // The conditions are read only after the flags were read.
    return LoadFlags(in, m_bbInherit) && LoadRecordList<cEdCondition>(in, m_Conditions);
}

void cEdPaletteEntry::SaveFlagsAndConditions(cRecordWriter& out) {
    SaveFlags(out, m_bbInherit);
    SaveRecordList(out, m_Conditions);
}

void cEdPaletteEntry::UpgradeShotGraphic(int32_t version) {
    if (version < 219 && m_GraphicSource == 3) {
        ++m_GraphicNo;
        // Graphics of source 3 move up by one and are capped at 119: 0 becomes 1, and 119 stays
        // 119.
        if (m_GraphicNo >= 120) m_GraphicNo = 119;
    }
}

bool cEdPaletteEntry::SameBase(const cEdPaletteEntry& other) const {
    // The size check comes first because std::equal with three iterators reads as many of the
    // other's conditions as this one has.
    return IsEqual(*this, other) && m_bbInherit == other.m_bbInherit && m_Conditions.size() == other.m_Conditions.size() &&
           std::equal(m_Conditions.begin(), m_Conditions.end(), other.m_Conditions.begin());
}

void cEdPaletteEntry::CopyConditions(const cEdPaletteEntry& from) {
    // The mode and latch are copied along with the list, as one group.
    m_Conditions = from.m_Conditions;
    m_CondMode = from.m_CondMode;
    m_CondLatch = from.m_CondLatch;
}

void cEdPaletteEntry::CopyMark(const cEdPaletteEntry& from) {
    m_MarkDisplay = from.m_MarkDisplay;
    m_MarkNo = from.m_MarkNo;
}
