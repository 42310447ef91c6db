#pragma once
// The project's common palette (data\CommonPalette.cplt4) and the stage
// palette files (.plt4). Every palette list keeps at least two entries after
// validation, and entry 0 is a placeholder that is reset whenever a palette
// is read.
#include <string>

#include "lib/file_limits.h"
#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"

// The common palette's file name in the project folders.
extern const char* const kCommonPaletteFileName;  // "CommonPalette.cplt4"

class cEdCommonPalette : public cRecord {
public:
    cEdCommonPalette();

    void SetDefault();
    using cRecord::Load;
    using cRecord::Save;
    std::size_t FileSizeLimit() const override { return file_limit::kPalette; }
    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    // Extends short lists, then validates every entry and checks its references.
    void Validate();
    // Validates every entry (blocks, characters, items); with references, then
    // checks the references of all of them.
    void ValidateAll(bool withRefs);

    cPaletteLists Lists() { return {&m_Blocks, &m_Charas, &m_Items}; }

    cSafeVector<cEdBlock> m_Blocks;
    cSafeVector<cEdChara> m_Charas;
    cSafeVector<cEdItem> m_Items;
};

// Gives a list with fewer than two entries a second one: a default record,
// or a copy of the template when there is one. True when it was extended.
template <class T>
bool EnsureTwoEntries(cSafeVector<T>& list, const T* templ) {
    if (list.size() >= 2) return false;
    list.resize(2);
    if (templ) list[1] = *templ;
    return true;
}

// Runs f on every entry of the lists, list by list.
template <class F, class... Lists>
void ForEachEntry(F f, Lists&... lists) {
    const auto each = [&f](auto& list) {
        for (auto& entry : list) f(entry);
    };
    (each(lists), ...);
}

// Validates each entry of the lists and checks its references right after.
template <class... Lists>
void ValidateAndCheckEntries(Lists&... lists) {
    ForEachEntry(
        [](auto& entry) {
            entry.Validate();
            entry.CheckRefs();
        },
        lists...);
}

// Validates every entry of the lists; with references, then checks the
// references of all of them.
template <class... Lists>
void ValidateEntries(bool withRefs, Lists&... lists) {
    ForEachEntry([](auto& entry) { entry.Validate(); }, lists...);
    if (withRefs) ForEachEntry([](auto& entry) { entry.CheckRefs(); }, lists...);
}

// Resets entry 0 of each list to its class's defaults (the placeholder).
void ResetPlaceholders(cSafeVector<cEdBlock>& blocks, cSafeVector<cEdChara>& charas, cSafeVector<cEdItem>& items);

// A stage palette file: the version word, then the block, character and item
// lists. 1 written, 0 when the file cannot be written.
int SavePaletteFile(const std::string& path, cSafeVector<cEdBlock>& blocks, cSafeVector<cEdChara>& charas,
                    cSafeVector<cEdItem>& items);
// Reads a stage palette file into the lists. The lists are replaced only
// when the whole file was read (entries referring to the stage palette
// resolve against the lists being read); with strip, the entries' strings
// lose their CR characters. False, lists unchanged, when the file cannot be
// opened or is damaged (the reason goes to the report log).
bool LoadPaletteFile(const std::string& path, bool strip, cSafeVector<cEdBlock>& blocks,
                     cSafeVector<cEdChara>& charas, cSafeVector<cEdItem>& items);
