// The stage, wait, message, warp, target and item commands.
#include "game/actors/stage_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/actors/actor_math.h"
#include "game/actors/chara.h"
#include "game/actors/directions.h"
#include "game/actors/flow_run.h"
#include "game/actors/hero.h"
#include "game/actors/message.h"
#include "game/actors/play_scene_base.h"
#include "game/loading/game_records.h"
#include "game/loading/game_story.h"
#include "game/loading/sequences.h"
#include "model/command.h"
#include "model/item.h"
#include "model/move_params.h"

namespace {

// Every routine here reaches the play scene through this helper, which dereferences the global
// scene pointer without a check, so they must only run while a scene is set.
cPlaySceneBase& Scene() { return *g_pPlayScene; }

int Param(const cEdCommand& command, int index) { return command.m_Params.At(index); }

// Takes a message the command put into the list out again, unless the held
// frames have already dropped it.
void EraseIfListed(const cMessage* message) {
    cSafeList<cMessage>& list = Scene().m_lstMessages;
    // The search compares addresses and never dereferences the pointer it was given. While the
    // modal wait ran, the scene may already have erased the message, so only this comparison
    // against the live list shows whether it still exists.
    const auto it = std::find_if(list.begin(), list.end(), [message](const cMessage& m) { return &m == message; });
    if (it != list.end()) Scene().EraseMessage(it);
}

// ---- stage clear ----

// How the stage clear moves on (parameter 0).
namespace next {
// These are the values of parameter 0. Any other value leaves the scene's next stage as it was,
// and the clear still happens.
enum : int { NextStage = 0, ByNumber, WorldClear };
}

// A world-map column or row: past the map's last one becomes the last, below
// 0 becomes 0.
int32_t MapCell(int value, int32_t extent) { return std::max(0, std::min(value, extent - 1)); }

// ---- messages ----

constexpr int kSeMessageOpen = 11;  // system sound of a message that waits for the advance key

// Parameters 0 to 14 and 16 are copied field by field. Parameter 15 is not copied, because
// DoMessage reads it as the erase flag.
sMessageArgs MessageArgs(cChara& chara, const cEdCommand& c, int messageHold) {
    sMessageArgs a;
    a.kind = kMessageText;
    a.text = c.m_Text;
    // The unsigned cast turns a negative parameter into a large value, so it falls outside both
    // mode ranges below and the message gets no target.
    a.positionMode = static_cast<uint32_t>(Param(c, 0));
    a.blockX = Param(c, 1);
    a.blockY = Param(c, 2);
    a.offsetX = Param(c, 3);
    a.offsetY = Param(c, 4);
    a.clamp = Param(c, 5);
    a.showUntil = Param(c, 6);
    // Parameter 7 holds tenths of a second and is converted to frames here.
    a.frames = TenthsToFrames(Param(c, 7));
    a.countsWhilePaused = Param(c, 8);
    a.expand = Param(c, 9);
    a.fixedOnScreen = Param(c, 10);
    a.refresh = Param(c, 11);
    a.hasId = Param(c, 12);
    a.id = Param(c, 13);
    a.window = Param(c, 14);
    a.refreshInterval = Param(c, 16);
    // A held message opens without its zoom-in, as the header describes.
    a.noZoom = messageHold;
    // Modes 1 to 3 belong to the character, 4 to 6 to the hero.
    if (a.positionMode >= 1 && a.positionMode <= 3)
        a.target = &chara;
    else if (a.positionMode >= 4 && a.positionMode <= 6)
        a.target = Scene().Hero();
    return a;
}

// Whether the command's text (expanded as the message will expand it)
// measures as the shown window does.
bool SameSize(const cMessage& shown, const sMessageArgs& args) {
    // The expansion works on a copy, so the command's own text is left unexpanded for its next
    // run.
    std::string text = *args.text;
    if (args.expand) ExpandMessageVariables(text);
    int width = 0, height = 0;
    // Whether the message has a window changes how the text measures, so the flag is passed to the
    // measurement.
    MeasureMessageText(text, args.window != 0, width, height);
    // The shown window is reused in place only when both width and height match exactly. Otherwise
    // DoMessage erases it and builds a new one at the same list position.
    return width == shown.m_nWidth && height == shown.m_nHeight;
}

// Holds the game while the message shows, then takes it away.
void HoldForMessage(const cMessage& shown, const sMessageArgs& args, int messageHold) {
    cPlaySceneBase& scene = Scene();
    // A message that waits for the key sets a game wait with flag 1 and no frame count. The
    // opening sound plays only when the message does not follow another one.
    if (args.showUntil == kShowUntilKey) {
        scene.m_WaitState.SetGameWait(kWaitMessage, 1, 0, messageHold);
        if (messageHold == 0) scene.PlaySystemSe(kSeMessageOpen);
    } else if (args.showUntil == kShowForTime) {
        // A timed message waits for its own frame count. For any other showUntil value no wait is
        // set here before the modal wait runs.
        scene.m_WaitState.SetGameWait(kWaitMessage, 0, args.frames, messageHold);
    }
    scene.RunModalWait();
    // The message is taken out after the wait, unless it is already gone from the list.
    EraseIfListed(&shown);
}

// ---- warp ----

// Set-up types of the warp.
namespace warp {
// These are the values of the move's m_DirMode. Any other value moves nothing, but the area check
// and the pinning step still run.
enum : int { ByDirection = 0, NextToTarget, ToPoint };
enum : int { Relative = 0, AtCell, OnScreen };  // point kinds of ToPoint
}  // namespace warp

// Moves by d dots along a direction code (diagonals d / sqrt 2 on each
// axis), x first, each moved axis clamped.
void MoveAlong(cChara& c, int code, double d) {
    // Each axis of a diagonal step gets d times kDiagonal. For example, a distance of 2 gives 32
    // dots, so each axis moves about 22.6 dots.
    const double k = d * kDiagonal;
    double dx = 0, dy = 0;
    switch (code) {
        case dir::Left: dx = -d; break;
        case dir::Right: dx = d; break;
        case dir::Up: dy = -d; break;
        case dir::Down: dy = d; break;
        case dir::UpLeft: dx = -k, dy = -k; break;
        case dir::DownLeft: dx = -k, dy = k; break;
        case dir::UpRight: dx = k, dy = -k; break;
        case dir::DownRight: dx = k, dy = k; break;
        // An unknown direction code returns before anything moves or is clamped.
        default: return;
    }
    // Only a moved axis is changed and clamped, and x is always handled before y.
    if (dx != 0) {
        c.m_dX += dx;
        c.ClampX();
    }
    if (dy != 0) {
        c.m_dY += dy;
        c.ClampY();
    }
}

// Puts the character's graphic centre on the target's graphic centre.
void CentreOn(cChara& c, const cChara& target) {
    // The target's graphic centre is its position minus its graphic offset plus half its width.
    // That point is then turned back into this character's position. Example: target x 100, offset
    // 4, width 32 gives centre 112; with an own offset of 2 and width 16, m_dX becomes 112 + 2 - 8
    // = 106.
    c.m_dX = target.m_dX - target.m_nGraphicOffsetX + target.m_nGraphicWidth / 2 + c.m_nGraphicOffsetX -
             c.m_nGraphicWidth / 2;
    c.ClampX();
    c.m_dY = target.m_dY - target.m_nGraphicOffsetY + target.m_nGraphicHeight / 2 + c.m_nGraphicOffsetY -
             c.m_nGraphicHeight / 2;
    c.ClampY();
}

void WarpToPoint(cChara& c, const cEdMove& move) {
    // The offset is 32 dots per cell plus the extra dots. For example, 3 cells and 5 dots make
    // 101.
    int offsetX = move.m_TargetXDot + move.m_TargetX * 32;
    int offsetY = move.m_TargetYDot + move.m_TargetY * 32;
    if (c.m_nFacing == 1 && move.m_MirrorX) offsetX = -offsetX;
    if (c.m_nFacing == 1 && move.m_MirrorY) offsetY = -offsetY;
    cPlaySceneBase& scene = Scene();
    switch (move.m_TargetKind) {
        case warp::Relative:
            c.m_dX += offsetX;
            c.ClampX();
            c.m_dY += offsetY;
            c.ClampY();
            break;
        case warp::AtCell:
            // A cell placement uses the raw cell and dot values, so the mirrored offsets above do
            // not apply to it.
            c.PlaceAtCell(move.m_TargetX, move.m_TargetY);
            c.m_dX += move.m_TargetXDot;
            c.ClampX();
            c.m_dY += move.m_TargetYDot;
            c.ClampY();
            break;
        case warp::OnScreen:
            // The on-screen point is measured from the scroll axis position, so the character
            // lands at that spot of the visible screen.
            c.m_dX = c.m_nGraphicOffsetX + scene.m_AxisX.m_dPos + offsetX;
            c.ClampX();
            c.m_dY = c.m_nGraphicOffsetY + scene.m_AxisY.m_dPos + offsetY;
            c.ClampY();
            break;
        default:
            break;
    }
}

// ---- target ----

constexpr int kAllTargets = -1;

// The filters of the target search (parameters 4 to 9).
struct sTargetFilters {
    // Six filters come from parameters 4 to 9. selfId comes from the character running the search.
    int byCharaId, charaId, excludeSelf, excludeInvincibleHit, excludeInvincibleThrough, excludeBlockCharas, selfId;

