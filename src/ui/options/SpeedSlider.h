#pragma once
// The battle-speed slider: the thumb's place stands for the frames a battle step takes,
// 48 (slow) at the left end to 16 (fast) at the right, in 33 snapping positions, and the
// bar is lit from its slow end up to the thumb, so the speed reads at a glance. Each drag
// stores the speed at once.
#include "ui/Slider.h"

namespace ui {

class SpeedSlider : public Slider {
public:
    SpeedSlider(int width, Window* window);

    void drag(kit::MouseEvent& e) override;

    // The frames a step for a thumb at x, and the thumb's x for a number of frames.
    int framesAt(double x) const;
    double thumbX(int frames) const;

private:
    // Places the thumb and lights the bar for the speed in force.
    void showSpeed();
};

} // namespace ui
