#pragma once
// A labelled key of the on-screen keyboard that acts at the press and repeats while
// held (backspace and the two arrows).
#include "ui/SpecialKey.h"

namespace kit {
class Event;
class Stage;
} // namespace kit

namespace ui {

class SpecialKeyRep : public SpecialKey {
public:
    static constexpr int REPEAT = 10;
    SpecialKeyRep(const std::string& label, double x, double y, int width, Action onPress);

    virtual void init(kit::Event& e);
    virtual void destroy(kit::Event& e);
    virtual void enter_frame(kit::Event& e);
    virtual void mouse_down(kit::MouseEvent& e);
    virtual void mouse_up(kit::MouseEvent& e);

private:
    void initListener(kit::Event& e) { init(e); }
    void destroyListener(kit::Event& e) { destroy(e); }
    void frameListener(kit::Event& e) { enter_frame(e); }
    void downListener(kit::MouseEvent& e) { mouse_down(e); }
    void upListener(kit::MouseEvent& e) { mouse_up(e); }

    Action onPress;
    int wait = 0;
    kit::Stage* tracked = nullptr;
};

} // namespace ui
