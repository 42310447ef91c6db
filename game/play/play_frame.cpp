// One frame of play (phase 2) and its N hit-check sub-steps, in their fixed
// order, with the outcomes that end a frame: the stage is cleared, or the
// hero dies.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/actors/chara.h"
#include "game/actors/shot_object.h"
#include "game/input/pad.h"
#include "game/loading/game_context.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/game_system.h"
#include "game/loading/player_data.h"
#include "game/play/play_host.h"
#include "game/play/play_lists.h"
#include "game/play/play_scene.h"
#include "game/scene/scene_constants.h"
#include "game/scene/scene_route.h"
#include "lib/app_hooks.h"
#include "lib/report_log.h"

using namespace scene_constants;

namespace {

constexpr int kTriggerAlways = 0;
// MoveX / MoveY answers of a character.
constexpr int kLeftGrid = 4;
constexpr int kFellOut = 7;
constexpr int kLeftGridY = 8;

bool Squeezed(const cChara& c) {
    return (c.m_bEdgeLeft && c.m_bEdgeRight) || (c.m_bEdgeTop && c.m_bEdgeBottom);
}

}  // namespace

int cPlayScene::PlayPhase() {
    if (PlayFrame()) DrawScene(1, 0, 1, 1);
    return 0;
}

bool cPlayScene::PlayFrame() {
    if (m_bQuit) {
        RequestMainWindowClose("the play scene was asked to quit");
        return false;
    }
    if (PauseRequested()) {
        m_nSubState = 0;
        m_nPhase = 3;
        return false;
    }
    if (PlayHost().replayHotKeys()) return false;
    ++m_nFrameCount;
    if (!ReadInput()) return false;

    cHero& hero = g_PlayerList.front();
    TickPlayTime();
    if (TickTimeLimit(-1) && !hero.m_bDead) {
        RunOutcome(eStep::HeroDeath);
        return false;
    }

    if (!hero.m_bDead) hero.ResetFlowTries();
    for (cNpc& npc : g_NpcList)
        if (!npc.m_bDead) npc.ResetFlowTries();
    for (cNpc& npc : g_NpcList) npc.ClearMoveMarks();
    hero.ClearMoveMarks();

    const int steps = g_LoadedStage.m_HitSteps;
    for (int k = 1; k <= steps; ++k) {
        // A close is served between sub-steps, however long the frame runs:
        // the rest of the frame is dropped with the scene.
        if (PlayHost().closing()) {
            m_nSubStep = 0;
            return false;
        }
        m_nSubStep = k;
        ++m_nSubStepTotal;
        const eStep outcome = RunSubStep();
        EndShotsOfSubStep();
        if (outcome != eStep::GoOn) {
            m_nSubStep = 0;
            RunOutcome(outcome);
            return false;
        }
    }
    m_nSubStep = 0;
    return true;
}

// Pad 0 of this frame, from the player or from the replay. False when the
// replay came to its end and the stage starts again.
bool cPlayScene::ReadInput() {
    cPad& pad = g_Pads.At(0);
    if (g_SceneRoute.m_nPlayMode != kPlayModeReplay) {
        if (pad.m_wButtons == 0)
            m_bButtonLatch = 0;
        else if (m_bButtonLatch)
            ClearButtons(pad);
        RecordHistory(pad);
        RecordKeyRuns(pad);
        if (g_System.m_bReplayKeys) g_Replay.RecordFrame(pad.m_wDirections, pad.m_wButtons);
        return true;
    }
    ClearDirections(pad);
    ClearButtons(pad);
    if (g_Replay.PlayFrame(pad.m_wDirections, pad.m_wButtons)) {
        g_Story.RestoreStageStart(1, g_SceneRoute.m_nGameMode, g_FromEditor && g_SingleStage);
        SetStage(1, 1);
        m_nPhase = 1;
        m_nSubState = 0;
        return false;
    }
    pad.m_nDirectionCode = DirectionFromBits(pad.m_wDirections);
    RecordHistory(pad);
    RecordKeyRuns(pad);
    return true;
}

