#pragma once
// What the actors read and use of the play scene. The play scene (cPlayScene,
// game/play) derives from this class and from its scene base and implements
// the services, which are the pure virtual functions here; tests use
// cTestPlayScene. Every actor reaches the scene through g_pPlayScene, which
// the scene manager sets while a stage is played and which is null outside
// play. Each actor feature adds its members and services to this one class:
// there is never a second scene type.
//
// The scene's interface names the actors it holds without their headers (the
// lists hold them by value; a file that walks a list includes its actor's
// header): an actor that includes this header brings in no other actor. Only
// the two value types the scene holds whole, its scroll axes and its screen
// effect, and the actors' number conversions come with their headers, which
// include no actor.
//
// No locks: only the game thread, or a loop that holds the game, touches the
// scene and the actors.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>

#include "game/actors/actor_math.h"
#include "game/actors/effect_states.h"
#include "game/actors/scroll_axis.h"
#include "game/video/dd_blit.h"
#include "game/video/dd_types.h"
#include "lib/safe_container.h"

class cChara;
class cCommandRun;
class cEdBlock;
class cEdChara;
class cEdCommand;
class cEdItem;
class cEdShot;
class cEffectObject;
class cFlowRun;
class cItemObject;
class cMessage;
class cPictureObject;
class cShotObject;
class Font;
struct sKeyHistory;

// Stage variables S1 to S255 sit at indexes 1 to 255.
constexpr int kStageVarSlots = 256;
// Characters and shots belong to one of eight factions.
constexpr int kFactionCount = 8;
// Character groups 0 to 59 (the group number of a character definition).
constexpr int kCharaGroupSlots = 60;
// Invincibility effect numbers 0 (none) to 9 ("4色"); the scene keeps a tint
// for each.
constexpr int kInvincibleTintCount = 10;

// What holds the game while the pause thread runs its wait loop.
constexpr int kWaitGame = 0;
constexpr int kWaitMessage = 1;
constexpr int kWaitEffect = 2;
constexpr int kWaitPicture = 3;
constexpr int kWaitTally = 4;

// The request of a wait that holds the game: the loop counts `frames` down
// after `delay` frames, or waits for a fresh press of button 1.
struct sWaitState {
    int32_t mode = kWaitGame;
    int32_t delay = 0;  // frames shown before anything is counted
    int32_t waitForKey = 0;
    int32_t frames = 0;
    int32_t elapsed = 0;  // cleared by every request
    // The message that waits for the advance key shows 10 frames first,
    // unless it follows another message (noDelay).
    void SetGameWait(int waitMode, int keyWait, int waitFrames, int noDelay);
};

class cPlaySceneBase {
public:
    cPlaySceneBase();
    // Releases the surfaces the scene holds.
    virtual ~cPlaySceneBase();
    cPlaySceneBase(const cPlaySceneBase&) = delete;
    cPlaySceneBase& operator=(const cPlaySceneBase&) = delete;

    // ---- services ----
    // 0 when an actor of the faction passes the block of the grid cell, else
    // the block's collision kind (1 solid, 2 deadly). A cell outside the grid
    // is reported as a bad index and read as cell 0.
    virtual int BlockHitKind(int cell, int faction) = 0;
    // Player 1's hero (element 0 of the player list); null while there is none.
    virtual cChara* Hero() = 0;
    // The key history of the pad a player number plays on (player 1 is 0),
    // which the key conditions of flows read. Any number is taken: one
    // without a pad of its own plays on the first (PlayerPad).
    virtual const sKeyHistory& KeyRuns(int player) = 0;
    // Rebuilds the darkness mask around the hero after its view range changed.
    virtual void RebuildViewMask() = 0;
    // Plays database sound effect n (0 plays nothing) through the main window.
    virtual void PlayUserSe(int n) = 0;
    // The non-player character with the object ID; null when there is none.
    virtual cChara* NpcById(int id) = 0;
    // Whether a character is still in play: an element of the character
    // list or of the player list (null is not).
    virtual bool IsCharaInPlay(const cChara* chara) = 0;
    // Gives an item to a character (a dying character's item to the hero):
    // 0, 1 when it cleared the stage, 2 when the hero died of it.
    virtual int RunItemEffects(cItemObject* item, cChara* taker) = 0;
    // The summons of a formation at one point, the top-left corner of a
    // 32-dot cell: a character of the entry, an item of the entry, or the
    // change of the block under the point by the settings' summon mode.
    // They use the scene's ID counters. The character and item summons
    // answer false when the bound of their kind in play refused one, which
    // ends the launch (actors.md, "Summons stop at a bound").
    virtual bool SummonChara(double x, double y, int faction, int facing, int userFacing, const cEdShot& settings,
                             const cEdChara& entry) = 0;
    virtual bool SummonItem(double x, double y, int userFacing, const cEdShot& settings, const cEdItem& entry) = 0;
    virtual void SummonBlock(double x, double y, int userFacing, const cEdShot& settings, const cEdBlock& entry) = 0;

