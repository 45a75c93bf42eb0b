#pragma once
// Darkens the view container to black and brightens it again, calling a function at
// the black midpoint; without a function it only brightens from black. It lives by
// its frame listener on the container and needs no other owner.
#include <functional>
#include <memory>

#include "kit/ListenerOwner.h"

namespace kit {
class DisplayObject;
class Event;
} // namespace kit

namespace transition {

class Fade : public kit::ListenerOwner, public std::enable_shared_from_this<Fade> {
public:
    static constexpr int DEFAULT_SPEED = 12;

    // Starts a fade on the game's view container (or on `target`, when given).
    static std::shared_ptr<Fade> start(std::function<void()> transition, int speed = DEFAULT_SPEED,
                                       std::shared_ptr<kit::DisplayObject> target = nullptr);
    // Brightness of an object: 1 shows it as it is, 0 black.
    static void setFade(kit::DisplayObject& object, double level);

    void enter_frame(kit::Event& e);
    bool finished() const { return done; }

private:
    std::function<void()> transition;
    std::weak_ptr<kit::DisplayObject> target;
    int ct = 0;
    int speed = DEFAULT_SPEED;
    bool done = false;
};

} // namespace transition
