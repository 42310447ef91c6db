#pragma once
// One step of a flow or of an item's effects: a kind (in the character or the
// item numbering), the kind's integer parameters and the settings every
// command has. Movement and shot parameters are held through shared pointers,
// but a copied command always gets records of its own.
#include <cstdint>
#include <memory>
#include <string>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/move_params.h"
#include "model/shot_params.h"

class cEdFlow;

class cEdCommand : public cRecord {
public:
    cEdCommand();
    cEdCommand(const cEdCommand& other);
    cEdCommand(cEdCommand&& other) noexcept;
    cEdCommand& operator=(const cEdCommand& other);
    cEdCommand& operator=(cEdCommand&& other) noexcept;
    ~cEdCommand() override;

    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    // Repairs database indexes and the parameter count of the kind.
    void Validate();
    // Resets palette references that point past the current palette lists.
    void CheckRefs();

    cEdMove* GetMove() const { return m_Move.get(); }
    cEdShot* GetShot() const { return m_Shot.get(); }
    cEdMove& NewMove();
    cEdShot& NewShot();
    // The kind in the character numbering (item kinds 2 to 21 map to 17 to 36).
    int CharaKind() const;

    bool operator==(const cEdCommand& other) const;
    bool operator!=(const cEdCommand& other) const { return !(*this == other); }

    int8_t m_Set = 0;
    int8_t m_Kind = 0;
    cSafeVector<int32_t> m_Params;
    std::string m_Text;
    std::shared_ptr<cEdMove> m_Move;
    std::shared_ptr<cEdShot> m_Shot;
    int16_t m_Time = 0;
    int16_t m_CloneFactor = 0;
    int8_t m_Parallel = 0;
    int16_t m_Sound = 0;
    int8_t m_SoundOnScreenOnly = 1;
    int16_t m_Anime = 0;
    cSafeVector<cEdFlow> m_Flows;

private:
    void CopyFrom(const cEdCommand& other);
    void Upgrade(int32_t version);
    void ValidateKindParams();
};
