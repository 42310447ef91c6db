#pragma once
// Animations and effects of the database in the animation player's form, built
// once after the database is loaded: element n of a table belongs to entry n.
// Every entry but 0 plays once, holding each cell for its display time, and
// ends on the frame kAnimEnd, which its users take as the end. Entry 0 (none)
// is an endless loop of one call per step that only a forced change leaves.
#include "lib/anim_sequence.h"

class cEdDatabase;

// Not a control value of the player: it hands the frame back, and the users
// of one-shot animations and effects stop there.
constexpr int32_t kAnimEnd = -4;

extern cAnimTable g_AnimeSequences;   // from the Anime table
extern cAnimTable g_EffectSequences;  // from the Effect table

// Rebuild a table from a database (the Game's own by default).
void BuildAnimeSequences(cAnimTable& out);
void BuildAnimeSequences(cAnimTable& out, const cEdDatabase& db);
void BuildEffectSequences(cAnimTable& out);
void BuildEffectSequences(cAnimTable& out, const cEdDatabase& db);

// Display times are kept in tenths of a second; the players count frames.
int32_t TenthsToFrames(int32_t tenths);
