#pragma once
// The scenes of the Game: title, world map, world-map menu, stage select,
// play and options. Each is a small state machine of phases that the scene
// manager runs once a frame; a scene changes the scene id itself when it
// leaves, and the manager replaces it at the start of the next frame.
#include <functional>
#include <vector>

class cScene {
public:
    cScene() = default;
    virtual ~cScene() = default;
    cScene(const cScene&) = delete;
    cScene& operator=(const cScene&) = delete;

    // One frame (called by the manager).
    virtual int Tick() { return 0; }
    // Once, before the first phase runs.
    virtual void Enter() {}
    // The scenes use these as their first and their last phase.
    virtual int FadeIn() { return 0; }
    virtual int Leave() { return 0; }
    // The frames counted in the last whole second (the play scene keeps it).
    virtual void SetMeasuredFps(int /*fps*/) {}

    // Index into the phase table; -1 until the scene has been entered.
    int m_nPhase = -1;
    // A step counter inside a phase (each phase sets it to 0 where it starts).
    int m_nSubState = 0;
    // Filled by the derived constructor.
    std::vector<std::function<int()>> m_Phases;

protected:
    // Runs the current phase; 0 for a phase the table does not hold.
    int RunPhase();
    // On the first tick: Enter, whose thrown text is logged and closes the
    // Game; then phase 0.
    void EnterOnce();
};

// The one behaviour of the title, world map, world-map menu, stage select and
// options scenes: repeat the held directions of pad 0, latch the buttons of
// the scene's mask, enter once, then run the current phase.
class cMenuScene : public cScene {
public:
    // Buttons 1 and 2 (mask 3) or 1 to 4 (mask 15).
    explicit cMenuScene(int buttonMask) : m_nButtonMask(buttonMask) {}
    int Tick() override;

private:
    int m_nButtonMask;
};
