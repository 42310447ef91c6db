#pragma once
// The project options ("data\PrjOption.dat", factory twin "default\",
// only the Editor reads it): the template records of new palette entries, the
// default inheritance of stage palette entries and placed objects, the game
// program used for test plays and what an overwrite-save does with a stage
// file of an older version.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/record.h"
#include "model/block.h"
#include "model/chara.h"
#include "model/item.h"
#include "model/model_context.h"

constexpr int kInheritUseCount = 3;    // eInheritUse
constexpr int kPaletteClassCount = 3;  // ePaletteClass

// What an overwrite-save does with the stage file of an older version.
extern const char* const kOldStageFileNames[];  // move to "old_ver" (0), keep (1), delete (2), ""

class cEdPrjOption : public cRecord {
public:
    using cRecord::Load;
    using cRecord::Save;

    cEdPrjOption() { SetDefault(); }

    void Register(int32_t version) override;
    RECORD_STORAGE
    // The template records never inherit: their flags are cleared after reading.
    void Load(cRecordReader& in) override;
    void Save(cRecordWriter& out) override;
    void SetDefault();

    // The default palette kind and flags of a use (for the model context).
    cInheritDefault DefaultInherit(ePaletteClass cls, eInheritUse use) const;
    int32_t& PaletteKind(eInheritUse use, ePaletteClass cls) {
        return m_DefInheritPalette[static_cast<int>(use)][static_cast<int>(cls)];
    }
    std::vector<uint8_t>& InheritCheck(eInheritUse use, ePaletteClass cls) {
        return m_DefInheritCheck[static_cast<int>(use)][static_cast<int>(cls)];
    }

    // Palette kind inherited from by default ("継承パレットのデフォルト"), by
    // use and class: 0 none, 1 the common palette, 2 the stage palette.
    int32_t m_DefInheritPalette[kInheritUseCount][kPaletteClassCount] = {};
    int32_t m_bAutoDetectGame = 0;  // find the game program automatically ("自動で取得")
    int32_t m_nOldStageFiles = 0;   // kOldStageFileNames (from version 142)
    std::string m_GamePath;         // game program for test plays
    // Templates of new palette entries.
    cEdBlock m_DefBlock;
    cEdChara m_DefChara;
    cEdItem m_DefItem;
    // Inheritance flags given by default ("継承パラメーターのデフォルト"),
    // one byte per parameter group of the class.
    std::vector<uint8_t> m_DefInheritCheck[kInheritUseCount][kPaletteClassCount];

private:
    void Upgrade();
};

bool operator==(const cEdPrjOption& a, const cEdPrjOption& b);

extern const char* const kPrjOptionFileName;  // "PrjOption.dat"
