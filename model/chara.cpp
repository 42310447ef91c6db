/*
 * Holds one character's settings and its flows, and reads, writes, upgrades and repairs them as a
 * record. Register picks the fields a file of the given version contains. Load reads the base
 * record, the cell, the carried item, the flags and conditions, and the flows. It then drops
 * test-play flows, upgrades older files, applies inheritance and validates. kGroupCopies has one
 * copy function per entry of m_bbInherit.
 */
#include "model/chara.h"

cEdChara::cEdChara() { SetDefault(); }

void cEdChara::SetDefault() {
    // m_CarriedItemNo is set outside Clear() and gets its default here; all 37 inheritance flags
    // start at 0.
    m_CarriedItemNo = 0;
    Clear();
    m_bbInherit.assign(kGroupCount, 0);
    m_Control = 1;
    m_Faction = 1;
    m_Depth = 3;
    m_StartEffectLoop = 1;
    m_HP = 10;
    m_Defence = 0;
    m_GraphicSource = 1;
    m_GraphicNo = 0;
    m_Size = 1;
    m_InertiaBrake = 10;
    m_FixedFacing = 1;
    m_CarriesItem = 1;
}

void cEdChara::Register(int32_t version) {
    ClearFields();
    RegisterField(&m_PaletteKind);
    RegisterField(&m_PaletteIndex);
    RegisterField(&m_CondMode);
    RegisterField(&m_CondLatch);
    RegisterField(&m_FacesRight);
    RegisterField(&m_CloneCount);
    RegisterField(&m_StartX);
    RegisterField(&m_CloneStepX);
    RegisterField(&m_StartY);
    RegisterField(&m_CloneStepY);
    RegisterField(&m_MirrorX);
    RegisterField(&m_MirrorY);
    RegisterField(&m_GraphicNo);
    RegisterField(&m_GraphicSource);
    RegisterField(&m_GraphicShift);
    RegisterField(&m_AnimeSet);
    RegisterField(&m_Depth);
    RegisterField(&m_Transparent);
    RegisterField(&m_StartEffect);
    // A field gated on a version is read only from files of at least that version. For example, a
    // version 200 file has no hit box, scroll sync or invincible colour, and Upgrade supplies
    // them.
    if (version >= 196) RegisterField(&m_StartEffectMode);
    RegisterField(&m_StartEffectLoop);
    RegisterField(&m_DeathEffect);
    if (version >= 196) RegisterField(&m_DeathEffectMode);
    RegisterField(&m_MarkDisplay);
    RegisterField(&m_MarkNo);
    RegisterField(&m_Control);
    RegisterField(&m_PlayerNo);
    RegisterField(&m_Faction);
    RegisterField(&m_CharaId);
    RegisterField(&m_Flight);
    RegisterField(&m_FixedFacing);
    RegisterField(&m_Invincible);
    if (version >= 285) RegisterField(&m_InvincibleColour);
    RegisterField(&m_BlockFlag);
    RegisterField(&m_Size);
    if (version >= 210) RegisterField(&m_ScrollSync);
    RegisterField(&m_SightShape);
    RegisterField(&m_SightRange);
    RegisterField(&m_HP);
    RegisterField(&m_SP);
    RegisterField(&m_InertiaBrake);
    if (version >= 201) RegisterField(&m_BodyHitBox);
    RegisterField(&m_BodyPower);
    RegisterField(&m_BodyKnockback);
    RegisterField(&m_BodyEffect);
    if (version >= 168) RegisterField(&m_Defence);
    RegisterField(&m_KnockbackResist);
    RegisterField(&m_Score);
    RegisterField(&m_CarriesItem);
    RegisterField(&m_HasGroup);
    RegisterField(&m_GroupNo);
    RegisterField(&m_ActionRange);
    RegisterField(&m_ActionRule);
    RegisterString(&m_Name);
}

void cEdChara::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed() || !LoadCell(in)) return;
    // The carried item number is a raw integer between the cell and the flags; Save writes it at
    // the same place, so the two must change together.
    m_CarriedItemNo = in.ReadInt32();
    if (in.Failed() || !LoadFlagsAndConditions(in) || !LoadRecordList<cEdFlow>(in, m_Flows)) return;
    FilterTestPlayFlows(m_Flows);
    if (g_FileVersion < kCurrentDataVersion) Upgrade(g_FileVersion);
    Inherit();
    Validate();
}

void cEdChara::Save(cRecordWriter& out) {
    Validate();
    cRecord::Save(out);
    SaveCell(out);
    out.WriteInt32(m_CarriedItemNo);
    SaveFlagsAndConditions(out);
    SaveRecordList(out, m_Flows);
}

void cEdChara::InsertFlag(int position) {
    // The flag list is made 37 long, entries from position upward move up one, and the new flag is
    // 1.
    InsertShifted(m_bbInherit, kGroupCount, static_cast<std::size_t>(position), uint8_t(1));
}

void cEdChara::Upgrade(int32_t v) {
    // The insertions run oldest first, and each position counts the groups that existed at that
    // version. The defence flag inserted at 27 is later pushed past the insertions at 24 and 21 to
    // 29, which is its index in kGroupCopies.
    if (v < 168) {
        m_Defence = 0;
        InsertFlag(27);
    }
    if (v < 196) {
        m_StartEffectMode = 0;
        m_DeathEffectMode = 0;
    }
    if (v < 201) {
        m_BodyHitBox = 0;
        InsertFlag(24);
    }
    // Hit-box values of 2 and above move up by one (2 becomes 3) for files before 206. This runs
    // after a pre-201 file has had the field set to 0.
    if (v < 206 && m_BodyHitBox >= 2) ++m_BodyHitBox;
    if (v < 210) {
        m_ScrollSync = 0;
        InsertFlag(21);
    }
    // Runs for every version; UpgradeShotGraphic checks the version itself.
    UpgradeShotGraphic(v);
    if (v < 285) m_InvincibleColour = 1;
}

