#pragma once
// A full-screen view the player can leave with Escape (when no window is open).
#include "kit/Sprite.h"

class Quittable : public kit::Sprite {
public:
    virtual void onEscape() {}
};
