#pragma once
// Reading and writing single records in memory, as the files hold them: a
// version word, then the record.
#include <cstdint>
#include <map>
#include <vector>

#include "lib/record.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"
#include "model/model_context.h"

namespace t4test {

// Reads a record from bytes that start with a version word; true when the
// whole record was read.
template <class T>
bool ReadRecord(T& record, const std::vector<uint8_t>& bytes) {
    cRecordReader in(bytes);
    const int32_t saved = g_FileVersion;
    g_FileVersion = in.Version();
    record.Load(in);
    g_FileVersion = saved;
    return !in.Failed() && in.AtEnd();
}

// Writes a record after the current version word.
template <class T>
std::vector<uint8_t> WriteRecord(T& record) {
    cRecordWriter out;
    out.WriteInt32(g_DataVersion);
    record.Save(out);
    return out.Bytes();
}

// A context with chosen database table sizes, sword types and palette sizes.
class cTestContext : public cModelContext {
public:
    cTestContext() : m_Scope(this) {}
    int DatabaseTableSize(eDbTable table) const override {
        auto it = tables.find(table);
        return it == tables.end() ? 100 : it->second;
    }
    std::vector<int32_t> SwordPositionTimes(int swordType) const override {
        auto it = swords.find(swordType);
        return it == swords.end() ? std::vector<int32_t>() : it->second;
    }
    bool KeepTestPlayFlows() const override { return keepTestPlayFlows; }
    const cEdBlock* DefaultBlock() const override { return hasDefaults ? &defaultBlock : nullptr; }
    const cEdChara* DefaultChara() const override { return hasDefaults ? &defaultChara : nullptr; }
    const cEdItem* DefaultItem() const override { return hasDefaults ? &defaultItem : nullptr; }
    cInheritDefault DefaultInherit(ePaletteClass cls, eInheritUse use) const override {
        auto it = inherit.find({static_cast<int>(cls), static_cast<int>(use)});
        return it == inherit.end() ? cModelContext::DefaultInherit(cls, use) : it->second;
    }

    std::map<eDbTable, int> tables;
    std::map<int, std::vector<int32_t>> swords;
    bool keepTestPlayFlows = true;
    // The program's palettes: [1] the common palette, [2] the current stage's.
    cSafeVector<cEdBlock> blocks[3];
    cSafeVector<cEdChara> charas[3];
    cSafeVector<cEdItem> items[3];
    bool hasDefaults = false;
    cEdBlock defaultBlock;
    cEdChara defaultChara;
    cEdItem defaultItem;
    std::map<std::pair<int, int>, cInheritDefault> inherit;

protected:
    cPaletteLists ProgramPalette(int kind) const override {
        if (kind != kPaletteCommon && kind != kPaletteStage) return {};
        auto* self = const_cast<cTestContext*>(this);
        return {&self->blocks[kind], &self->charas[kind], &self->items[kind]};
    }

private:
    cModelContextScope m_Scope;
};

}  // namespace t4test