void cEdChara::Validate() {
    ValidatePaletteRef(ePaletteClass::Chara);
    if (m_GraphicSource == 4 && OutsideTable(m_GraphicNo, eDbTable::BmpCharaExc)) m_GraphicNo = 1;
    // A size of 0 or below would be invalid, so it becomes 1.
    if (m_Size <= 0) m_Size = 1;
    if (OutsideTable(m_AnimeSet, eDbTable::AnimeSet)) m_AnimeSet = 0;
    if (OutsideTable(m_StartEffect, eDbTable::CharaEffect)) m_StartEffect = 0;
    if (OutsideTable(m_DeathEffect, eDbTable::CharaEffect)) m_DeathEffect = 0;
    if (OutsideTable(m_BodyEffect, eDbTable::Effect)) m_BodyEffect = 0;
    for (cEdCondition& c : m_Conditions) c.Validate();
    // i only advances when the flow is kept. After an erase, the flow that moved into place i is
    // validated on the next pass.
    for (std::size_t i = 0; i < m_Flows.size();) {
        m_Flows[i].Validate();
        if (m_Flows[i].IsEmpty())
            m_Flows.erase(m_Flows.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void cEdChara::CheckRefs() {
    for (cEdFlow& flow : m_Flows) flow.CheckRefs();
}

bool cEdChara::operator==(const cEdChara& other) const {
    // Two empty characters are equal at once. Otherwise the flows are compared besides the base,
    // but the carried item never is.
    if (m_GraphicNo == 0 && other.m_GraphicNo == 0) return true;
    return SameBase(other) && ListsEqual(m_Flows, other.m_Flows);
}

// T4_GROUP wraps statements into a copy function and T4_COPY copies one field. Both are removed
// after the table.
#define T4_GROUP(body) [](cEdChara& to, const cEdChara& from) { body; }
#define T4_COPY(field) to.field = from.field
const cEdChara::cGroupCopy cEdChara::kGroupCopies[kGroupCount] = {
    T4_GROUP(to.CopyName(from)),
    T4_GROUP(T4_COPY(m_Control); T4_COPY(m_PlayerNo)),
    T4_GROUP(T4_COPY(m_Faction)),
    T4_GROUP(T4_COPY(m_CharaId)),
    T4_GROUP(to.CopyConditions(from)),
    T4_GROUP(T4_COPY(m_FacesRight)),
    T4_GROUP(T4_COPY(m_CloneCount)),
    T4_GROUP(T4_COPY(m_StartX); T4_COPY(m_CloneStepX); T4_COPY(m_MirrorX)),
    T4_GROUP(T4_COPY(m_StartY); T4_COPY(m_CloneStepY); T4_COPY(m_MirrorY)),
    T4_GROUP(T4_COPY(m_GraphicSource); T4_COPY(m_GraphicNo); T4_COPY(m_GraphicShift)),
    T4_GROUP(T4_COPY(m_AnimeSet)),
    T4_GROUP(T4_COPY(m_Depth)),
    T4_GROUP(T4_COPY(m_Transparent)),
    T4_GROUP(T4_COPY(m_StartEffect); T4_COPY(m_StartEffectMode); T4_COPY(m_StartEffectLoop)),
    T4_GROUP(T4_COPY(m_DeathEffect); T4_COPY(m_DeathEffectMode)),
    T4_GROUP(to.CopyMark(from)),
    T4_GROUP(T4_COPY(m_FixedFacing)),
    T4_GROUP(T4_COPY(m_Flight)),
    T4_GROUP(T4_COPY(m_Invincible); T4_COPY(m_InvincibleColour)),
    T4_GROUP(T4_COPY(m_BlockFlag)),
    T4_GROUP(T4_COPY(m_Size)),
    T4_GROUP(T4_COPY(m_ScrollSync)),
    T4_GROUP(T4_COPY(m_SightShape); T4_COPY(m_SightRange)),
    T4_GROUP(T4_COPY(m_HP)),
    T4_GROUP(T4_COPY(m_SP)),
    T4_GROUP(T4_COPY(m_BodyHitBox)),
    T4_GROUP(T4_COPY(m_BodyPower)),
    T4_GROUP(T4_COPY(m_BodyKnockback)),
    T4_GROUP(T4_COPY(m_BodyEffect)),
    T4_GROUP(T4_COPY(m_Defence)),
    T4_GROUP(T4_COPY(m_KnockbackResist)),
    T4_GROUP(T4_COPY(m_InertiaBrake)),
    T4_GROUP(T4_COPY(m_ActionRange); T4_COPY(m_ActionRule)),
    T4_GROUP(T4_COPY(m_HasGroup); T4_COPY(m_GroupNo)),
    T4_GROUP(T4_COPY(m_Score)),
    T4_GROUP(T4_COPY(m_CarriesItem)),
    // A character that inherits its flows always has at least one.
    T4_GROUP(T4_COPY(m_Flows); if (to.m_Flows.empty()) to.m_Flows.resize(1)),
};
#undef T4_COPY
#undef T4_GROUP
