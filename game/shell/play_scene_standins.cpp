// Operations of the play scene that later parts of play fill in. Each answers
// what "nothing happened" means to its caller until then; each stand-in
// carries one comment naming the work that replaces it.
#include "game/shell/play_scene.h"

// ---- phases 4 to 7 ----
int cPlayScene::StageEndPhase() { return 0; }    // stand-in: the stage end (stage end and ranking)
int cPlayScene::ToWorldMapPhase() { return 0; }  // stand-in: leaving for the world map (stage end and ranking)
int cPlayScene::ToTitlePhase() { return 0; }     // stand-in: leaving for the title (stage end and ranking)
int cPlayScene::Leave() { return 0; }            // stand-in: leaving the scene (stage end and ranking)
void cPlayScene::EndStage() {}                   // stand-in: the stage end (stage end and ranking)
