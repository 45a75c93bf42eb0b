/*
 * Pulses a sprite's alpha along a cosine, with the frame listener attached only while the sprite
 * is on the stage.
 */
#include "placeholders/PlaceholderLights.h"

#include <cmath>

#include "MainMenu.h"
#include "kit/Event.h"
#include "kit/Random.h"

PlaceholderLights::PlaceholderLights(int image, double p, double speed, int, double ct) : ct_(ct), p_(p), speed_(speed) {
    if (image < 0) MainMenu::drawBackground(graphics(), {0.5, 0.5, static_cast<double>(-image)});
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &PlaceholderLights::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &PlaceholderLights::destroy);
}

void PlaceholderLights::init(kit::Event& e) {
    // Removing first keeps a single frame listener, so the pulse cannot run at double pace.
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderLights::enter_frame);
}

void PlaceholderLights::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &PlaceholderLights::enter_frame);
}

void PlaceholderLights::enter_frame(kit::Event&) {
    // A random step each frame makes the pulse uneven.
    ct_ += kit::random();
    // Alpha swings between 1 and 1 - 2p: with p 0.2 it falls to 0.6.
    alpha = (1 - p_) + p_ * std::cos(ct_ * speed_);
}
