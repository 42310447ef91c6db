#pragma once
// The shared routines of the graphic, effect, picture and sound commands: the
// flow handlers of kinds 25 to 35 and the item commands of the same names
// call them with the character and the command record. Each answers 0.
class cChara;
class cCommandRun;
class cEdCommand;

// The serial of a run animation that no flow run started (an item's): no
// flow run has it, so pausing a flow never touches the animation.
constexpr int kNoFlowSerial = -1;

int DoChangeGraphic(cChara& chara, const cEdCommand& command);
int DoChangeBaseAnimeSet(cChara& chara, const cEdCommand& command);
// Plays an animation on the character at once, tagged with the serial of the
// flow run that started it.
int DoRunAnime(cChara& chara, const cEdCommand& command, int serial);
// Effect 0 removes every running effect.
int DoRunEffect(cChara& chara, const cEdCommand& command);
int DoRunCharaEffect(cChara& chara, const cEdCommand& command);
int DoRunScreenEffect(cChara& chara, const cEdCommand& command);
// Picture 0 erases the picture of the ID, or every picture without an ID.
int DoShowPicture(cChara& chara, const cEdCommand& command);
int DoChangeScreenColor(cChara& chara, const cEdCommand& command);
int DoChangeBackground(cChara& chara, const cEdCommand& command);
int DoPlaySe(cChara& chara, const cEdCommand& command);
int DoPlayBgm(cChara& chara, const cEdCommand& command);

// The top-left corner in stage dots of a w x h effect or picture by the
// position mode: 0 the screen's centre, 1 the character's centre, 2 the
// hero's, 3 screen blocks, 4 stage blocks, each with the offsets in dots.
// A mode above 4 is mode 0.
void EffectPosition(int w, int h, cChara& chara, int mode, int blockX, int blockY, int offsetX, int offsetY,
                    double& x, double& y);

// The flow handler of the run-animation command: the serial is the running flow's.
void CmdRunAnime(cChara& chara, cCommandRun& run);