    // ---- services of the stage, message, picture and sound commands ----
    // Holds the game: the pause thread counts the wait state down (or waits
    // for the advance key) while it draws the held scene. Returns when the
    // wait is over, or at once while the scene is closing.
    virtual void RunModalWait() = 0;
    // 1 when the character's place is taken: a block it cannot pass at a
    // corner of its cell box (a flyer that passes blocks meets none), or a
    // block character touching it.
    virtual int PlaceBlocked(const cChara& chara) = 0;
    // Plays system sound effect n through the main window.
    virtual void PlaySystemSe(int n) = 0;
    // Hands a "画面の色を変更" command to the screen colour.
    virtual void SetScreenColor(const cEdCommand& command) = 0;
    // Plays database music entry bgm as the stage music, looped or not; 0
    // stops the music. Through the main window.
    virtual void PlayStageMusic(int bgm, int loop) = 0;
    // True once the program has begun to close (a stop request): the flows
    // before the stage start no more.
    virtual bool Closing() = 0;

    // ---- helpers ----
    // The remaining time as the stage reads it: 0 while there is no limit.
    int TimeLeft() const { return m_bNoTimeLimit ? 0 : m_nTimeLeft; }
    // The block-grid cell of a column and row: column + (row << the
    // horizontal axis's pitch shift), kept inside the int32 range.
    int CellIndex(int column, int row) const {
        return SatInt(static_cast<int64_t>(column) + static_cast<int64_t>(row) * CellRowPitch());
    }
    // The cells from one row of the grid to the next.
    int64_t CellRowPitch() const {
        return int64_t{1} << std::clamp(m_AxisX.m_nPitchShift, 0, 30);
    }
    // The mark and overlay surfaces of the set in use; the stage entry calls it.
    void SelectMarkSurfaces();
    // Places a shot or sword at the end of the shot list and in its
    // faction's list; the element placed, whose address stays valid until
    // RemoveShot.
    cShotObject& AddShotToScene(cShotObject shot);
    // Takes every shot and sword out of play (a new stage).
    void ClearShots();
    // How much the shots and swords in play may cover before the shot and
    // sword commands add no more, in 16-dot squares: a shot of size
    // multiplier k covers k x k of them (actors.md, "Shots stop at a
    // bound"). A character that fires shots that never end would otherwise
    // fill the list every frame until frames take seconds.
    static constexpr int64_t kMaxShotSquares = 8192;
    // True while the shots and swords in play cover less than
    // kMaxShotSquares; the first refusal of a scene is written to the report
    // log.
    bool RoomForShot();
    // Takes a shot out of its faction's list and then out of the shot list;
    // the element after it.
    cSafeList<cShotObject>::iterator RemoveShot(cSafeList<cShotObject>::iterator shot);
    // The hero when it has the object ID, else the non-player character
    // with it; null when none.
    cChara* FindCharaById(int id);
    // Takes a message out of the list, giving its window surface back; the
    // message after it.
    cSafeList<cMessage>::iterator EraseMessage(cSafeList<cMessage>::iterator message);
    // Takes a picture out with its surface and its name; the picture after it.
    cSafeList<cPictureObject>::iterator ErasePicture(cSafeList<cPictureObject>::iterator picture);
    void ClearPictures();

    // ---- state ----
    cScrollAxis m_AxisX;  // horizontal, view 640
    cScrollAxis m_AxisY;  // vertical, view 480
    int32_t m_nSubStep = 0;       // 1..N during a frame's sub-steps, 0 outside
    int32_t m_nSubStepTotal = 0;  // sub-steps since the stage was set up
    int32_t m_nFrameCount = 0;    // frames of play since the stage was set up
    cSafeVector<int32_t> m_vStageVars;  // kStageVarSlots entries
    int32_t m_nTimeLeft = 0;     // the stage's remaining time, 0..999
    int32_t m_bNoTimeLimit = 0;  // while set the time reads 0 (TimeLeft)

    // What the flow interpreter runs now: set by a trigger or a flow pass and
    // read by the command handlers; null outside them (cFlowSlotsScope).
    cChara* m_pCurChara = nullptr;
    cFlowRun* m_pCurFlow = nullptr;
    cCommandRun* m_pCurCommand = nullptr;
    // Set when a status operation or code left another character with no HP
    // (or vanishing); cleared by each character's flow step and resolved by
    // the play scene after it.
    int32_t m_bDeathPending = 0;
    // The hero and the non-player characters by faction (kFactionCount lists).
    cSafeVector<cSafeList<cChara*>> m_vFactionCharas;

    // Cleared by the hero's RunItemCommands, passed to each item message and
    // then set to 1: only the first message of an item's effects zooms in.
    int32_t m_nItemMessageHold = 0;
    // One byte per character group (kCharaGroupSlots): a member inside its
    // activity area marks its group; cleared at the start of every step.
    cSafeVector<uint8_t> m_vActiveGroups;
    // The hero's view overlay: darkness with a hole round the hero, twice the
    // view and the hero's sight on each side; null while there is none.
    DDSURFACEDATA* m_pViewMask = nullptr;

