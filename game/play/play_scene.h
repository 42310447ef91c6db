#pragma once
// The play scene (scene 4): a stage played frame by frame. It owns the state
// of play the actors do not keep themselves (cPlaySceneBase holds what the
// actors read: axes, lists of shots, effects, messages, pictures, the flow
// slots, stage variables) and implements the services the actors ask for.
// Phases: 0 fade-in, 1 ready banner, 2 play, 3 pause menu, 4 stage end,
// 5 to the world map, 6 to the title, 7 leave.
//
// One frame of play (PlayPhase): quit, pause, replay keys, input, timers, the
// N hit-check sub-steps (activity, life timers, per-step resets, scroll,
// block characters, hero, other characters, shots, auto-vanish, contacts),
// then the scene is drawn. Set-up (SetStage) builds the whole state of play
// from the loaded stage.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/actors/effect_objects.h"
#include "game/actors/message.h"
#include "game/actors/play_scene_base.h"
#include "game/actors/shot_object.h"
#include "game/play/faction_grids.h"
#include "game/play/screen_colour.h"
#include "game/scene/scene.h"
#include "lib/safe_container.h"

class cChara;
class cEdBlock;
class cEdChara;
class cEdItem;
class cEdCommand;
class cEdReplay;
class cEdShot;
class cEdStory;
class cPad;
class cThread;
class cThreadLink;
class cShotObject;
struct sBox;
class cHero;
class cItemObject;
class cNpc;

// Results of the collision and contact operations of play.
constexpr int kPlayGoOn = 0;
constexpr int kPlayStageClear = 1;
constexpr int kPlayHeroDies = 2;

// The stage end's banner counter from which a key leaves (the clear image
// then is whole and the ranking result shows).
constexpr int kStageEndBannerDone = 200;

// Ranking categories of a run.
constexpr int kRankingCategories = 5;
// Background slots of the system bitmaps ("背景その1.bmp" ... "背景その8.bmp").
constexpr int kBackgroundSlot = 55;
constexpr int kBackgroundSlots = 8;

// The 63 system bitmaps the play scene loads: every one but the palette, the
// debug bitmap, the title's mode bitmap and the three world-map bitmaps.
const std::vector<int>& PlayBitmapSlots();

class cPlayScene : public cScene, public cPlaySceneBase {
public:
    cPlayScene();
    ~cPlayScene() override;

    // ---- the scene ----
    // Enters on the first tick (a thrown text closes the Game), then runs
    // the current phase.
    int Tick() override;
    void Enter() override;
    int FadeIn() override;
    int Leave() override;
    void SetMeasuredFps(int fps) override { m_nMeasuredFps = fps; }
    int ReadyPhase();
    int PlayPhase();
    // One frame of play up to its drawing; false when the frame ended early
    // (quit, pause, replay keys, an outcome or a restart).
    bool PlayFrame();
    // Phase 3: continue, leave and (by game mode and the retry settings)
    // retry, over the held scene.
    int PauseMenuPhase();
    // The pause menu's items: 3 with retry, else 2 (leave, continue).
    int PauseMenuItems() const;
    int StageEndPhase();
    int ToWorldMapPhase();
    int ToTitlePhase();

    // 1 when Space is held: the menu-call sound, and the phase and its counter
    // are kept for the return.
    int PauseRequested();
    // Counts a frame of the time limit; 1 exactly when the time runs out.
    int TickTimeLimit(int delta);
    void TickPlayTime();

    // ---- set-up ----
    void StartPlay();
    // 1 when the player may play on (a life taken unless unlimited or a
    // single-stage play), 0 when none is left.
    int TakeLife(cEdStory& story);
    void BuildShotSheets();
    // restart 0: the first set-up after Enter; 1: a restart from the stage
    // backup. restartMusic chooses the music rule.
    void SetStage(int restart, int restartMusic);
    void ClearMessageResources();

    // ---- activity and conditions ----
    // Who exists, is on screen and acts. With shotsInStep (a sub-step's
    // start) the shots' presence is marked by their steps (StepShots).
    void RefreshActivity(bool shotsInStep = false);
    // Of the NPCs and items: in one pass, and by each one's own tests (the
    // tests' reference mode).
    void RefreshActivityInOnePass();
    void RefreshActivityPlainly();
    int NpcConditionsMet(cNpc& npc);
    int ItemConditionsMet(cItemObject& item);

