#pragma once
// The credits: the title backdrop and lights under a shade, and the list of names
// scrolling up one pixel a frame; the end (or Escape, or a click) calls onEnd once.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/Quittable.h"

namespace kit {
class MouseEvent;
}

class Credits : public Quittable {
public:
    static const std::vector<std::optional<std::string>>& CREDITS();
    static constexpr int LINE_HEIGHT = 20;
    static constexpr int FIRST_LINE_Y = 250;

    explicit Credits(std::function<void()> onEnd);
    void onEscape() override;
    // The scrolling layer holding the lines.
    std::shared_ptr<kit::Sprite> credits;

private:
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
    void mouse_down(kit::MouseEvent& e);
    void mouse_up(kit::MouseEvent& e);
    void end();
    bool pressed = false;
    std::function<void()> onEnd_;
};