void cPlayScene::RunOutcome(eStep outcome) {
    switch (outcome) {
        case eStep::StageClear:
            EndStage();
            m_nPhase = 4;
            m_nSubState = 0;
            return;
        case eStep::HeroDeath:
            PlaySystemSe(kSeHeroDeath);
            [[fallthrough]];
        case eStep::HeroDeathSounded:
            // From the next frame on the hero is dead; its drawing decides
            // what follows once its death presentation has ended.
            if (g_PlayerList.front().Die() == 1) {
                EndStage();
                m_nPhase = 4;
                m_nSubState = 0;
            }
            return;
        default:
            return;
    }
}

cPlayScene::eStep cPlayScene::RunSubStep() {
    // The shots' presence is marked by their steps (the tests' reference
    // mode marks it here).
    RefreshActivity(!cBoxGrid::Exhaustive());
    const bool heroAlive = !g_PlayerList.front().m_bDead;
    StartNpcSteps(heroAlive);
    if (heroAlive) TickItemLives();
    StartHeroStep();
    m_AxisX.Step();
    m_AxisY.Step();

    eStep r = eStep::GoOn;
    if (heroAlive) {
        if ((r = StepBlockCharaNpcs()) != eStep::GoOn) return r;
        if ((r = StepHero()) != eStep::GoOn) return r;
    }
    if (!g_PlayerList.front().m_bDead && (r = StepOtherNpcs()) != eStep::GoOn) return r;
    StepShots();
    cHero& hero = g_PlayerList.front();
    if (hero.m_bDead) return eStep::GoOn;
    if (m_nSubStep == 1) AutoVanish();
    // The three passes run one after the other: the first outcome ends the
    // sub-step before the next pass can hurt or move anything.
    r = OutcomeOf(BlockItemUnderFeet(hero));
    if (r == eStep::GoOn) r = OutcomeOf(HitCharasAndShots());
    if (r == eStep::GoOn) r = OutcomeOf(HeroTouchItems(hero));
    return r;
}

cPlayScene::eStep cPlayScene::OutcomeOf(int result) {
    if (result == kPlayStageClear) return eStep::StageClear;
    if (result == kPlayHeroDies) return eStep::HeroDeath;
    return eStep::GoOn;
}

// One walk over the NPCs at the start of a sub-step: with a living hero a
// life running out removes the NPC; every NPC left counts its invincibility
// down, forgets its edges and remembers its box of the step's start. (An NPC
// removed here is erased when the walk ends, before anything reads it; the
// two parts read nothing of other NPCs, so one walk does what two did.)
void cPlayScene::StartNpcSteps(bool countLives) {
    cNpcWalk walk(*this);
    for (cNpc& npc : g_NpcList) {
        if (countLives && !npc.m_bDead && !IsRemoved(&npc) && npc.m_nLifeSteps != kUnlimitedLife &&
            --npc.m_nLifeSteps < 0)
            RemoveNpc(npc);
        if (IsRemoved(&npc)) continue;
        npc.TickInvincibility();
        npc.ClearEdgeFlags();
        npc.SaveStepBox();
    }
}

void cPlayScene::TickItemLives() {
    for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
        if (it->m_nLifeSteps != kUnlimitedLife && --it->m_nLifeSteps < 0)
            it = g_ItemList.erase(it);
        else
            ++it;
    }
}

void cPlayScene::StartHeroStep() {
    cHero& hero = g_PlayerList.front();
    hero.TickInvincibility();
    hero.ClearEdgeFlags();
    hero.SaveStepBox();
    hero.RememberFacing();
    hero.SavePreviousFooting();
}

