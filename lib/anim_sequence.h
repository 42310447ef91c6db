#pragma once
// A frame animation player: steps through frame numbers once per call,
// following a table of sequences whose control entries loop, hold or jump.
#include <cstdint>
#include <memory>

#include "lib/safe_container.h"

// One entry of a sequence: a frame shown for `duration` calls. A frame of
// kAnimHold, kAnimLoop or kAnimJump makes the entry a control entry; any other
// value, negative ones such as -4 included, is a frame to show.
struct sAnimEntry {
    int32_t frame = 0;
    int32_t duration = 0;     // for a jump: the sequence to jump to
    int32_t noInterrupt = 0;  // while shown, Set without force is refused
};
constexpr int32_t kAnimHold = -1;  // stay on the entry before
constexpr int32_t kAnimLoop = -2;  // back to the first entry
constexpr int32_t kAnimJump = -3;  // start the sequence named in the duration field
inline bool IsAnimControl(int32_t frame) { return frame <= kAnimHold && frame >= kAnimJump; }

using cAnimSeq = cSafeVector<sAnimEntry>;
using cAnimTable = cSafeVector<cAnimSeq>;

// One entry of a run: the compact form in which program code writes its
// animations. A run ends with (and includes) its first entry whose frame is
// below 0.
struct sAnimRunEntry {
    int32_t frame;
    int32_t duration;
    uint8_t noInterrupt;
};

class cAnimSequence {
public:
    // Replaces the table by a copy and starts sequence 0 from its first entry.
    void SetTable(const cAnimTable& table);
    // Replaces the table by one sequence per run of a null-terminated list of
    // runs and starts sequence 0. A null list changes nothing.
    void SetRuns(const sAnimRunEntry* const* runs);
    // Empties the table; sequence, position and timer return to 0.
    void Clear();
    // Starts the sequence from its first entry, also when it is current.
    // Without force, refused (false, nothing changes) while the current entry
    // is marked no-interrupt.
    bool Set(int sequence, bool force);
    // Like Set, but the current sequence goes on where it is (true): most
    // changes of a character's step ask for the sequence it shows.
    bool Change(int sequence, bool force) { return sequence == m_nSequence || Set(sequence, force); }
    // Counts one call and returns the frame to show; 0 with an empty table.
    int Advance();
    // The frame shown now, without counting.
    int GetFrame() const;

    const cAnimTable& Table() const;
    int Sequence() const { return m_nSequence; }
    int Position() const { return m_nPosition; }
    int Timer() const { return m_nTimer; }

private:
    void Restart(int sequence);
    // The current sequence (through the checked access); null with an empty table.
    const cAnimSeq* CurrentSeq() const;
    // Entry `index` of the current sequence; null when there is none.
    const sAnimEntry* EntryAt(int index) const;
    void MoveToNextEntry();
    int ShownFrame() const;

    // The table; null when empty. A table never changes once made (a new
    // one replaces it), and every sequence of the thread given equal
    // entries shares one (SharedTable): the actors a frame draws read a few
    // tables the caches hold, not a copy each in its own two blocks.
    std::shared_ptr<const cAnimTable> m_pTable;
    int m_nSequence = 0;
    int m_nPosition = 0;
    int m_nTimer = 0;
    // The last frame shown; stands in while the current entry is a control entry.
    int m_nLastFrame = 0;
};