    sTargetFilters(const cEdCommand& c, const cChara& self)
        : byCharaId(Param(c, 8)),
          charaId(static_cast<int8_t>(Param(c, 9))),
          excludeSelf(Param(c, 4)),
          excludeInvincibleHit(Param(c, 5)),
          excludeInvincibleThrough(Param(c, 6)),
          excludeBlockCharas(Param(c, 7)),
          selfId(self.m_nId) {}

    // mode is parameter 3 of the command and is passed through unchanged to the search.
    cChara* Nearest(int x, int y, const cCharaList& list, int mode) const {
        return cGameObject::FindNearestChara(x, y, list, mode, byCharaId, charaId, excludeSelf, excludeInvincibleHit,
                                             excludeInvincibleThrough, excludeBlockCharas, selfId);
    }
    cChara* First(const cCharaList& list) const {
        return cGameObject::FindFirstChara(list, byCharaId, charaId, excludeSelf, excludeInvincibleHit,
                                           excludeInvincibleThrough, excludeBlockCharas, selfId);
    }
};

// The nearest qualifying character to the centre of the character's screen
// rectangle, in one faction list or (kAllTargets) the nearest of each list's.
cChara* NearestTarget(cChara& c, const sTargetFilters& filters, int list, int mode) {
    // The screen rectangle is refreshed first, because the search centre is taken from it.
    c.UpdateScreenRect();
    const int x = c.m_rcScreen.left + c.m_nGraphicWidth / 2;
    const int y = c.m_rcScreen.top + c.m_nGraphicHeight / 2;
    cSafeVector<cCharaList>& lists = Scene().m_vFactionCharas;
    if (list != kAllTargets) return filters.Nearest(x, y, lists.At(list), mode);
    // For every list, the nearest qualifying character of each faction is collected. The same
    // search then picks the nearest among them. A list with no qualifying character adds no
    // candidate.
    cCharaList candidates;
    for (const cCharaList& l : lists)
        if (cChara* best = filters.Nearest(x, y, l, mode)) candidates.push_back(best);
    return filters.Nearest(x, y, candidates, mode);
}

cChara* FirstTarget(const sTargetFilters& filters, int list) {
    cSafeVector<cCharaList>& lists = Scene().m_vFactionCharas;
    if (list != kAllTargets) return filters.First(lists.At(list));
    // Lists are tried in faction order, and the first list that has a qualifying character decides
    // the result. The result is null when no list has one.
    for (const cCharaList& l : lists)
        if (cChara* first = filters.First(l)) return first;
    return nullptr;
}

// This removes the character from the back-reference list of its current target. It must run
// before m_pTarget changes, or the old target would keep a stale entry.
void LeaveTargeters(cChara& c) {
    if (!c.m_pTarget) return;
    cSafeVector<cChara*>& targeters = c.m_pTarget->m_vTargeters;
    targeters.erase(std::remove(targeters.begin(), targeters.end(), &c), targeters.end());
}

void JoinTargeters(cChara& c) {
    if (!c.m_pTarget) return;
    cSafeVector<cChara*>& targeters = c.m_pTarget->m_vTargeters;
    // The find check keeps the character from being listed twice on the same target.
    if (std::find(targeters.begin(), targeters.end(), &c) == targeters.end()) targeters.push_back(&c);
}

// ---- get item ----

// The items whose effects a get-item command is running, innermost last: an
// item that gets itself, directly or through others, is not run again.
std::vector<const cEdItem*> g_ItemsBeingRun;

}  // namespace

