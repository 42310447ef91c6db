/*
 * Reads, writes and repairs the settings block that the creating commands share. Register lays out
 * the fields in file order for one version and leaves out the fields added later. Load reads them,
 * gives the left-out fields values derived from the older data, then validates. Save validates
 * before writing. The offset helpers place copy i along a line that starts at a given value and
 * moves by a fixed step.
 */
#include "model/shot_params.h"

#include "model/command_tables.h"
#include "model/model_context.h"

cEdShot::cEdShot() = default;

void cEdShot::SetDefault() { *this = cEdShot(); }

void cEdShot::Register(int32_t version) {
    // The registration order is the file layout: a new field must go behind a version test, or
    // every older file reads shifted.
    ClearFields();
    RegisterField(&m_Count);
    RegisterField(&m_Formation);
    RegisterField(m_FormationParam, 3);
    RegisterField(&m_Direction);
    RegisterField(&m_AimAtTarget);
    RegisterField(&m_AngleOffset);
    RegisterField(&m_AngleOffsetClone);
    if (version >= 158) RegisterField(&m_MirrorRotation);
    RegisterField(&m_Spread);
    RegisterField(&m_OffsetByAngle);
    RegisterField(&m_Clones);
    RegisterField(&m_OffsetX);
    RegisterField(&m_OffsetXClone);
    RegisterField(&m_OffsetY);
    RegisterField(&m_OffsetYClone);
    RegisterField(&m_MirrorX);
    RegisterField(&m_MirrorY);
    RegisterField(&m_Graphic);
    RegisterField(&m_Z);
    RegisterField(&m_Transparent);
    RegisterField(&m_SameFaction);
    RegisterField(&m_Faction);
    RegisterField(&m_Reserved1);
    RegisterField(&m_Enlarge);
    RegisterField(&m_Reserved2);
    RegisterField(&m_Trajectory);
    RegisterField(m_TrajectoryParam, 3);
    if (version >= 211) RegisterField(&m_AutoScrollSync);
    RegisterField(&m_Speed);
    RegisterField(&m_SpeedClone);
    if (version >= 213) {
        RegisterField(&m_UseAccel);
        RegisterField(&m_Accel);
        RegisterField(&m_AccelClone);
    }
    // The range comes before its switch in files.
    RegisterField(&m_Range);
    RegisterField(&m_UseRange);
    RegisterField(&m_RangeClone);
    RegisterField(&m_KeepAtEnd);
    RegisterField(&m_UseLifetime);
    RegisterField(&m_Lifetime);
    RegisterField(&m_LifetimeClone);
    RegisterField(&m_PierceBlocks);
    RegisterField(&m_PierceCharas);
    RegisterField(&m_VanishByShot);
    RegisterField(&m_VanishValue);
    RegisterField(&m_Power);
    RegisterField(&m_Reserved3);
    RegisterField(&m_Impact);
    RegisterField(&m_Effect);
    RegisterField(&m_ItemPalette);
    RegisterField(&m_ItemEntry);
    RegisterField(&m_BlockMode);
    RegisterField(&m_FailOnHero);
    if (version >= 197) RegisterField(&m_FailOnEnemy);
    RegisterField(&m_SummonPalette);
    RegisterField(&m_SummonEntry);
    RegisterField(&m_FactionMode);
    RegisterField(&m_ZeroScore);
    RegisterField(&m_ReverseFacing);
}

void cEdShot::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    // g_FileVersion is the version of the file just read; files at the current version skip the
    // upgrade.
    const int32_t v = g_FileVersion;
    if (v < kCurrentDataVersion) {
        // Old files get 0 here, not the constructor's 1.
        if (v < 158) m_MirrorRotation = 0;
        // Files before 197 have no enemy switch, so it copies the hero one.
        if (v < 197) m_FailOnEnemy = m_FailOnHero;
        // Before 212 the sync switch follows whether the trajectory is a homing one, overwriting
        // any value a version-211 file stored.
        if (v < 212) m_AutoScrollSync = IsHomingTrajectory(m_Trajectory) ? 1 : 0;
        if (v < 213) {
            m_UseAccel = 0;
            m_Accel = 0;
            m_AccelClone = 0;
        }
    }
    Validate();
}

void cEdShot::Save(cRecordWriter& out) {
    Validate();
    cRecord::Save(out);
}

void cEdShot::Validate() {
    // A size factor of zero or below becomes 1; an effect outside the effect table becomes 0.
    if (m_Enlarge <= 0) m_Enlarge = 1;
    if (OutsideTable(m_Effect, eDbTable::Effect)) m_Effect = 0;
}

double CloneOffset(int32_t i, int16_t start, int16_t step, int8_t mirror, int32_t facing) {
    // For i = 2, start 8, step 16: 2 x 16 + 8 = 40, or -40 for a facing-1 user with mirroring on;
    // facing 0 or mirror 0 keeps 40.
    const int32_t value = i * step + start;
    return static_cast<double>(facing == 1 && mirror ? -value : value);
}

double cEdShot::GetOffsetX(int32_t i, int32_t facing) const {
    return CloneOffset(i, m_OffsetX, m_OffsetXClone, m_MirrorX, facing);
}

double cEdShot::GetOffsetY(int32_t i, int32_t facing) const {
    return CloneOffset(i, m_OffsetY, m_OffsetYClone, m_MirrorY, facing);
}