    // ---- spawning at set-up ----
    // The clone units of one character cell; each unit carries its own copy
    // of `carried` (null: none). Units outside the grid are dropped and use
    // no id.
    void PlaceCharas(cSafeList<cNpc>& list, int column, int row, int32_t& counter, cEdChara& definition,
                     const cItemObject* carried);
    void PlaceItems(cSafeList<cItemObject>& list, int column, int row, int32_t& counter, cEdItem& definition);

    // ---- removal ----
    // Takes a non-player character out of play: its links, the shots' links
    // to it, its carrier's rider list, its faction list at once; out of the
    // NPC list when no walk over that list runs (else when the last walk ends).
    void RemoveNpc(cNpc& npc);
    // Whether an NPC was removed while a walk ran and waits to be erased.
    bool IsRemoved(const cChara* chara) const {
        return !m_vRemovedNpcs.empty() && IsRemovedFromWalks(chara);
    }

    // ---- services of the actors ----
    // From the cells' hit entries (g_BlockHits).
    int BlockHitKind(int cell, int faction) override;
    // The same from the cell's block itself: the plain path the entries
    // stand in for.
    int BlockHitKindOfCell(int cell, int faction);
    // BlockHitKind inlined into the edge scans.
    int BlockHitKindInline(int cell, int faction);
    cChara* Hero() override;
    const sKeyHistory& KeyRuns(int player) override;
    void RebuildViewMask() override;
    void PlayUserSe(int n) override;
    cChara* NpcById(int id) override;
    bool IsCharaInPlay(const cChara* chara) override;
    int RunItemEffects(cItemObject* item, cChara* taker) override;
    bool SummonChara(double x, double y, int faction, int facing, int userFacing, const cEdShot& settings,
                     const cEdChara& entry) override;
    bool SummonItem(double x, double y, int userFacing, const cEdShot& settings, const cEdItem& entry) override;
    void SummonBlock(double x, double y, int userFacing, const cEdShot& settings, const cEdBlock& entry) override;
    // Runs the wait loop on thPause and returns once it has ended.
    void RunModalWait() override;
    // The procedure of thPause: frames over the held scene until the wait
    // state runs out or the fresh press of button 1 ends it; 0 when it did
    // not start (the scene is quitting), else 1.
    uint32_t ModalWaitLoop(cThreadLink& link);
    // What one held frame asks of the loop.
    enum class eHeldFrame { Present, Skip, End };
    // Frames over the held scene on a helper thread (pause, ranking): paced,
    // with the pads polled into `pads`, `frame` run on pad 0, until `frame`
    // ends it, WM_QUIT, a stop request or the program's close.
    void RunHeldFrames(cThreadLink& link, cSafeVector<cPad>& pads, const std::function<eHeldFrame(cPad&)>& frame);
    // Runs `procedure` on `thread` and returns once it has ended (at once
    // while quitting).
    void RunHeldThread(cThread& thread, std::function<uint32_t(cThreadLink&)> procedure);
    // The procedure of thRanking: the board of the shown category over the
    // held scene until button 1; button 4 steps the category. Returns 1.
    uint32_t RankingBoardLoop(cThreadLink& link);
    int PlaceBlocked(const cChara& chara) override;
    void PlaySystemSe(int n) override;
    void SetScreenColor(const cEdCommand& command) override;
    // Remembers the loop flag for the stage music slot and has the main
    // thread play database music `bgm` there (0 stops the music); waits.
    void PlayStageMusic(int bgm, int loop) override;
    // The program's close has begun (the host's).
    bool Closing() override;
    // True once the close has begun: the set-up ends where it stands, and
    // the scene runs no phase from then on (m_bSetUpCutShort).
    bool CutShortByClose();

