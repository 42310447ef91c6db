#pragma once
// The cast of "bmp\Character1.bmp": 15 characters in rows of 20 frames of
// 32 x 32, facing left (the Game mirrors the sheet for the right).
//
//   frames 0..3    stand, walk, walk, jump
//   frames 4..7    the same, flashing (the default animation sets add 4
//                  while a character is invincible)
//   frames 8..11   the same, turned to stone (block state adds 8)
//   frames 12..19  attack, hurt, down, cheer, crouch, climb, push, sleep
#include "tools/make_resources/canvas.h"

namespace resources {

enum class ePose { Stand, Walk1, Walk2, Jump, Attack, Hurt, Down, Cheer, Crouch, Climb, Push, Sleep };

constexpr int kCharacterCount = 15;
constexpr int kFramesPerCharacter = 20;

// ピコ, the sample game's hero: row 1 of the cast (the graphic number of
// the sample's hero). Every picture of the hero, in play, on the title, on
// the world map, as the life mark and on the Editor's character button, is
// drawn from one look through the functions below.
constexpr int kPicoCharacter = 1;

// Frame f of character c as a 32 x 32 picture.
cCanvas CharacterFrame(int character, int frame);
// ピコ in a pose, as its row of the sheet has it.
cCanvas PicoPose(ePose pose);

// The title shows ピコ cheering, facing right, three times the sprite size,
// standing on the cliff with its top left at this point.
constexpr int kTitleHeroX = 40, kTitleHeroY = 248, kTitleHeroScale = 3;

// ピコ on the world map: facing 0 down, 1 up, 2 left, 3 right; two steps.
// Left and right are the stand and first walk frames of the sheet.
cCanvas MapHero(int facing, int step);

}  // namespace resources
