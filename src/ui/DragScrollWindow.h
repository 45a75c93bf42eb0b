#pragma once
// The drag-and-glide machinery shared by the vertical and sideways scrolling lists:
// content in one inner sprite, dragged along one axis and gliding on after the
// release, slowing frame by frame. Subclasses say which axis and lay out the hint;
// they ask isMoving() before acting on a release, so a drag never acts as a click.
// The content is clipped to the band of it that the list shows (its frame included),
// so rows never run under the list's footer or past the screen's edge; what lies outside
// the band is neither drawn nor clicked.
#include <limits>
#include <memory>
#include <string>

#include "ui/Window.h"

namespace kit {
struct Point;
}

namespace ui {

class Text;

// How a scrolling list is made, e.g. ScrollList(280, h, {.closeButton = true}).
struct ScrollOptions {
    bool closeButton = false;
    bool frame = true;  // a frame around the content
    bool modal = true;
    int maxSize = 0;  // the longest stretch shown along the axis; 0 takes the list's own
};

class DragScrollWindow : public Window {
public:
    static constexpr double DECAY = 0.75;

    virtual bool isMoving() const;
    // A drag that began inside: each move adds to the velocity; the release ends it.
    void drag_move(kit::MouseEvent& e) override;
    void drag_end(kit::MouseEvent& e) override;

    void mouse_down(kit::MouseEvent& e) override;
    void mouse_up(kit::MouseEvent& e) override;

    kit::Sprite& content() const { return *inner; }
    Text& hint() const { return *dragToScroll; }
    double getVelocity() const { return velocity; }
    double getMoved() const { return moved; }

    // The hint's 18 bytes: two arrow glyphs around " Drag To Scroll ".
    static std::string hintText();

protected:
    // A window windowW wide whose content is w by h.
    DragScrollWindow(int windowW, int w, int h, const ScrollOptions& options);

    // The pointer's coordinate along the scrolling axis.
    virtual double along(const kit::Point& p) const = 0;
    // Moves the content by d along the axis, kept within its bounds.
    virtual void slide(double d) = 0;
    // One frame of gliding: moves by the whole part of the velocity and lets it decay.
    void glide();
    // The band of the content that shows, in the window's coordinates.
    virtual kit::Rectangle shownBand() const = 0;
    // Fits the content's clip to shownBand(): when the list is made and when it is resized.
    void clipContent();

    std::shared_ptr<kit::Sprite> inner;
    std::shared_ptr<kit::Sprite> clip;  // the content's mask: neither drawn nor hit
    std::shared_ptr<Text> dragToScroll;
    double last = std::numeric_limits<double>::infinity();
    double moved = 0;
    double velocity = 0;
};

} // namespace ui
