// Key conditions: a flow's sequence of input steps matched against the recent
// input of player 1, with the flow's ease as the tolerance for sloppy timing.
#include <algorithm>
#include <array>

#include "game/actors/chara.h"
#include "game/actors/play_scene_base.h"
#include "game/input/key_history.h"
#include "model/flow.h"
#include "model/key_condition.h"

namespace {

// Wanted key states.
constexpr int kWantPressed = 1;
constexpr int kWantReleased = 2;

// Where a key's history is read: in segment `seg`, `frames` into it (how
// long the key had been in that segment's state at that time).
struct sCursor {
    int seg = 0;
    int frames = 0;
};
using tCursors = std::array<sCursor, kKeyCount>;

int KeyStateMatches(const sKeyRun& segment, int frames, const cEdKeyCondition& k, int wanted) {
    if (wanted == kWantPressed)
        return segment.on != 0 &&
               ((k.m_PressUnlimited && frames >= 1) || (k.m_PressMin <= frames && frames <= k.m_PressMax));
    if (wanted == kWantReleased) return segment.on == 0 && frames >= 1;  // always "1～∞"
    return 0;
}

// Moves every cursor by `d` frames, back in time when negative. Back: past
// the 32nd segment nothing matches any more. Landing on the very start of a
// segment means the end of the one before it.
void ShiftKeyCursors(tCursors& cursors, const sKeyHistory& pad, int d) {
    for (int key = 0; key < kKeyCount; ++key) {
        sCursor& c = cursors[key];
        const tKeyRuns& runs = pad.keys[key];
        c.frames += d;
        if (d <= 0) {
            while (c.frames < 0) {
                if (++c.seg >= kKeyRunsKept) {
                    c.seg = kKeyRunsKept - 1;
                    break;
                }
                c.frames += runs[c.seg].frames;
            }
            if (c.frames == 0 && c.seg + 1 < kKeyRunsKept) c.frames = runs[++c.seg].frames;
        } else {
            while (c.frames > runs[c.seg].frames) {
                c.frames -= runs[c.seg].frames;
                if (c.seg == 0) break;
                --c.seg;
            }
        }
    }
}

// ←, →, ←↑, ←↓, →↑, →↓ exchanged for a character facing left that reads "→"
// as forward.
int MirroredKey(int key) {
    switch (key) {
        case 1: return 2;
        case 2: return 1;
        case 5: return 7;
        case 7: return 5;
        case 6: return 8;
        case 8: return 6;
        default: return key;
    }
}

int Judge(int mode, int matched, int unmatched) {
    switch (mode) {
        case 0: return unmatched == 0;
        case 1: return matched >= 1;
        case 2: return matched == 1;
        default: return 1;
    }
}

// The key condition holds at the cursors; `length` is how far back the
// matched keys reach, combined by the condition's judgement type.
int MatchKeyStep(const cEdKeyCondition& k, const sKeyHistory& pad, const tCursors& cursors, bool facingLeft,
                 int& length) {
    int matched = 0, unmatched = 0;
    length = 0;
    for (int key = 0; key < kKeyCount; ++key) {
        const int wanted = k.KeyState(key);
        if (wanted == 0) continue;
        const int read = k.m_ForwardBack == 1 && facingLeft ? MirroredKey(key) : key;
        const sCursor& c = cursors[read];
        if (!KeyStateMatches(pad.keys[read][c.seg], c.frames, k, wanted)) {
            ++unmatched;
            continue;
        }
        ++matched;
        if (length == 0 || k.m_Mode == 2)
            length = c.frames;
        else if (k.m_Mode == 0)
            length = std::min(length, c.frames);
        else if (k.m_Mode == 1)
            length = std::max(length, c.frames);
    }
    return Judge(k.m_Mode, matched, unmatched);
}

}  // namespace

int cChara::KeyConditionsMet(cFlowRun& run) {
    if (run.m_vKeyConds.empty()) return 1;
    const cEdFlow& flow = run.Flow();
    if (flow.m_KeyRepeat) return MatchKeySequence(run.m_vKeyConds, flow.m_KeyTolerance);
    if (!MatchKeySequence(run.m_vKeyConds, flow.m_KeyTolerance)) {
        run.m_bKeysHeld = 0;
        return 0;
    }
    if (run.m_bKeysHeld) {
        // Still held since the last check: the flow does not start again, and
        // no other always-flow of its group starts in the rest of this pass.
        const int group = flow.m_Group;
        if (flow.m_Trigger == trig::Always && group != 0) {
            m_vRunningGroups.At(group) = 1;
            m_vGroupsToRelease.At(group) = 1;
            m_bReleasePending = 1;
        }
        return 0;
    }
    run.m_bKeysHeld = 1;
    return 1;
}

// From the last condition (the newest input step) back to the first, each
// earlier step may lie up to `ease` frames before where it is expected, or
// one frame after it.
int cChara::MatchKeySequence(const cSafeVector<cEdKeyCondition*>& conditions, int ease) const {
    const sKeyHistory& pad = g_pPlayScene->KeyRuns(0);
    const bool facingLeft = m_nFacing == 0;
    tCursors cursors;
    for (int key = 0; key < kKeyCount; ++key) cursors[key] = sCursor{0, pad.keys[key][0].frames};
    int length = 0;
    for (int a = conditions.Size() - 1; a >= 0; --a) {
        const cEdKeyCondition& k = *conditions[a];
        bool found = MatchKeyStep(k, pad, cursors, facingLeft, length) != 0;
        if (!found && a != conditions.Size() - 1 && ease != 0) {
            int back = 0;
            while (!found && back < ease) {
                ShiftKeyCursors(cursors, pad, -1);
                ++back;
                found = MatchKeyStep(k, pad, cursors, facingLeft, length) != 0;
            }
            if (!found) {
                ShiftKeyCursors(cursors, pad, back);
                ShiftKeyCursors(cursors, pad, 1);
                found = MatchKeyStep(k, pad, cursors, facingLeft, length) != 0;
            }
        }
        if (!found) return 0;
        if (a == 0) return 1;
        ShiftKeyCursors(cursors, pad, -length);
    }
    return 1;
}

int cChara::KeyConditionHeld(const sKeyHistory& pad, const cEdKeyCondition& k) const {
    int matched = 0, unmatched = 0;
    for (int key = 0; key < kKeyCount; ++key) {
        const int wanted = k.KeyState(key);
        if (wanted == 0) continue;
        const bool on = pad.keys[key][0].on != 0;
        if ((wanted == kWantPressed && on) || (wanted == kWantReleased && !on))
            ++matched;
        else
            ++unmatched;
    }
    return Judge(k.m_Mode, matched, unmatched);
}

int cChara::CurrentDirectionIndex(const sKeyHistory& pad) {
    for (int key = 0; key < kDirectionKeyCount; ++key)
        if (pad.keys[key][0].on) return key;
    return 0;
}
