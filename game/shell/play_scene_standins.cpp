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
void cPlayScene::LoadRanking() {}                // stand-in: the ranking boards (stage end and ranking)

// ---- blocks, block characters, contacts, summons ----
int cPlayScene::BlockCollideX(cChara&) { return kPlayGoOn; }         // stand-in: block collision
int cPlayScene::BlockCollideY(cChara&) { return kPlayGoOn; }         // stand-in: block collision
int cPlayScene::BlockRecheckX(cChara&) { return kPlayGoOn; }         // stand-in: block collision
int cPlayScene::BlockRecheckY(cChara&) { return kPlayGoOn; }         // stand-in: block collision
void cPlayScene::ScreenEdgeX(cChara&) {}                             // stand-in: block collision
int cPlayScene::ScreenEdgeY(cChara&) { return kPlayGoOn; }           // stand-in: block collision
int cPlayScene::BlockEffectUnderFeet(cHero&) { return kPlayGoOn; }   // stand-in: block collision
int cPlayScene::BlockItemUnderFeet(cHero&) { return kPlayGoOn; }     // stand-in: block collision
void cPlayScene::CarryRider(cChara&) {}                              // stand-in: block characters
int cPlayScene::HitBlockCharas(cChara&) { return kPlayGoOn; }        // stand-in: block characters
int cPlayScene::PlaceBlocked(const cChara&) { return 0; }            // stand-in: block characters
int cPlayScene::HitCharasAndShots() { return kPlayGoOn; }            // stand-in: actor contacts
int cPlayScene::HeroTouchItems(cHero&) { return kPlayGoOn; }         // stand-in: actor contacts
int cPlayScene::CheckOutcome(cChara&) { return kPlayGoOn; }          // stand-in: actor contacts
int cPlayScene::ResolveDeaths() { return 0; }                        // stand-in: actor contacts
int cPlayScene::RunItemEffects(cItemObject*, cChara*) { return 0; }  // stand-in: actor contacts
void cPlayScene::SummonChara(double, double, int, int, int, const cEdShot&, const cEdChara&) {}  // stand-in: summons
void cPlayScene::SummonItem(double, double, int, const cEdShot&, const cEdItem&) {}              // stand-in: summons
void cPlayScene::SummonBlock(double, double, int, const cEdShot&, const cEdBlock&) {}            // stand-in: summons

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
