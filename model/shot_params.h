#pragma once
// The settings of the commands that create something: a shot, a sword swing
// and the summons of a block, a character or an item. One block of fields
// serves all five kinds; the formation and trajectory tables that name the
// parameter slots are in command_tables.h.
#include <cstdint>

#include "lib/record.h"

// The offset of copy i of a placed or created object: i x step + start,
// negated for a right-facing (facing 1) user when mirrored.
double CloneOffset(int32_t i, int16_t start, int16_t step, int8_t mirror, int32_t facing);

class cEdShot : public cRecord {
public:
    cEdShot();

    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();
    // Repairs the size factor and the effect index.
    void Validate();

    // Placement offsets of copy i; negated for a right-facing user when mirrored.
    double GetOffsetX(int32_t i, int32_t facing) const;
    double GetOffsetY(int32_t i, int32_t facing) const;

    bool operator==(const cEdShot& other) const { return IsEqual(*this, other) != 0; }
    bool operator!=(const cEdShot& other) const { return !(*this == other); }

    int8_t m_Count = 0;
    int8_t m_Formation = 0;
    int16_t m_FormationParam[3] = {0, 0, 0};
    int8_t m_Direction = 0;
    int8_t m_AimAtTarget = 0;
    int16_t m_AngleOffset = 0;
    int16_t m_AngleOffsetClone = 0;
    int8_t m_MirrorRotation = 1;
    int16_t m_Spread = 0;
    int8_t m_OffsetByAngle = 0;
    int8_t m_Clones = 0;
    int16_t m_OffsetX = 0;
    int16_t m_OffsetXClone = 0;
    int16_t m_OffsetY = 0;
    int16_t m_OffsetYClone = 0;
    int8_t m_MirrorX = 1;
    int8_t m_MirrorY = 0;
    int16_t m_Graphic = 0;
    int8_t m_Z = 0;
    int8_t m_Transparent = 0;
    int8_t m_SameFaction = 1;
    int8_t m_Faction = 0;
    int8_t m_Reserved1 = 0;
    int8_t m_Enlarge = 1;
    int8_t m_Reserved2 = 0;
    int8_t m_Trajectory = 0;  // kind 12: the sword type
    int16_t m_TrajectoryParam[3] = {0, 0, 0};
    int8_t m_AutoScrollSync = 0;
    int16_t m_Speed = 0;
    int16_t m_SpeedClone = 0;
    int8_t m_UseAccel = 0;
    int16_t m_Accel = 0;
    int16_t m_AccelClone = 0;
    int8_t m_UseRange = 0;
    int16_t m_Range = 0;
    int16_t m_RangeClone = 0;
    int8_t m_KeepAtEnd = 0;
    int8_t m_UseLifetime = 0;
    int16_t m_Lifetime = 0;
    int16_t m_LifetimeClone = 0;
    int8_t m_PierceBlocks = 0;
    int8_t m_PierceCharas = 0;
    int8_t m_VanishByShot = 0;
    int8_t m_VanishValue = 0;
    int32_t m_Power = 0;
    int16_t m_Reserved3 = 0;
    int8_t m_Impact = 0;
    int16_t m_Effect = 0;
    int8_t m_ItemPalette = 0;
    int16_t m_ItemEntry = 0;
    int8_t m_BlockMode = 0;
    int8_t m_SummonPalette = 0;
    int16_t m_SummonEntry = 0;
    int8_t m_FactionMode = 0;
    int8_t m_FailOnHero = 0;
    int8_t m_FailOnEnemy = 0;
    int8_t m_ZeroScore = 0;
    int8_t m_ReverseFacing = 0;
};