    // ---- blocks (play_collision.cpp) ----
    // Results: kPlayGoOn, or kPlayHeroDies when the contact kills the
    // character. Cells are grid cell indexes; kinds those of BlockHitKind.
    // The strongest cell along one edge of the character (x1 == x2: a
    // vertical edge, y1 == y2: a horizontal one), sampled every base size;
    // `kind` gets its kind (-1 when nothing was sampled).
    // `kept`, when given, turns false when the answer may not be kept: a
    // sample met a block with appearance conditions (its answer reads the
    // hero) or lay off the grid (reported each time it is read).
    int BlockCellScan(const cChara& chara, int x1, int y1, int x2, int y2, int& kind, bool* kept = nullptr);
    // The scan of one side of the character (eSide), answered from the
    // side's last scan (cCharaState::m_SideScans) when that scanned the same
    // cells with the same sampling and no hit entry was written since. A
    // scan that met a block with appearance conditions (its answer reads the
    // hero) or a cell off the grid (reported each time) is not kept; the
    // tests' reference mode keeps nothing.
    int SideScan(cChara& chara, int side, int x1, int y1, int x2, int y2, int& kind);
    // The scan itself, kept for the side.
    int ScanSide(cChara& chara, int side, int x1, int y1, int x2, int y2, int& kind);
    enum eSide { kSideLeft, kSideRight, kSideTop, kSideBottom };
    // The block under a player character's feet, the centre preferred.
    int BlockUnderFeet(const cChara& chara);
    // The strongest of the four corner cells, `kind` its kind.
    int BlockAtCorners(int column1, int row1, int column2, int row2, int faction, int& kind);
    int BlockCollideLeft(cChara& chara);
    int BlockCollideRight(cChara& chara);
    int BlockCollideTop(cChara& chara);
    int BlockCollideBottom(cChara& chara);
    int BlockCollideX(cChara& chara);
    // `settled`, when given, turns true when both sides met nothing at the
    // edges of the body the test leaves: the second pass of the axis
    // (BlockRecheckY) then does nothing while the body, the character's
    // sampling and the blocks stay as they are.
    int BlockCollideY(cChara& chara, bool* settled = nullptr);
    // `still`, when given, turns true when neither side responded: nothing
    // of the character was written, no trigger fired.
    int BlockRecheckX(cChara& chara, bool* still = nullptr);
    int BlockRecheckY(cChara& chara);
    // The sanitizer build's check of a pass of BlockRecheckY passed over:
    // neither side of the axis meets a block at the body's edges.
    void ExpectRecheckYDoesNothing(cChara& chara);
    // What the bottom side does with the cell and kind its scan found.
    int BottomMeets(cChara& chara, int cell, int kind);
    // The left and right sides in turn, their edges read once.
    template <bool kRightFirst>
    int SidesX(cChara& chara, bool* still = nullptr);
    void ScreenEdgeX(cChara& chara);
    int ScreenEdgeY(cChara& chara);
    int BlockEffectUnderFeet(cHero& hero);
    // kPlayStageClear or kPlayHeroDies when the block's item decided it.
    int BlockItemUnderFeet(cHero& hero);

    // ---- block characters (block_charas.cpp) ----
    void CarryRider(cChara& chara);
    // kPlayHeroDies when the character is crushed (or a flyer that dies on
    // blocks touches one).
    // `still`, when given, turns true when nothing was done: no block
    // character near, no side met, no ride.
    int HitBlockCharas(cChara& chara, bool* still = nullptr);
    // 1 when an active living block character, neither the character nor
    // `ignoreId`, touches the character's box.
    int BlockCharaAt(const cChara& chara, int ignoreId);
    int CarrierUnder(const cChara& chara);
    int AnyBlockCharaUnder(const cChara& chara);
    int CrushedBetween(const cChara& chara, const sBox& start);

    // ---- contacts (play_contacts.cpp) ----
    int HitCharasAndShots();
    // 0; kPlayStageClear when the death ends the stage; kPlayHeroDies for
    // the hero (whose death the caller runs).
    int CheckDeath(cChara& chara);
    int HeroTouchItems(cHero& hero);
    int CheckOutcome(cChara& chara);
    int ResolveDeaths();

    // ---- stage end and ranking (stage_end.cpp, ranking_play.cpp) ----
    // Stores progress after a clear and answers the next scene: 0 title,
    // 1 world map, 3 stage select, 4 the play scene again (next stage, the
    // stage again, the replay again).
    int SaveOnClear();
    // 1 with `out` the newest file of part `number` of the current numbered
    // series; else out empty and 0.
    int NextStageFileName(std::string& out, int number);
    // 1 when part `number` of the series has no file.
    int IsLastStage(int number);
    // Registers a ranked run once: the name (fixed, or typed through request
    // 1025), the boards, the file, then the board is shown.
    void RegisterRanking();

    // The clear: the tally, then whether this clear ends a ranked run and
    // the rank reached in each category.
    void EndStage();
    // Adds the stage's results to the run's totals; extra lives by score
    // step, each shown for 30 held frames.
    void StageTally();
    void ShowOneUp(cChara* hero);
    void DrawStageEnd(bool skipWait);

