#pragma once
// Stand-in for the pulsing light overlay (Lights) until the visual effects are built:
// a screen of the screen sheet whose alpha pulses unevenly while it is on the stage.
#include "kit/Sprite.h"

class PlaceholderLights : public kit::Sprite {
public:
    // A negative image draws screen -image of the screen sheet.
    PlaceholderLights(int image, double p, double speed = 0.125, int copies = 1, double ct = 0);

private:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
    double ct_, p_, speed_;
};
