#pragma once
// A right-aligned number with an up and a down button that steps an integer between
// a minimum and a maximum: once at the press, then, while the button is held, once a
// frame after a delay of nine frames. Every change is reported through onChange.
#include <functional>
#include <memory>

#include "kit/StageSprite.h"

namespace kit {
class Event;
class MouseEvent;
class Stage;
} // namespace kit

namespace ui {

class Button;
class Text;

class Spinner : public kit::StageSprite {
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
    // Any release ends the hold, wherever it falls.
    void mouse_up(kit::MouseEvent& e) override;
    void enter_frame(kit::Event& e) override;

    std::function<void(Spinner&)> onChange;
    Text& valueText() const { return *text; }
    Button& upButton() const { return *upKey; }
    Button& downButton() const { return *downKey; }

private:
    void show();

    int min, max, val;
    std::shared_ptr<Text> text;
    std::shared_ptr<Button> upKey, downKey;
    int delta = 0;
    int wait = 0;
};

} // namespace ui