    // ---- operations of drawing and loading ----
    void DrawScene(int full, int hold, int timeWarning, int captions);
    // Tests: every display layer walks every actor list (the reference of
    // the walks the drawing leaves out).
    static void SetEveryLayerWalk(bool on);
    void LoadSpecialBitmaps();
    void LoadSwords();
    void LoadEffects();
    void BuildLightSurfaces();
    void ClearScreenColor();
    void LoadRanking();

    // ---- drawing the stage (play_draw.cpp, screen_effects.cpp,
    // status_bar.cpp, play_bitmaps.cpp); hold draws without advancing ----
    // The hero's part of a layer; a finished death presentation restarts
    // the stage or changes the phase (from the next frame). True when it
    // set the stage up again.
    bool DrawHero(int hold);
    // 1 when the NPC's death presentation has finished and it must go.
    int DrawNpc(cNpc& npc, int hold);
    void ScrollBackgrounds();
    // Pass 0 (behind everything) or 1 (in front of the characters).
    void DrawBackgrounds(DDSURFACEDATA* dest, int front);
    void DrawBlocks(DDSURFACEDATA* dest, int front);
    void DrawPictures(DDSURFACEDATA* dest, int front, int hold);
    void RunScreenEffect(int hold);
    void DrawScreenColor(int hold);
    void DrawHud(DDSURFACEDATA* dest);
    void DrawTimeLimit(DDSURFACEDATA* dest, int warn);
    cScreenColor m_ScreenColor;

    // A walk over the NPC list: removals made while one runs are erased when
    // the last one ends (the walkers skip IsRemoved characters).
    class cNpcWalk {
    public:
        explicit cNpcWalk(cPlayScene& scene) : m_Scene(scene) { ++m_Scene.m_nNpcWalks; }
        ~cNpcWalk();
        cNpcWalk(const cNpcWalk&) = delete;
        cNpcWalk& operator=(const cNpcWalk&) = delete;

    private:
        cPlayScene& m_Scene;
    };

    // ---- state (the fields of the scene; the actors' are the base's) ----
    int32_t m_nSavedPhase = 0;
    int32_t m_nSavedPhaseCounter = 0;
    int32_t m_nPlayers = 1;
    // 1 on the sub-steps (index k - 1) on which characters meet shots.
    cSafeVector<int32_t> m_vCharaVsShotMask;
    int32_t m_nPlayFrames = 0;
    int32_t m_nPlayTime = 0;  // hundredths of a second, 0..599999
    int32_t m_nBannerCount = 0;
    int32_t m_nBanner2Count = 0;
    int32_t m_nRandomSeed = 0;
    // After a modal wait: the buttons read as released until all were let go.
    int32_t m_bButtonLatch = 0;
    int32_t m_bVanishNpcs = 0;
    int32_t m_bVanishBlockNpcs = 0;
    int32_t m_bVanishItems = 0;
    // A summon was refused at the cap of live characters (reported once).
    int32_t m_bCharaCapReported = 0;
    // The close cut the stage's set-up short: the scene is never played.
    int32_t m_bSetUpCutShort = 0;
    // The items the set-up placed, which the bound of summoned items comes
    // on top of, and whether a summon was refused at that bound (reported
    // once).
    std::size_t m_nPlacedItems = 0;
    int32_t m_bItemCapReported = 0;
    int32_t m_bNewRecord = 0;
    cSafeVector<int32_t> m_vNewRecordRanks;
    cSafeVector<int32_t> m_vCategoryValues;
    std::string m_RegistrationName;
    int32_t m_bRegistered = 0;
    // The frame rate measured by the scene manager in the last second.
    int32_t m_nMeasuredFps = 0;
    // Per background slot: its image is larger than the screen.
    int m_bBackLarge[kBackgroundSlots] = {};

private:
    // One frame of a wait counted on its private pad: true when the wait ends.
    bool CountWait(const cPad& pad);

