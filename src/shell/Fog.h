#pragma once
// A translucent layer of tiled mist ("data/noise.png") that drifts one pixel down and
// to the right every second frame while it is on the stage. Areas, quests and battle
// backgrounds place it over or under their scenery.
#include <memory>

#include "kit/StageSprite.h"

namespace kit {
class BitmapData;
class Event;
}

class Fog : public kit::StageSprite {
public:
    static constexpr const char* TEXTURE = "data/noise.png";
    // The texture, shared by every fog; loaded by the first one made.
    static std::shared_ptr<kit::BitmapData> noise;

    explicit Fog(double alpha, int width = 320, int height = 160);

    void enter_frame(kit::Event& e) override;

    // The texture's offset in pixels, and the frames left until the next redraw.
    int tx = 0, ty = 0;
    int ct = 1;

private:
    static void loadNoise();
    void redraw();

    int _width, _height;
};
