#include "lib/anim_sequence.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_map>

namespace {

bool SameEntries(const cAnimTable& a, const cAnimTable& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t j = 0; j < a.size(); ++j) {
        if (a[j].size() != b[j].size()) return false;
        for (std::size_t i = 0; i < a[j].size(); ++i) {
            const sAnimEntry &x = a[j][i], &y = b[j][i];
            if (x.frame != y.frame || x.duration != y.duration || x.noInterrupt != y.noInterrupt) return false;
        }
    }
    return true;
}

std::size_t EntriesHash(const cAnimTable& table) {
    std::size_t h = table.size();
    auto mix = [&h](std::size_t v) { h = (h ^ v) * 0x100000001B3u; };
    for (const cAnimSeq& seq : table) {
        mix(seq.size());
        for (const sAnimEntry& e : seq) {
            mix(static_cast<uint32_t>(e.frame));
            mix(static_cast<uint32_t>(e.duration));
            mix(static_cast<uint32_t>(e.noInterrupt));
        }
    }
    return h;
}

// The table of these entries shared with the thread's sequences that hold
// equal ones (made from `table` when none does); null for an empty table.
// The thread keeps only weak references: a table goes with its last
// sequence.
std::shared_ptr<const cAnimTable> SharedTable(cAnimTable&& table) {
    if (table.empty()) return nullptr;
    thread_local std::unordered_multimap<std::size_t, std::weak_ptr<const cAnimTable>> shared;
    const std::size_t hash = EntriesHash(table);
    const auto [first, last] = shared.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (std::shared_ptr<const cAnimTable> kept = it->second.lock(); kept && SameEntries(*kept, table)) return kept;
    // The tables gone are forgotten each time the list has doubled.
    thread_local std::size_t sweepAt = 64;
    if (shared.size() >= sweepAt) {
        for (auto it = shared.begin(); it != shared.end();) it = it->second.expired() ? shared.erase(it) : std::next(it);
        sweepAt = std::max<std::size_t>(64, 2 * shared.size());
    }
    auto made = std::make_shared<const cAnimTable>(std::move(table));
    shared.emplace(hash, made);
    return made;
}

const cAnimTable& EmptyTable() {
    static const cAnimTable empty;
    return empty;
}

// Entries of a run up to and including its first one with a negative frame.
std::size_t RunLength(const sAnimRunEntry* run) {
    std::size_t n = 0;
    while (run[n].frame >= 0) ++n;
    return n + 1;
}

}  // namespace

void cAnimSequence::SetTable(const cAnimTable& table) {
    m_pTable = SharedTable(cAnimTable(table));
    Restart(0);
    m_nLastFrame = 0;
}

void cAnimSequence::SetRuns(const sAnimRunEntry* const* runs) {
    if (!runs) return;
    std::size_t count = 0;
    while (runs[count]) ++count;
    cAnimTable table(count);
    for (std::size_t j = 0; j < count; ++j) {
        cAnimSeq& seq = table[j];
        const sAnimRunEntry* run = runs[j];
        seq.resize(RunLength(run));
        for (std::size_t i = 0; i < seq.size(); ++i) seq[i] = {run[i].frame, run[i].duration, run[i].noInterrupt};
    }
    m_pTable = SharedTable(std::move(table));
    Restart(0);
    m_nLastFrame = 0;
}

void cAnimSequence::Clear() {
    m_pTable.reset();
    Restart(0);
    m_nLastFrame = 0;
}

const cAnimTable& cAnimSequence::Table() const { return m_pTable ? *m_pTable : EmptyTable(); }

void cAnimSequence::Restart(int sequence) {
    m_nSequence = sequence;
    m_nPosition = 0;
    m_nTimer = 0;
}

const cAnimSeq* cAnimSequence::CurrentSeq() const {
    if (!m_pTable) return nullptr;
    return &m_pTable->At(m_nSequence);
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
    if (!m_pTable) return 0;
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
    if (!m_pTable) return 0;
    return ShownFrame();
}
