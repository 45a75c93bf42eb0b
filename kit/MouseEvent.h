#pragma once
// A mouse press, release or movement: bubbles from the object under the
// pointer up to the stage. stageX/stageY are in stage (window) pixels;
// localX/localY are in the coordinates of the object whose listeners run now.
#include "kit/Event.h"

namespace kit {

class MouseEvent : public Event {
public:
    static constexpr std::string_view MOUSE_DOWN = "mouseDown";
    static constexpr std::string_view MOUSE_UP = "mouseUp";
    static constexpr std::string_view MOUSE_MOVE = "mouseMove";

    MouseEvent(std::string_view type, double stageX, double stageY, bool buttonDown, bool bubbles = true)
        : Event(type, bubbles), stageX(stageX), stageY(stageY), buttonDown(buttonDown) {}

    double stageX, stageY;
    double localX = 0, localY = 0;
    bool buttonDown;
    bool shiftKey = false, ctrlKey = false, altKey = false;

protected:
    void arrivedAt(EventDispatcher& current) override;
};

} // namespace kit
