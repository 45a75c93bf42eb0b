#pragma once
// Stand-in for transition::Fade until the window kit lands it: darkens the view
// container to black, calls a function at the black midpoint, and brightens it again;
// without a function it only brightens from black.
#include <functional>
#include <memory>

#include "kit/ListenerOwner.h"

namespace kit {
class DisplayObject;
class Event;
}

class PlaceholderFade : public kit::ListenerOwner {
public:
    static constexpr int DEFAULT_SPEED = 12;
    static void start(std::function<void()> transition, int speed = DEFAULT_SPEED);
    // Brightness of an object: 1 shows it as it is, 0 black.
    static void setFade(kit::DisplayObject& object, double level);

private:
    void enter_frame(kit::Event& e);
    std::weak_ptr<PlaceholderFade> self_;
    std::function<void()> transition_;
    int ct_ = 0;
    int speed_ = DEFAULT_SPEED;
};
