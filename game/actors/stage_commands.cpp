#include "game/actors/stage_commands.h"

// Stand-ins until the stage, wait, message, warp, target and item commands
// are built: each answers what the command answers and does nothing else.
int DoStageClear(cChara&, const cEdCommand&) { return 1; }
int DoGameWait(cChara&, const cEdCommand&) { return 0; }
int DoMessage(cChara&, const cEdCommand&, int) { return 0; }
int DoWarp(cChara&, const cEdCommand&) { return 0; }
int DoSetTarget(cChara&, const cEdCommand&) { return 0; }
int DoGetItem(cChara&, const cEdCommand&) { return 0; }
