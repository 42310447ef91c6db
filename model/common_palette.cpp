/*
 * Reads, writes and validates the common palette record and stage palette files, each made of
 * block, character and item lists. Every operation first installs a cPaletteOverride, so palette
 * references resolve against the lists being handled. Loading resets the placeholder entry 0 of
 * each list. Validate pads every list to two entries and then validates each entry and checks its
 * references.
 */
#include "model/common_palette.h"

#include <algorithm>

#include "lib/report_log.h"

const char* const kCommonPaletteFileName = "CommonPalette.cplt4";

// Empty lists are left alone, and only index 0 is ever touched.
void ResetPlaceholders(cSafeVector<cEdBlock>& blocks, cSafeVector<cEdChara>& charas, cSafeVector<cEdItem>& items) {
    if (!blocks.empty()) blocks[0].SetDefault();
    if (!charas.empty()) charas[0].SetDefault();
    if (!items.empty()) items[0].SetDefault();
}

cEdCommonPalette::cEdCommonPalette() { SetDefault(); }

// Leaves one default entry per list; Validate later pads each list to two.
void cEdCommonPalette::SetDefault() {
    Clear();
    m_Blocks.assign(1, cEdBlock());
    m_Charas.assign(1, cEdChara());
    m_Items.assign(1, cEdItem());
}

// Registers no fields of its own. The three lists are read and written explicitly after the base
// record.
void cEdCommonPalette::Register(int32_t) { ClearFields(); }

void cEdCommonPalette::Load(cRecordReader& in) {
    // Entries that refer to the common palette resolve against the lists
    // being read, also when this is a scratch copy.
    cPaletteOverride common(kPaletteCommon, Lists());
    cRecord::Load(in);
    // Stops at the first list that fails, which also skips the placeholder reset, the clearing of
    // inheritance and validation.
    if (in.Failed() || !LoadPaletteList(in, m_Blocks) || !LoadPaletteList(in, m_Charas) ||
        !LoadPaletteList(in, m_Items))
        return;
    ResetPlaceholders(m_Blocks, m_Charas, m_Items);
    // Entries of the common palette inherit nothing.
    ForEachEntry([](auto& entry) { std::fill(entry.m_bbInherit.begin(), entry.m_bbInherit.end(), 0); }, m_Blocks,
                 m_Charas, m_Items);
    Validate();
}

void cEdCommonPalette::Save(cRecordWriter& out) {
    // Each entry validates again as it is written: against these lists too.
    cPaletteOverride common(kPaletteCommon, Lists());
    Validate();
    cRecord::Save(out);
    SaveRecordList(out, m_Blocks);
    SaveRecordList(out, m_Charas);
    SaveRecordList(out, m_Items);
}

void cEdCommonPalette::Validate() {
    cPaletteOverride common(kPaletteCommon, Lists());
    const cModelContext& context = ModelContext();
    EnsureTwoEntries(m_Blocks, context.DefaultBlock());
    EnsureTwoEntries(m_Charas, context.DefaultChara());
    EnsureTwoEntries(m_Items, context.DefaultItem());
    ValidateAndCheckEntries(m_Blocks, m_Charas, m_Items);
}

void cEdCommonPalette::ValidateAll(bool withRefs) {
    cPaletteOverride common(kPaletteCommon, Lists());
    ValidateEntries(withRefs, m_Blocks, m_Charas, m_Items);
}

// Returns 0 when the file cannot be opened or when closing it reports a failure.
int SavePaletteFile(const std::string& path, cSafeVector<cEdBlock>& blocks, cSafeVector<cEdChara>& charas,
                    cSafeVector<cEdItem>& items) {
    std::unique_ptr<cRecordWriter> out = OpenRecordFileWrite(path);
    if (!out) return 0;
    // The lists are a stage palette: their own references resolve against them.
    cPaletteOverride stage(kPaletteStage, {&blocks, &charas, &items});
    SaveRecordList(*out, blocks);
    SaveRecordList(*out, charas);
    SaveRecordList(*out, items);
    return CloseRecordFile(out) ? 1 : 0;
}

bool LoadPaletteFile(const std::string& path, bool strip, cSafeVector<cEdBlock>& blocks,
                     cSafeVector<cEdChara>& charas, cSafeVector<cEdItem>& items) {
    std::unique_ptr<cRecordReader> in = OpenRecordFileRead(path, file_limit::kPalette);
    if (!in) {
        ReportLog("%s: the file cannot be opened", path.c_str());
        return false;
    }
    cSafeVector<cEdBlock> newBlocks;
    cSafeVector<cEdChara> newCharas;
    cSafeVector<cEdItem> newItems;
    {
        // The fresh lists and this block-scoped override mean that a failure midway leaves the
        // caller's lists untouched. The override has ended before the swap. Items are read only if
        // blocks and characters succeeded.
        cPaletteOverride stage(kPaletteStage, {&newBlocks, &newCharas, &newItems});
        if (LoadPaletteList(*in, newBlocks) && LoadPaletteList(*in, newCharas)) LoadPaletteList(*in, newItems);
    }
    const bool ok = !in->Failed();
    if (!ok) ReportLog("%s: %s", path.c_str(), in->Error().c_str());
    // The file is closed on both paths before the result is returned.
    CloseRecordFile(in);
    if (!ok) return false;
    if (strip) ForEachEntry([](auto& entry) { entry.StripCR(); }, newBlocks, newCharas, newItems);
    // Swapping hands the new lists over without copying their entries.
    blocks.swap(newBlocks);
    charas.swap(newCharas);
    items.swap(newItems);
    return true;
}
