/*
 * Sets alpha from the shared Main::ct each frame while on the stage; with no phase stored here,
 * leaving and returning cannot put it out of step.
 */
#include "effects/SyncLights.h"

#include <cmath>

#include "kit/Event.h"
#include "shell/Main.h"

namespace {
constexpr double COUNTER_RATE = 0.5;
} // namespace

SyncLights::SyncLights(double p, double speed) : p(p), speed(speed) {
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &SyncLights::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &SyncLights::destroy);
}

void SyncLights::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &SyncLights::enter_frame);
}

void SyncLights::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &SyncLights::enter_frame);
}

// At speed 0.125 the phase gains 1/16 per count, so a pulse takes about 100 counts.
void SyncLights::enter_frame(kit::Event&) { alpha = (1 - p) + p * std::cos(Main::ct * speed * COUNTER_RATE); }
