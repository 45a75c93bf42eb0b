#pragma once
// Stand-in for the darkness overlays of the dark quests (world::quest::Darkness, and
// world::quest::DarknessFog with its drifting fog) until they are built: a dark veil
// over the screen, with no light holes at the lit torches yet.
#include "kit/Sprite.h"

class PlaceholderDarkness : public kit::Sprite {
public:
    static constexpr double ALPHA = 0.6;
    explicit PlaceholderDarkness(bool fog = false) : fog(fog) {
        graphics().beginFill(0x000000, ALPHA);
        graphics().drawRect(0, 0, 320, 224);
        graphics().endFill();
    }
    bool fog;  // DarknessFog: the fog drifts over the darkness
};
