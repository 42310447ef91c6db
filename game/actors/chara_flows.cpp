// The flows of a character: building and editing its flow runs, the command
// animations they schedule, triggers and the flow pass.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/command_table.h"
#include "game/actors/conditions.h"
#include "game/actors/play_scene_base.h"
#include "game/input/key_history.h"
#include "game/loading/game_database.h"
#include "game/loading/game_records.h"
#include "game/loading/game_system.h"
#include "game/loading/sequences.h"
#include "model/command_tables.h"

namespace {

const cEdStage& Stage() { return g_LoadedStage; }

}  // namespace

// ---- building and editing flow runs ----

void cChara::SetFlows(const cSafeVector<cEdFlow>& flows, int facing, int mode, int index) {
    int start;
    const int count = flows.Size();
    if (mode == 0) {
        if (&flows != &m_Def.m_Flows) m_Def.m_Flows = flows;
        m_vFlowRuns.assign(m_Def.m_Flows.size(), cFlowRun());
        start = 0;
    } else {
        // The copies go in first, so that the new runs are built on the
        // character's own flows (a jump writes its time into its command).
        const cSafeVector<cEdFlow> copies = flows;
        const bool atIndex = index >= 0 && index < m_Def.m_Flows.Size() && index <= m_vFlowRuns.Size();
        start = atIndex ? index : m_vFlowRuns.Size();
        m_Def.m_Flows.insert(atIndex ? m_Def.m_Flows.begin() + index : m_Def.m_Flows.end(), copies.begin(),
                             copies.end());
        m_vFlowRuns.insert(m_vFlowRuns.begin() + start, static_cast<std::size_t>(count), cFlowRun());
        RelinkFlowRuns();
    }
    for (int k = 0; k < count; ++k) SetUpRun(m_vFlowRuns.At(start + k), m_Def.m_Flows.At(start + k), facing);
    KnowFlowRuns();
}

// One run of a flow: a serial number, the flow's key conditions and one
// command run per command, set up by the command's kind; then the command
// animations are scheduled.
void cChara::SetUpRun(cFlowRun& run, cEdFlow& flow, int facing) {
    run.Link(flow);
    run.m_nSerial = m_nFlowSerial++;
    run.m_vKeyConds.clear();
    for (cEdKeyCondition& k : flow.m_KeyConditions) run.m_vKeyConds.push_back(&k);
    const int n = Stage().m_HitSteps;
    const double frameFactor = Stage().m_HitStepsReal;
    run.m_vCommands.assign(flow.m_Commands.size(), cCommandRun());
    for (std::size_t j = 0; j < flow.m_Commands.size(); ++j) {
        cCommandRun& c = run.m_vCommands[j];
        c.Bind(flow.m_Commands[j]);
        const cEdCommand& command = c.Command();
        const int64_t tenths = command.m_Time + static_cast<int64_t>(command.m_CloneFactor) * m_sClone;
        c.m_nDuration = SatInt(tenths * 6 * n);
        if (const cEdMove* move = command.GetMove()) {
            c.m_dSpeed = (move->m_Speed + static_cast<double>(move->m_SpeedClone) * m_sClone) * 0.1 / frameFactor;
            if (move->m_Inertia) c.m_dSpeed2 = move->m_MaxSpeed * 0.1 / frameFactor;
            c.m_nDirection = move->m_Direction;
        }
        SetUpCommandRun(c, *this, facing);
    }
    ScheduleAnimations(run);
}

void cChara::RelinkFlowRuns() {
    for (int i = 0; i < m_vFlowRuns.Size(); ++i) {
        cFlowRun& run = m_vFlowRuns[i];
        cEdFlow& flow = m_Def.m_Flows.At(i);
        run.m_nIndex = i;
        run.Link(flow);
        run.m_vKeyConds.clear();
        for (cEdKeyCondition& k : flow.m_KeyConditions) run.m_vKeyConds.push_back(&k);
        for (int j = 0; j < run.m_vCommands.Size(); ++j) run.m_vCommands[j].Bind(flow.m_Commands.At(j));
    }
    KnowFlowRuns();
}

void cChara::KnowFlowRuns() {
    m_nFlowTriggers = 0;
    m_bAnyScheduled = 0;
    for (const cFlowRun& run : m_vFlowRuns) {
        m_nFlowTriggers |= TriggerBit(run.Trigger());
        if (!run.m_vSchedule.empty()) m_bAnyScheduled = 1;
    }
    m_nTriedTriggers = 0;
    ++m_nFlowRunChanges;
    KnowLiveTriggers();
}

#ifdef T4_CHECK_SHORTCUTS
void cChara::CheckQuietTrigger(int trigger) const {
    CheckFlowTriggers(trigger);
    if (!HasFlowOf(trigger)) return;
    bool tried = g_System.m_bOldFlowConditions == 0;
    for (const cFlowRun& run : m_vFlowRuns) tried = tried && (run.Trigger() != trigger || run.m_bTriedThisFrame);
    if (!tried) {
        std::fprintf(stderr, "a trigger was passed over inline while a flow of it could start\n");
        std::abort();
    }
}

