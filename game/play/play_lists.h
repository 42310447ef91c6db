#pragma once
// The actors of the stage being played, which live outside the play scene:
// the player list (element 0 is player 1's hero; play keeps exactly one), the
// non-player characters and the item objects. The two lists own their
// elements by value and keep their addresses, which the faction lists,
// riders, targeters and shots hold.
#include "game/actors/hero.h"
#include "game/actors/item_object.h"
#include "game/actors/npc.h"
#include "game/loading/game_story.h"
#include "lib/safe_container.h"

extern cSafeVector<cHero> g_PlayerList;
extern cSafeList<cNpc> g_NpcList;
extern cSafeList<cItemObject> g_ItemList;

// At the end of the process: the stage being played (its layers and block
// cells), its characters, items and faction lists are left to the process's
// end (lib/process_end.h) instead of being freed one by one, which takes
// seconds for a quarter million characters. The lists are left empty.
void LeavePlayToProcessEnd();

// The progress record as it was when the current and the previous replay
// recordings began.
extern cEdStory g_ReplayStory;
extern cEdStory g_PrevReplayStory;
