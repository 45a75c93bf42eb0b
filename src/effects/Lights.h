#pragma once
// A light picture laid over a scene whose alpha pulses slowly and unevenly while it is
// on the stage: 1 - p + p cos(ct speed), the phase growing by a random amount in [0, 1)
// a frame. It stops off the stage and resumes from its kept phase when it comes back;
// it never ends by itself (its container owns it). Windows do not pause it.
#include "kit/Sprite.h"

namespace kit {
class Event;
}

class Lights : public kit::Sprite {
public:
    struct Options {
        double speed = 0.125;  // phase rate: a mean period of 4 pi / speed frames
        int copies = 1;        // pictures side by side, one every 320 pixels
        double ct = 0;         // the phase to start from
    };

    // A picture of the battle sheet, or for a negative image screen -image of the
    // screen sheet (then copies is not used); p is the depth of the pulse.
    Lights(int image, double p, Options options);
    Lights(int image, double p) : Lights(image, p, Options{}) {}

    double ct;
    double p;
    double speed;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
};
