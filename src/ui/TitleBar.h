#pragma once
// The bar of a titled list window: a frame 22 pixels high just above the content
// (y -20) with the title centred in white. It is inserted right above the scrolled
// content, under the close button and the drag hint, so it does not scroll; a list's rows
// show from its foot down.
#include <memory>
#include <string>

namespace kit {
class Sprite;
}

namespace ui {

class Window;

// Whether the window's close button moves 8 pixels right to sit on the bar's corner.
enum class CloseButtonShift { Keep, Right };

class TitleBar {
public:
    static constexpr int Y = -20, HEIGHT = 22, TITLE_Y = 6, CLOSE_SHIFT = 8;
    static constexpr int BELOW_CONTENT = 1;  // the child index right above the content

    static std::shared_ptr<kit::Sprite> add(Window& window, int width, const std::string& title,
                                            CloseButtonShift shift = CloseButtonShift::Right);
    // A bar of the same frame at y, for a window to fill (the shops' gold line).
    static std::shared_ptr<kit::Sprite> bar(int width, double y);
};

}  // namespace ui
