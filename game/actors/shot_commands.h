#pragma once
// The commands that make things appear or act on flows (kinds 11 to 16):
// the shot, the sword, the summons of a block, a character and an item, and
// the flow operation. Kinds 11 and 13 to 15 act on the first step of every
// repeat period while they run; the sword swings once; the flow operation
// acts on every step.
class cChara;
class cCommandRun;

void CmdShot(cChara& chara, cCommandRun& run);
void CmdSword(cChara& chara, cCommandRun& run);
void CmdSummonBlock(cChara& chara, cCommandRun& run);
void CmdSummonChara(cChara& chara, cCommandRun& run);
void CmdSummonItem(cChara& chara, cCommandRun& run);
void CmdFlowOperation(cChara& chara, cCommandRun& run);