    // ---- the frame ----
    enum class eStep { GoOn, EndFrame, StageClear, HeroDeath, HeroDeathSounded };
    eStep RunSubStep();
    // A pass's result (kPlayGoOn, kPlayStageClear, kPlayHeroDies) as a step.
    static eStep OutcomeOf(int result);
    // The start of a sub-step for the NPCs (their lives when countLives,
    // their step state), the items' lives and the hero's step state.
    void StartNpcSteps(bool countLives);
    void TickItemLives();
    void StartHeroStep();
    eStep StepBlockCharaNpcs();
    eStep StepHero();
    eStep StepOtherNpcs();
    void StepShots();
    // What a sub-step leaves of the shots' presence and marks after its
    // end: a presence still pending is marked, the marks end.
    void EndShotsOfSubStep();
    void MarkShotsPresent();
    // How many shots at the list's start a pending presence marks (0 when
    // none is pending); it is pending no longer.
    std::size_t TakeShotPresence();
    // The shots' marks of this sub-step hold for the faction lists as they are.
    bool ShotMarksHold() const;
    void AutoVanish();
    struct sNpcMove {
        bool killed = false;
        bool leaves = false;
        bool ySettled = false;  // BlockCollideY's `settled`
    };
    sNpcMove MoveNpc(cNpc& npc);
    // Killed, leaving the grid, or on to the next step (knockback decays).
    eStep EndNpcStep(cNpc& npc, bool killed, bool leaves);
    // A killed NPC (sound 9, its outcome): GoOn or what ends the frame.
    eStep KillNpc(cNpc& npc);
    eStep NpcFlowDeath(cNpc& npc);
    eStep HeroDeathByContact(const char* text);
    // Stage clear or hero death: what the frame does with it.
    void RunOutcome(eStep outcome);
    bool ReadInput();

    // ---- set-up steps ----
    void EmptyPlayLists();
    void SetUpScrollAxes();
    bool BuildBlockCells(int restart);
    void SetUpHero(int stockIn);
    void PlaceStageObjects();
    void FillFactionLists();
    void BuildCharaVsShotMask();
    void FireStageStartTriggers();
    void PlayStageBgmByRule(int restartMusic);

    void EraseRemovedNpcs();

    // ---- drawing steps ----
    // The display layers each actor list had actors in (bit n: layer n) when
    // its last walk read it: a later layer's walk of a list without one is
    // left out (seven walks of every list a frame where all actors share a
    // layer). All set before the first walk, and again when the hero's end
    // sets the stage up again.
    struct sLayersSeen {
        uint8_t items = 0xFF;
        uint8_t npcs = 0xFF;
        uint8_t shots = 0xFF;
    };
    void DrawLayer(DDSURFACEDATA* dest, int layer, bool allLayers, int hold, sLayersSeen& seen);
    void DrawEffects(DDSURFACEDATA* dest, int hold);
    void DrawMessages(DDSURFACEDATA* dest, int hold);
    void DrawCaption(DDSURFACEDATA* dest);

    int m_nNpcWalks = 0;
    std::vector<const cChara*> m_vRemovedNpcs;
    bool IsRemovedFromWalks(const cChara* chara) const;

