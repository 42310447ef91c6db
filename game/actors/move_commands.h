#pragma once
// The movement commands (kinds 2 to 10): their set-ups, which turn a
// command's movement parameters into its run's numbers when the flows are
// built, and their per-step handlers. Every moving handler first clears the
// character's move marks.
class cChara;
class cCommandRun;

// Degrees to radians for the movement commands' angles. It differs in the
// last bit from pi / 180 of the game object's sine motion; recorded replays
// depend on each being used where it is.
constexpr double kMoveAngleToRadians = 0.017453292519943278;

// Set-ups (kinds 2 to 7); `facing` is 1 when the character was placed
// facing right.
void SetUpStraightMove(cCommandRun& run, cChara& chara, int facing);
void SetUpDurationOnly(cCommandRun& run, cChara& chara, int facing);  // kinds 3 and 7
void SetUpCircleMove(cCommandRun& run, cChara& chara, int facing);
void SetUpChargeMove(cCommandRun& run, cChara& chara, int facing);
void SetUpHomingMove(cCommandRun& run, cChara& chara, int facing);

// Handlers (kinds 2 to 10).
void CmdStraightMove(cChara& chara, cCommandRun& run);
void CmdGroundTurnMove(cChara& chara, cCommandRun& run);
void CmdCircleMove(cChara& chara, cCommandRun& run);
void CmdChargeMove(cChara& chara, cCommandRun& run);
void CmdHomingMove(cChara& chara, cCommandRun& run);
void CmdAvoidOffscreenMove(cChara& chara, cCommandRun& run);
void CmdDisableMove(cChara& chara, cCommandRun& run);
void CmdChangeFacing(cChara& chara, cCommandRun& run);
void CmdJump(cChara& chara, cCommandRun& run);

// Steps between two actions of a command that repeats while it runs
// (change of facing, shots, summons): the stage's repeat period, N x 8.
int RepeatPeriodSteps();
