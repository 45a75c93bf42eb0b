/*
 * Fills a square with one shared picture at construction; after that each frame only advances the
 * phase and sets alpha and rotation.
 */
#include "effects/DiscoLights.h"

#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Random.h"
#include "shell/Main.h"

namespace world::quest {

std::shared_ptr<kit::BitmapData> DiscoLights::disco;

std::shared_ptr<kit::BitmapData> DiscoLights::getImage() {
    // A load that gives null is tried again on the next call.
    if (!disco) disco = Main::getImage(PICTURE);
    return disco;
}

DiscoLights::DiscoLights(double p, double speed, double ct)
    : kit::StageSprite({.frames = true}), ct(ct), p(p), speed(speed) {
    mouseEnabled = false;
    if (auto picture = getImage()) {
        graphics().beginBitmapFill(picture, kit::Matrix{SCALE, 0, 0, SCALE, -ORIGIN, -ORIGIN}, true, false);
        graphics().drawRect(-ORIGIN, -ORIGIN, SIZE, SIZE);
        graphics().endFill();
    }
}

void DiscoLights::enter_frame(kit::Event&) {
    ct += kit::random();
    // With p = 0.25 alpha swings between 0.5 and 1.
    alpha = 1 - p + p * std::cos(ct * speed);
    rotation += 1;
}

} // namespace world::quest
