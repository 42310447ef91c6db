#pragma once
// The launcher of the shot command and of the three summon commands: a
// formation lays out positions next to the user (or next to, or around, its
// target) with a velocity for each, and a spawn creates a shot, a block, a
// character or an item at each position. All of one launch happens within
// the command's step.
#include "game/actors/shot_object.h"

class cChara;
class cCommandRun;
class cEdShot;

// Formation kinds ("フォーメーション").
namespace formation {
enum : int { StraightA = 0, StraightB, Spread, Lightning, Explosion, Surround };
}

// Every unit of the shot command: the clone count + 1 units, each a whole formation.
void LaunchShots(cChara& user, cCommandRun& run, cEdShot& definition);
// One unit of a summon, from the stage or the common palette.
void LaunchCharaSummon(cChara& user, cCommandRun& run, cEdShot& definition);
void LaunchItemSummon(cChara& user, cCommandRun& run, cEdShot& definition);
void LaunchBlockSummon(cChara& user, cCommandRun& run, cEdShot& definition);

// The degrees from (x, y) (stage dots) to the centre of the user's target;
// with no target 0 for a user facing left, 180 facing right.
int AngleToTarget(int x, int y, cChara& user, cEdShot& definition, sLaunchRecord& record);
