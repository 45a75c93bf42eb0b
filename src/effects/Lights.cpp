/*
 * Paints its picture once, then pulses alpha from a phase that grows unevenly. The stage listeners
 * set up in the constructor add and remove the frame listener.
 */
#include "effects/Lights.h"

#include <cmath>

#include "draw/BattleBackdrop.h"
#include "kit/Event.h"
#include "kit/Random.h"
#include "shell/MainMenu.h"

namespace {
constexpr double COPY_STEP = 320;
constexpr double SCREEN_CORNER = 0.5;
} // namespace

Lights::Lights(int image, double p, Options options) : ct(options.ct), p(p), speed(options.speed) {
    // An image of -3 draws screen 3, so screen 0 cannot be chosen this way.
    if (image < 0) {
        MainMenu::drawBackground(graphics(), {SCREEN_CORNER, SCREEN_CORNER, static_cast<double>(-image)});
    } else {
        for (int i = 0; i < options.copies; ++i)
            BattleBackdrop::drawBackground(graphics(), image, COPY_STEP * i, 0);
    }
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Lights::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Lights::destroy);
}

void Lights::init(kit::Event& e) {
    // Removing the listener first keeps it single, so the phase never advances twice a frame.
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &Lights::enter_frame);
}

void Lights::destroy(kit::Event&) { removeEventListener(kit::Event::ENTER_FRAME, this, &Lights::enter_frame); }

void Lights::enter_frame(kit::Event&) {
    ct += kit::random();
    alpha = (1 - p) + p * std::cos(ct * speed);
}