    // ---- contacts and block characters ----
    int ShotsMeetCharas();
    int CharasMeetCharas();
    void ShotsMeetShots();
    // `acted`: the hit did more than fire the character's trigger (damage,
    // a death, an item), so places may have changed.
    int ShotHitsChara(cShotObject& shot, cChara& chara, bool& vanish, bool& acted);
    int BodyHitOutcome(cChara& victim, const cChara& attacker, int died);
    // Two bodies that touch; `acted`: either was hurt.
    int BodiesMeet(cChara& a, cChara& b, bool& acted);
    // The item of a palette entry a shot or a block hands to the hero, as a
    // short-lived object; `handedOut` tells whether the entry exists.
    int GiveItemOfPalette(int kind, int index, bool* handedOut = nullptr);
    void RemoveShotObject(cShotObject* shot);
    int FlyingBlockCharaHit(cChara& chara);
    // A block character other than `besides` touches the character moved by dy.
    bool OtherBlockCharaAt(const cChara& chara, double dy, const cChara& besides);
    int WalkingBlockCharaHit(cChara& chara, bool* still = nullptr);
    // What follows the walk of WalkingBlockCharaHit: the triggers, the
    // crushing test, freeing from blocks and the end of a ride.
    int EndWalkingBlockCharaHit(cChara& chara, const sBox& start, bool touched, bool landed);
    // Whether a block character's kept box touches the reach (false: a walk
    // over them with that reach visits none); always in the reference mode.
    bool AnyBlockCharaReaches(const sBox& reach);
    // The living, present block characters other than the character whose
    // bodies touch the reach.
    template <class Visit>
    void ForEachBlockChara(const cChara& chara, const sBox& reach, Visit visit);
    // A summoned block: the check of the characters under it (false: it fails).
    bool NewBlockCheck(int column, int row, const cEdShot& settings);
    // Reused buffers of the contact walks (no allocation per sub-step).
    std::vector<cChara*> m_vCharaWalk;
    std::vector<cShotObject*> m_vShotWalk;
    std::vector<uint8_t> m_vShotWalkMarks;  // per shot of m_vShotWalk: what the shot pass read of it
    // Whether each faction held a shot that vanishes by shots when the
    // shots' pass with the characters read its list, for the pass of shots
    // against shots of the same sub-step; good while no shot was launched
    // since (the next object ID is the same).
    struct sVanishMarks {
        bool read = false;   // in this sub-step's contact passes
        int32_t nextId = 0;  // m_nNextObjectId then
        std::array<bool, kFactionCount> holds{};
    };
    sVanishMarks m_VanishMarks;
    // The shots' presence at the start of a sub-step (RefreshActivity),
    // marked by their steps: the shots in the list then are its first
    // `count` while none was taken out since (a shot is added at the end;
    // only the shots' steps, the contact passes and a new stage take one out).
    struct sShotPresence {
        bool pending = false;
        std::size_t count = 0;
        uint64_t removed = 0;  // m_nShotsRemoved then
        double viewX = 0;      // the view's top-left corner then
        double viewY = 0;
    };
    sShotPresence m_ShotPresence;
    // What the shots' steps read of each faction's shots (from the step
    // flags each shot keeps beside what its step reads) for the contact passes of the same
    // sub-step: whether a faction holds a shot that is not harmless, and one
    // that vanishes by shots. Good while no shot was added since (the lists
    // only lose shots, which leaves no mark short) and the definitions stay.
    struct sShotMarks {
        bool made = false;
        uint64_t added = 0;  // m_nShotsAdded then
        uint32_t harmful = 0;  // bit f: faction f
        uint32_t vanishes = 0;
        bool Harmful(int faction) const { return (harmful >> faction & 1) != 0; }
        bool Vanishes(int faction) const { return (vanishes >> faction & 1) != 0; }
    };
    sShotMarks m_ShotMarks;
    std::vector<cShotObject*> m_vShotWalk2;
    // The broad phase of the contact walks: the grids of the faction lists met.
    cFactionGrids m_FactionGrids;
    // The NPCs that are block characters, in list order (the walks over
    // block characters go over these instead of every NPC). Rebuilt after
    // g_NpcList changed (NpcListChanged).
    void NpcListChanged() {
        m_bBlockCharasKnown = false;
        ++m_nNpcListChanges;
    }
    uint64_t m_nNpcListChanges = 0;
    // Knows the block characters again when the list changed, and their
    // boxes when a block character's body was written since they were kept.
    // Inline: every walk over them asks it, and mostly nothing changed (the
    // sanitizer build always goes through the whole, which checks them).
    void KnowBlockCharas() {
#ifndef T4_CHECK_SHORTCUTS
        if (m_bBlockCharasKnown && m_nBlockBoxesAt == cGameObject::BlockBodyWrites()) return;
#endif
        KnowBlockCharasAgain();
    }
    void KnowBlockCharasAgain();
    std::vector<cNpc*> m_vBlockCharas;
    bool m_bBlockCharasKnown = false;
    // Their bodies, side by side (the walks test these before reading the
    // character), as they were when cGameObject::BlockBodyWrites() was
    // m_nBlockBoxesAt.
    std::vector<sBox> m_vBlockCharaBoxes;
    uint64_t m_nBlockBoxesAt = 0;
    // The smallest box around them all (kept with them; any box that is not
    // a number makes it the whole plane).
    sBox m_BlockCharaBounds{0, 0, -1, -1};
    // The kept boxes in a grid (built at the first walk after they were
    // kept), and whether a walk over them runs (a walk from inside a visit,
    // which none makes, would go over the boxes one by one).
    cBoxGrid m_BlockCharaGrid;
    bool m_bBlockCharaGridKnown = false;
    bool m_bBlockCharaWalkOpen = false;
    // The block characters' own steps walk a copy (a step may know them again).
    std::vector<cNpc*> m_vBlockCharaSteps;
};

// The threads of the held loops: the pause (game waits, messages, effects,
// pictures, the stage-end tally) and the ranking board. The process stops
// them at its close.
extern cThread thPause;
extern cThread thRanking;
