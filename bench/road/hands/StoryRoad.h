#pragma once
// The story's road as the odds programs (road_odds, area_odds) walk it: each battle the
// story requires after Amber Isle, the story state in which the player meets it, and
// the levels its point's window announces (shown levels).
#include <array>

#include "map/MapConfrontation.h"

namespace story_road {

struct Fight {
    const char* name;
    int progress;   // the story state in which the player meets it
    int low, high;  // the enemies' levels as the point's window shows them
    void (*start)(map::MapConfrontation::Continuation);
};

constexpr size_t FIGHTS = 10;

// Every fight of the road after Amber Isle, in the story's order.
const std::array<Fight, FIGHTS>& fights();

} // namespace story_road
