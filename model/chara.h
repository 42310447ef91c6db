#pragma once
// One character: a common or stage palette entry, or the character placed on
// one cell of a stage's character layer. Control 0 makes it the hero.
#include <cstdint>

#include "model/flow.h"
#include "model/palette_entry.h"
#include "model/shot_params.h"

class cEdChara : public cPaletteEntryOf<cEdChara> {
public:
    static constexpr int kGroupCount = 37;
    static constexpr int kControlGroup = 1;  // "操作": never inherited by a placed character
    static constexpr int kFlowGroup = 36;
    static const cGroupCopy kGroupCopies[kGroupCount];

    cEdChara();

    void SetDefault();
    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void Validate();
    // Resets palette references held by the commands of the flows.
    void CheckRefs();
    bool IsHero() const { return InUse() && m_Control == 0; }
    // Placement offsets of copy i (0 up to the clone count) of a placed
    // character; negated for facing 1 (right) when the axis is mirrored.
    double GetOffsetX(int32_t i, int32_t facing) const { return CloneOffset(i, m_StartX, m_CloneStepX, m_MirrorX, facing); }
    double GetOffsetY(int32_t i, int32_t facing) const { return CloneOffset(i, m_StartY, m_CloneStepY, m_MirrorY, facing); }

    // Two empty characters are equal; the cell and the carried item are never compared.
    bool operator==(const cEdChara& other) const;

    int32_t m_CarriedItemNo = 0;
    cSafeVector<cEdFlow> m_Flows;
    int8_t m_FacesRight = 0;
    int8_t m_CloneCount = 0;
    int16_t m_StartX = 0;
    int16_t m_CloneStepX = 0;
    int16_t m_StartY = 0;
    int16_t m_CloneStepY = 0;
    int8_t m_MirrorX = 0;
    int8_t m_MirrorY = 0;
    int16_t m_GraphicShift = 0;
    int16_t m_AnimeSet = 0;
    int8_t m_Depth = 3;
    int16_t m_StartEffect = 0;
    int8_t m_StartEffectMode = 0;
    int8_t m_StartEffectLoop = 1;
    int16_t m_DeathEffect = 0;
    int8_t m_DeathEffectMode = 0;
    int8_t m_Control = 1;
    int8_t m_PlayerNo = 0;
    int8_t m_Faction = 1;
    int8_t m_CharaId = 0;
    int8_t m_Flight = 0;
    int8_t m_FixedFacing = 1;
    int8_t m_Invincible = 0;
    int8_t m_InvincibleColour = 0;
    int8_t m_BlockFlag = 0;
    int8_t m_Size = 1;
    int8_t m_ScrollSync = 0;
    int8_t m_SightShape = 0;
    int8_t m_SightRange = 0;
    int32_t m_HP = 10;
    int32_t m_SP = 0;
    int16_t m_InertiaBrake = 10;
    int8_t m_BodyHitBox = 0;
    int32_t m_BodyPower = 0;
    int8_t m_BodyKnockback = 0;
    int16_t m_BodyEffect = 0;
    int32_t m_Defence = 0;
    int8_t m_KnockbackResist = 0;
    int32_t m_Score = 0;
    int8_t m_CarriesItem = 1;
    int8_t m_HasGroup = 0;
    int16_t m_GroupNo = 0;
    int8_t m_ActionRange = 0;
    int8_t m_ActionRule = 0;

private:
    void Upgrade(int32_t version);
    // Inserts a new flag so that an older entry takes the new group from its reference.
    void InsertFlag(int position);
};
