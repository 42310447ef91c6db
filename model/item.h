#pragma once
// One item: a common or stage palette entry, or the item placed on one cell
// of a stage's item layer. Its commands run when a character takes it.
#include <cstdint>

#include "model/command.h"
#include "model/palette_entry.h"

class cEdItem : public cPaletteEntryOf<cEdItem> {
public:
    static constexpr int kGroupCount = 13;
    static const cGroupCopy kGroupCopies[kGroupCount];

    cEdItem();

    void SetDefault();
    using cRecord::Load;
    using cRecord::Save;
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void Validate();
    // Resets palette references held by the commands.
    void CheckRefs();

    // Two empty items are equal; the cell is never compared.
    bool operator==(const cEdItem& other) const;

    cSafeVector<cEdCommand> m_Commands;
    int16_t m_StartX = 0;
    int16_t m_StartY = 0;
    int16_t m_Frames = 0;
    int8_t m_Depth = 6;
    int8_t m_ShowOnTaker = 1;
    int8_t m_TakeRule = 0;
    int8_t m_Size = 1;
    int16_t m_Sound = 0;
};

// The item at an index of the common (1) or stage (2) palette's item list;
// null for another kind or an index outside the list.
cEdItem* GetItemEntry(int kind, int index);
