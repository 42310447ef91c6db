#pragma once
// The shared routines of the stage, wait, message, warp, target and item
// commands: the flow handlers of kinds 17 to 24 and the item commands of the
// same names call them with the character and the command record. Each
// answers 0 to go on, or 1 when it cleared the stage.
class cChara;
class cEdCommand;

int DoStageClear(cChara& chara, const cEdCommand& command);
int DoGameWait(cChara& chara, const cEdCommand& command);
// messageHold: the message opens without its zoom-in (it follows another
// message of the same flow or item).
int DoMessage(cChara& chara, const cEdCommand& command, int messageHold);
int DoWarp(cChara& chara, const cEdCommand& command);
int DoSetTarget(cChara& chara, const cEdCommand& command);
int DoGetItem(cChara& chara, const cEdCommand& command);