    // Shots and swords, deaths and summons (a death's outcome goes to the
    // clear state below).
    // The ID the next shot or sword, summoned character or item takes.
    int32_t m_nNextObjectId = 0;
    int32_t m_nNextCharaId = 0;
    int32_t m_nNextItemId = 0;
    // Every shot and sword, by value: characters and the faction lists point
    // at the elements, so only AddShotToScene and RemoveShot change the list.
    cSafeList<cShotObject> m_lstShots;
    // The shots of each faction (kFactionCount lists), for the hit pass.
    cSafeVector<cSafeList<cShotObject*>> m_vFactionShots;
    // The shots added to the list and taken from it so far (AddShotToScene,
    // RemoveShot): what the play scene reads of the list stays good while
    // they are the same.
    uint64_t m_nShotsAdded = 0;
    uint64_t m_nShotsRemoved = 0;
    // The 16-dot squares the shots and swords in play cover
    // (AddShotToScene, RemoveShot, ClearShots), and whether a refusal at
    // kMaxShotSquares was logged.
    int64_t m_nShotSquares = 0;
    int32_t m_bShotCapReported = 0;
    // The block cells a toggling block summon changed in its launch.
    cSafeVector<int32_t> m_vToggledCells;

    // ---- the stage's outcome and the waits of the commands ----
    // 1 the stage is cleared, 2 the hero died; 0 while the stage goes on.
    int32_t m_nClearState = 0;
    // The stage that follows a clear: its number in the series, 0 the world is cleared.
    int32_t m_nNextStage = 0;
    // Set by the main thread when the main window is closing while the game
    // is held; read by the game and pause threads.
    std::atomic<int32_t> m_bQuit{0};
    sWaitState m_WaitState;

    // Running database effects, by value.
    cSafeList<cEffectObject> m_lstEffects;
    // Shown pictures, with their loaded bitmaps and file names in two lists
    // kept in step (element i of each belongs together).
    cSafeList<cPictureObject> m_lstPictures;
    cSafeList<DDSURFACEDATA> m_lstPictureSurfaces;
    cSafeList<std::string> m_lstPictureNames;
    // The one screen effect.
    cScreenEffect m_ScreenEffect;

    // Surfaces of the database's bitmaps, each beside the load record it was
    // made from. Effects: two per Effect entry from entry 1 (entry k at
    // 2(k - 1): video memory, then system memory). Exclusive character
    // bitmaps: four per entry from entry 1 (entry k at 4(k - 1): facing left,
    // facing right, then the same two of the second set).
    cSafeVector<DDSURFACEDATA> m_vEffectSurfaces;
    cSafeVector<DDLOADDATA> m_vEffectLoads;
    cSafeVector<DDSURFACEDATA> m_vExcSurfaces;
    cSafeVector<DDLOADDATA> m_vExcLoads;
    // Sword types: four per entry from entry 0 (entry k at 4k: facing left,
    // facing right, then the same two again in system memory).
    cSafeVector<DDSURFACEDATA> m_vSwordSurfaces;
    cSafeVector<DDLOADDATA> m_vSwordLoads;

    // Chosen by SelectMarkSurfaces: system surfaces 43 and 67, or 44 and 68.
    DDSURFACEDATA* m_pMarkSurface = nullptr;
    DDSURFACEDATA* m_pOverlaySurface = nullptr;

    // Drawing characters and messages.
    // The target frame rate in frames a second: 60 unless the stage sets its own.
    int32_t m_nFrameRate = 60;
    // The tint of each invincibility effect number (entry 0: none), which
    // the play scene refreshes every frame; read only on the renderer path.
    DDCOLORPAIR m_aInvincibleTints[kInvincibleTintCount];
    // The Game's three fonts (0 small, 1 main, 2 large); the shell points
    // this at them. Message windows write in font 1.
    Font* m_pFonts = nullptr;
    // The message windows in drawing order, and the surfaces of the text
    // windows with their creation arguments (two lists kept in step).
    cSafeList<cMessage> m_lstMessages;
    cSafeList<DDSURFACEDATA> m_lstMessageSurfaces;
    cSafeList<DDLOADDATA> m_lstMessageLoads;
};

// The play scene of the stage being played; null outside play.
extern cPlaySceneBase* g_pPlayScene;

// Keeps the three current slots of the flow interpreter for a scope and puts
// them back when it ends, so that a trigger or a flow pass that runs inside a
// handler of another flow leaves that flow's slots as they were.
class cFlowSlotsScope {
public:
    cFlowSlotsScope()
        : m_Scene(*g_pPlayScene),
          m_pChara(m_Scene.m_pCurChara),
          m_pFlow(m_Scene.m_pCurFlow),
          m_pCommand(m_Scene.m_pCurCommand) {}
    ~cFlowSlotsScope() {
        m_Scene.m_pCurChara = m_pChara;
        m_Scene.m_pCurFlow = m_pFlow;
        m_Scene.m_pCurCommand = m_pCommand;
    }
    cFlowSlotsScope(const cFlowSlotsScope&) = delete;
    cFlowSlotsScope& operator=(const cFlowSlotsScope&) = delete;

private:
    cPlaySceneBase& m_Scene;
    cChara* m_pChara;
    cFlowRun* m_pFlow;
    cCommandRun* m_pCommand;
};
