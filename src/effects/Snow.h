#pragma once
// Falling snow over a field of the screen: small white discs redrawn into the sprite's
// own graphics every frame while it is on the stage. Up to `power` flakes are born a
// frame, never more than `num_flakes` alive; each falls 5 pixels a frame along its slant
// and goes once it has passed the bottom edge by twice its radius. It never ends and
// windows do not stop it; off the stage it freezes with its flakes and last drawing.
#include <vector>

#include "effects/Flake.h"
#include "kit/Sprite.h"

namespace kit {
class Event;
}

class Snow : public kit::Sprite {
public:
    static constexpr double FALL = 5;

    struct Options {
        int power = 1;         // most flakes born in one frame
        int num_flakes = 150;  // cap on living flakes
    };

    Snow(int width, int height, Options options);
    Snow(int width, int height) : Snow(width, height, Options{}) {}

    std::vector<Flake> flakes;  // the living flakes, oldest first
    int power;
    int num_flakes;

    // Draws the flake, moves it, and says whether it is still above the bottom edge.
    bool handleFlake(Flake& flake);

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);

private:
    Flake newFlake() const;
    int _width, _height;
};
