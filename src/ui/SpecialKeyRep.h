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

    void enter_frame(kit::Event& e) override;
    void mouse_down(kit::MouseEvent& e) override;
    // Any release ends the hold, wherever it falls.
    void mouse_up(kit::MouseEvent& e) override;

private:
    Action onPress;
    int wait = 0;
};

} // namespace ui
