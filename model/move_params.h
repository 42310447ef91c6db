#pragma once
// The settings of a movement command (kinds 2 to 8 and the warp). One block
// of fields serves every movement kind; each kind uses the subset its dialog
// shows and keeps the others unchanged.
#include <cstdint>

#include "lib/record.h"

class cEdMove : public cRecord {
public:
    cEdMove();

    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();
    void Validate() {}

    bool operator==(const cEdMove& other) const { return IsEqual(*this, other) != 0; }
    bool operator!=(const cEdMove& other) const { return !(*this == other); }

    int8_t m_DirMode = 0;
    int8_t m_Direction = 0;
    int16_t m_Angle = 0;
    int16_t m_AngleClone = 0;
    int8_t m_MirrorRotation = 1;
    int8_t m_UseTargetX = 1;
    int8_t m_UseTargetY = 1;
    int16_t m_TargetX = 0;
    int16_t m_TargetY = 0;
    int16_t m_TargetXDot = 0;
    int16_t m_TargetYDot = 0;
    int8_t m_TargetKind = 0;
    int8_t m_UntilTarget = 1;
    int8_t m_NoHorizontal = 0;
    int8_t m_NoVertical = 0;
    int8_t m_MirrorX = 1;
    int8_t m_MirrorY = 0;
    int8_t m_ReverseOnTurn = 1;
    int8_t m_NoJitter = 0;
    int8_t m_KeepFacing = 0;
    int8_t m_SpeedMode = 0;
    int16_t m_Speed = 10;
    int16_t m_SpeedClone = 0;
    int16_t m_Distance = 0;
    int16_t m_DistanceClone = 0;
    int8_t m_DistanceUnit = 0;
    int16_t m_Radius = 0;
    int16_t m_RadiusClone = 0;
    int8_t m_Inertia = 0;
    int16_t m_MaxSpeed = 0;
    double m_TurnFactor = 1.0;
    int8_t m_NoMoveAnime = 0;
};