cPlayScene::eStep cPlayScene::KillNpc(cNpc& npc) {
    PlaySystemSe(kSeEnemyDeath);
    // CheckOutcome has ended the stage or killed the hero itself.
    const int outcome = CheckOutcome(npc);
    if (outcome == 1) RemoveNpc(npc);
    return outcome != 0 ? eStep::EndFrame : eStep::GoOn;
}

// The character's own flow step reported its death.
cPlayScene::eStep cPlayScene::NpcFlowDeath(cNpc& npc) {
    const int outcome = CheckOutcome(npc);
    if (!g_System.m_bDeathEffectByStatus || outcome == 1)
        RemoveNpc(npc);
    else
        PlaySystemSe(kSeEnemyDeath);  // it stays, showing its death
    return outcome != 0 ? eStep::EndFrame : eStep::GoOn;
}

// Both moves with their block collisions: killed (a deadly block, a fall out
// of the stage) or leaving the grid.
cPlayScene::sNpcMove cPlayScene::MoveNpc(cNpc& npc) {
    sNpcMove move;
    if (npc.MoveX() == kLeftGrid) move.leaves = true;
    if (BlockCollideX(npc) == kPlayHeroDies) move.killed = true;
    npc.ApplyCharaGravity();
    const int y = npc.MoveY();
    if (y == kFellOut) move.killed = true;
    if (y == kLeftGridY) move.leaves = true;
    if (BlockCollideY(npc, &move.ySettled) == kPlayHeroDies) move.killed = true;
    return move;
}

cPlayScene::eStep cPlayScene::EndNpcStep(cNpc& npc, bool killed, bool leaves) {
    if (killed) return KillNpc(npc);
    if (leaves) {
        RemoveNpc(npc);
    } else {
        npc.DecayKnockbackX();
        npc.DecayKnockbackY();
    }
    return eStep::GoOn;
}

cPlayScene::eStep cPlayScene::StepBlockCharaNpcs() {
    cNpcWalk walk(*this);
    auto step = [&](cNpc& npc) {
        if (IsRemoved(&npc) || !npc.m_Def.m_BlockFlag || npc.m_bDead || !npc.m_bPresent || !npc.m_bActing)
            return eStep::GoOn;
        npc.FireTrigger(kTriggerAlways);
        if (npc.StepFlows(0)) return NpcFlowDeath(npc);
        if (m_bDeathPending && ResolveDeaths() == 1) return eStep::EndFrame;
        const sNpcMove move = MoveNpc(npc);
        return EndNpcStep(npc, move.killed, move.leaves);
    };
    // The list's block characters as they were known; a step that changed
    // the list (a summon) leaves the rest of the walk to the list itself,
    // from the character after it (the walk erases nothing before its end).
    // The grid's exhaustive mode walks the list, as the tests' reference.
    if (cBoxGrid::Exhaustive()) {
        for (cNpc& npc : g_NpcList)
            if (const eStep r = step(npc); r != eStep::GoOn) return r;
        return eStep::GoOn;
    }
    KnowBlockCharas();
    m_vBlockCharaSteps = m_vBlockCharas;
    const uint64_t changes = m_nNpcListChanges;
    for (cNpc* npc : m_vBlockCharaSteps) {
        if (const eStep r = step(*npc); r != eStep::GoOn) return r;
        if (m_nNpcListChanges == changes) continue;
        auto it = std::find_if(g_NpcList.begin(), g_NpcList.end(), [npc](const cNpc& n) { return &n == npc; });
        if (it == g_NpcList.end()) return eStep::GoOn;
        for (++it; it != g_NpcList.end(); ++it)
            if (const eStep r = step(*it); r != eStep::GoOn) return r;
        return eStep::GoOn;
    }
    return eStep::GoOn;
}

cPlayScene::eStep cPlayScene::HeroDeathByContact(const char* text) {
    ErrorLog(text);
    PlaySystemSe(kSeHeroDeath);
    return eStep::HeroDeathSounded;
}

