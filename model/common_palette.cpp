#include "model/common_palette.h"

#include "lib/report_log.h"

namespace {
template <class T>
void ClearFlags(cSafeVector<T>& list) {
    for (T& entry : list) std::fill(entry.m_bbInherit.begin(), entry.m_bbInherit.end(), 0);
}

template <class T>
void ValidateEntries(cSafeVector<T>& list) {
    for (T& entry : list) entry.Validate();
}

template <class T>
void CheckEntryRefs(cSafeVector<T>& list) {
    for (T& entry : list) entry.CheckRefs();
}

template <class T>
void ValidateAndCheck(cSafeVector<T>& list) {
    for (T& entry : list) {
        entry.Validate();
        entry.CheckRefs();
    }
}

template <class T>
void StripEntries(cSafeVector<T>& list) {
    for (T& entry : list) entry.StripCR();
}
}  // namespace

void ResetPlaceholders(cSafeVector<cEdBlock>& blocks, cSafeVector<cEdChara>& charas, cSafeVector<cEdItem>& items) {
    if (!blocks.empty()) blocks[0].SetDefault();
    if (!charas.empty()) charas[0].SetDefault();
    if (!items.empty()) items[0].SetDefault();
}

cEdCommonPalette::cEdCommonPalette() { SetDefault(); }

void cEdCommonPalette::SetDefault() {
    Clear();
    m_Blocks.assign(1, cEdBlock());
    m_Charas.assign(1, cEdChara());
    m_Items.assign(1, cEdItem());
}

void cEdCommonPalette::Register(int32_t) { ClearFields(); }

void cEdCommonPalette::Load(cRecordReader& in) {
    // Entries that refer to the common palette resolve against the lists
    // being read, also when this is a scratch copy.
    cPaletteOverride common(kPaletteCommon, Lists());
    cRecord::Load(in);
    if (in.Failed() || !LoadPaletteList(in, m_Blocks) || !LoadPaletteList(in, m_Charas) ||
        !LoadPaletteList(in, m_Items))
        return;
    ResetPlaceholders(m_Blocks, m_Charas, m_Items);
    // Entries of the common palette inherit nothing.
    ClearFlags(m_Blocks);
    ClearFlags(m_Charas);
    ClearFlags(m_Items);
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
    ValidateAndCheck(m_Blocks);
    ValidateAndCheck(m_Charas);
    ValidateAndCheck(m_Items);
}

void cEdCommonPalette::ValidateAll(bool withRefs) {
    cPaletteOverride common(kPaletteCommon, Lists());
    ValidateEntries(m_Blocks);
    ValidateEntries(m_Charas);
    ValidateEntries(m_Items);
    if (!withRefs) return;
    CheckEntryRefs(m_Blocks);
    CheckEntryRefs(m_Charas);
    CheckEntryRefs(m_Items);
}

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
    std::unique_ptr<cRecordReader> in = OpenRecordFileRead(path);
    if (!in) {
        ReportLog("%s: the file cannot be opened", path.c_str());
        return false;
    }
    cSafeVector<cEdBlock> newBlocks;
    cSafeVector<cEdChara> newCharas;
    cSafeVector<cEdItem> newItems;
    {
        cPaletteOverride stage(kPaletteStage, {&newBlocks, &newCharas, &newItems});
        if (LoadPaletteList(*in, newBlocks) && LoadPaletteList(*in, newCharas)) LoadPaletteList(*in, newItems);
    }
    const bool ok = !in->Failed();
    if (!ok) ReportLog("%s: %s", path.c_str(), in->Error().c_str());
    CloseRecordFile(in);
    if (!ok) return false;
    if (strip) {
        StripEntries(newBlocks);
        StripEntries(newCharas);
        StripEntries(newItems);
    }
    blocks.swap(newBlocks);
    charas.swap(newCharas);
    items.swap(newItems);
    return true;
}
