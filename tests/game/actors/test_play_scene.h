#pragma once
// A play scene for tests and benchmarks, so that actors run without the
// shell. For its life it is g_pPlayScene, and g_LoadedStage is a scratch
// stage of the given size and physics (the previous scene and stage come
// back afterwards). The scroll axes are set up as the stage set-up does, the
// view at the stage's top-left corner, and the block grid starts empty.
// Services that would wait or reach the main thread are recorded in `calls`
// and return at once (among them the summons, and the item effects, which
// answer `itemResult`). The hero is whatever the test puts in `hero`; each
// player's key history is scripted frame by frame (`Press`). Its
// invincibility tints are fixed: number n modulates by kTestTints[n]. Later
// actor features extend it with their services.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/actors/play_scene_base.h"
#include "game/input/key_history.h"

class cEdStage;

namespace t4test {

// The double's invincibility tint of each number, as 0xAARRGGBB.
extern const uint32_t kTestTints[kInvincibleTintCount];

struct sTestStage {
    int steps = 1;         // N, sub-steps per frame (1 to 10, or 20 and more)
    double gravity = 0.4;  // per frame
    int columns = 20;      // stage size in blocks
    int rows = 15;
};

class cTestPlayScene : public cPlaySceneBase {
public:
    explicit cTestPlayScene(const sTestStage& stage = sTestStage());
    ~cTestPlayScene() override;

    int BlockHitKind(int cell, int faction) override;
    cChara* Hero() override { return hero; }
    const sKeyHistory& KeyRuns(int player) override { return m_Pads.At(m_Pads.InRange(player) ? player : 0); }
    void RebuildViewMask() override { Record("RebuildViewMask", {}); }
    void PlayUserSe(int n) override { Record("PlayUserSe", {n}); }
    cChara* NpcById(int id) override;
    // In play: the hero or one of `npcs`.
    bool IsCharaInPlay(const cChara* chara) override;
    // Records (item given or not, the taker's ID or -1) and answers itemResult.
    int RunItemEffects(cItemObject* item, cChara* taker) override;
    // Record (x, y, faction, facing, user facing), (x, y, user facing) and
    // (x, y, user facing) and take an ID of their counters, as if every
    // summon succeeded; the character and item summons answer
    // `roomForSummons`.
    bool SummonChara(double x, double y, int faction, int facing, int userFacing, const cEdShot& settings,
                     const cEdChara& entry) override;
    bool SummonItem(double x, double y, int userFacing, const cEdShot& settings, const cEdItem& entry) override;
    void SummonBlock(double x, double y, int userFacing, const cEdShot& settings, const cEdBlock& entry) override;

    // Records the wait state in `modalWaits`, runs `duringModalWait` (what
    // the held frames would see) and returns.
    void RunModalWait() override;
    // A block the character cannot pass at a corner; no block characters.
    int PlaceBlocked(const cChara& chara) override;
    void PlaySystemSe(int n) override { Record("PlaySystemSe", {n}); }
    // Records the colour's eight parameters.
    void SetScreenColor(const cEdCommand& command) override;
    void PlayStageMusic(int bgm, int loop) override { Record("PlayStageMusic", {bgm, loop}); }
    bool Closing() override { return closing; }

    cChara* hero = nullptr;
    // The non-player characters NpcById searches.
    std::vector<cChara*> npcs;
    // What RunItemEffects answers.
    int itemResult = 0;
    // What Closing answers.
    bool closing = false;
    // What the character and item summons answer: false, the bound of their
    // kind refused the summon.
    bool roomForSummons = true;
    // One frame of a player's input: direction bits (kPadLeft ...) and
    // button bits (1 Z, 2 X, 4 C ...).
    void Press(unsigned directions, unsigned buttons, int player = 0) { m_Pads.At(player).Record(directions, buttons); }
    // `frames` frames of the same input.
    void Hold(int frames, unsigned directions, unsigned buttons, int player = 0) {
        for (int i = 0; i < frames; ++i) Press(directions, buttons, player);
    }

    // A block at a grid cell (the stage's first cell is column 10, row 10).
    // noHitFaction: the faction it does not exist for, -1 none.
    void PutBlock(int column, int row, int hitKind, int noHitFaction = -1);

    struct sCall {
        std::string name;
        std::vector<int> args;
    };
    std::vector<sCall> calls;
    std::vector<sWaitState> modalWaits;
    std::function<void()> duringModalWait;
    void Record(const char* name, std::initializer_list<int> args);
    int CallCount(const std::string& name) const;

private:
    struct sTestBlock {
        int8_t hitKind = 0;
        int8_t noHitFaction = -1;
    };
    cSafeVector<sTestBlock> m_Grid;
    cSafeVector<sKeyHistory> m_Pads;
    cPlaySceneBase* m_pPrevious;
    std::unique_ptr<cEdStage> m_pSavedStage;
};

}  // namespace t4test
