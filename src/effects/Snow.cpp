/*
 * Keeps the living flakes in one vector and redraws them all each frame: enter_frame tops the
 * vector up with newFlake, clears the drawing, passes each flake through handleFlake and keeps
 * those it accepts. The stage listeners start and stop this.
 */
#include "effects/Snow.h"

#include <algorithm>
#include <cmath>

#include "kit/Event.h"
#include "kit/Random.h"

namespace {
constexpr uint32_t SNOW_COLOUR = 0xFFFFFF;
constexpr double MIN_ALPHA = 0.4, ALPHA_RANGE = 0.6;
constexpr double MIN_RADIUS = 1, RADIUS_RANGE = 1;
constexpr double BIRTH_HEIGHT = 20;  // born up to this far above the top edge
constexpr double SLANT = 0.2;        // directions from -SLANT to SLANT radians
} // namespace

Snow::Snow(int width, int height, Options options)
    : power(options.power), num_flakes(options.num_flakes), _width(width), _height(height) {
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &Snow::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Snow::destroy);
}

void Snow::init(kit::Event& e) {
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &Snow::enter_frame);
}

void Snow::destroy(kit::Event&) { removeEventListener(kit::Event::ENTER_FRAME, this, &Snow::enter_frame); }

Flake Snow::newFlake() const {
    // The five draws keep this order: opacity, size, column, height, slant.
    Flake f;
    f.alpha = MIN_ALPHA + ALPHA_RANGE * kit::random();
    f.radius = MIN_RADIUS + RADIUS_RANGE * kit::random();
    f.x = _width * kit::random();
    f.y = -BIRTH_HEIGHT * kit::random();
    // Maps a draw in [0, 1) to a slant from -0.2 up to 0.2.
    f.ang = 2 * SLANT * kit::random() - SLANT;
    return f;
}

// Draws before moving, so a new flake first shows where it was born; the result judges the moved
// position.
bool Snow::handleFlake(Flake& f) {
    graphics().beginFill(SNOW_COLOUR, f.alpha);
    graphics().drawCircle(f.x - f.radius, f.y - f.radius, f.radius);
    graphics().endFill();
    // The angle is measured from the vertical, so sine moves sideways: at 0.2 radians about 1
    // pixel across and 4.9 down.
    f.x += FALL * std::sin(f.ang);
    f.y += FALL * std::cos(f.ang);
    return f.y < _height + 2 * f.radius;
}

void Snow::enter_frame(kit::Event&) {
    // With 149 alive, power 3 and a cap of 150, one is born. Above the cap none are, and the
    // surplus falls away.
    const int target = std::min(static_cast<int>(flakes.size()) + power, num_flakes);
    while (static_cast<int>(flakes.size()) < target) flakes.push_back(newFlake());
    graphics().clear();
    std::vector<Flake> living;
    living.reserve(flakes.size());
    for (auto& f : flakes)
        if (handleFlake(f)) living.push_back(f);
    flakes = std::move(living);
}
