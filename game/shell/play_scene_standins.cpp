// Operations of the play scene that later parts of play fill in. Each answers
// what "nothing happened" means to its caller until then; each stand-in
// carries one comment naming the work that replaces it.
#include "game/loading/player_data.h"
#include "game/shell/pad.h"
#include "game/shell/play_scene.h"

// ---- phases 3 to 7 ----
int cPlayScene::PauseMenuPhase() { return 0; }   // stand-in: the pause menu (pause and replays)
int cPlayScene::StageEndPhase() { return 0; }    // stand-in: the stage end (stage end and ranking)
int cPlayScene::ToWorldMapPhase() { return 0; }  // stand-in: leaving for the world map (stage end and ranking)
int cPlayScene::ToTitlePhase() { return 0; }     // stand-in: leaving for the title (stage end and ranking)
int cPlayScene::Leave() { return 0; }            // stand-in: leaving the scene (stage end and ranking)
void cPlayScene::EndStage() {}                   // stand-in: the stage end (stage end and ranking)

// ---- waits and replays ----
void cPlayScene::RunModalWait() {}                            // stand-in: the modal wait loop (pause and replays)
int cPlayScene::ReplayHotKeys() { return 0; }                 // stand-in: F1 and F2 (pause and replays)
int cPlayScene::LoadReplayFile() { return 1; }                // stand-in: replay files (pause and replays)
// stand-in: cEdReplay::Reset of the replays
void ResetReplayRecord(cEdReplay& replay) {
    replay.m_KeysA.clear();
    replay.m_KeysB.clear();
    replay.m_RunsA.clear();
    replay.m_RunsB.clear();
    replay.m_nPosA = replay.m_nPosB = replay.m_nRunA = replay.m_nRunB = 0;
}
void CopyReplayRecord(cEdReplay& to, const cEdReplay& from) { to = from; }  // stand-in: cEdReplay::CopyFrom
void RecordReplayFrame(cEdReplay&, const cPad&) {}            // stand-in: cEdReplay::RecordFrame
bool PlayReplayFrame(cEdReplay&, cPad&) { return false; }     // stand-in: cEdReplay::PlayFrame
