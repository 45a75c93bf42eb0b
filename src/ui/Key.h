#pragma once
// A character key of the on-screen keyboard: types its code at the press and repeats
// every frame from the tenth frame on while held.
#include "kit/StageSprite.h"

namespace kit {
class Event;
class MouseEvent;
class Stage;
} // namespace kit

namespace ui {

class OnScreenKeyboard;

class Key : public kit::StageSprite {
public:
    static constexpr int REPEAT = 10;

    Key(OnScreenKeyboard* keyboard, int code, double x, double y);

    void enter_frame(kit::Event& e) override;
    void mouse_down(kit::MouseEvent& e) override;
    // Any release ends the hold, wherever it falls.
    void mouse_up(kit::MouseEvent& e) override;
    virtual void setCode(int code);
    virtual int getCode() const { return code; }

private:
    OnScreenKeyboard* keyboard;  // owns the key, so outlives it
    int code;
    int wait = 0;
};

} // namespace ui
