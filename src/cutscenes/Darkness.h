#pragma once
// A dark, turning shade that a scene hangs on a dialogue box: picture 15 of the battle
// sheet multiplied by a colour, turning a degree a frame about its centre. With a
// negative start it fades in over -start frames (raising a looping sound it was handed
// along with it), then flickers at random for as long as it is on the stage. It starts
// no sound and never ends by itself; off the stage it waits and resumes where it was.
#include <cstdint>
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class Event;
class SoundChannel;
} // namespace kit

namespace cutscenes {

class Darkness : public kit::Sprite {
public:
    static constexpr int PICTURE = 15;
    static constexpr double HOME_X = 66, HOME_Y = -10;

    struct Options {
        int start = 0;                           // -n: fade in over n frames
        std::shared_ptr<kit::SoundChannel> sfx{};  // observed only: its creator stops it
        double speed = 0.125;                    // flicker phase rate
    };

    // p is the depth of the flicker: alpha between 1 - 2p and 1.
    Darkness(double p, uint32_t color, Options options);
    Darkness(double p, uint32_t color) : Darkness(p, color, Options{}) {}

    double ct;
    double p;
    double speed;
    int max;
    std::weak_ptr<kit::SoundChannel> sfx;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
};

} // namespace cutscenes
