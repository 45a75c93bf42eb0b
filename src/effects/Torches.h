#pragma once
// The pair of lit torches over the dungeon battle background, at (80, 0) and (240, 0).
#include "kit/Sprite.h"

class Torches : public kit::Sprite {
public:
    static constexpr double FIRST_X = 80, STEP = 160, LIMIT = 400;
    Torches();
};
