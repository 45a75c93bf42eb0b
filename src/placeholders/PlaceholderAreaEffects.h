#pragma once
// Stand-in for the white flash over the screen a checkpoint shows (world::quest::Flash)
// until the quest framework is built.
#include <functional>
#include <memory>

#include "kit/EventDispatcher.h"
#include "kit/Sprite.h"

// world::quest::Flash: a white screen for some frames, then it removes itself.
class PlaceholderFlash : public kit::Sprite {
public:
    explicit PlaceholderFlash(int frames = 16);

private:
    void enter_frame(kit::Event& e);
    int frames_;
};
