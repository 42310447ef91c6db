#pragma once
// One block: a common or stage palette entry, or the block placed on one cell
// of a stage's block layer (an empty cell holds graphic number 0).
#include <cstdint>

#include "model/palette_entry.h"

class cEdBlock : public cPaletteEntryOf<cEdBlock> {
public:
    static constexpr int kGroupCount = 11;
    static const cGroupCopy kGroupCopies[kGroupCount];

    cEdBlock();

    void SetDefault();
    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void Validate();
    // Clears an item reference that points past its list.
    void CheckRefs();

    // Two empty blocks are equal; the cell is never compared.
    bool operator==(const cEdBlock& other) const;

    int16_t m_Frames = 0;
    int8_t m_InFront = 0;
    int8_t m_BlockType = 1;
    uint8_t m_PassFaction = 255;
    int8_t m_Action = 0;
    int32_t m_ActionValue = 0;
    int8_t m_ItemKind = 0;
    int16_t m_ItemIndex = 0;
    int8_t m_SummonLock = 0;
};
