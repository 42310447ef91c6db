#include "lib/anim_sequence.h"

void cAnimSequence::SetTable(const cAnimTable& table) {
    m_Table = table;
    Restart(0);
    m_nLastFrame = 0;
}

namespace {
// Entries of a run up to and including its first one with a negative frame.
std::size_t RunLength(const sAnimRunEntry* run) {
    std::size_t n = 0;
    while (run[n].frame >= 0) ++n;
    return n + 1;
}
}  // namespace

void cAnimSequence::SetRuns(const sAnimRunEntry* const* runs) {
    if (!runs) return;
    std::size_t count = 0;
    while (runs[count]) ++count;
    m_Table.clear();
    m_Table.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
        cAnimSeq& seq = m_Table.At(static_cast<int>(j));
        const sAnimRunEntry* run = runs[j];
        seq.resize(RunLength(run));
        for (std::size_t i = 0; i < seq.size(); ++i) seq[i] = {run[i].frame, run[i].duration, run[i].noInterrupt};
    }
    Restart(0);
    m_nLastFrame = 0;
}

void cAnimSequence::Clear() {
    m_Table.clear();
    Restart(0);
    m_nLastFrame = 0;
}

void cAnimSequence::Restart(int sequence) {
    m_nSequence = sequence;
    m_nPosition = 0;
    m_nTimer = 0;
}

const cAnimSeq* cAnimSequence::CurrentSeq() const {
    if (m_Table.empty()) return nullptr;
    return &m_Table.At(m_nSequence);
}

const sAnimEntry* cAnimSequence::EntryAt(int index) const {
    const cAnimSeq* seq = CurrentSeq();
    if (!seq || !seq->InRange(index)) return nullptr;
    return &(*seq)[static_cast<std::size_t>(index)];
}

bool cAnimSequence::Set(int sequence, bool force) {
    const sAnimEntry* entry = EntryAt(m_nPosition);
    if (!force && entry && entry->noInterrupt) return false;
    Restart(sequence);
    return true;
}

// Moves on from the current entry. The table is never walked past: at the end
// of a sequence the current entry stays, and a hold never leaves entry 0.
void cAnimSequence::MoveToNextEntry() {
    const sAnimEntry* next = EntryAt(m_nPosition + 1);
    if (!next) return;
    switch (next->frame) {
        case kAnimJump:
            Set(next->duration, true);
            break;
        case kAnimLoop:
            m_nPosition = 0;
            break;
        case kAnimHold:
            break;  // the entry before the hold is the current one: it stays
        default:
            ++m_nPosition;
            break;
    }
}

int cAnimSequence::ShownFrame() const {
    const sAnimEntry* entry = EntryAt(m_nPosition);
    if (!entry || IsAnimControl(entry->frame)) return m_nLastFrame;
    return entry->frame;
}

int cAnimSequence::Advance() {
    if (m_Table.empty()) return 0;
    const sAnimEntry* entry = EntryAt(m_nPosition);
    ++m_nTimer;
    if (!entry || m_nTimer >= entry->duration) {
        m_nTimer = 0;
        MoveToNextEntry();
    }
    m_nLastFrame = ShownFrame();
    return m_nLastFrame;
}

int cAnimSequence::GetFrame() const {
    if (m_Table.empty()) return 0;
    return ShownFrame();
}
