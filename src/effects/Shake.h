#pragma once
// Jolts a display object sideways for a while, then puts its x back and calls back.
// It is no display object: it lives by the frame listener it puts on its target, so
// the caller keeps no reference, and it goes with the target if that goes first. The
// shake advances only on frames the target receives (while it is on the stage); one
// without a callback also waits while the game is paused.
#include <functional>
#include <memory>

#include "kit/ListenerOwner.h"

namespace kit {
class DisplayObject;
class Event;
} // namespace kit

class Shake : public kit::ListenerOwner, public std::enable_shared_from_this<Shake> {
public:
    struct Options {
        double ct = 0;                // frames it lasts, on average
        double power = 0;             // the largest offset in pixels
        std::function<void()> onEnd{};  // called once at the end, after x is restored
    };

    static std::shared_ptr<Shake> start(const std::shared_ptr<kit::DisplayObject>& target, Options options);
    virtual ~Shake() = default;

    double ct;
    double power;
    std::weak_ptr<kit::DisplayObject> target;
    std::function<void()> onEnd;
    double sx;  // the target's x when the shake was made

    virtual void enter_frame(kit::Event& e);

protected:
    Shake(const std::shared_ptr<kit::DisplayObject>& target, Options options);
    void attach();
};
