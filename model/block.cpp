/*
 * Holds one block's settings and reads, writes and repairs them as a record. Load reads the base
 * record, the cell and the flags and conditions, upgrades older files, applies inheritance and
 * validates. Save validates first, so the repaired values are what gets written.
 */
#include "model/block.h"

cEdBlock::cEdBlock() { SetDefault(); }

// The defaults come after Clear(), so they are the values a new block keeps; all 11 inheritance
// flags start at 0.
void cEdBlock::SetDefault() {
    Clear();
    m_BlockType = 1;
    m_bbInherit.assign(kGroupCount, 0);
    m_PassFaction = 255;
    m_GraphicNo = 0;
}

// The version is ignored: a block registers the same fields for every file version.
void cEdBlock::Register(int32_t) {
    ClearFields();
    RegisterField(&m_PaletteKind);
    RegisterField(&m_PaletteIndex);
    RegisterField(&m_CondMode);
    RegisterField(&m_CondLatch);
    RegisterField(&m_GraphicNo);
    RegisterField(&m_GraphicSource);
    RegisterField(&m_Frames);
    RegisterField(&m_InFront);
    RegisterField(&m_Transparent);
    RegisterField(&m_MarkDisplay);
    RegisterField(&m_MarkNo);
    RegisterField(&m_BlockType);
    RegisterField(&m_PassFaction);
    RegisterField(&m_Action);
    RegisterField(&m_ActionValue);
    RegisterField(&m_ItemKind);
    RegisterField(&m_ItemIndex);
    RegisterField(&m_SummonLock);
    RegisterString(&m_Name);
}

void cEdBlock::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (in.Failed() || !LoadCell(in) || !LoadFlagsAndConditions(in)) return;
    if (g_FileVersion < kCurrentDataVersion) UpgradeShotGraphic(g_FileVersion);
    // Inheritance runs before Validate, so values taken from a referenced entry are repaired too.
    Inherit();
    Validate();
}

void cEdBlock::Save(cRecordWriter& out) {
    Validate();
    cRecord::Save(out);
    SaveCell(out);
    SaveFlagsAndConditions(out);
}

void cEdBlock::Validate() {
    ValidatePaletteRef(ePaletteClass::Block);
    for (cEdCondition& c : m_Conditions) c.Validate();
    // Graphic 0 marks an empty cell, and an empty cell's type and summon lock are forced to 0.
    if (m_GraphicNo == 0) {
        m_BlockType = 0;
        m_SummonLock = 0;
    }
}

void cEdBlock::CheckRefs() {
    // Only common and stage item kinds are checked. A reference past its list resets both the kind
    // and the index to 0.
    if (m_ItemKind != kPaletteCommon && m_ItemKind != kPaletteStage) return;
    if (!OutsidePalette(m_ItemIndex, ePaletteClass::Item, m_ItemKind)) return;
    m_ItemKind = 0;
    m_ItemIndex = 0;
}

bool cEdBlock::operator==(const cEdBlock& other) const {
    // When both blocks are empty they are equal, whatever else differs.
    if (m_GraphicNo == 0 && other.m_GraphicNo == 0) return true;
    return SameBase(other);
}

// Entry i copies group i from the referenced entry. A group can move several fields together, such
// as graphic source, number and frames.
const cEdBlock::cGroupCopy cEdBlock::kGroupCopies[kGroupCount] = {
    [](cEdBlock& to, const cEdBlock& from) { to.CopyName(from); },
    [](cEdBlock& to, const cEdBlock& from) { to.CopyConditions(from); },
    [](cEdBlock& to, const cEdBlock& from) {
        to.m_GraphicSource = from.m_GraphicSource;
        to.m_GraphicNo = from.m_GraphicNo;
        to.m_Frames = from.m_Frames;
    },
    [](cEdBlock& to, const cEdBlock& from) { to.m_InFront = from.m_InFront; },
    [](cEdBlock& to, const cEdBlock& from) { to.m_Transparent = from.m_Transparent; },
    [](cEdBlock& to, const cEdBlock& from) { to.CopyMark(from); },
    [](cEdBlock& to, const cEdBlock& from) { to.m_BlockType = from.m_BlockType; },
    [](cEdBlock& to, const cEdBlock& from) { to.m_PassFaction = from.m_PassFaction; },
    [](cEdBlock& to, const cEdBlock& from) {
        to.m_Action = from.m_Action;
        to.m_ActionValue = from.m_ActionValue;
    },
    [](cEdBlock& to, const cEdBlock& from) {
        to.m_ItemKind = from.m_ItemKind;
        to.m_ItemIndex = from.m_ItemIndex;
    },
    [](cEdBlock& to, const cEdBlock& from) { to.m_SummonLock = from.m_SummonLock; },
};
