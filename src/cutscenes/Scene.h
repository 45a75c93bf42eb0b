#pragma once
// The base of every full-screen story scene: a view that paints its own backdrop,
// plays its own music and, a short while after it reaches the stage, runs its script
// (startScene) exactly once. The script waits 16 counted frames, or less when the
// player holds the mouse button or a movement key, or presses Escape. A scene taken
// off the display list before its script ran stops counting and never runs it.
//
// Ownership: the view container holds the scene while it is the view; nothing else.
// The script may replace the view (and so drop the scene) while it runs: the frame
// handler keeps the scene alive until it returns.
#include "shell/Quittable.h"

namespace kit {
class Event;
}

namespace cutscenes {

class Scene : public Quittable {
public:
    // The script runs on the first counted frame past this many.
    static constexpr int START_FRAMES = 16;

    Scene();

    // Escape with no window open: the script runs on the next frame (if it has not yet).
    void onEscape() override { ct = START_FRAMES; }
    // The scene's script; the base calls it at most once.
    virtual void startScene() {}

    // Frames counted since the scene reached the stage.
    int frames() const { return ct; }
    bool scriptRun() const { return started; }

private:
    void init(kit::Event& e);
    void enter_frame(kit::Event& e);

    int ct = 0;
    bool started = false;
};

} // namespace cutscenes
