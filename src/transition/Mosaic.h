#pragma once
// The standard change of view: a snapshot of the screen pixelates into ever larger
// blocks, a second snapshot (of the new view) is taken at the coarsest step and
// resolves back to full resolution. While it runs the view container is off the
// display list and seen only through the snapshots; a press on the new view as it
// resolves ends the change at once and goes on to the view (it is not lost).
#include <memory>

#include "kit/StageSprite.h"

namespace kit {
class BitmapData;
class DisplayObjectContainer;
class Event;
class MouseEvent;
} // namespace kit

namespace transition {

class Mosaic : public kit::StageSprite {
public:
    Mosaic() : kit::StageSprite({.frames = true, .presses = true}) {}

    static constexpr int STEP = 16;
    // Frames from the start to the view container's return: 19 coarser, 19 finer, 1 to finish.
    static constexpr int FRAMES = 39;

    // Starts a mosaic over the game's view container.
    static std::shared_ptr<Mosaic> start();
    // Starts one over `inner`, which stands at index 0 of `root`. A mosaic still
    // running is finished first, so the container is back in place for the new one.
    static std::shared_ptr<Mosaic> start(kit::DisplayObjectContainer& root, std::shared_ptr<kit::DisplayObject> inner);

    int reducedWidth() const { return w; }
    bool running() const { return !finished; }

    void enter_frame(kit::Event& e) override;
    void mouse_down(kit::MouseEvent& e) override;

private:
    void step();
    void extendBottomEdge(double s);
    void finish();
    void snapshot();

    std::shared_ptr<kit::BitmapData> orig;
    std::shared_ptr<kit::BitmapData> cur;
    std::shared_ptr<kit::DisplayObject> inner;
    kit::DisplayObjectContainer* root = nullptr;
    int w = 320;
    int delta = 0;
    bool finished = false;
    static std::weak_ptr<Mosaic> running_;
};

} // namespace transition
