/*
 * Sets an item's defaults, reads and writes it, keeps its values in range and defines what each
 * inheritance group copies. Records are read and written in this order: registered fields, then
 * the palette cell, then flags and conditions, then commands. Load then upgrades the shot graphic
 * of older files, calls Inherit and validates last. kGroupCopies maps each of the kGroupCount
 * inheritance groups to the fields that the group carries from one item to another.
 */
#include "model/item.h"

#include "model/flow.h"

cEdItem::cEdItem() { SetDefault(); }

void cEdItem::SetDefault() {
    Clear();
    // One cleared inherit flag per group, sized so flag i matches kGroupCopies[i].
    m_bbInherit.assign(kGroupCount, 0);
    m_GraphicSource = 2;
    m_GraphicNo = 0;
    m_ShowOnTaker = 1;
    m_Size = 1;
    m_Depth = 6;
}

void cEdItem::Register(int32_t) {
    ClearFields();
    RegisterField(&m_PaletteKind);
    RegisterField(&m_PaletteIndex);
    RegisterField(&m_CondMode);
    RegisterField(&m_CondLatch);
    RegisterField(&m_StartX);
    RegisterField(&m_StartY);
    RegisterField(&m_GraphicNo);
    RegisterField(&m_GraphicSource);
    RegisterField(&m_Frames);
    RegisterField(&m_Depth);
    RegisterField(&m_Transparent);
    RegisterField(&m_MarkDisplay);
    RegisterField(&m_MarkNo);
    RegisterField(&m_ShowOnTaker);
    RegisterField(&m_TakeRule);
    RegisterField(&m_Size);
    RegisterField(&m_Sound);
    RegisterString(&m_Name);
}

void cEdItem::Load(cRecordReader& in) {
    cRecord::Load(in);
    // Any failed part returns before the upgrade, Inherit and Validate.
    if (in.Failed() || !LoadCell(in) || !LoadFlagsAndConditions(in) || !LoadRecordList<cEdCommand>(in, m_Commands))
        return;
    if (g_FileVersion < kCurrentDataVersion) UpgradeShotGraphic(g_FileVersion);
    // Inheriting before Validate means inherited values are range-checked too.
    Inherit();
    Validate();
}

void cEdItem::Save(cRecordWriter& out) {
    Validate();
    cRecord::Save(out);
    SaveCell(out);
    SaveFlagsAndConditions(out);
    SaveRecordList(out, m_Commands);
}

void cEdItem::Validate() {
    ValidatePaletteRef(ePaletteClass::Item);
    // A zero or negative size becomes 1; a sound index outside the sound table becomes 0.
    if (m_Size <= 0) m_Size = 1;
    if (OutsideTable(m_Sound, eDbTable::Sound)) m_Sound = 0;
    for (cEdCondition& c : m_Conditions) c.Validate();
    for (cEdCommand& c : m_Commands) c.Validate();
}

void cEdItem::CheckRefs() {
    for (cEdCommand& c : m_Commands) c.CheckRefs();
}

bool cEdItem::operator==(const cEdItem& other) const {
    // Two items whose graphic number is 0 are equal whatever their other fields hold. Otherwise
    // the base fields and the command lists decide.
    if (m_GraphicNo == 0 && other.m_GraphicNo == 0) return true;
    return SameBase(other) && ListsEqual(m_Commands, other.m_Commands);
}

cEdItem* GetItemEntry(int kind, int index) {
    cSafeVector<cEdItem>* list = ModelContext().PaletteItems(kind);
    // Null when the context has no item list for that kind, or when the index falls outside it.
    if (!list || !IndexInList(index, list->Size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}

#define T4_GROUP(body) [](cEdItem& to, const cEdItem& from) { body; }
#define T4_COPY(field) to.field = from.field
// Entry i copies the fields of group i. Reordering the entries would make the inherit flags copy
// the wrong fields. The graphic group copies source, number and frame count together.
const cEdItem::cGroupCopy cEdItem::kGroupCopies[kGroupCount] = {
    T4_GROUP(to.CopyName(from)),
    T4_GROUP(to.CopyConditions(from)),
    T4_GROUP(T4_COPY(m_StartX)),
    T4_GROUP(T4_COPY(m_StartY)),
    T4_GROUP(T4_COPY(m_GraphicSource); T4_COPY(m_GraphicNo); T4_COPY(m_Frames)),
    T4_GROUP(T4_COPY(m_Depth)),
    T4_GROUP(T4_COPY(m_Transparent)),
    T4_GROUP(to.CopyMark(from)),
    T4_GROUP(T4_COPY(m_Size)),
    T4_GROUP(T4_COPY(m_TakeRule)),
    T4_GROUP(T4_COPY(m_ShowOnTaker)),
    T4_GROUP(T4_COPY(m_Sound)),
    T4_GROUP(T4_COPY(m_Commands)),
};
#undef T4_COPY
#undef T4_GROUP
