#pragma once
// Darkness over a quest map that only lit torches break. It covers the logical screen
// with black and cuts a hole of the light picture ("data/torch-light.png") around every
// lit torch of the chunks its area view holds; only the light's blue channel counts
// (alpha becomes 255 minus blue). It has no frame handler: it redraws on "updatePos",
// which the area view sends after each scroll and chunk redraw, and is empty before the
// first one. The area view owns the overlay and outlives it.
//
// Driven by its own listener (addUpdate), it measures from its own position; inside a
// DarknessFog its parent drives it and the parent's position is used.
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class BitmapData;
class Event;
}

namespace world {
class AreaRenderer;
}

namespace world::quest {

class Darkness : public kit::Sprite {
public:
    static constexpr const char* LIGHT = "data/torch-light.png";
    static constexpr const char* UPDATE_POS = "updatePos";
    // Where the bright centre of the light picture lies from its top-left corner.
    static constexpr double LIGHT_CX = 119.5, LIGHT_CY = 98;
    static constexpr uint32_t BLACK = 0xff000000;

    explicit Darkness(AreaRenderer& area, bool addUpdate = true);

    std::shared_ptr<kit::BitmapData> image;
    AreaRenderer* area;  // the view holding this overlay (it outlives the overlay)
    bool addUpdate;

    // The shared light picture, loaded by the first darkness; null when missing.
    static std::shared_ptr<kit::BitmapData> light;

    virtual void updatePos(kit::Event& e);

private:
    void drawLights(double cx, double cy);
    void lightToAlpha();
};

} // namespace world::quest
