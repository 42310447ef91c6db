/*
 * Turns the database's animation and effect lists into frame-step tables: one sequence per entry,
 * each cell's time converted from tenths to frames, and one closing entry appended. Entry 0 of
 * either table instead becomes a zero-duration, uninterruptible loop.
 */
#include "game/loading/sequences.h"

#include <algorithm>
#include <limits>

#include "game/loading/game_database.h"

cAnimTable g_AnimeSequences;
cAnimTable g_EffectSequences;

int32_t TenthsToFrames(int32_t tenths) {
    // A time read from a file may be anything; the product must not overflow.
    const int64_t frames = static_cast<int64_t>(tenths) * 6;
    // Example: 25 tenths give 150 frames; a count beyond the int32 range is clamped to that edge
    // instead of wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(frames, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

namespace {

// One sequence from a list of frames. `marks(frame)` says whether a frame
// starts the part that cannot be interrupted.
template <class Frames, class Marks>
cAnimSeq BuildSequence(const Frames& frames, bool noneEntry, Marks marks) {
    // One slot more than the frames, for the closing kAnimLoop or kAnimEnd entry.
    cAnimSeq seq(frames.size() + 1);
    bool marked = false;
    for (std::size_t j = 0; j < frames.size(); ++j) {
        sAnimEntry& step = seq[j];
        step.frame = frames[j].m_nFrame;
        if (noneEntry) {
            step.duration = 0;
            step.noInterrupt = 1;
            continue;
        }
        step.duration = TenthsToFrames(frames[j].m_nTime);
        if (marks(frames[j])) marked = true;
        // Once a marked frame is met, it and every later frame stay uninterruptible: frames A, B
        // (marked), C give 0, 1, 1.
        step.noInterrupt = marked ? 1 : 0;
    }
    seq[frames.size()] = noneEntry ? sAnimEntry{kAnimLoop, 0, 1} : sAnimEntry{kAnimEnd, 0, 0};
    return seq;
}

}  // namespace

void BuildAnimeSequences(cAnimTable& out, const cEdDatabase& db) {
    out.clear();
    out.reserve(db.m_vAnime.size());
    for (std::size_t i = 0; i < db.m_vAnime.size(); ++i)
        out.push_back(BuildSequence(db.m_vAnime[i].m_vPattern, i == 0,
                                    [](const cEdAnimePattern& p) { return p.m_bRunCommand != 0; }));
}

void BuildEffectSequences(cAnimTable& out, const cEdDatabase& db) {
    out.clear();
    out.reserve(db.m_vEffect.size());
    for (std::size_t i = 0; i < db.m_vEffect.size(); ++i)
        out.push_back(BuildSequence(db.m_vEffect[i].m_vFrame, i == 0, [](const cEdEffectFrame&) { return false; }));
}

void BuildAnimeSequences(cAnimTable& out) { BuildAnimeSequences(out, g_Database); }
void BuildEffectSequences(cAnimTable& out) { BuildEffectSequences(out, g_Database); }
