/*
 * Reads and writes the movement settings as one registered record: Register lists the fields in
 * file order for a given version, Load lets the base record read them and then resets the fields
 * an older file lacks, and Save validates before it writes.
 */
#include "model/move_params.h"

cEdMove::cEdMove() = default;

void cEdMove::SetDefault() { *this = cEdMove(); }

// The registration order is the file layout, so a field added in a later version is registered
// only from that version and older files are read without it.
void cEdMove::Register(int32_t version) {
    ClearFields();
    RegisterField(&m_DirMode);
    RegisterField(&m_Direction);
    RegisterField(&m_Angle);
    RegisterField(&m_AngleClone);
    if (version >= 158) RegisterField(&m_MirrorRotation);
    RegisterField(&m_UseTargetX);
    RegisterField(&m_UseTargetY);
    RegisterField(&m_TargetX);
    RegisterField(&m_TargetY);
    RegisterField(&m_TargetXDot);
    RegisterField(&m_TargetYDot);
    RegisterField(&m_TargetKind);
    RegisterField(&m_UntilTarget);
    RegisterField(&m_NoHorizontal);
    RegisterField(&m_NoVertical);
    RegisterField(&m_MirrorX);
    RegisterField(&m_MirrorY);
    RegisterField(&m_ReverseOnTurn);
    RegisterField(&m_NoJitter);
    if (version >= 162) RegisterField(&m_KeepFacing);
    RegisterField(&m_SpeedMode);
    RegisterField(&m_Speed);
    RegisterField(&m_SpeedClone);
    RegisterField(&m_Distance);
    RegisterField(&m_DistanceClone);
    if (version >= 159) RegisterField(&m_DistanceUnit);
    RegisterField(&m_Radius);
    RegisterField(&m_RadiusClone);
    RegisterField(&m_Inertia);
    RegisterField(&m_MaxSpeed);
    RegisterField(&m_TurnFactor);
    if (version >= 162) RegisterField(&m_NoMoveAnime);
}

void cEdMove::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed()) return;
    const int32_t v = g_FileVersion;
    if (v < kCurrentDataVersion) {
        // Files before 158 get 0 here, not the member default of 1 that a new record takes.
        if (v < 158) m_MirrorRotation = 0;
        if (v < 159) m_DistanceUnit = 0;
        if (v < 162) {
            m_KeepFacing = 0;
            m_NoMoveAnime = 0;
        }
    }
    Validate();
}

void cEdMove::Save(cRecordWriter& out) {
    Validate();
    cRecord::Save(out);
}
