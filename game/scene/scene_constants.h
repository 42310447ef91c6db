#pragma once
// Numbers the Game's scenes share: the pad's button bits and the system
// sound effects (entries 0 to 16 of the sound-effect list).
namespace scene_constants {

constexpr int kButton1 = 1;
constexpr int kButton2 = 2;
constexpr int kButton3 = 4;
constexpr int kButton4 = 8;

constexpr int kSeCursor = 0;
constexpr int kSeDecide = 1;
constexpr int kSeCancel = 2;
constexpr int kSeError = 3;
constexpr int kSeMenu = 4;  // the pause menu or the world map's menu opens
constexpr int kSeSave = 5;
constexpr int kSePage = 6;
constexpr int kSeDamage = 7;
constexpr int kSeHeroDeath = 8;
constexpr int kSeEnemyDeath = 9;
constexpr int kSeBlockJump = 10;
constexpr int kSeMessageOpen = 11;
constexpr int kSeMessageAdvance = 12;
constexpr int kSeWarning = 13;
constexpr int kSeStageClear = 14;
constexpr int kSeOneUp = 15;
constexpr int kSeRegistration = 16;

}  // namespace scene_constants
