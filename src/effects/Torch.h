#pragma once
// One wall torch. Lit, a flame of four pictures cycling every 4 frames over a pulsing
// glow, advancing while it is on the stage (windows do not stop it) and resuming where
// it was when it comes back; unlit, one still picture and no listeners at all.
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class Event;
}

class Torch : public kit::Sprite {
public:
    // Pictures of the battle sheet.
    static constexpr int GLOW = 16, FLAME_FIRST = 17, FLAME_FRAMES = 4, UNLIT = 21;
    static constexpr int FRAMES_PER_FLAME = 4;

    Torch(double x, double y, bool lit = true);

    int ct = 0;
    // The flame; null for an unlit torch.
    std::shared_ptr<kit::Sprite> torch;

    // The flame picture shown now (FLAME_FIRST .. FLAME_FIRST + 3), or UNLIT.
    int picture() const;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);

private:
    static void drawPicture(kit::Graphics& g, int picture);
    int shown = UNLIT;
};
