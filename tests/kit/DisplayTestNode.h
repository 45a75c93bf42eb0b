#pragma once
// A sprite for display-list tests: owns an optional solid rectangle that it
// "paints" for hit testing and bounds, and logs the events it receives.
#include <memory>
#include <string>
#include <vector>

#include "kit/KeyboardEvent.h"
#include "kit/MouseEvent.h"
#include "kit/Sprite.h"

namespace kit_test {

using Log = std::vector<std::string>;

class Node : public kit::Sprite {
public:
    Node(std::string n, Log* log, kit::Rectangle area = {}) : log_(log), area_(area) { name = std::move(n); }

    // Listens to frames, stage membership and the mouse through member functions.
    void listenAll() {
        addEventListener(kit::Event::ENTER_FRAME, this, &Node::onFrame);
        addEventListener(kit::Event::ADDED_TO_STAGE, this, &Node::onAdded);
        addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &Node::onRemoved);
        addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &Node::onMouse);
        addEventListener(kit::MouseEvent::MOUSE_UP, this, &Node::onMouse);
    }
    void onFrame(kit::Event&) { log_->push_back("frame:" + name); }
    void onAdded(kit::Event&) { log_->push_back("added:" + name + (stage() ? "" : "(no stage)")); }
    void onRemoved(kit::Event&) { log_->push_back("removed:" + name + (stage() ? "" : "(no stage)")); }
    void onMouse(kit::MouseEvent& e) { log_->push_back(e.type() + ":" + name); }

protected:
    bool hitSelf(double x, double y) const override { return area_.contains(x, y); }
    kit::Rectangle selfBounds() const override { return area_; }

private:
    Log* log_;
    kit::Rectangle area_;
};

inline std::string joined(const Log& log) {
    std::string s;
    for (auto& l : log) s += (s.empty() ? "" : " ") + l;
    return s;
}

} // namespace kit_test
