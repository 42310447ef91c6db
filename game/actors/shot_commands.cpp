// Handlers of the shot, sword, summon and flow-operation commands.
#include "game/actors/shot_commands.h"

#include <utility>

#include "game/actors/chara.h"
#include "game/actors/flow_run.h"
#include "game/actors/move_commands.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/shot_launch.h"
#include "game/actors/shot_object.h"
#include "model/command.h"

namespace {

// The command's sound effect, unless it plays only while the user is on
// screen and the user is not.
void PlayCommandSound(const cChara& chara, const cEdCommand& command) {
    if (command.m_SoundOnScreenOnly && !chara.IsOnScreen()) return;
    g_pPlayScene->PlayUserSe(command.m_Sound);
}

using tLauncher = void (*)(cChara&, cCommandRun&, cEdShot&);

// Launches on the first step of each repeat period while the command runs.
void LaunchEachPeriod(cChara& chara, cCommandRun& run, tLauncher launch) {
    // The command itself is read only on the steps that launch.
    if (run.m_nStepCounter == 0) {
        if (cEdShot* shot = run.Command().GetShot()) {
            PlayCommandSound(chara, run.Command());
            launch(chara, run, *shot);
        }
    }
    if (++run.m_nStepCounter >= RepeatPeriodSteps()) run.m_nStepCounter = 0;
}

// Flow operations and their targets (parameters 0 and 1).
namespace flowop {
enum : int { Start = 0, Stop, Pause, Resume, Delete, StopForGood };
enum : int { ThisFlow = 0, OtherFlows, ById };
}  // namespace flowop

void OperateOnFlow(cChara& chara, cFlowRun& run, int operation) {
    switch (operation) {
        case flowop::Start:
            run.Stop(chara);
            chara.RemoveRunAnimations(run.m_nSerial);
            run.Start(chara);
            run.m_bAbortStep = 1;
            break;
        case flowop::Stop:
            run.Stop(chara);
            chara.RemoveRunAnimations(run.m_nSerial);
            run.m_bAbortStep = 1;
            break;
        case flowop::Pause:
            run.Pause();
            chara.PauseRunAnimations(run.m_nSerial);
            run.m_bAbortStep = 1;
            break;
        case flowop::Resume:
            run.Resume();
            chara.ResumeRunAnimations(run.m_nSerial);
            break;
        case flowop::Delete:
            run.m_bRemove = 1;
            chara.m_bRemovalPending = 1;
            run.m_bAbortStep = 1;
            break;
        case flowop::StopForGood:
            run.Terminate(chara);
            chara.RemoveRunAnimations(run.m_nSerial);
            run.m_bAbortStep = 1;
            break;
        default: break;
    }
}

}  // namespace

void CmdShot(cChara& chara, cCommandRun& run) { LaunchEachPeriod(chara, run, LaunchShots); }
void CmdSummonBlock(cChara& chara, cCommandRun& run) { LaunchEachPeriod(chara, run, LaunchBlockSummon); }
void CmdSummonChara(cChara& chara, cCommandRun& run) { LaunchEachPeriod(chara, run, LaunchCharaSummon); }
void CmdSummonItem(cChara& chara, cCommandRun& run) { LaunchEachPeriod(chara, run, LaunchItemSummon); }

// One swing however long the command runs: the sword object follows its
// user through the frames of its sword type by itself.
void CmdSword(cChara& chara, cCommandRun& run) {
    cEdShot* shot = run.Command().GetShot();
    if (run.m_nStepCounter == 0 && shot) {
        PlayCommandSound(chara, run.Command());
        cPlaySceneBase& scene = *g_pPlayScene;
        // At the bound of shots in play the swing is lost.
        if (scene.RoomForShot()) {
            cShotObject sword;
            sword.Init(scene.m_nNextObjectId, chara, kSwordKind, *shot, sLaunchRecord());
            scene.AddShotToScene(std::move(sword));
            ++scene.m_nNextObjectId;
        }
    }
    ++run.m_nStepCounter;
}

void CmdFlowOperation(cChara& chara, cCommandRun& run) {
    const cEdCommand& command = run.Command();
    const int operation = command.m_Params.At(0);
    const int target = command.m_Params.At(1);
    cFlowRun* current = g_pPlayScene->m_pCurFlow;
    switch (target) {
        case flowop::ThisFlow:
            if (current) OperateOnFlow(chara, *current, operation);
            break;
        case flowop::OtherFlows:
            for (cFlowRun& other : chara.m_vFlowRuns)
                if (&other != current) OperateOnFlow(chara, other, operation);
            break;
        case flowop::ById: {
            const int id = command.m_Params.At(2);
            for (cFlowRun& other : chara.m_vFlowRuns)
                if (other.Flow().m_Id != 0 && other.Flow().m_Id == id) OperateOnFlow(chara, other, operation);
            break;
        }
        default: break;
    }
}