cPlayScene::eStep cPlayScene::StepHero() {
    cHero& hero = g_PlayerList.front();
    hero.FireTrigger(kTriggerAlways);
    if (hero.StepFlows(0)) return eStep::HeroDeath;
    if (m_nClearState == 1) return eStep::StageClear;
    if (m_nClearState == 2) return eStep::HeroDeath;
    if (m_bDeathPending && ResolveDeaths() == 1) return eStep::EndFrame;

    if (const eStep r = OutcomeOf(BlockEffectUnderFeet(hero)); r != eStep::GoOn) return r;
    if (hero.m_bRidingBlockChara) CarryRider(hero);

    hero.MoveX();
    ScreenEdgeX(hero);
    if (BlockCollideX(hero) == kPlayHeroDies) return HeroDeathByContact("Dead 1");
    ScreenEdgeX(hero);
    hero.ApplyCharaGravity();
    if (hero.MoveY() == kFellOut) return HeroDeathByContact("Dead 2");
    if (ScreenEdgeY(hero) == kPlayHeroDies) return HeroDeathByContact("Dead 3");
    if (BlockCollideY(hero) == kPlayHeroDies) return HeroDeathByContact("Dead 4");
    if (ScreenEdgeY(hero) == kPlayHeroDies) return HeroDeathByContact("Dead 5");

    auto squeezedToDeath = [&]() -> bool {
        if (!Squeezed(hero) || hero.m_nSqueezeGrace != 0) return false;
        ErrorLogF("Player[P1].LRUD = %d,%d,%d,%d", hero.m_bEdgeLeft, hero.m_bEdgeRight, hero.m_bEdgeTop,
                  hero.m_bEdgeBottom);
        hero.RestoreStepBox();
        return true;
    };
    if (squeezedToDeath()) return HeroDeathByContact("Dead SP");
    auto spared = [&] { return hero.m_bDead || hero.m_nSqueezeGrace != 0; };
    if (HitBlockCharas(hero) == kPlayHeroDies && !spared()) return HeroDeathByContact("Dead 6");
    if ((hero.m_bEdgeLeft || hero.m_bEdgeRight) && BlockRecheckX(hero) == kPlayHeroDies && !spared())
        return HeroDeathByContact("Dead 7");
    if ((hero.m_bEdgeTop || hero.m_bEdgeBottom) && BlockRecheckY(hero) == kPlayHeroDies && !spared())
        return HeroDeathByContact("Dead 8");
    if (squeezedToDeath()) return HeroDeathByContact("Dead 9");
    hero.DecayKnockbackX();
    hero.DecayKnockbackY();
    return eStep::GoOn;
}

cPlayScene::eStep cPlayScene::StepOtherNpcs() {
    cNpcWalk walk(*this);
    for (cNpc& npc : g_NpcList) {
        if (IsRemoved(&npc) || npc.m_Def.m_BlockFlag || npc.m_bDead || !npc.m_bPresent || !npc.m_bActing) continue;
        npc.FireTrigger(kTriggerAlways);
        if (npc.StepFlows(0)) {
            if (npc.m_bVanish) {
                RemoveNpc(npc);
                continue;
            }
            const eStep r = NpcFlowDeath(npc);
            if (r != eStep::GoOn) return r;
            continue;
        }
        if (m_bDeathPending && ResolveDeaths() == 1) return eStep::EndFrame;
        if (npc.m_bRidingBlockChara) CarryRider(npc);
        sNpcMove move = MoveNpc(npc);
        bool untouched = false, xStill = false;
        if (HitBlockCharas(npc, &untouched) == kPlayHeroDies) move.killed = true;
        BlockRecheckX(npc, &xStill);  // their answers are not used here
        // The second pass of the y axis does nothing when the first met
        // nothing at the body it left and nothing was done since.
        if (!(move.ySettled && untouched && xStill)) BlockRecheckY(npc);
#ifdef T4_CHECK_SHORTCUTS
        else
            ExpectRecheckYDoesNothing(npc);
#endif
        const eStep r = EndNpcStep(npc, move.killed || Squeezed(npc), move.leaves);
        if (r != eStep::GoOn) return r;
    }
    return eStep::GoOn;
}

