#pragma once
// Stand-ins for the effects the area map creates, until the visual effects and the quest
// framework are built: a torch (Torch), a glow layer pulsing with the frame counter
// (SyncLights), a sideways shake of a display object (Shake) and a white flash over the
// screen (world::quest::Flash). Each follows its contract closely enough to be seen and
// tested; none draws the finished effect.
#include <functional>
#include <memory>

#include "kit/EventDispatcher.h"
#include "kit/Sprite.h"

// Torch: a flame on a post at (x, y); a lit one flickers.
class PlaceholderTorch : public kit::Sprite {
public:
    PlaceholderTorch(double x, double y, bool lit = true);
    bool lit;
};

// SyncLights: alpha = 1 - p + p cos(Main::ct * speed / 2) while on the stage.
class PlaceholderSyncLights : public kit::Sprite {
public:
    explicit PlaceholderSyncLights(double p, double speed = 0.125);

private:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
    double p_, speed_;
};

// Shake: moves the target sideways every frame until its time runs out, then puts it
// back and calls onEnd. Lives by its frame listener on the target.
class PlaceholderShake : public kit::ListenerOwner {
public:
    static void start(kit::DisplayObject& target, double time, double amplitude, std::function<void()> onEnd);
    void enter_frame(kit::Event& e);

private:
    kit::DisplayObject* target_ = nullptr;  // the shake lives on the target's listener, so the target outlives it
    double time_ = 0, amplitude_ = 0, x0_ = 0;
    std::function<void()> onEnd_;
};

// world::quest::Flash: a white screen for some frames, then it removes itself.
class PlaceholderFlash : public kit::Sprite {
public:
    explicit PlaceholderFlash(int frames = 16);

private:
    void enter_frame(kit::Event& e);
    int frames_;
};