int DoStageClear(cChara&, const cEdCommand& command) {
    cPlaySceneBase& scene = Scene();
    switch (Param(command, 0)) {
        // The next stage is the story's current part plus 1.
        case next::NextStage: scene.m_nNextStage = g_Story.m_nPart + 1; break;
        case next::ByNumber: scene.m_nNextStage = Param(command, 1); break;
        case next::WorldClear: scene.m_nNextStage = 0; break;
        default: break;
    }
    if (Param(command, 2)) {
        // MapCell clamps the column to the map. With a width of 20, a value of 25 becomes 19 and
        // -3 becomes 0.
        g_Story.m_nMapX = MapCell(Param(command, 3), g_WorldMap.m_nWidth);
        g_Story.m_nMapY = MapCell(Param(command, 4), g_WorldMap.m_nHeight);
        g_Story.m_nMapDir = 0;
    }
    // The clear state is set even when parameter 0 is unknown, and the command always answers 1.
    scene.m_nClearState = 1;
    return 1;
}

int DoGameWait(cChara&, const cEdCommand& command) {
    cPlaySceneBase& scene = Scene();
    // Parameter 0 is in tenths of a second. For example, 15 means one and a half seconds,
    // converted to frames.
    const int frames = TenthsToFrames(Param(command, 0));
    sMessageArgs timer;
    timer.kind = kMessageWait;
    timer.showUntil = kShowForTime;
    timer.frames = frames;
    timer.countsWhilePaused = 1;
    // The timer message is pushed into the message list, and its address is kept so it can be
    // erased after the wait.
    const cMessage& shown = scene.m_lstMessages.emplace_back(timer);
    // The wait state is reset to its defaults before the mode and frames are set, so no field of
    // an earlier wait carries over.
    scene.m_WaitState = sWaitState();
    scene.m_WaitState.mode = kWaitGame;
    scene.m_WaitState.frames = frames;
    scene.RunModalWait();
    EraseIfListed(&shown);
    return 0;
}