// Each shot's step in one go, with what the steps read of the scene read
// once, the presence of the sub-step's start marked first (the shots in the
// list then) and, from each shot left, whether it is harmless and whether
// it vanishes by shots, for its faction's marks (sShotMarks). The tests'
// reference mode takes the plain steps.
void cPlayScene::StepShots() {
    const int first = m_nSubStep == 1 ? 1 : 0;
    if (cBoxGrid::Exhaustive()) {
        MarkShotsPresent();
        for (auto it = m_lstShots.begin(); it != m_lstShots.end();) {
            if (it->StepInPlay(first))
                it = RemoveShot(it);
            else
                ++it;
        }
        return;
    }
    const sShotPresence& presence = m_ShotPresence;
    std::size_t present = TakeShotPresence();
    const sShotStepScene scene = sShotStepScene::Now(first, presence.viewX, presence.viewY);
    uint32_t harmful = 0;
    uint32_t vanishes = 0;
    bool marked = true;
    for (auto it = m_lstShots.begin(); it != m_lstShots.end();) {
        const bool markPresence = present != 0;
        if (markPresence) --present;
        if (it->StepInPlay(scene, markPresence)) {
            it = RemoveShot(it);
            continue;
        }
        const cShotObject& shot = *it;
        const auto faction = static_cast<uint32_t>(shot.m_nFaction);
        if (faction < kFactionCount) {
            harmful |= uint32_t{(shot.m_nStepFlags & cShotObject::kStepHarmful) != 0} << faction;
            vanishes |= uint32_t{(shot.m_nStepFlags & cShotObject::kStepVanishes) != 0} << faction;
        } else {
            marked = false;
        }
        ++it;
    }
    m_ShotMarks = {marked, m_nShotsAdded, harmful, vanishes};
}

void cPlayScene::EndShotsOfSubStep() {
    MarkShotsPresent();
    m_ShotMarks.made = false;
}

bool cPlayScene::ShotMarksHold() const {
    const sShotMarks& marks = m_ShotMarks;
    if (!marks.made || marks.added != m_nShotsAdded || cBoxGrid::Exhaustive()) return false;
#ifdef T4_CHECK_SHORTCUTS
    // The sanitizer build holds the marks to the lists.
    for (int i = 0; i < kFactionCount; ++i)
        for (const cShotObject* shot : m_vFactionShots.At(i))
            if ((!shot->IsHarmless() && !marks.Harmful(i)) || (shot->VanishesByShot() && !marks.Vanishes(i))) {
                std::fprintf(stderr, "a shot of faction %d is not as its steps marked it\n", i);
                std::abort();
            }
#endif
    return true;
}

void cPlayScene::AutoVanish() {
    const cEdStage& stage = g_LoadedStage;
    if (m_bVanishNpcs || m_bVanishBlockNpcs) {
        cNpcWalk walk(*this);
        for (cNpc& npc : g_NpcList) {
            if (IsRemoved(&npc) || npc.m_bDead || !npc.m_bPresent) continue;
            const bool block = npc.m_Def.m_BlockFlag != 0;
            if (block ? !m_bVanishBlockNpcs : !m_bVanishNpcs) continue;
            if (npc.IsOutOfRemovalArea(stage.m_AutoRemove[block ? 1 : 0])) RemoveNpc(npc);
        }
    }
    if (m_bVanishItems) {
        for (auto it = g_ItemList.begin(); it != g_ItemList.end();) {
            if (it->IsOutOfRemovalArea(stage.m_AutoRemove[2]))
                it = g_ItemList.erase(it);
            else
                ++it;
        }
    }
}
