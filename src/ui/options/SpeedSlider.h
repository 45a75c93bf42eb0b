#pragma once
// The battle-speed slider: the thumb's place stands for the frames a battle step takes,
// 48 (slow) at the left end to 16 (fast) at the right, in 33 snapping positions, and the
// bar is lit from its slow end up to the thumb, so the speed reads at a glance. The speed
// is in force as the thumb moves, and is stored once, when the drag ends (or the slider
// leaves the stage mid-drag), not at every move.
#include "ui/Slider.h"

namespace ui {

class SpeedSlider : public Slider {
public:
    SpeedSlider(int width, Window* window);

    void drag(kit::MouseEvent& e) override;
    void end_drag(kit::MouseEvent& e) override;
    void destroy(kit::Event& e) override;

    // The frames a step for a thumb at x, and the thumb's x for a number of frames.
    int framesAt(double x) const;
    double thumbX(int frames) const;

private:
    // Places the thumb and lights the bar for the speed in force.
    void showSpeed();
    // Stores the speed in force when a drag changed it.
    void storeSpeed();

    bool moved = false;  // the drag going on changed the speed
};

} // namespace ui