int DoMessage(cChara& chara, const cEdCommand& command, int messageHold) {
    cPlaySceneBase& scene = Scene();
    // Once the scene is quitting, no message is shown or erased.
    if (scene.m_bQuit) return 0;
    cSafeList<cMessage>& list = scene.m_lstMessages;
    const sMessageArgs args = MessageArgs(chara, command, messageHold);
    const bool erase = Param(command, 15) != 0;
    // This position changes only when an old message of the same id is erased. The replacement
    // then takes its place in the list order.
    auto at = list.end();  // where the new message goes
    const cMessage* shown = nullptr;
    if (args.hasId) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&args](const cMessage& m) { return m.m_bHasId && m.m_nId == args.id; });
        // The erase flag with an id removes the first message that has that id and shows nothing
        // new.
        if (erase) {
            if (found != list.end()) scene.EraseMessage(found);
            return 0;
        }
        if (found != list.end()) {
            if (SameSize(*found, args)) {
                // A message of the same size is reset with the new arguments and stays where it
                // is.
                found->Reset(args);
                shown = &*found;
            } else {
                at = scene.EraseMessage(found);
            }
        }
    } else if (erase) {
        // The erase flag without an id does nothing.
        return 0;
    }
    if (!shown) shown = &*list.emplace(at, args);
    // Parameter 8, which is also copied into countsWhilePaused, decides whether the game is held
    // until the message ends.
    if (Param(command, 8)) HoldForMessage(*shown, args, messageHold);
    return 0;
}

void CmdMessage(cChara& chara, cCommandRun& run) {
    const cFlowRun* flow = g_pPlayScene->m_pCurFlow;
    // With no flow running, the message is never held.
    DoMessage(chara, run.Command(), flow ? flow->m_bMessageHold : 0);
}

