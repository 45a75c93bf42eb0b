#pragma once
// An empty container, drawn into by its creator, whose alpha pulses from the game's
// frame counter Main::ct, so every one with the same depth and rate blinks in step
// however late it was made: 1 - p + p cos(Main::ct speed / 2). It runs while on the
// stage and keeps no phase of its own.
#include "kit/Sprite.h"

namespace kit {
class Event;
}

class SyncLights : public kit::Sprite {
public:
    explicit SyncLights(double p, double speed = 0.125);

    double p;
    double speed;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
};
