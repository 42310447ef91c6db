#pragma once
// What the movement commands share (kinds 2 to 7: straight, ground-turn,
// circle, charge, homing and avoid-offscreen moves): their movement
// parameters, the "時間・速度・距離" group with its distance-to-speed check
// (not the circle move), the "慣性" group (not the circle move), the "その他"
// group with the animation list, and how their descriptions begin and end.
//
// A command of these kinds that has no movement parameters (a damaged or
// foreign file) is shown and described with default ones; its dialog gives
// it a record only when OK stores.
#include <cstdint>
#include <string>

#include "editor/flow/command_dialog.h"
#include "editor/shell/dialog_helpers.h"
#include "model/move_params.h"

namespace movectl {
constexpr uint16_t kSpeedMode = 1126;  // "設定タイプ": 0 time and speed, 1 time and distance, 2 speed and distance
constexpr uint16_t kSpeed = 1118;
constexpr uint16_t kSpeedSpin = 1119;
constexpr uint16_t kSpeedClone = 1120;
constexpr uint16_t kSpeedCloneSpin = 1121;
constexpr uint16_t kDistance = 1122;
constexpr uint16_t kDistanceSpin = 1123;
constexpr uint16_t kDistanceClone = 11240;
constexpr uint16_t kDistanceCloneSpin = 11270;
constexpr uint16_t kDistanceUnit = 1131;  // 0 half blocks, 1 dots
constexpr uint16_t kRatio = 1440;         // the distance-to-speed value (setting type 2 only)
constexpr uint16_t kRatioNote = 1441;
constexpr uint16_t kInertia = 1143;
constexpr uint16_t kMaxSpeed = 1139;
constexpr uint16_t kMaxSpeedSpin = 1140;
constexpr uint16_t kTurnFactor = 1141;
constexpr uint16_t kTurnFactorSpin = 1142;
constexpr uint16_t kNoMoveAnime = 1400;
constexpr uint16_t kAnime = 1263;
}  // namespace movectl

// The groups appended to a kind's control table (the ground-turn move
// titles the first one "時間・速さ・距離").
void AddTimeSpeedDistanceGroup(cCommandTable& table, const char* title = "時間・速度・距離");
void AddInertiaGroup(cCommandTable& table);
void AddOtherGroup(cCommandTable& table);
// The three groups in that order, the first titled as given.
void AddSharedGroups(cCommandTable& table, const char* title = "時間・速度・距離");

// A distance over a speed: the distance in dots (16 dots a half block
// unless the unit is 1) divided by the speed; 0 at speed 0.
double DistanceOverSpeed(int distance, int speed, int unit);

class cMoveCommandDlg : public cCommandDlg {
public:
    // A new command gets new default movement parameters (replacing any it
    // had) and the time 1.
    explicit cMoveCommandDlg(const cCommandDlgArgs& args);

protected:
    // The parameters the controls edit: the command's, or defaults kept
    // aside for a command that has none.
    cEdMove& Move() { return *m_pMove; }

    // The three shared groups (the first with the command's time and its
    // clone factor).
    void BindTimeSpeedDistance();
    void BindInertia();
    void BindOther();
    // Their control states, from the controls as they stand.
    void UpdateTimeSpeedDistanceStates();
    void UpdateInertiaStates();
    void UpdateOtherStates();

    // Absolute and screen coordinates are never mirrored: disables and
    // clears the two mirror boxes (1144, 1145) of a target.
    void DisableMirrorBoxes();

    // With the time-speed-distance group and setting type 2, a
    // distance-to-speed value between -0.1 and 0.1 is refused with a box.
    bool CheckOk() override;
    void StoreControls() override;

private:
    // The distance-to-speed value of the controls as they stand.
    double RatioShown();

    cEdMove m_AsideMove;
    cEdMove* m_pMove;
    bool m_bSpeedGroup = false;
    cTextList m_AnimeNames;
};

// The command's movement parameters, or the defaults of a new record.
const cEdMove& MoveOrDefault(const cEdCommand& command);
// The head of a movement description: with setting type 2 the estimated
// time "%0.1lf?" (tenths of a second) in place of the time.
void DescribeMoveHead(std::string& text, const cEdCommand& command);
// " %s" with the direction and, when the angle is not 0, "%d" with it (no
// space); nothing for a direction outside the list (a damaged file).
void DescribeMoveDirection(std::string& text, const cEdMove& move);
// " 時%d 速%d", " 時%d 距%d" or " 速%d 距%d" by the setting type, "dot" after
// a distance in dots; nothing for another setting type.
void DescribeTimeSpeedDistance(std::string& text, const cEdCommand& command);