void cChara::CheckFlowTriggers(int trigger) const {
    const uint32_t bit = TriggerBit(trigger);
    bool scheduled = false;
    for (const cFlowRun& run : m_vFlowRuns) scheduled = scheduled || !run.m_vSchedule.empty();
    if (((m_nFlowTriggers & bit) != 0) != (bit != 0 && ScanFlowsOf(trigger)) || (m_bAnyScheduled != 0) != scheduled) {
        std::fprintf(stderr, "the flow runs' triggers were not known again after the runs changed\n");
        std::abort();
    }
}
#endif

void cChara::RemoveFlowRun(int i) {
    if (!m_vFlowRuns.InRange(i)) {
        m_vFlowRuns.At(i);  // reports the bad index
        return;
    }
    cFlowRun& run = m_vFlowRuns[i];
    run.Stop(*this);
    RemoveRunAnimations(run.m_nSerial);
    m_Def.m_Flows.EraseAt(i);
    m_vFlowRuns.EraseAt(i);
    RelinkFlowRuns();
}

int cChara::RemoveFlowsById(int id) {
    if (id == 0) {
        for (cFlowRun& run : m_vFlowRuns) run.Stop(*this);
        m_vFlowRuns.clear();
        m_Def.m_Flows.clear();
        m_lstRunAnimes.clear();
        RelinkFlowRuns();
        return 0;
    }
    int first = -1;
    for (int i = 0; i < m_vFlowRuns.Size();) {
        if (m_vFlowRuns[i].Flow().m_Id != id) {
            ++i;
            continue;
        }
        if (first < 0) first = i;
        RemoveFlowRun(i);
    }
    return first;
}

void cChara::CopyFlowRuns(const cChara& other) {
    m_vFlowRuns = other.m_vFlowRuns;
    RelinkFlowRuns();
}

// ---- command animations ----

namespace {

// Frames of the patterns before the first pattern that runs the command
// (all of them when none does).
int64_t LeadInFrames(const cEdAnime& anime) {
    int64_t frames = 0;
    for (const cEdAnimePattern& p : anime.m_vPattern) {
        if (p.m_bRunCommand) break;
        frames += TenthsToFrames(p.m_nTime);
    }
    return frames;
}

}  // namespace

// A command with an animation plays it so that its action pattern meets the
// command's start: the lead-in starts that many steps earlier, or at step 0
// with the frames that do not fit skipped.
void cChara::ScheduleAnimations(cFlowRun& run) const {
    run.m_vSchedule.clear();
    const int64_t n = Stage().m_HitSteps;
    int64_t commandStart = 0;  // the durations of the blocking commands before
    for (int j = 0; j < run.m_vCommands.Size(); ++j) {
        const cEdCommand& command = run.m_vCommands[j].Command();
        if (command.m_Anime != 0) {
            const int64_t leadIn = LeadInFrames(g_Database.m_vAnime.At(command.m_Anime));
            int64_t rest = leadIn * n;
            for (int k = j - 1; rest >= 1 && k >= 0; --k)
                if (!run.m_vCommands[k].Command().m_Parallel) rest -= run.m_vCommands[k].m_nDuration;
            sScheduledAnime s;
            s.anime = command.m_Anime;
            if (rest < 1) {
                s.startStep = SatInt(commandStart - leadIn * n);
                s.length = SatInt(leadIn);
            } else {
                const int64_t skipped = std::min(leadIn, rest / n);
                s.skipped = SatInt(skipped);
                s.length = SatInt(leadIn - skipped);
            }
            s.commandTime = command.m_Time * 6;
            s.hold = command.m_Kind == cmd::Sword || command.m_Kind == cmd::Jump ? 0 : 1;
            run.m_vSchedule.push_back(s);
        }
        if (!command.m_Parallel) commandStart += run.m_vCommands[j].m_nDuration;
    }
}

void cChara::StartScheduledAnimations() {
    for (const cFlowRun& run : m_vFlowRuns) {
        if (!run.m_bRunning || run.m_bPaused) continue;
        for (const sScheduledAnime& s : run.m_vSchedule) {
            if (s.startStep != run.m_nStepCount) continue;
            cAnimSeq seq = g_AnimeSequences.At(s.anime);
            if (s.commandTime >= 2 && s.hold) {
                // The action pose is held while the command runs.
                auto action = std::find_if(seq.begin(), seq.end(), [](const sAnimEntry& e) { return e.noInterrupt != 0; });
                if (action != seq.end())
                    action->duration = SatInt(static_cast<int64_t>(action->duration) + s.commandTime - 1);
            }
            sRunAnime entry;
            entry.anime.SetTable(cAnimTable{seq});
            for (int f = 0; f < s.skipped; ++f) entry.anime.Advance();
            entry.leadIn = 1;
            entry.countdown = s.length;
            entry.commandTime = s.commandTime;
            entry.serial = run.m_nSerial;
            m_lstRunAnimes.push_back(entry);
        }
    }
}

