#pragma once
// Stand-in for the dance-hall light pattern (world::quest::DiscoLights) until the quests
// are built: "data/disco.png" at twice its size in a 512 x 512 square centred on the
// origin, turning a degree a frame on the stage while its alpha pulses at random.
#include "kit/Sprite.h"

namespace kit {
class Event;
}

class PlaceholderDiscoLights : public kit::Sprite {
public:
    static constexpr const char* PICTURE = "data/disco.png";

    explicit PlaceholderDiscoLights(double p, double speed = 0.125, double phase = 0);

    double p, speed, phase;

private:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
};
