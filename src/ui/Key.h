#pragma once
// A character key of the on-screen keyboard: types its code at the press and repeats
// every frame from the tenth frame on while held.
#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
class Stage;
} // namespace kit

namespace ui {

class OnScreenKeyboard;

class Key : public kit::Sprite {
public:
    static constexpr int REPEAT = 10;

    Key(OnScreenKeyboard* keyboard, int code, double x, double y);

    virtual void init(kit::Event& e);
    virtual void destroy(kit::Event& e);
    virtual void enter_frame(kit::Event& e);
    virtual void mouse_down(kit::MouseEvent& e);
    virtual void mouse_up(kit::MouseEvent& e);
    virtual void setCode(int code);
    virtual int getCode() const { return code; }

private:
    void initListener(kit::Event& e) { init(e); }
    void destroyListener(kit::Event& e) { destroy(e); }
    void frameListener(kit::Event& e) { enter_frame(e); }
    void downListener(kit::MouseEvent& e) { mouse_down(e); }
    void upListener(kit::MouseEvent& e) { mouse_up(e); }

    OnScreenKeyboard* keyboard;
    int code;
    int wait = 0;
    kit::Stage* tracked = nullptr;
};

} // namespace ui