void cChara::RemoveRunAnimations(int serial) {
    m_lstRunAnimes.remove_if([serial](const sRunAnime& e) { return e.serial == serial; });
}

void cChara::PauseRunAnimations(int serial) {
    for (auto it = m_lstRunAnimes.begin(); it != m_lstRunAnimes.end();) {
        if (it->serial != serial) {
            ++it;
        } else if (static_cast<int64_t>(it->commandTime) + it->countdown - 1 < 0) {
            it = m_lstRunAnimes.erase(it);
        } else {
            it->paused = 1;
            ++it;
        }
    }
}

void cChara::ResumeRunAnimations(int serial) {
    for (sRunAnime& e : m_lstRunAnimes)
        if (e.serial == serial) e.paused = 0;
}

// ---- triggers and the flow pass ----

void cChara::FireTriggerPlainly(int trigger) {
    if (!HasFlowOf(trigger)) return;
    const bool testedOncePerFrame = g_System.m_bOldFlowConditions == 0;
    // Every flow of the trigger was tried this frame already: none can
    // start before the next (the always-flows are fired in every sub-step).
    const uint32_t bit = TriggerBit(trigger);
    if (testedOncePerFrame && (m_nTriedTriggers & bit)) {
#ifdef T4_CHECK_SHORTCUTS
        for (const cFlowRun& run : m_vFlowRuns) {
            if (run.Trigger() == trigger && !run.m_bTriedThisFrame) {
                std::fprintf(stderr, "a flow run was taken for tried this frame when it was not\n");
                std::abort();
            }
        }
#endif
        return;
    }
    const uint32_t changes = m_nFlowRunChanges;
    cPlaySceneBase& scene = *g_pPlayScene;
    // Taken only when a flow's conditions are tested: most tries end before.
    std::optional<cFlowSlotsScope> slots;
    for (int i = 0; i < m_vFlowRuns.Size(); ++i) {
        cFlowRun& run = m_vFlowRuns[i];
        if (run.Trigger() != trigger) continue;
        // Marked before any test: a flow whose conditions fail waits for the next frame.
        if (testedOncePerFrame) {
            if (run.m_bTriedThisFrame) continue;
            run.m_bTriedThisFrame = 1;
        }
        if (run.m_bRunning || run.m_bPaused || run.m_bTerminated || run.m_bStartedThisFrame) continue;
        const int group = run.Group();
        if (trigger == trig::Always && group != 0 &&
            (m_vRunningGroups.At(group) || m_vGroupsStartedThisFrame.At(group)))
            continue;
        if (!slots) {
            slots.emplace();
            scene.m_pCurChara = this;
        }
        if (!FlowConditionsMet(run, this)) continue;
        if (!KeyConditionsMet(run)) continue;
        run.m_nKeyDirAtStart = CurrentDirectionIndex(scene.KeyRuns(m_nControl == 0 ? m_nPlayerNo : 0));
        run.Start(*this);
    }
    // Every run of the trigger is marked now, unless the runs changed on the way.
    if (testedOncePerFrame && m_nFlowRunChanges == changes) {
        m_nTriedTriggers |= bit;
        KnowLiveTriggers();
    }
}

void cChara::ResetFlowTries() {
    for (cFlowRun& run : m_vFlowRuns) run.m_bTriedThisFrame = run.m_bStartedThisFrame = 0;
    m_vGroupsStartedThisFrame.Fill(0);
    m_nTriedTriggers = 0;
    ++m_nFlowRunChanges;
    KnowLiveTriggers();
}

int cChara::RunFlowPass(int dying) {
    cFlowSlotsScope slots;
    g_pPlayScene->m_pCurChara = this;
#ifdef T4_CHECK_SHORTCUTS
    CheckFlowTriggers(trig::Always);
#endif
    // Most characters' commands have no animation: nothing to look through.
    if (m_bAnyScheduled) StartScheduledAnimations();
    for (int i = 0; i < m_vFlowRuns.Size(); ++i) {
        cFlowRun& run = m_vFlowRuns[i];
        if (!run.m_bRunning) continue;
        if (run.m_vCommands.empty()) {
            run.Stop(*this);
            continue;
        }
        if (run.m_bPaused || run.m_bTerminated || (dying && run.Trigger() != trig::Died)) continue;
        if (run.Step(*this)) run.Stop(*this);
        if (m_bVanish) return 1;
        if (!dying && run.Trigger() != trig::Died && m_nHp <= 0) return 1;
    }
    if (m_bRemovalPending) {
        for (int i = 0; i < m_vFlowRuns.Size();) {
            if (m_vFlowRuns[i].m_bRemove)
                RemoveFlowRun(i);
            else
                ++i;
        }
        m_bRemovalPending = 0;
    }
    if (m_bReleasePending) {
        for (int g = 0; g < m_vGroupsToRelease.Size(); ++g) {
            if (!m_vGroupsToRelease[g]) continue;
            m_vGroupsToRelease[g] = 0;
            m_vRunningGroups.At(g) = 0;
        }
        m_bReleasePending = 0;
    }
    return 0;
}

