#pragma once
// Lets a display object float slowly down-right by up to 2.5 pixels and back, every
// 128 frames, while it is on the stage, its position snapped to whole window pixels.
// The drift lives by its listeners on the target (the caller need not keep it); end()
// stops it for good and drops them.
#include <memory>

#include "kit/EventDispatcher.h"

namespace kit {
class DisplayObject;
}

namespace world {

class Drift : public kit::ListenerOwner, public std::enable_shared_from_this<Drift> {
public:
    static constexpr double START = 64, PERIOD = 128, RANGE = 5;

    // Made with create: the target's listeners hold the drift.
    static std::shared_ptr<Drift> create(kit::DisplayObject& target);

    double ct = START;
    kit::DisplayObject* target;  // the target's listeners hold this drift, so the target outlives it
    double sx, sy;

    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void end();
    void enter_frame(kit::Event& e);

    explicit Drift(kit::DisplayObject& target);
};

} // namespace world
