#pragma once
// What blocks, characters and items have in common: the cell of a placed
// object, the palette reference with its inheritance flags, the name, the
// appearance conditions and the graphic. A record of these classes is a
// common palette entry, a stage palette entry, a placed object or one of the
// project's default records.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/condition.h"
#include "model/model_context.h"

class cEdPaletteEntry : public cRecord {
public:
    // A record in use holds a graphic; an empty cell or a placeholder does not.
    bool InUse() const { return m_GraphicNo != 0; }

    int16_t m_CellX = 0;
    int16_t m_CellY = 0;
    int8_t m_PaletteKind = 0;
    int16_t m_PaletteIndex = 0;
    cFlagList m_bbInherit;
    std::string m_Name;
    cSafeVector<cEdCondition> m_Conditions;
    int8_t m_CondMode = 0;
    int8_t m_CondLatch = 0;
    int16_t m_GraphicNo = 0;
    int8_t m_GraphicSource = 0;
    int8_t m_Transparent = 0;
    int8_t m_MarkDisplay = 0;
    int16_t m_MarkNo = 0;

protected:
    // Clears a reference of kind 1 or 2 whose index is outside its list.
    void ValidatePaletteRef(ePaletteClass cls);
    // Reads and writes the cell, the flags and the conditions that follow the
    // registered part (the character has its carried item between them).
    bool LoadCell(cRecordReader& in);
    void SaveCell(cRecordWriter& out) const;
    bool LoadFlagsAndConditions(cRecordReader& in);
    void SaveFlagsAndConditions(cRecordWriter& out);
    // Files older than 219 numbered the shot graphics from 0.
    void UpgradeShotGraphic(int32_t version);
    // The comparison of two entries beyond their own lists: two empty
    // records are equal whatever they hold.
    bool SameBase(const cEdPaletteEntry& other) const;

    // Group operations shared by the three classes.
    void CopyName(const cEdPaletteEntry& from) { m_Name = from.m_Name; }
    void CopyConditions(const cEdPaletteEntry& from);
    void CopyMark(const cEdPaletteEntry& from);
};

// Whether an index (compared as an unsigned number) lies in a list of the size.
inline bool IndexInList(int index, int size) { return index >= 0 && index < size; }

// What the shared part of an entry gains in each class: inheritance runs the
// class's own group copies (T::kGroupCopies, T::kGroupCount) against the
// class's own palette lists.
template <class T>
class cPaletteEntryOf : public cEdPaletteEntry {
public:
    // Copies one inheritance group from the referenced entry.
    using cGroupCopy = void (*)(T&, const T&);

    // Applies inheritance from the referenced entry: every flagged group, up
    // to the class's group count, is copied from it in group order. A
    // reference outside its list loses its kind and keeps its index.
    void Inherit();
    // Sets the palette reference and the flags from the defaults of a use,
    // then inherits. An index outside its list clears kind, index and every flag.
    void SetPaletteRef(int kind, int16_t index, const std::vector<uint8_t>& defaults);
    // SetPaletteRef with the project's default kind and flags of a use and
    // the given entry index (an index past the 16-bit range counts as outside).
    void SetDefaultPaletteRef(eInheritUse use, int index);

    bool operator!=(const T& other) const { return !(static_cast<const T&>(*this) == other); }
};

// The checked container's erase of count entries: 0 as soon as the index is
// not below the list's size (entries erased before that stay erased), else 1.
template <class List>
int EraseAt(List& list, int index, int count) {
    for (int i = 0; i < count; ++i)
        if (!list.EraseAt(index)) return 0;
    return 1;
}

// Reads a palette list in place: the list first becomes count default
// records, then each reads itself, so an entry that refers to a later entry
// of the same list finds a default record, as the files were always read.
template <class T>
bool LoadPaletteList(cRecordReader& in, cSafeVector<T>& list) {
    int32_t count = 0;
    // A record of any version holds well over 24 bytes (counts, cell, flags,
    // lists), which bounds what a damaged count can allocate.
    if (!in.ReadCount(count, 24)) return false;
    list.assign(static_cast<std::size_t>(count), T());
    for (T& entry : list) {
        entry.Load(in);
        if (in.Failed()) return false;
    }
    return true;
}
