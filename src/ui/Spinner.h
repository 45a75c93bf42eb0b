#pragma once
// A right-aligned number with an up and a down button that steps an integer between
// a minimum and a maximum: once at the press, then, while the button is held, once a
// frame after a delay of nine frames. Every change is reported through onChange.
#include <functional>
#include <memory>

#include "kit/Sprite.h"

namespace kit {
class Event;
class MouseEvent;
class Stage;
} // namespace kit

namespace ui {

class Button;
class Text;

class Spinner : public kit::Sprite {
public:
    static constexpr int REPEAT = 10;

    Spinner(int min, int max, int val);

    virtual int getValue() const { return val; }
    // Shows v and reports it; v is not clamped.
    virtual void setValue(int v);
    virtual void valUp();
    virtual void valDown();
    virtual void _setMax(int m) { max = m; }
    virtual void up(kit::MouseEvent& e);
    virtual void down(kit::MouseEvent& e);
    virtual void mouse_up(kit::MouseEvent& e);
    virtual void init(kit::Event& e);
    virtual void destroy(kit::Event& e);
    virtual void enter_frame(kit::Event& e);

    std::function<void(Spinner&)> onChange;
    Text& valueText() const { return *text; }
    Button& upButton() const { return *upKey; }
    Button& downButton() const { return *downKey; }

private:
    void show();
    void upListener(kit::MouseEvent& e) { up(e); }
    void downListener(kit::MouseEvent& e) { down(e); }
    void releaseListener(kit::MouseEvent& e) { mouse_up(e); }
    void initListener(kit::Event& e) { init(e); }
    void destroyListener(kit::Event& e) { destroy(e); }
    void frameListener(kit::Event& e) { enter_frame(e); }

    int min, max, val;
    std::shared_ptr<Text> text;
    std::shared_ptr<Button> upKey, downKey;
    int delta = 0;
    int wait = 0;
    kit::Stage* tracked = nullptr;
};

} // namespace ui
