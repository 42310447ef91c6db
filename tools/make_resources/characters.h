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

// Frame f of character c as a 32 x 32 picture.
cCanvas CharacterFrame(int character, int frame);
// The hero (character 0) in a pose.
cCanvas HeroPose(ePose pose);

// The hero on the world map: facing 0 down, 1 up, 2 left, 3 right; two steps.
cCanvas MapHero(int facing, int step);

}  // namespace resources