int DoWarp(cChara& chara, const cEdCommand& command) {
    const cEdMove* move = command.GetMove();
    // Without a move record, the command does nothing, not even clearing the move marks.
    if (!move) return 0;
    chara.ClearMoveMarks();
    // The position and both far edges are saved so that a failed warp can put everything back.
    const double x = chara.m_dX, y = chara.m_dY, right = chara.m_dRight, bottom = chara.m_dBottom;
    // The distance counts half blocks of 16 dots, and each clone adds its own share. Example:
    // distance 2, clone 1 and clone distance 1 give (2 + 1) × 16 = 48 dots.
    const double distance = (move->m_Distance + static_cast<double>(chara.m_sClone) * move->m_DistanceClone) * 16;
    switch (move->m_DirMode) {
        case warp::ByDirection:
            MoveAlong(chara, chara.ResolveDirection(move->m_Direction), distance);
            break;
        case warp::NextToTarget: {
            const cChara* target = chara.m_pTarget;
            // Without a target, nothing moves. The move marks, however, are already cleared.
            if (!target) return 0;
            CentreOn(chara, *target);
            // The direction is resolved by the target, not by the warping character, so it is
            // taken from the target's side.
            MoveAlong(chara, target->ResolveDirection(move->m_Direction), distance);
            break;
        }
        case warp::ToPoint:
            WarpToPoint(chara, *move);
            break;
        default:
            break;
    }
    // The screen rectangle is brought up to date before the area and blocking checks, and again
    // after a restore.
    chara.UpdateScreenRect();
    if (!chara.InStageArea(0) || Scene().PlaceBlocked(chara)) {
        // The restored position is clamped again, so the character ends up within the same bounds
        // as after a move.
        chara.m_dX = x, chara.m_dY = y, chara.m_dRight = right, chara.m_dBottom = bottom;
        chara.ClampX();
        chara.ClampY();
        chara.UpdateScreenRect();
    } else if (!chara.m_bFlying) {
        // A character that does not fly loses its vertical speed only when the warp succeeds.
        chara.m_dVy = 0;
    }
    if (move->m_DirMode == warp::ToPoint && move->m_TargetKind == warp::OnScreen) {
        // The drawing keeps the character at this screen position in this frame.
        chara.m_nPinX = chara.m_rcScreen.left;
        // The pin uses the final screen rectangle, which is the restored one when the warp failed.
        chara.m_nPinY = chara.m_rcScreen.top;
        chara.m_bPinScreenX = chara.m_bPinScreenY = 1;
    }
    return 0;
}

int DoSetTarget(cChara& chara, const cEdCommand& command) {
    // The character leaves its old target's list before the target changes.
    LeaveTargeters(chara);
    const sTargetFilters filters(command, chara);
    // Parameter 2 searches every faction list; otherwise parameter 1 picks one list.
    const int list = Param(command, 2) ? kAllTargets : Param(command, 1);
    switch (Param(command, 0)) {
        // An unknown parameter 0 keeps the old target, and JoinTargeters then adds the character
        // back to its list.
        case 0: chara.m_pTarget = Scene().Hero(); break;
        case 1: chara.m_pTarget = &chara; break;
        // The nearest or first search may find nobody. The target then becomes null, and
        // JoinTargeters does nothing.
        case 2: chara.m_pTarget = NearestTarget(chara, filters, list, Param(command, 3)); break;
        case 3: chara.m_pTarget = FirstTarget(filters, list); break;
        default: break;
    }
    JoinTargeters(chara);
    return 0;
}

int DoGetItem(cChara&, const cEdCommand& command) {
    const int source = Param(command, 0);
    // Source 0 is the common palette and 1 the stage palette. Any other source runs nothing.
    if (source != 0 && source != 1) return 0;
    const cEdItem& item = (source == 0 ? g_CommonPalette.m_Items : g_LoadedStage.m_PaletteItems).At(Param(command, 1));
    // The items run only when the scene's hero is a cHero.
    cHero* hero = dynamic_cast<cHero*>(Scene().Hero());
    if (!hero) return 0;
    // The item is found by address, so an item that is already running further up the call chain
    // is skipped and answers 0.
    if (std::find(g_ItemsBeingRun.begin(), g_ItemsBeingRun.end(), &item) != g_ItemsBeingRun.end()) return 0;
    // The item is pushed before its commands run and popped right after, so the list always holds
    // exactly the items whose runs are still open.
    g_ItemsBeingRun.push_back(&item);
    const int result = hero->RunItemCommands(item.m_Commands);
    g_ItemsBeingRun.pop_back();
    // A result of 0 leaves a clear or a death already decided in this step.
    if (result != 0) Scene().m_nClearState = result;
    return result;
}
