#pragma once
// The shared routines of the stage, wait, message, warp, target and item
// commands: the flow handlers of kinds 17 to 24 and the item commands of the
// same names call them with the character and the command record. Each
// answers 0 to go on, 1 when it cleared the stage, or (get item) 2 when the
// hero died of the item.
class cChara;
class cCommandRun;
class cEdCommand;

// Parameter 0: 0 the next stage of the series, 1 the stage numbered in
// parameter 1, 2 the world is cleared; parameter 2 also moves the world-map
// position to (parameter 3, parameter 4). The scene's clear state becomes 1.
int DoStageClear(cChara& chara, const cEdCommand& command);
// Holds the whole game for parameter 0 tenths of a second.
int DoGameWait(cChara& chara, const cEdCommand& command);
// A message window of the command's text. messageHold: it follows another
// message of the same flow or item, so it opens without its zoom-in and,
// when it waits for the advance key, without the advance sound and delay.
int DoMessage(cChara& chara, const cEdCommand& command, int messageHold);
// Moves the character by its movement parameters, or leaves it where it was
// when the new place lies outside the stage or is taken.
int DoWarp(cChara& chara, const cEdCommand& command);
// The character's new target: the hero, itself, the nearest or the first
// character that passes the command's filters.
int DoSetTarget(cChara& chara, const cEdCommand& command);
// Runs the effects of a palette item for the hero; the result becomes the
// scene's clear state when it ends the stage.
int DoGetItem(cChara& chara, const cEdCommand& command);

// The flow handler of the message command: the message hold is the running
// flow's.
void CmdMessage(cChara& chara, cCommandRun& run);
