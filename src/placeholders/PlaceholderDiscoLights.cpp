/*
 * Draws a picture centred on the origin, then turns and pulses it each frame while it is on the
 * stage. If the picture is missing, nothing is drawn but the animation still runs.
 */
#include "placeholders/PlaceholderDiscoLights.h"

#include <cmath>

#include "Main.h"
#include "kit/Event.h"
#include "kit/Random.h"

namespace {
constexpr double SIZE = 512, SCALE = 2;
} // namespace

PlaceholderDiscoLights::PlaceholderDiscoLights(double p, double speed, double phase) : p(p), speed(speed), phase(phase) {
    if (auto picture = Main::getImage(PICTURE)) {
        // Doubling and then shifting by -256 puts the picture's pixel (128, 128) on the origin.
        kit::Matrix m{SCALE, 0, 0, SCALE, -SIZE / 2, -SIZE / 2};
        graphics().beginBitmapFill(picture, m);
        graphics().drawRect(-SIZE / 2, -SIZE / 2, SIZE, SIZE);
        graphics().endFill();
    }
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &PlaceholderDiscoLights::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &PlaceholderDiscoLights::destroy);
}

void PlaceholderDiscoLights::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderDiscoLights::enter_frame);
}

void PlaceholderDiscoLights::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderDiscoLights::enter_frame);
}

void PlaceholderDiscoLights::enter_frame(kit::Event&) {
    phase += kit::random();
    // The alpha swings between 1 - 2p and 1, so p = 0.25 gives 0.5 to 1.
    alpha = 1 - p + p * std::cos(phase * speed);
    rotation += 1;
}
